// The point that walks the curve of a window's picture: moved by keys while the picture has the
// focus, shown under the mouse and under a finger, marked over the picture (never in its pixels)
// with its coordinates beside it, and said through the page's live region. Where it stands and
// what it says are the core's (its walk of the press's curve); this places and shows them.

import { announce } from "./message_box.js";

// The keys of the picture: each names the core's step.
const KEY_STEPS = {
  ArrowLeft: ["column-left", "unit-left"],
  ArrowRight: ["column-right", "unit-right"],
  Home: ["left-edge", "left-edge"],
  End: ["right-edge", "right-edge"],
  PageUp: ["previous-key-point", "previous-key-point"],
  PageDown: ["next-key-point", "next-key-point"],
};

// A finger that moves this many CSS pixels slides along the picture rather than taps it.
const SLIDE_PIXELS = 8;

export class WalkingPoint {
  // Over `canvas`, in `holder` (the picture's positioned box): `walk(step, column)` asks the core
  // for a point, `stepped(point)` is told of each step made by a key or a tap (its tone), and
  // `tapOpensView()` says whether a tap on the picture opens or closes the picture alone, which a
  // tap then does instead of showing the point.
  constructor(holder, canvas, drawingWidth, drawingHeight, { walk, stepped, tapOpensView }) {
    this.holder = holder;
    this.canvas = canvas;
    this.width = drawingWidth;
    this.height = drawingHeight;
    this.walk = walk;
    this.stepped = stepped;
    this.tapOpensView = tapOpensView;
    this.point = null;
    // The column line and the point's ring, and the label of its coordinates.
    this.line = Object.assign(document.createElement("div"), { className: "walk-line" });
    this.ring = Object.assign(document.createElement("div"), { className: "walk-ring" });
    this.label = Object.assign(document.createElement("p"), { className: "walk-label" });
    for (const node of [this.line, this.ring, this.label]) {
      node.setAttribute("aria-hidden", "true");
      node.hidden = true;
    }
    holder.append(this.line, this.ring, this.label);
    canvas.addEventListener("keydown", (event) => this.onKey(event));
    canvas.addEventListener("pointermove", (event) => this.onPointerMove(event));
    canvas.addEventListener("pointerdown", (event) => this.onPointerDown(event));
    canvas.addEventListener("pointerup", (event) => this.onPointerUp(event));
    canvas.addEventListener("pointercancel", () => {
      this.press = null;
    });
    canvas.addEventListener("pointerleave", (event) => {
      if (event.pointerType === "mouse" && this.byMouse) {
        this.hide();
      }
    });
    this.press = null; // a finger down on the picture: where, and whether it slid
  }

  // Whether the last touch of the picture was a slide, which the click after it (if any) ignores;
  // asked once.
  takeSlide() {
    const slid = this.slid === true;
    this.slid = false;
    return slid;
  }

  shown() {
    return this.point !== null;
  }

  // The key's step, if it is one of the picture's; Esc hides the point. Whether it was taken.
  onKey(event) {
    if (event.altKey || event.ctrlKey || event.metaKey) {
      return;
    }
    if (event.key === "Escape" && this.shown()) {
      event.preventDefault();
      event.stopImmediatePropagation();
      this.hide();
      return;
    }
    const steps = KEY_STEPS[event.key];
    if (!steps) {
      return;
    }
    event.preventDefault();
    // Where the point is hidden, a step leads from the place it was (from the left edge at first).
    const point = this.walk(steps[event.shiftKey ? 1 : 0], 0);
    if (point) {
      this.byMouse = false;
      this.show(point, true);
    }
  }

  // The pixel column of the drawing area under a pointer, at whatever size the picture is shown.
  columnAt(event) {
    const shown = this.canvas.getBoundingClientRect();
    if (!(shown.width > 0)) {
      return 0;
    }
    const column = Math.floor(((event.clientX - shown.left) / shown.width) * this.width);
    return Math.min(Math.max(column, 0), this.width - 1);
  }

  onPointerMove(event) {
    if (event.pointerType === "mouse") {
      const point = this.walk(null, this.columnAt(event));
      if (point) {
        this.byMouse = true;
        this.show(point, false);
      }
      return;
    }
    const press = this.press;
    if (press && press.id === event.pointerId) {
      press.slid ||= Math.hypot(event.clientX - press.x, event.clientY - press.y) >= SLIDE_PIXELS;
      if (press.slid) {
        this.touch(event);
      }
    }
  }

  onPointerDown(event) {
    if (event.pointerType !== "mouse") {
      this.press = { id: event.pointerId, x: event.clientX, y: event.clientY, slid: false };
    }
  }

  // The end of a slide of the finger along the picture (where the page lets it slide rather than
  // scroll), or a tap where a tap opens nothing: the point of the column under the finger, said.
  onPointerUp(event) {
    const press = this.press;
    this.press = null;
    if (!press || press.id !== event.pointerId) {
      return;
    }
    this.slid = press.slid;
    if (press.slid || !this.tapOpensView()) {
      this.touch(event, true);
    }
  }

  touch(event, final = false) {
    const point = this.walk(null, this.columnAt(event));
    if (point) {
      this.byMouse = false;
      this.show(point, final);
    }
  }

  // The point marked over the picture and its label, placed by the drawing area's pixels at the
  // size the picture is shown; `said` announces its words (a key, a tap), with its tone.
  show(point, said) {
    this.point = point;
    this.place();
    if (said) {
      announce(point.spoken);
      this.stepped(point);
    }
  }

  // Where the picture stands in its box and at what size, as laid out (a scaled window scales
  // the box and the marks with it).
  place() {
    const point = this.point;
    if (!point) {
      return;
    }
    const canvas = this.canvas;
    const across = canvas.offsetWidth / this.width;
    const down = canvas.offsetHeight / this.height;
    const left = canvas.offsetLeft + point.left * across;
    const style = (node, values) => {
      for (const [name, value] of Object.entries(values)) {
        node.style[name] = `${value}px`;
      }
      node.hidden = false;
    };
    style(this.line, { left: left - 0.5, top: canvas.offsetTop, height: canvas.offsetHeight });
    if (point.top === null) {
      this.ring.hidden = true;
    } else {
      style(this.ring, { left, top: canvas.offsetTop + point.top * down });
    }
    // The label at the picture's top edge, on the side away from the point; at its bottom edge
    // where the point is near the top.
    const label = this.label;
    label.textContent = point.label;
    label.hidden = false;
    const onLeft = point.left > this.width / 2;
    const high = point.top !== null && point.top < this.height / 4;
    label.style.left = onLeft ? `${canvas.offsetLeft + 4}px` : "";
    label.style.right = onLeft
      ? ""
      : `${this.holder.clientWidth - canvas.offsetLeft - canvas.offsetWidth + 4}px`;
    label.style.top = high ? "" : `${canvas.offsetTop + 4}px`;
    label.style.bottom = high
      ? `${this.holder.clientHeight - canvas.offsetTop - canvas.offsetHeight + 4}px`
      : "";
  }

  hide() {
    this.point = null;
    for (const node of [this.line, this.ring, this.label]) {
      node.hidden = true;
    }
  }
}
