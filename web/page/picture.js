// A plotter window's picture on its canvas: the drawing steps the core reports (named as the
// surface's operations), carried out in order and kept since the last clearing, so that the
// picture can be drawn again, crisp, at whatever resolution the canvas takes.
//
// Shown at its own size or larger, the picture is the desktop's, scaled. Shown smaller (a
// phone's window, the picture alone on a phone), its tick labels would shrink below what a pupil
// can read: it is then drawn as a view at the size shown, with labels of READABLE_LABEL_PIXELS
// CSS pixels at their tick marks, and where two would touch, the later one of lesser rank is left
// out (the zero and the ends of each axis first, then every second label from the zero), every
// tick mark kept. The copy and the saved file are always the exact picture.

// The labels' font, as the desktop's surface has it.
export const LABEL_PIXELS = 10;
export const LABEL_FACE = '"PT Sans"';
// The smallest label a view draws, in CSS pixels.
export const READABLE_LABEL_PIXELS = 11;
// The label face's ascent and descent in ems, its own metrics (PT Sans's hhea table: 1018 and
// 276 units of 1000), for a browser whose TextMetrics has no fontBoundingBoxAscent (Firefox
// before 116), where they give what the others measure.
const LABEL_ASCENT_EM = 1.018;
const LABEL_DESCENT_EM = 0.276;

// The ascent of the context's font of `pixels` pixels.
function fontAscent(context, pixels) {
  const measured = context.measureText("0").fontBoundingBoxAscent;
  return typeof measured === "number" ? measured : LABEL_ASCENT_EM * pixels;
}

// Which of the labels (Print steps) a view shows at `pixels` device pixels, `place` giving each
// one's top-left corner: along an axis where two neighbours would touch, only the zero, the ends
// and every second label from the zero (or from the run's start); then, in that order, each one
// only where it touches none already kept.
function readableLabels(context, labels, place, pixels) {
  const ascent = fontAscent(context, pixels);
  const height = ascent + LABEL_DESCENT_EM * pixels;
  const boxOf = (step) => {
    const { left, top } = place(step);
    return {
      left: left - 1,
      top: top - 1,
      right: left + context.measureText(step[3].trimEnd()).width + 1,
      bottom: top + height + 1,
    };
  };
  const touch = (a, b) =>
    a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  // Runs: consecutive labels on one row (under the x axis) or in one column (beside the y axis).
  const runs = [];
  for (const step of labels) {
    const run = runs[runs.length - 1];
    const last = run?.[run.length - 1]?.step;
    const label = { step, box: boxOf(step) };
    if (last && (last[2] === step[2] || last[1] === step[1])) {
      run.push(label);
    } else {
      runs.push([label]);
    }
  }
  const ranked = [];
  for (const run of runs) {
    const crowded = run.some((label, i) => i > 0 && touch(run[i - 1].box, label.box));
    const zero = run.findIndex(({ step }) => step[3].trim() === "0");
    const from = zero >= 0 ? zero : 0;
    run.forEach((label, i) => {
      const rank = i === 0 || i === run.length - 1 || i === zero ? 0 : (i - from) % 2 ? 2 : 1;
      if (!crowded || rank < 2) {
        ranked.push({ ...label, rank, order: ranked.length });
      }
    });
  }
  ranked.sort((a, b) => a.rank - b.rank || a.order - b.order);
  const kept = [];
  const shown = new Set();
  for (const { step, box } of ranked) {
    if (!kept.some((k) => touch(box, k))) {
      kept.push(box);
      shown.add(step);
    }
  }
  return { shown, ascent };
}

export class Picture {
  // `width` × `height` pixels of the drawing area, in the surface's back and fore colours (CSS).
  constructor(canvas, width, height, back, fore) {
    this.canvas = canvas;
    this.width = width;
    this.height = height;
    this.back = back;
    this.fore = fore;
    // The steps since the last Cls, and the key points' marks drawn after them («Отметить
    // точки»), if any.
    this.steps = [];
    this.marks = [];
    this.resolution = null;
  }

  // The steps of one press: a Cls among them forgets the picture before it, and its marks. A view
  // chooses its labels among all of the picture's, and the marks come after every step, so either
  // is drawn again whole.
  add(steps) {
    if (steps.length && steps[0][0] === "Cls") {
      this.steps = [];
      this.marks = [];
    }
    this.steps.push(...steps);
    if (this.isView() || this.marks.length) {
      this.repaint();
    } else {
      this.draw(steps);
    }
  }

  // The marks of the key points, after the press's steps; none: the picture exactly as the
  // presses drew it.
  setMarks(marks) {
    if (marks.length === 0 && this.marks.length === 0) {
      return;
    }
    this.marks = marks;
    this.repaint();
  }

  // Whether the canvas shows the picture smaller than its own size, as a view with readable
  // labels.
  isView() {
    if (!this.resolution) {
      this.fitResolution();
    }
    return this.resolution.cssWidth < this.width - 0.5;
  }

  // The canvas's backing store: as many device pixels as the canvas covers on screen, so that
  // the picture is crisp at any device pixel ratio and on a narrow screen's smaller canvas, and
  // never fewer than the drawing area's pixels, so that no point or line is lost. Whether it, or
  // the CSS width it is shown at, changed.
  fitResolution() {
    const shown = this.canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const cssWidth = shown.width > 0 ? shown.width : this.width;
    const cssHeight = shown.height > 0 ? shown.height : this.height;
    const width = Math.max(this.width, Math.round(cssWidth * ratio));
    const height = Math.max(this.height, Math.round(cssHeight * ratio));
    const kept = this.resolution;
    if (kept && kept.width === width && kept.height === height && kept.cssWidth === cssWidth) {
      return false;
    }
    this.canvas.width = width;
    this.canvas.height = height;
    // Device pixels where the column and row of each drawing-area pixel start.
    const edges = (count, device) =>
      Int32Array.from({ length: count + 1 }, (_, i) => Math.round((i * device) / count));
    this.resolution = {
      width,
      height,
      cssWidth,
      columns: edges(this.width, width),
      rows: edges(this.height, height),
    };
    return true;
  }

  repaint() {
    this.fitResolution();
    this.draw([["Cls"], ...this.steps.filter((step) => step[0] !== "Cls"), ...this.marks]);
  }

  // Carries out drawing steps on the canvas, in order: Cls, Line and Print with the canvas's own
  // drawing, PSetRun written straight into its pixels.
  draw(steps) {
    if (!this.resolution) {
      this.fitResolution();
    }
    const { width, height, columns, rows } = this.resolution;
    const context = this.canvas.getContext("2d", { willReadFrequently: true });
    const yScale = height / this.height;
    let ascent = null; // of the label font, measured at the first label
    // A label's top-left corner in device pixels: where the desktop's label starts, scaled.
    const place = ([, column, row]) => ({
      left:
        column < 0
          ? Math.round(column * (width / this.width))
          : columns[Math.min(column, this.width)],
      top: row < 0 ? Math.round(row * yScale) : rows[Math.min(row, this.height)],
    });
    let view = null; // the labels a view shows, and their ascent
    if (this.isView()) {
      // In the backing store's pixels, whatever the device's: READABLE_LABEL_PIXELS as shown.
      const pixels = (READABLE_LABEL_PIXELS * width) / this.resolution.cssWidth;
      context.font = `${pixels}px ${LABEL_FACE}`;
      view = readableLabels(
        context,
        this.steps.filter((step) => step[0] === "Print"),
        place,
        pixels,
      );
      ascent = view.ascent;
      context.fillStyle = this.fore;
      context.textBaseline = "alphabetic";
    }
    // The picture's background, from its Cls up to its first points: the axes, the tick marks and
    // their labels, which the presses of a window mostly share. Drawn once and kept; a press
    // that draws the same background again (at the same resolution) has it copied, the same
    // pixels, in place of drawing it anew. A view chooses its labels among the whole picture's,
    // so it draws its own.
    let from = 0;
    let keep = null;
    if (!view && steps.length > 0 && steps[0][0] === "Cls") {
      const points = steps.findIndex((step) => step[0] === "PSetRun");
      const end = points < 0 ? steps.length : points;
      const key = JSON.stringify([width, height, this.back, this.fore, steps.slice(0, end)]);
      if (this.background?.key === key) {
        context.drawImage(this.background.canvas, 0, 0);
        from = end;
      } else {
        keep = { key, end };
      }
    }
    for (let at = from; at < steps.length; ++at) {
      if (keep && at === keep.end) {
        this.keepBackground(keep.key, width, height);
        keep = null;
      }
      const step = steps[at];
      switch (step[0]) {
        case "Cls":
          context.fillStyle = this.back;
          context.fillRect(0, 0, width, height);
          break;
        case "Line":
          this.drawLine(context, step);
          break;
        case "Print": {
          // A view leaves out tick labels where they would touch; a mark's label is always shown.
          if (view && !view.shown.has(step) && !this.marks.includes(step)) {
            break;
          }
          if (ascent === null) {
            const pixels = LABEL_PIXELS * yScale;
            context.font = `${pixels}px ${LABEL_FACE}`;
            context.textBaseline = "alphabetic";
            ascent = fontAscent(context, pixels);
          }
          context.fillStyle = this.fore;
          const { left, top } = place(step);
          context.fillText(step[3], left, top + Math.round(ascent));
          break;
        }
        case "PSetRun": {
          // Written into a transparent layer of their own and laid over the canvas: only the
          // points' pixels change, with no reading back of what the canvas holds.
          const [, indices, colour] = step;
          const layer = this.pointLayer(width, height);
          const target = layer.pixels;
          target.fill(0);
          // 0x00BBGGRR with full alpha is the canvas's little-endian RGBA word.
          const rgba = (0xff000000 | colour) >>> 0;
          const drawingWidth = this.width;
          if (width === drawingWidth && height === this.height) {
            // One device pixel a pixel: the index is the canvas's own.
            for (let i = 0; i < indices.length; ++i) {
              target[indices[i]] = rgba;
            }
          } else {
            for (let i = 0; i < indices.length; ++i) {
              const index = indices[i];
              const row = (index / drawingWidth) | 0;
              const column = index - row * drawingWidth;
              const x0 = columns[column];
              const x1 = columns[column + 1];
              for (let y = rows[row], y1 = rows[row + 1]; y < y1; ++y) {
                for (let at = y * width + x0, end = y * width + x1; at < end; ++at) {
                  target[at] = rgba;
                }
              }
            }
          }
          layer.context.putImageData(layer.image, 0, 0);
          context.drawImage(layer.canvas, 0, 0);
          break;
        }
        default:
          break;
      }
    }
    if (keep) {
      this.keepBackground(keep.key, width, height);
    }
  }

  // The canvas as it is now, kept as the background that `key` names.
  keepBackground(key, width, height) {
    if (!this.background) {
      const canvas = document.createElement("canvas");
      // In memory, as the canvas it is copied into: no copying back from a graphics card.
      this.background = { canvas, context: canvas.getContext("2d", { willReadFrequently: true }) };
    }
    const kept = this.background;
    if (kept.canvas.width !== width || kept.canvas.height !== height) {
      kept.canvas.width = width;
      kept.canvas.height = height;
    }
    kept.context.drawImage(this.canvas, 0, 0);
    kept.key = key;
    this.background = kept;
  }

  // A one-pixel line through the pixels of its ends: horizontal and vertical ones (the axes and
  // tick marks) as whole blocks of device pixels, others stroked.
  drawLine(context, [, c0, r0, c1, r1]) {
    const { columns, rows, width, height } = this.resolution;
    const xAt = (c) =>
      c >= 0 && c <= this.width ? columns[c] : Math.round(c * (width / this.width));
    const yAt = (r) =>
      r >= 0 && r <= this.height ? rows[r] : Math.round(r * (height / this.height));
    context.fillStyle = this.fore;
    if (c0 === c1 || r0 === r1) {
      const left = Math.min(c0, c1);
      const right = Math.max(c0, c1) + 1;
      const top = Math.min(r0, r1);
      const bottom = Math.max(r0, r1) + 1;
      context.fillRect(xAt(left), yAt(top), xAt(right) - xAt(left), yAt(bottom) - yAt(top));
      return;
    }
    const xScale = width / this.width;
    context.strokeStyle = this.fore;
    context.lineWidth = Math.max(1, Math.round(xScale));
    context.beginPath();
    context.moveTo((c0 + 0.5) * xScale, (r0 + 0.5) * (height / this.height));
    context.lineTo((c1 + 0.5) * xScale, (r1 + 0.5) * (height / this.height));
    context.stroke();
  }

  // The transparent layer the points are written into, at the canvas's resolution.
  pointLayer(width, height) {
    if (!this.layer || this.layer.canvas.width !== width || this.layer.canvas.height !== height) {
      const canvas =
        typeof OffscreenCanvas === "function"
          ? new OffscreenCanvas(width, height)
          : Object.assign(document.createElement("canvas"), { width, height });
      const image = new ImageData(width, height);
      this.layer = {
        canvas,
        context: canvas.getContext("2d"),
        image,
        pixels: new Uint32Array(image.data.buffer),
      };
    }
    return this.layer;
  }

  // The exact picture, a file of the type named (a PNG unless told): as the canvas shows it where
  // it is shown at its own size, else (a view, a window shown larger) drawn apart at its own size,
  // at the screen's device pixels a pixel.
  blob(mimeType = "image/png") {
    let canvas = this.canvas;
    if (!this.resolution) {
      this.fitResolution();
    }
    if (Math.abs(this.resolution.cssWidth - this.width) > 0.5) {
      const exact = new Picture(
        document.createElement("canvas"),
        this.width,
        this.height,
        this.back,
        this.fore,
      );
      exact.steps = this.steps;
      exact.marks = this.marks;
      exact.repaint();
      canvas = exact.canvas;
    }
    return new Promise((resolve) => canvas.toBlob(resolve, mimeType));
  }
}
