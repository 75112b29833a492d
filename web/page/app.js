// The page: the main menu and the seven plotter windows built from the core's forms, presses
// carried out by the core (zorvel.wasm) and drawn on canvases. Nothing here reads a number or
// knows a rule of a plot: the core reports what to show, and this shows it.
"use strict";

(() => {
  // 15 twips make one CSS pixel, as one pixel at 96 dots per inch on the desktop: every size of
  // a form passes through here.
  const TWIPS_PER_PIXEL = 15;
  const pixelsOf = (twips) => Math.trunc(twips / TWIPS_PER_PIXEL);

  // The surface's back colour in the default colour scheme (the system colours the forms name
  // are white there), the fore colour of lines and labels, and the label font's size.
  const SURFACE_BACK = "#ffffff";
  const SURFACE_FORE = "#000000";
  const LABEL_PIXELS = 10;
  const LABEL_FACE = '"PT Sans"';
  // The box texts' separator in a press call.
  const UNIT_SEPARATOR = "\x1f";

  let core = null;
  let forms = null;
  let locale = null;
  let menu = null;
  const plotters = new Map(); // className -> the open window (shown or hidden)

  // --- the locale ---------------------------------------------------------------------------

  // The number conventions of the browser's language, or of ?locale= (ru_RU, en-US, de_DE...).
  function localeFacts() {
    const asked = new URLSearchParams(location.search).get("locale");
    const wanted = asked || navigator.language || "ru-RU";
    const tag = wanted.replace(/[.@].*$/, "").replace(/_/g, "-");
    let parts = [];
    let resolved = tag;
    if (tag !== "C" && tag !== "POSIX") {
      try {
        const format = new Intl.NumberFormat(tag);
        parts = format.formatToParts(1234567.5);
        resolved = format.resolvedOptions().locale;
      } catch (error) {
        parts = [];
      }
    }
    const part = (type, fallback) => (parts.find((p) => p.type === type) || { value: fallback }).value;
    return { tag: resolved, asked, decimal: part("decimal", "."), group: part("group", ",") };
  }

  // --- the core -----------------------------------------------------------------------------

  // Calls `fn` with each text copied into the module's memory as UTF-8, then frees them.
  function withStrings(texts, fn) {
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

  // --- the message box ----------------------------------------------------------------------

  const dialog = () => document.getElementById("message");
  let afterMessage = null;

  // The modal message box titled «Зорвель» with its one button, the focus on it; Enter, Esc and
  // the button close it, and `then` runs once it has closed.
  function showMessage(text, then) {
    const box = dialog();
    document.getElementById("message-text").textContent = text;
    afterMessage = then;
    box.showModal();
    document.getElementById("message-ok").focus();
  }

  function setUpMessageBox() {
    const box = dialog();
    document.getElementById("message-ok").addEventListener("click", () => box.close());
    box.addEventListener("close", () => {
      const then = afterMessage;
      afterMessage = null;
      // After the box has handed the focus back to where it was, so that `then` can move it.
      if (then) {
        setTimeout(then, 0);
      }
    });
  }

  function announce(text) {
    const live = document.getElementById("live");
    // The same sentence twice is still read twice.
    live.textContent = "";
    requestAnimationFrame(() => {
      live.textContent = text;
    });
  }

  // --- windows ------------------------------------------------------------------------------

  function element(tag, attributes = {}, text = "") {
    const node = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes)) {
      node.setAttribute(name, value);
    }
    if (text) {
      node.textContent = text;
    }
    return node;
  }

  function place(node, control, originLeftTwips = 0, originTopTwips = 0) {
    node.style.left = `${pixelsOf(control.leftTwips - originLeftTwips)}px`;
    node.style.top = `${pixelsOf(control.topTwips - originTopTwips)}px`;
    node.style.width = `${pixelsOf(control.widthTwips)}px`;
    node.style.height = `${pixelsOf(control.heightTwips)}px`;
  }

  // A window frame: a title bar with the caption (and a close box where asked) over a client
  // area of the form's client size.
  function windowFrame(id, caption, widthTwips, heightTwips, kind) {
    const frame = element("section", { id, class: `window ${kind}`, "aria-labelledby": `${id}-caption` });
    const bar = element("div", { class: "titlebar" });
    bar.append(element("h1", { id: `${id}-caption`, class: "caption" }, caption));
    frame.append(bar);
    const client = element("div", { class: "client" });
    client.style.width = `${pixelsOf(widthTwips)}px`;
    client.style.height = `${pixelsOf(heightTwips)}px`;
    frame.append(client);
    frame.hidden = true;
    return { frame, bar, client };
  }

  // Shrinks a label's font, as the desktop does, until its text fits the label's box.
  function fitLabel(label) {
    let size = parseFloat(getComputedStyle(label).fontSize);
    while (size > 9 && (label.scrollHeight > label.clientHeight + 1 || label.scrollWidth > label.clientWidth + 1)) {
      size -= 0.5;
      label.style.fontSize = `${size}px`;
    }
  }

  class Menu {
    constructor(form) {
      const { frame, client } = windowFrame("Begin", form.title, form.clientWidthTwips, form.clientHeightTwips, "menu");
      this.frame = frame;
      this.buttons = new Map();
      // 14.25 points are 19 CSS pixels.
      const fontPixels = (form.fontPoints * 96) / 72;
      for (const item of form.buttons) {
        const button = element("button", { type: "button", class: "menu-button", id: `Begin-${item.name}`, "data-name": item.name, "data-opens": item.opens }, item.caption);
        place(button, item);
        button.style.fontSize = `${fontPixels}px`;
        button.addEventListener("click", () => openWindow(item.opens));
        client.append(button);
        this.buttons.set(item.opens, button);
      }
    }
  }

  // One plotter window: its core session (the rules with their fields, the canvas surface), its
  // controls and the picture it shows, kept while it is hidden.
  class Plotter {
    constructor(form) {
      this.form = form;
      this.handle = withStrings([form.className], (name) => core._zorvel_open(name));
      const id = form.className;
      const { frame, bar, client } = windowFrame(id, form.caption, form.clientWidthTwips, form.clientHeightTwips, "plotter");
      this.frame = frame;
      const close = element("button", { type: "button", class: "close-box", "aria-label": "Закрыть окно", title: "Закрыть" }, "×");
      close.addEventListener("click", () => closeWindow(id));
      bar.append(close);

      const surfaceControl = form.controls.find((c) => c.kind === "surface");
      const panelLeft = surfaceControl.leftTwips + surfaceControl.widthTwips;
      const panel = element("div", { class: "panel" });
      const rest = form.controls.filter((c) => c.kind !== "surface");
      const panelRight = Math.max(...rest.map((c) => c.leftTwips + c.widthTwips));
      const panelBottom = Math.max(...rest.map((c) => c.topTwips + c.heightTwips));
      panel.style.left = `${pixelsOf(panelLeft)}px`;
      panel.style.top = "0px";
      panel.style.width = `${pixelsOf(panelRight - panelLeft) + 8}px`;
      panel.style.height = `${pixelsOf(panelBottom) + 8}px`;

      const notesId = `${id}-notes`;
      const named = new Map(form.fields.map((field) => [field.label, field]));
      const notes = form.controls
        .filter((c) => c.kind === "label" && !named.has(c.name))
        .map((c) => c.caption.replace(/\s+/g, " ").trim());
      const notesNode = element("p", { id: notesId, class: "visually-hidden" }, notes.join(" "));

      const controls = new Map();
      for (const control of form.controls) {
        const domId = `${id}-${control.name}`;
        let node = null;
        if (control.kind === "surface") {
          node = this.buildSurface(control, domId);
          place(node, control);
        } else {
          if (control.kind === "label") {
            const field = named.get(control.name);
            node = field
              ? element("label", { class: "label", for: `${id}-${field.textBox}` }, control.caption)
              : element("div", { class: "label" }, control.caption);
          } else if (control.kind === "entry") {
            const field = form.fields.find((f) => f.textBox === control.name);
            node = element("input", {
              type: "text", class: "entry", inputmode: "decimal", autocomplete: "off",
              autocapitalize: "off", spellcheck: "false", "aria-label": field.coefficient,
              "aria-describedby": notesId,
            });
          } else {
            node = element("button", { type: "button", class: "plotter-button" }, control.caption);
            if (control.kind === "build") {
              node.addEventListener("click", () => this.press(control.buttonIndex, node));
            } else {
              node.addEventListener("click", () => returnToMenu(id));
            }
          }
          node.id = domId;
          place(node, control, panelLeft, 0);
        }
        node.dataset.name = control.name;
        controls.set(control.name, node);
      }
      // Tab order: the form's focus order is the document order; the labels take no focus.
      const ordered = form.focusOrder.map((name) => controls.get(name)).filter(Boolean);
      const others = [...controls.values()].filter((node) => !ordered.includes(node));
      for (const node of [...ordered, ...others]) {
        (node === this.surfaceNode ? client : panel).append(node);
      }
      client.append(panel, notesNode);
      this.fields = form.fields.map((field) => controls.get(field.textBox));
      this.controls = controls;
      frame.append(this.buildTools());
      // Ctrl+C outside a box copies the picture, as on the desktop.
      frame.addEventListener("keydown", (event) => {
        if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === "c" && event.target.tagName !== "INPUT") {
          event.preventDefault();
          this.copyPicture();
        }
      });
    }

    buildSurface(control, domId) {
      const holder = element("div", { class: "surface", id: domId });
      const canvas = element("canvas", {
        role: "img", tabindex: "0", "aria-label": "График", "aria-describedby": `${domId}-words`,
      });
      this.width = this.form.drawingWidth;
      this.height = this.form.drawingHeight;
      canvas.style.width = `${this.width}px`;
      canvas.style.height = `${this.height}px`;
      canvas.style.aspectRatio = `${this.width} / ${this.height}`;
      this.words = element("p", { id: `${domId}-words`, class: "visually-hidden" }, forms.emptyPictureWords);
      holder.append(canvas, this.words);
      this.canvas = canvas;
      this.surfaceNode = holder;
      // The picture since its last clearing: the drawing steps, each points step with its own
      // copy of the pixel indices, so that it can be drawn again at any resolution.
      this.picture = [];
      this.resolution = null;
      return holder;
    }

    buildTools() {
      const tools = element("div", { class: "tools", role: "toolbar", "aria-label": "График" });
      const copy = element("button", { type: "button" }, "Копировать график");
      const save = element("button", { type: "button" }, "Сохранить картинку");
      const link = element("button", { type: "button" }, "Ссылка на график");
      copy.addEventListener("click", () => this.copyPicture());
      save.addEventListener("click", () => this.savePicture());
      link.addEventListener("click", () => this.copyLink());
      tools.append(copy, save, link);
      return tools;
    }

    texts() {
      return this.fields.map((field) => field.value);
    }

    // One press of a build button: the core reads the boxes, draws and reports; the page draws
    // the steps, tells the result and shows the message, if any.
    press(buttonIndex, pressed) {
      const joined = this.texts().map((text) => text + UNIT_SEPARATOR).join("");
      const reportText = withStrings([joined, locale.decimal, locale.group], (texts, decimal, group) =>
        core.UTF8ToString(core._zorvel_press(this.handle, buttonIndex, texts, decimal, group)));
      const report = JSON.parse(reportText);
      const pixels = core._zorvel_pixels(this.handle);
      const steps = report.steps.map((step) => {
        if (step[0] !== "points") {
          return step;
        }
        const [, first, count, colour] = step;
        const start = pixels / 4 + first;
        return ["points", core.HEAPU32.slice(start, start + count), colour];
      });
      if (steps.length && steps[0][0] === "cls") {
        this.picture = [];
      }
      this.picture.push(...steps);
      this.lastButton = buttonIndex;
      this.draw(steps);
      this.words.textContent = report.description;
      announce(report.description);
      this.frame.dataset.presses = String(Number(this.frame.dataset.presses || 0) + 1);
      if (report.messageText) {
        showMessage(report.messageText, () => {
          if (report.unreadField !== null) {
            const field = this.fields[report.unreadField];
            field.focus();
            field.select();
          } else if (pressed && document.contains(pressed)) {
            pressed.focus();
          }
        });
      }
      return report;
    }

    // The canvas's backing store: as many device pixels as the canvas covers on screen, so that
    // the picture is crisp at any device pixel ratio and on a narrow screen's smaller canvas.
    fitResolution() {
      const shown = this.canvas.getBoundingClientRect();
      const ratio = window.devicePixelRatio || 1;
      const cssWidth = shown.width > 0 ? shown.width : this.width;
      const cssHeight = shown.height > 0 ? shown.height : this.height;
      const width = Math.max(this.width, Math.round(cssWidth * ratio));
      const height = Math.max(this.height, Math.round(cssHeight * ratio));
      if (this.resolution && this.resolution.width === width && this.resolution.height === height) {
        return false;
      }
      this.canvas.width = width;
      this.canvas.height = height;
      // Device pixels where the column and row of each drawing-area pixel start.
      const edges = (count, device) => Int32Array.from({ length: count + 1 }, (_, i) => Math.round((i * device) / count));
      this.resolution = { width, height, columns: edges(this.width, width), rows: edges(this.height, height) };
      return true;
    }

    repaint() {
      this.fitResolution();
      this.draw([["cls"], ...this.picture.filter((step) => step[0] !== "cls")]);
    }

    // Carries out drawing steps on the canvas, in order: clearing, lines and labels with the
    // canvas's own drawing, curve points written straight into its pixels.
    draw(steps) {
      if (!this.resolution) {
        this.fitResolution();
      }
      const { width, height, columns, rows } = this.resolution;
      const context = this.canvas.getContext("2d", { willReadFrequently: true });
      const yScale = height / this.height;
      let ascent = null; // of the label font, measured at the first label
      for (const step of steps) {
        switch (step[0]) {
          case "cls":
            context.fillStyle = SURFACE_BACK;
            context.fillRect(0, 0, width, height);
            break;
          case "line":
            this.drawLine(context, step);
            break;
          case "print": {
            const [, column, row, text] = step;
            if (ascent === null) {
              context.font = `${LABEL_PIXELS * yScale}px ${LABEL_FACE}`;
              context.fillStyle = SURFACE_FORE;
              context.textBaseline = "alphabetic";
              ascent = context.measureText("0").fontBoundingBoxAscent;
            }
            context.fillStyle = SURFACE_FORE;
            const left = column < 0 ? Math.round(column * (width / this.width)) : columns[Math.min(column, this.width)];
            const top = row < 0 ? Math.round(row * yScale) : rows[Math.min(row, this.height)];
            context.fillText(text, left, top + Math.round(ascent));
            break;
          }
          case "points": {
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
    }

    // A one-pixel line through the pixels of its ends: horizontal and vertical ones (the axes and
    // tick marks) as whole blocks of device pixels, others stroked.
    drawLine(context, [, c0, r0, c1, r1]) {
      const { columns, rows, width, height } = this.resolution;
      const xAt = (c) => (c >= 0 && c <= this.width ? columns[c] : Math.round(c * (width / this.width)));
      const yAt = (r) => (r >= 0 && r <= this.height ? rows[r] : Math.round(r * (height / this.height)));
      context.fillStyle = SURFACE_FORE;
      if (c0 === c1 || r0 === r1) {
        const left = Math.min(c0, c1);
        const right = Math.max(c0, c1) + 1;
        const top = Math.min(r0, r1);
        const bottom = Math.max(r0, r1) + 1;
        context.fillRect(xAt(left), yAt(top), xAt(right) - xAt(left), yAt(bottom) - yAt(top));
        return;
      }
      const xScale = width / this.width;
      context.strokeStyle = SURFACE_FORE;
      context.lineWidth = Math.max(1, Math.round(xScale));
      context.beginPath();
      context.moveTo((c0 + 0.5) * xScale, (r0 + 0.5) * (height / this.height));
      context.lineTo((c1 + 0.5) * xScale, (r1 + 0.5) * (height / this.height));
      context.stroke();
    }

    // The transparent layer the points are written into, at the canvas's resolution.
    pointLayer(width, height) {
      if (!this.layer || this.layer.canvas.width !== width || this.layer.canvas.height !== height) {
        const canvas = typeof OffscreenCanvas === "function" ? new OffscreenCanvas(width, height) : Object.assign(document.createElement("canvas"), { width, height });
        const image = new ImageData(width, height);
        this.layer = { canvas, context: canvas.getContext("2d"), image, pixels: new Uint32Array(image.data.buffer) };
      }
      return this.layer;
    }

    pictureBlob() {
      return new Promise((resolve) => this.canvas.toBlob(resolve, "image/png"));
    }

    async copyPicture() {
      try {
        const blob = await this.pictureBlob();
        await navigator.clipboard.write([new ClipboardItem({ "image/png": blob })]);
        announce("График скопирован.");
      } catch (error) {
        showMessage("Не удалось скопировать график: браузер не дал доступа к буферу обмена.");
      }
    }

    async savePicture() {
      const blob = await this.pictureBlob();
      const url = URL.createObjectURL(blob);
      const link = element("a", { href: url, download: `${this.form.className.toLowerCase()}.png` });
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 1000);
      announce("Картинка сохранена.");
    }

    // An address that opens this window with these texts and presses the last button pressed
    // (the first build button before any press), in this page's locale.
    shareAddress() {
      const query = new URLSearchParams();
      query.set("locale", locale.tag);
      const hash = new URLSearchParams();
      this.texts().forEach((text) => hash.append("t", text));
      hash.set("b", String(this.lastButton ?? 0));
      return `${location.origin}${location.pathname}?${query}#${this.form.className}?${hash}`;
    }

    async copyLink() {
      const address = this.shareAddress();
      try {
        await navigator.clipboard.writeText(address);
        announce("Ссылка на график скопирована.");
      } catch (error) {
        showMessage(`Ссылка на график: ${address}`);
      }
    }

    discard() {
      core._zorvel_close(this.handle);
      this.frame.remove();
    }
  }

  // --- addresses: #Kvadrat shows a window, no hash the menu ----------------------------------

  let shown = "Begin";

  function frameOf(name) {
    return name === "Begin" ? menu.frame : plotters.get(name)?.frame;
  }

  function show(name) {
    for (const frame of [menu.frame, ...[...plotters.values()].map((p) => p.frame)]) {
      frame.hidden = frame !== frameOf(name);
    }
    const previous = shown;
    shown = name;
    document.title = name === "Begin" ? forms.programTitle : `${plotters.get(name).form.caption} — ${forms.programTitle}`;
    if (name === "Begin") {
      const button = menu.buttons.get(previous);
      (button || menu.buttons.values().next().value).focus();
    } else {
      const plotter = plotters.get(name);
      plotter.repaint();
      plotter.canvas.focus();
    }
  }

  function plotterOf(name, create) {
    if (!plotters.has(name) && create) {
      const form = forms.windows.find((w) => w.className === name);
      if (!form) {
        return null;
      }
      const plotter = new Plotter(form);
      document.getElementById("desk").insertBefore(plotter.frame, document.getElementById("live"));
      plotter.frame.querySelectorAll(".label").forEach(fitLabel);
      plotters.set(name, plotter);
    }
    return plotters.get(name) || null;
  }

  function openWindow(name) {
    plotterOf(name, true);
    if (location.hash !== `#${name}`) {
      history.pushState({ window: name }, "", `#${name}`);
    }
    show(name);
  }

  // «Вернуться»: the window hides and keeps its texts and picture; as the browser's Back.
  function returnToMenu(name) {
    if (history.state && history.state.window === name) {
      history.back();
    } else {
      history.replaceState(null, "", location.pathname + location.search);
      show("Begin");
    }
  }

  // The close box: the window is discarded; its menu button opens it empty.
  function closeWindow(name) {
    const plotter = plotters.get(name);
    plotters.delete(name);
    show("Begin");
    plotter.discard();
    if (history.state && history.state.window === name) {
      history.back();
    } else {
      history.replaceState(null, "", location.pathname + location.search);
    }
  }

  // A window's name from an address; a malformed escape (a link cut short after its %) names none.
  function decodedName(text) {
    try {
      return decodeURIComponent(text);
    } catch {
      return "";
    }
  }

  // The window an address names, with the texts and button of a shared graph, if any.
  function followAddress() {
    // The texts stay encoded until URLSearchParams reads them, so that an & or a ? typed in a
    // box is part of its text and not of the address.
    const hash = location.hash.slice(1);
    const cut = hash.indexOf("?");
    const name = decodedName(cut < 0 ? hash : hash.slice(0, cut));
    const shared = cut < 0 ? undefined : hash.slice(cut + 1);
    if (!name || !forms.windows.some((w) => w.className === name)) {
      show("Begin");
      return;
    }
    const plotter = plotterOf(name, true);
    show(name);
    if (shared !== undefined) {
      // Every box is set: one the address names no text for is empty, as in a fresh window.
      const query = new URLSearchParams(shared);
      const texts = query.getAll("t");
      plotter.fields.forEach((field, i) => {
        field.value = texts[i] ?? "";
      });
      const buttonIndex = Number(query.get("b") || 0);
      const button = plotter.form.controls.find((c) => c.kind === "build" && c.buttonIndex === buttonIndex);
      history.replaceState({ window: name }, "", `${location.pathname}${location.search}#${name}`);
      if (button) {
        plotter.press(buttonIndex, plotter.controls.get(button.name));
      }
    }
  }

  async function start() {
    locale = localeFacts();
    if (locale.asked) {
      document.documentElement.dataset.locale = locale.tag;
    }
    setUpMessageBox();
    const [module] = await Promise.all([createZorvel(), document.fonts.load(`${LABEL_PIXELS}px ${LABEL_FACE}`)]);
    core = module;
    forms = JSON.parse(core.UTF8ToString(core._zorvel_forms()));
    menu = new Menu(forms.menu);
    document.getElementById("loading").remove();
    document.getElementById("desk").insertBefore(menu.frame, document.getElementById("live"));
    // The frame after the one that shows the menu has begun: the menu is on the screen.
    requestAnimationFrame(() => setTimeout(() => performance.mark("zorvel-menu-painted"), 0));
    window.addEventListener("popstate", followAddress);
    window.addEventListener("resize", () => {
      const plotter = plotters.get(shown);
      if (plotter && plotter.fitResolution()) {
        plotter.repaint();
      }
    });
    followAddress();
    document.documentElement.dataset.ready = "true";
    if ("serviceWorker" in navigator && location.protocol !== "file:") {
      navigator.serviceWorker.register("sw.js").catch(() => {});
    }
  }

  start().catch((error) => {
    const loading = document.getElementById("loading");
    if (loading) {
      loading.textContent = `Зорвель не смог запуститься: ${error}`;
    }
  });
})();
