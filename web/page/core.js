// The page's way into the core (zorvel.wasm, through the module zorvel.js): the forms, and the
// plotter windows' sessions that carry out presses. Every text crosses as UTF-8.

import createZorvel from "./zorvel.js";

export class Core {
  // The core, instantiated; its forms are read once.
  static async load() {
    return new Core(await createZorvel());
  }

  constructor(module) {
    this.module = module;
    // The main menu, every plotter window's form, the windows' colours, the texts shown as they
    // are and the twips a pixel.
    this.forms = JSON.parse(module.UTF8ToString(module._zorvel_forms()));
  }

  // A measure of a form in twips as CSS pixels, as the desktop's frame converts it: by the core's
  // twips a pixel (one pixel at 96 dots per inch), the fraction of a pixel dropped.
  pixelsOf(twips) {
    return Math.trunc(twips / this.forms.twipsPerPixel);
  }

  // Calls `fn` with each text copied into the module's memory as UTF-8, then frees them.
  withStrings(texts, fn) {
    const core = this.module;
    const pointers = texts.map((text) => {
      const bytes = core.lengthBytesUTF8(text) + 1;
      const pointer = core._malloc(bytes);
      core.stringToUTF8(text, pointer, bytes);
      return pointer;
    });
    try {
      return fn(...pointers);
    } finally {
      pointers.forEach((pointer) => core._free(pointer));
    }
  }

  // The number conventions of the locale named ("de-CH", "ru_RU"): its name in the core's table
  // as `tag`, its decimal and group separators, and whether the table knows it (C's conventions
  // where it does not, with the sentence that says so as `note`; else an empty one).
  locale(name) {
    const facts = JSON.parse(
      this.withStrings([name], (text) =>
        this.module.UTF8ToString(this.module._zorvel_locale(text)),
      ),
    );
    return {
      tag: facts.name,
      decimal: facts.decimal,
      group: facts.group,
      known: facts.known,
      note: facts.note,
    };
  }

  // A fresh session of the window class named: its handle.
  open(className) {
    return this.withStrings([className], (name) => this.module._zorvel_open(name));
  }

  // What the window's boxes tell, in the locale's conventions: the example an empty box shows,
  // the advice of every box's tooltip and the description a screen reader reads of each.
  hint(handle, locale) {
    return JSON.parse(
      this.withStrings([locale.decimal, locale.group], (decimal, group) =>
        this.module.UTF8ToString(this.module._zorvel_hint(handle, decimal, group)),
      ),
    );
  }

  close(handle) {
    this.module._zorvel_close(handle);
  }

  // One press of a build button with the boxes' texts, in the locale's conventions: the report
  // (the message, the box that could not be read, the reading notes as sentences to show, the
  // sentence for a screen reader) and its drawing steps, each PSetRun step with its own copy of
  // the pixel indices it names.
  press(handle, buttonIndex, texts, locale) {
    const core = this.module;
    // Each text whole, as its bytes and their count: no character of a box (a NUL, a control
    // character) can end it early or reach the next box.
    const encoder = new TextEncoder();
    const encoded = texts.map((text) => encoder.encode(text));
    const buffers = encoded.map((bytes) => {
      const pointer = core._malloc(Math.max(bytes.length, 1));
      core.HEAPU8.set(bytes, pointer);
      return pointer;
    });
    const table = core._malloc(8 * Math.max(texts.length, 1));
    let reportText = "";
    try {
      buffers.forEach((pointer, i) => {
        core.HEAPU32[table / 4 + i] = pointer;
        core.HEAPU32[table / 4 + texts.length + i] = encoded[i].length;
      });
      reportText = this.withStrings([locale.decimal, locale.group], (decimal, group) =>
        core.UTF8ToString(
          core._zorvel_press(
            handle,
            buttonIndex,
            table,
            table + 4 * texts.length,
            texts.length,
            decimal,
            group,
          ),
        ),
      );
    } finally {
      buffers.forEach((pointer) => core._free(pointer));
      core._free(table);
    }
    const report = JSON.parse(reportText);
    const pixels = core._zorvel_pixels(handle);
    report.steps = report.steps.map((step) => {
      if (step[0] !== "PSetRun") {
        return step;
      }
      const [, first, count, colour] = step;
      const start = pixels / 4 + first;
      return ["PSetRun", core.HEAPU32.slice(start, start + count), colour];
    });
    return report;
  }

  // The walking point of the curve the window's picture shows: `step` one of WALK_STEPS from where
  // it stands, or the point of the pixel column `column` where `step` is null (a hover, a tap).
  // Its { column, left, top (pixels of the drawing area from its top-left corner; top null where
  // y is not in the view), x, y, inView, keyPoint, label, spoken }, or null where the picture
  // shows no curve or the step has nowhere to go.
  walk(handle, step, column = 0) {
    const code = step === null ? -1 : WALK_STEPS.indexOf(step);
    return JSON.parse(this.module.UTF8ToString(this.module._zorvel_walk(handle, code, column)));
  }

  // The marks of the key points of the picture shown («Отметить точки»), as drawing steps after
  // the press's own; none where it shows no curve.
  marks(handle) {
    return JSON.parse(this.module.UTF8ToString(this.module._zorvel_marks(handle)));
  }

  // The sound of the curve shown (`whole`: its sweep; else the walking point's tone), at
  // SOUND_RATE frames a second, left and right interleaved: a copy of the core's 16-bit samples,
  // empty where there is no curve or no point.
  sound(handle, whole, { speed, volume, ticks }) {
    const core = this.module;
    const frames = core._zorvel_sound(handle, whole ? 1 : 0, speed, volume, ticks ? 1 : 0);
    if (frames <= 0) {
      return new Int16Array(0);
    }
    const start = core._zorvel_samples(handle) / 2;
    return core.HEAP16.slice(start, start + 2 * frames);
  }
}

// The walking point's steps, in the order the core numbers them.
export const WALK_STEPS = [
  "column-left",
  "column-right",
  "unit-left",
  "unit-right",
  "left-edge",
  "right-edge",
  "previous-key-point",
  "next-key-point",
];

// The core's sound: frames a second, two channels.
export const SOUND_RATE = 22050;

// A colour of the core (0x00BBGGRR) as CSS writes it.
export function cssColour(value) {
  const hex = (shift) => ((value >>> shift) & 0xff).toString(16).padStart(2, "0");
  return `#${hex(0)}${hex(8)}${hex(16)}`;
}
