// What the page's tests share: the presses every window is built with and those the rules
// refuse, the desktop's pictures and messages of them (the oracle), the menu and the presses
// driven through puppeteer, and the canvas compared with the desktop's picture. The served page's
// test (page.test.mjs) and the single file's (single_file.test.mjs) both use them.
//
// Controls are found as a screen reader finds them, by their role and accessible name (`named`),
// within the window that shows them; a box or a build button by its control's name (Text1,
// Command3), which its id carries. The moments a test waits for (the page started, a press shown)
// are the User Timing marks of the page's one hook (main.js).
//
//   ZORVEL_DESKTOP_RENDER   the desktop's zorvel-render, whose pictures and messages are the oracle

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const desktop =
  process.env.ZORVEL_DESKTOP_RENDER ?? path.join(root, "build/tools/render/zorvel-render");

// The content type of each of the site's files, as the tests' and the benchmark's servers send
// them.
export const CONTENT_TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".css": "text/css",
  ".wasm": "application/wasm",
  ".woff2": "font/woff2",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".webmanifest": "application/manifest+json",
};

// The presses every window is built with, in a Russian locale, each as the desktop draws it.
export const PRESSES = [
  { window: "Constanta", texts: ["7"] },
  { window: "Linia", texts: ["0,5", "3"] },
  { window: "Stepen", texts: ["-3"] },
  { window: "Kvadrat", texts: ["1", "-2", "-3"] },
  { window: "Pokazatel", texts: ["2"] },
  { window: "Logarifm", texts: ["2"] },
  { window: "Trigonometr", texts: ["1"], button: "Command3" },
];

// Presses the rules refuse, one for each message they end with.
export const REFUSALS = [
  { window: "Constanta", texts: ["39.5"] },
  { window: "Linia", texts: ["0", "46,000004"] },
  { window: "Kvadrat", texts: ["1", "0", "25"] },
  { window: "Kvadrat", texts: ["1", "0", "-25,5"] },
  { window: "Kvadrat", texts: ["1", "18", "106"] },
  { window: "Kvadrat", texts: ["1", "-20", "70"] },
  { window: "Kvadrat", texts: ["-1", "0", "-25"] },
  { window: "Kvadrat", texts: ["-1", "-20", "-125"] },
  { window: "Kvadrat", texts: ["0", "5", "1"] },
  { window: "Kvadrat", texts: ["1e-30", "1e30", "0"] },
  { window: "Pokazatel", texts: ["80.00001"] },
  { window: "Logarifm", texts: ["1"] },
];

// A test that cannot run here (no browser, none that starts, nothing built to open) skips,
// saying why, where the run allows it; under scripts/test and CI, which set
// ZORVEL_REQUIRE_TOOLS=1, it fails for the same reason, so that a machine without the tools
// never reads as green.
export function skipOrFail(t, reason) {
  if (process.env.ZORVEL_REQUIRE_TOOLS === "1") {
    assert.fail(`${reason}; this run requires every test tool (ZORVEL_REQUIRE_TOOLS=1)`);
  }
  t.skip(`${reason}; a run with ZORVEL_REQUIRE_TOOLS=1, as scripts/test's, fails here`);
}

export function chromiumPath() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch (error) {
      // not this name
    }
  }
  return null;
}

// The main menu's buttons, top to bottom, as the desktop's menu has them: the window each opens
// and its caption, which is its name.
export const MENU = [
  ["Constanta", "Постоянная функция"],
  ["Linia", "Линейная функция"],
  ["Stepen", "Степенная функция"],
  ["Kvadrat", "Квадратичная функция"],
  ["Pokazatel", "Показательная функция"],
  ["Logarifm", "Логарифмическая функция"],
  ["Trigonometr", "Тригонометрические функции"],
];

// The selector of the control with this role and accessible name, inside the element that
// `scope` (a CSS selector: "#Kvadrat", a window) selects, if given. A control that is hidden, or
// in a window that is, has no place in the accessibility tree and is not found.
export function named(role, name, scope = "") {
  const query = name === undefined ? `[role="${role}"]` : `[name="${name}"][role="${role}"]`;
  return `${scope ? `${scope} ` : ""}::-p-aria(${query})`;
}

// A window's picture, the application named «График», which walks its curve by the arrow keys.
export const surfaceOf = (window) => named("application", "График", `#${window}`);

// The page has started and shows the window its address names.
export async function waitUntilReady(page) {
  await page.waitForFunction(() => performance.getEntriesByName("zorvel-ready").length > 0);
}

// How many presses the window has carried out and shown since the page was loaded.
export function pressesShown(page, window) {
  return page.evaluate((w) => performance.getEntriesByName(`zorvel-press:${w}`).length, window);
}

export async function waitForPresses(page, window, count) {
  await page.waitForFunction(
    (w, n) => performance.getEntriesByName(`zorvel-press:${w}`).length >= n,
    {},
    window,
    count,
  );
}

// Opens the window from the menu by its button, clicked, or tapped on a touch screen.
export async function openFromMenu(page, window, { tap = false } = {}) {
  const caption = MENU.find(([name]) => name === window)[1];
  const button = await page.waitForSelector(named("button", caption, "#Begin"));
  await (tap ? button.tap() : button.click());
  await page.waitForSelector(`#${window}:not([hidden])`);
}

// «Вернуться» of the window, clicked or tapped, and the menu back.
export async function returnToMenu(page, window, { tap = false } = {}) {
  const button = await page.waitForSelector(named("button", "Вернуться", `#${window}`));
  await (tap ? button.tap() : button.click());
  await page.waitForSelector("#Begin:not([hidden])");
}

export async function typeTexts(page, window, texts) {
  for (let i = 0; i < texts.length; ++i) {
    const selector = `#${window}-Text${i + 1}`;
    await page.click(selector, { clickCount: 3 });
    await page.keyboard.press("Backspace");
    await page.type(selector, texts[i]);
  }
}

// Clicks the window's build button `button` and waits until its press is shown.
export async function press(page, window, button = "Command1") {
  const before = await pressesShown(page, window);
  await page.click(`#${window}-${button}`);
  await waitForPresses(page, window, before + 1);
}

// The desktop's picture of a press, scaled, written into `folder`: its file name.
export function desktopPicture({ window, texts, button = "Command1" }, scale, folder) {
  const name = `${window}-${texts.join("_").replace(/[^\w-]/g, "x")}-${button}-${scale}.png`;
  const args = [
    "--window",
    window,
    "--button",
    button,
    "--locale",
    "ru_RU",
    "--png",
    path.join(folder, name),
    "--scale",
    String(scale),
  ];
  texts.forEach((text, i) => args.push(`--text${i + 1}`, text));
  execFileSync(desktop, args, { env: { ...process.env, QT_QPA_PLATFORM: "offscreen" } });
  return name;
}

export function desktopMessage({ window, texts, button = "Command1" }) {
  const args = ["--window", window, "--button", button, "--locale", "ru_RU", "--trace"];
  texts.forEach((text, i) => args.push(`--text${i + 1}`, text));
  const trace = execFileSync(desktop, args, { encoding: "utf8", maxBuffer: 1 << 28 });
  const line = trace.split("\n").find((l) => l.startsWith("Message "));
  return line ? JSON.parse(line.slice("Message ".length)) : null;
}

// Compares the canvas's pure red pixels and its dark marks with those of the desktop's picture at
// `source` (an address the page can read pixels from), inside its sunken border of 2 pixels a
// scale, and counts the canvas's black pixels.
export async function compareWithDesktop(page, window, source, scale) {
  const surface = await page.$(surfaceOf(window));
  return surface.evaluate(
    async (canvas, source, s) => {
      const shown = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
      const image = new Image();
      image.src = source;
      await image.decode();
      const board = new OffscreenCanvas(image.width, image.height);
      const context = board.getContext("2d");
      context.drawImage(image, 0, 0);
      const border = 2 * s;
      const desktopPixels = context.getImageData(
        border,
        border,
        image.width - 2 * border,
        image.height - 2 * border,
      );
      const reds = (data) => {
        const found = new Set();
        for (let i = 0; i < data.data.length; i += 4) {
          if (data.data[i] === 255 && data.data[i + 1] === 0 && data.data[i + 2] === 0) {
            found.add(i / 4);
          }
        }
        return found;
      };
      const a = reds(shown);
      const b = reds(desktopPixels);
      const missing = [...b].filter((i) => !a.has(i));
      const extra = [...a].filter((i) => !b.has(i));
      const black = (data) => {
        let count = 0;
        for (let i = 0; i < data.data.length; i += 4) {
          count += data.data[i] === 0 && data.data[i + 1] === 0 && data.data[i + 2] === 0 ? 1 : 0;
        }
        return count;
      };
      // The dark marks (the axes, tick marks and labels) of the two pictures, drawn by two font
      // rasterisers: each clearly dark pixel of one has a dark or grey pixel of the other within
      // 1 pixel, or a red one (the desktop's painter sets a one-pixel tick mark half a pixel
      // off, down and right, where the curve may cover the page's). Red is not dark.
      const isRed = (data, i) =>
        data.data[4 * i] === 255 && data.data[4 * i + 1] === 0 && data.data[4 * i + 2] === 0;
      const luma = (data, i) =>
        data.data[4 * i] > 150 && data.data[4 * i + 1] < 100
          ? 255
          : 0.299 * data.data[4 * i] + 0.587 * data.data[4 * i + 1] + 0.114 * data.data[4 * i + 2];
      const strayMarks = (from, to) => {
        const { width, height } = from;
        const stray = [];
        for (let i = 0; i < width * height; ++i) {
          if (luma(from, i) >= 96) {
            continue;
          }
          const x = i % width;
          const y = (i - x) / width;
          let near = false;
          for (let dy = -1; dy <= 1 && !near; ++dy) {
            for (let dx = -1; dx <= 1 && !near; ++dx) {
              const nx = x + dx;
              const ny = y + dy;
              near =
                nx >= 0 &&
                ny >= 0 &&
                nx < width &&
                ny < height &&
                (luma(to, ny * width + nx) < 224 || isRed(to, ny * width + nx));
            }
          }
          if (!near) {
            stray.push(`${x},${y}`);
          }
        }
        return stray;
      };
      const darkCount = (data) => {
        let count = 0;
        for (let i = 0; i < data.width * data.height; ++i) {
          count += luma(data, i) < 96 ? 1 : 0;
        }
        return count;
      };
      return {
        canvas: [canvas.width, canvas.height],
        desktop: [desktopPixels.width, desktopPixels.height],
        reds: a.size,
        missing: missing.length,
        extra: extra.length,
        black: black(shown),
        marks: darkCount(desktopPixels),
        marksMissing: strayMarks(desktopPixels, shown).slice(0, 20),
        marksExtra: strayMarks(shown, desktopPixels).slice(0, 20),
      };
    },
    source,
    scale,
  );
}

// A hash of the canvas's pixels, and whether every one of them is white.
export async function canvasDigest(page, window) {
  const surface = await page.$(surfaceOf(window));
  return surface.evaluate((canvas) => {
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let hash = 2166136261;
    for (let i = 0; i < data.length; i += 4) {
      hash = Math.imul(hash ^ (data[i] | (data[i + 1] << 8) | (data[i + 2] << 16)), 16777619) >>> 0;
    }
    let white = true;
    for (let i = 0; i < data.length && white; i += 4) {
      white = data[i] === 255 && data[i + 1] === 255 && data[i + 2] === 255;
    }
    return { hash, white };
  });
}

// A canvas compared with the desktop's picture of the same press (compareWithDesktop's result):
// the same size, the same red points, two axes across it at the least, and the axes, tick marks
// and labels where the desktop has them, to within a pixel.
export function assertLikeDesktop(result, window) {
  assert.deepEqual(result.canvas, result.desktop, `${window}: the drawing area's size`);
  assert.ok(result.reds > 100, `${window}: red points drawn (${result.reds})`);
  assert.equal(
    result.missing + result.extra,
    0,
    `${window}: ${result.missing} red pixels missing, ${result.extra} extra`,
  );
  assert.ok(result.black > 400, `${window}: black axes (${result.black} black pixels)`);
  assert.ok(result.marks > 1000, `${window}: ${result.marks} dark pixels on the desktop`);
  assert.deepEqual(
    [result.marksMissing, result.marksExtra],
    [[], []],
    `${window}: dark marks missing / extra`,
  );
}

// The samples of a WAV file (16-bit PCM, interleaved), after its "data" chunk's header.
export function wavSamples(bytes) {
  const at = bytes.indexOf("data", 12, "latin1");
  const size = bytes.readUInt32LE(at + 4);
  return new Int16Array(
    bytes.buffer.slice(bytes.byteOffset + at + 8, bytes.byteOffset + at + 8 + size),
  );
}

// Every audio buffer the page makes (run in the page before it loads), kept for the test as the
// page made it: the real buffers of the browser's own Web Audio API, only listed.
export function listAudioBuffers() {
  window.audioBuffers = [];
  const create = BaseAudioContext.prototype.createBuffer;
  BaseAudioContext.prototype.createBuffer = function (...args) {
    const buffer = create.apply(this, args);
    window.audioBuffers.push(buffer);
    return buffer;
  };
}

export async function watchAudioBuffers(page) {
  await page.evaluateOnNewDocument(listAudioBuffers);
}

// The last buffer's frames as 16-bit samples, left and right interleaved, and its rate.
export function lastAudioBuffer(page) {
  return page.evaluate(() => {
    const buffer = window.audioBuffers[window.audioBuffers.length - 1];
    if (!buffer) {
      return null;
    }
    const left = buffer.getChannelData(0);
    const right = buffer.getChannelData(1);
    const samples = [];
    for (let i = 0; i < buffer.length; ++i) {
      samples.push(Math.round(left[i] * 32768), Math.round(right[i] * 32768));
    }
    return { channels: buffer.numberOfChannels, rate: buffer.sampleRate, samples };
  });
}

// The samples of the desktop's WAV of a press (zorvel-render --wav, with `more` options),
// written into `folder`.
export function desktopSound({ window, texts, button = "Command1" }, more, folder) {
  const file = path.join(folder, `${window}-${texts.join("_").replace(/[^\w-]/g, "x")}.wav`);
  const args = ["--window", window, "--button", button, "--locale", "ru_RU", "--wav", file];
  texts.forEach((text, i) => args.push(`--text${i + 1}`, text));
  execFileSync(desktop, [...args, ...more]);
  return wavSamples(readFileSync(file));
}
