// The curve as sound in the browser: the core's samples (16-bit, stereo, SOUND_RATE frames a
// second) played through the Web Audio API, which needs nothing fetched, so that it works offline
// and from the single file. One audio context for the page, made at the first sound (a click or a
// key, which browsers ask for before they play).

import { SOUND_RATE } from "./core.js";

// Said where the browser has no Web Audio API.
export const NO_AUDIO_WORDS =
  "Этот браузер не умеет воспроизводить звук: нужен Chrome 35, Firefox 25, Safari 14.1 или новее.";

let context = null;
let playing = null; // the sweep that sounds now: its source, and what to do when it ends
let stepping = null; // the walking point's tone that sounds now

// The page's audio context, made at the first call; null where the browser has none.
export function audioContext() {
  if (!context) {
    const Context = globalThis.AudioContext ?? globalThis.webkitAudioContext;
    if (typeof Context !== "function") {
      return null;
    }
    context = new Context();
  }
  if (context.state === "suspended") {
    context.resume().catch(() => {});
  }
  return context;
}

// An audio buffer of the context holding the samples, each channel as floats of −1 to 1.
export function audioBuffer(audio, samples) {
  const frames = samples.length / 2;
  const buffer = audio.createBuffer(2, frames, SOUND_RATE);
  const left = buffer.getChannelData(0);
  const right = buffer.getChannelData(1);
  for (let i = 0; i < frames; ++i) {
    left[i] = samples[2 * i] / 32768;
    right[i] = samples[2 * i + 1] / 32768;
  }
  return buffer;
}

// Plays the samples; a sweep (`sweep`) stops the one before it, if any, and `ended` is called when
// it has sounded to its end or was stopped; a step's tone cuts the step's before it short, so
// that a key held down sounds one tone at a time. Whether it plays (false without the Web Audio
// API).
export function play(samples, { sweep = false, ended = () => {} } = {}) {
  const audio = audioContext();
  if (!audio) {
    return false;
  }
  if (samples.length === 0) {
    ended();
    return true;
  }
  if (sweep) {
    stopSweep();
  }
  const source = audio.createBufferSource();
  source.buffer = audioBuffer(audio, samples);
  source.connect(audio.destination);
  if (!sweep) {
    try {
      stepping?.stop();
    } catch {
      // it had ended
    }
    stepping = source;
  } else {
    playing = { source, ended };
    source.addEventListener("ended", () => {
      if (playing?.source === source) {
        playing = null;
        ended();
      }
    });
  }
  source.start();
  return true;
}

// Stops the sweep that sounds, if one does.
export function stopSweep() {
  const was = playing;
  playing = null;
  if (was) {
    try {
      was.source.stop();
    } catch {
      // it had not started
    }
    was.ended();
  }
}
