// The main menu and the plotter windows, built from the core's forms. The script gives each
// control its rectangle as custom properties in CSS pixels (--left, --top, --width, --height,
// from the form's twips by the core's measure) and the style sheet places it from them.

import { graphHash, pressQuery } from "./address.js";
import { cssColour } from "./core.js";
import { announce, showMessage } from "./message_box.js";
import { Picture } from "./picture.js";
import { NO_AUDIO_WORDS, play, stopSweep } from "./sound.js";
import { WalkingPoint } from "./walk.js";

// Set by zorvel.html, the page as one file opened from disk: the address of the served page that
// a link to a graph opens ({ hostedAt: null } when the file was built without one: no links).
const singleFile = globalThis.zorvelSingleFile ?? null;

// Which layout the style sheet applies: "wide" (the desktop's form), "narrow" (a phone upright:
// each window's picture above its boxes) or "landscape" (a phone sideways: the picture beside a
// column of boxes). The sheet alone knows where each starts, and says which applies in --layout.
function pageLayout() {
  return getComputedStyle(document.documentElement).getPropertyValue("--layout").trim();
}

// Whether the boxes flow in a column with a finger's room, as on a phone either way up.
const compactLayout = () => pageLayout() !== "wide";

// A window is shown larger where the screen holds it this many times as large, at most this.
const LARGER_FROM = 1.5;
const LARGEST_SCALE = 2;

// The sound's settings, the same in every window and kept for the browser's session: the sweep's
// speed (1: three seconds for the view), its volume (0 to 1) and whether each whole x ticks.
const SOUND_KEY = "zorvel-sound";
const soundSettings = (() => {
  const settings = { speed: 1, volume: 1, ticks: false };
  try {
    const kept = JSON.parse(sessionStorage.getItem(SOUND_KEY));
    if (kept && [0.25, 0.5, 1, 2, 4].includes(kept.speed)) {
      settings.speed = kept.speed;
    }
    if (kept && typeof kept.volume === "number" && kept.volume >= 0 && kept.volume <= 1) {
      settings.volume = kept.volume;
    }
    settings.ticks = kept?.ticks === true;
  } catch {
    // the defaults
  }
  return settings;
})();

function keepSoundSettings() {
  try {
    sessionStorage.setItem(SOUND_KEY, JSON.stringify(soundSettings));
  } catch {
    // kept for this page only
  }
}

// The sentence the first press that draws a curve adds to its words, once in the browser's
// session: the graph can be walked and heard.
const WALK_TIP =
  "Точку графика можно вести стрелками влево и вправо, когда фокус на графике; " +
  "кнопка «Озвучить график» даёт его услышать.";
const TIP_KEY = "zorvel-walk-tip";
let tipSaid = false;

function takeWalkTip() {
  try {
    tipSaid ||= sessionStorage.getItem(TIP_KEY) === "said";
    sessionStorage.setItem(TIP_KEY, "said");
  } catch {
    // said once for this page
  }
  const first = !tipSaid;
  tipSaid = true;
  return first;
}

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

// Sets custom properties of a node, each a length in CSS pixels.
function setPixels(node, properties) {
  for (const [name, pixels] of Object.entries(properties)) {
    node.style.setProperty(name, `${pixels}px`);
  }
}

// A control at its rectangle of the form, measured from the origin given in twips.
function place(core, node, control, originLeftTwips = 0, originTopTwips = 0) {
  node.classList.add("placed");
  setPixels(node, {
    "--left": core.pixelsOf(control.leftTwips - originLeftTwips),
    "--top": core.pixelsOf(control.topTwips - originTopTwips),
    "--width": core.pixelsOf(control.widthTwips),
    "--height": core.pixelsOf(control.heightTwips),
  });
}

// A window frame: a title bar with the title (a plotter window adds its close box) over a client
// area of the form's client size, both in the window's body, which «Во весь экран» scales as one.
function windowFrame(core, id, title, widthTwips, heightTwips, kind) {
  const frame = element("section", {
    id,
    class: `window ${kind}`,
    "aria-labelledby": `${id}-caption`,
  });
  const body = element("div", { class: "window-body" });
  frame.append(body);
  const bar = element("div", { class: "titlebar" });
  bar.append(element("h1", { id: `${id}-caption`, class: "caption" }, title));
  body.append(bar);
  const client = element("div", { class: "client" });
  setPixels(client, {
    "--client-width": core.pixelsOf(widthTwips),
    "--client-height": core.pixelsOf(heightTwips),
  });
  body.append(client);
  frame.hidden = true;
  return { frame, body, bar, client };
}

// Shrinks a label's font, as the desktop does, until its text fits the label's box.
export function fitLabel(label) {
  let size = parseFloat(getComputedStyle(label).fontSize);
  while (
    size > 9 &&
    (label.scrollHeight > label.clientHeight + 1 || label.scrollWidth > label.clientWidth + 1)
  ) {
    size -= 0.5;
    setPixels(label, { "--label-font-size": size });
  }
}

// The main menu `Begin` of the core's menu form: its buttons open the plotter windows through
// `openWindow(className)`.
export class Menu {
  constructor(core, openWindow) {
    const form = core.forms.menu;
    const { frame, client } = windowFrame(
      core,
      "Begin",
      form.title,
      form.clientWidthTwips,
      form.clientHeightTwips,
      "menu",
    );
    this.frame = frame;
    this.buttons = new Map();
    // 14.25 points are 19 CSS pixels.
    setPixels(frame, { "--menu-font-size": (form.fontPoints * 96) / 72 });
    for (const item of form.buttons) {
      const button = element(
        "button",
        { type: "button", class: "menu-button", id: `Begin-${item.name}` },
        item.text,
      );
      place(core, button, item);
      button.addEventListener("click", () => openWindow(item.opens));
      client.append(button);
      this.buttons.set(item.opens, button);
    }
  }
}

// One plotter window: its core session (the rules with their fields, the canvas surface), its
// controls and the picture it shows, kept while it is hidden. `shell` is what the page around the
// windows gives each of them: the core, the locale, and what «Вернуться», the close box and a
// press do to the page (returnToMenu(className), closeWindow(className), afterPress(className)).
export class Plotter {
  constructor(form, shell) {
    this.form = form;
    this.shell = shell;
    const { core } = shell;
    this.handle = core.open(form.className);
    const id = form.className;
    const { frame, body, bar, client } = windowFrame(
      core,
      id,
      form.title,
      form.clientWidthTwips,
      form.clientHeightTwips,
      "plotter",
    );
    this.frame = frame;
    this.body = body;
    const close = element(
      "button",
      { type: "button", class: "close-box", "aria-label": "Закрыть окно", title: "Закрыть" },
      "×",
    );
    close.addEventListener("click", () => shell.closeWindow(id));
    bar.append(close);

    const surfaceControl = form.controls.find((c) => c.kind === "surface");
    const panelLeft = surfaceControl.leftTwips + surfaceControl.widthTwips;
    const panel = element("div", { class: "panel placed" });
    const rest = form.controls.filter((c) => c.kind !== "surface");
    const panelRight = Math.max(...rest.map((c) => c.leftTwips + c.widthTwips));
    const panelBottom = Math.max(...rest.map((c) => c.topTwips + c.heightTwips));
    setPixels(panel, {
      "--left": core.pixelsOf(panelLeft),
      "--top": 0,
      "--width": core.pixelsOf(panelRight - panelLeft) + 8,
      "--height": core.pixelsOf(panelBottom) + 8,
    });

    // Empty, a box shows an example in the notation its rule reads; its tooltip says how to write
    // a fraction there, and its description (the core's) says it too, with the labels that state
    // the admitted values, as on the desktop.
    const named = new Map(form.fields.map((field) => [field.label, field]));
    const hint = core.hint(this.handle, shell.locale);
    const boxDescriptionId = `${id}-box-description`;
    const boxDescription = element(
      "p",
      { id: boxDescriptionId, class: "visually-hidden" },
      hint.description,
    );

    const controls = new Map();
    for (const control of form.controls) {
      const domId = `${id}-${control.name}`;
      let node = null;
      if (control.kind === "surface") {
        node = this.buildSurface(domId);
        place(core, node, control);
      } else {
        if (control.kind === "label") {
          const field = named.get(control.name);
          node = field
            ? element("label", { class: "label", for: `${id}-${field.textBox}` }, control.text)
            : element("div", { class: "label" }, control.text);
        } else if (control.kind === "entry") {
          const field = form.fields.find((f) => f.textBox === control.name);
          const last = field === form.fields[form.fields.length - 1];
          // The full keyboard: a phone's "decimal" keypad has the digits and one separator
          // only, and on many phones no minus. Its Enter key does what it shows: "next" moves to
          // the next box, "done" on the last one leaves the boxes for the first build button,
          // which closes a phone's keyboard; Enter presses no button, as on the desktop.
          node = element("input", {
            type: "text",
            class: "entry",
            inputmode: "text",
            enterkeyhint: last ? "done" : "next",
            placeholder: `например ${hint.example}`,
            title: hint.advice,
            autocomplete: "off",
            autocapitalize: "off",
            spellcheck: "false",
            "aria-label": field.coefficient,
            "aria-describedby": boxDescriptionId,
          });
          node.addEventListener("keydown", (event) => {
            if (event.key === "Enter" && !event.isComposing) {
              event.preventDefault();
              this.afterEnter(field);
            }
          });
        } else {
          node = element("button", { type: "button", class: "plotter-button" }, control.text);
          if (control.kind === "build") {
            node.addEventListener("click", () => this.press(control.buttonIndex, node));
          } else {
            node.addEventListener("click", () => shell.returnToMenu(id));
          }
        }
        node.id = domId;
        place(core, node, control, panelLeft, 0);
      }
      controls.set(control.name, node);
    }
    // On a narrow screen the panel's controls flow in a column, in the form's order from top to
    // bottom and left to right, each field's label just before its box and its note just after.
    const panelControls = form.controls
      .filter((c) => c.kind !== "surface" && !(c.kind === "label" && named.has(c.name)))
      .sort((a, b) => a.topTwips - b.topTwips || a.leftTwips - b.leftTwips);
    // What the last press read otherwise than typed in a box, just under that box on a narrow
    // screen (under the picture on a wide one, where the picture and the boxes are in view).
    this.boxNotes = form.fields.map((field) =>
      element("p", { class: "box-note", id: `${id}-${field.textBox}-note`, hidden: "" }),
    );
    panelControls.forEach((control, rank) => {
      controls.get(control.name).style.setProperty("--flow-order", String(3 * rank + 1));
      const at = form.fields.findIndex((f) => f.textBox === control.name);
      if (at >= 0) {
        controls.get(form.fields[at].label)?.style.setProperty("--flow-order", String(3 * rank));
        this.boxNotes[at].style.setProperty("--flow-order", String(3 * rank + 2));
      }
    });
    // Tab order: the form's focus order is the document order; the labels take no focus.
    const ordered = form.focusOrder.map((name) => controls.get(name)).filter(Boolean);
    const others = [...controls.values()].filter((node) => !ordered.includes(node));
    for (const node of [...ordered, ...others]) {
      (node === this.surfaceNode ? client : panel).append(node);
    }
    panel.append(...this.boxNotes);
    client.append(panel, boxDescription);
    this.boxDescriptionId = boxDescriptionId;
    this.fields = form.fields.map((field) => controls.get(field.textBox));
    this.controls = controls;
    this.storageKey = `zorvel-texts-${id}`;
    const kept = this.keptTexts();
    this.fields.forEach((field, i) => {
      field.value = typeof kept?.[i] === "string" ? kept[i] : "";
      field.addEventListener("input", () => this.keepTexts());
    });
    // What the last press read otherwise than typed, under the picture; it goes with the next
    // press.
    this.readingNotes = element("p", { class: "reading-notes", id: `${id}-reading-notes` });
    this.readingNotes.hidden = true;
    body.append(this.readingNotes, this.buildTools(), this.buildProperties(id));
    // Ctrl+C outside a box copies the picture, as on the desktop.
    frame.addEventListener("keydown", (event) => {
      if (
        (event.ctrlKey || event.metaKey) &&
        event.key.toLowerCase() === "c" &&
        event.target.tagName !== "INPUT"
      ) {
        event.preventDefault();
        this.copyPicture();
      }
    });
  }

  // The surface: its canvas at the drawing area's size in CSS pixels, in the core's colours, and
  // the words of its picture for a screen reader. It is an application for screen readers, a
  // «график» by name, so that one in browse mode hands the arrow keys to the walking point.
  buildSurface(domId) {
    const { forms } = this.shell.core;
    const holder = element("div", { class: "surface", id: domId });
    const canvas = element("canvas", {
      role: "application",
      "aria-roledescription": "график",
      tabindex: "0",
      "aria-label": "График",
      "aria-describedby": `${domId}-words`,
    });
    const width = this.form.drawingWidth;
    const height = this.form.drawingHeight;
    setPixels(canvas, { "--drawing-width": width, "--drawing-height": height });
    canvas.style.setProperty("--drawing-aspect", `${width} / ${height}`);
    const back = cssColour(this.form.surfaceBack);
    holder.style.setProperty("--surface-back", back);
    this.words = element(
      "p",
      { id: `${domId}-words`, class: "visually-hidden" },
      forms.emptyPictureWords,
    );
    holder.append(canvas, this.words);
    const tapOpensView = () =>
      holder.classList.contains("picture-view") || pageLayout() === "narrow";
    // First of the picture's keys: Esc hides the walking point before it closes the picture alone.
    this.walking = new WalkingPoint(holder, canvas, width, height, {
      walk: (step, column) => this.shell.core.walk(this.handle, step, column),
      stepped: (point) => this.stepTone(point),
      tapOpensView,
    });
    // On a narrow screen a tap on the picture shows it alone, big enough to read; a finger slid
    // along it walks the point instead.
    canvas.addEventListener("click", () => {
      if (!this.walking.takeSlide() && tapOpensView()) {
        this.togglePictureView();
      }
    });
    canvas.addEventListener("keydown", (event) => {
      if (event.key === "Escape" && holder.classList.contains("picture-view")) {
        this.togglePictureView();
      }
    });
    this.canvas = canvas;
    this.surfaceNode = holder;
    this.picture = new Picture(canvas, width, height, back, cssColour(forms.look.surfaceFore));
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
    const whole = element("button", { type: "button", "aria-pressed": "false" }, "Во весь экран");
    whole.addEventListener("click", () => this.toggleWholeScreen());
    this.wholeButton = whole;
    tools.append(copy, save);
    if (!singleFile || singleFile.hostedAt) {
      tools.append(link);
    }
    tools.append(whole);
    const properties = element("button", { type: "button", "aria-pressed": "false" }, "Свойства");
    properties.addEventListener("click", () => this.toggleProperties());
    this.propertiesButton = properties;
    const marks = element("button", { type: "button", "aria-pressed": "false" }, "Отметить точки");
    marks.addEventListener("click", () => this.setMarks(!this.marksShown()));
    this.marksButton = marks;
    const sound = element("button", { type: "button" }, "Озвучить график");
    sound.addEventListener("click", () => this.soundCurve());
    this.soundButton = sound;
    tools.append(properties, marks, sound, this.buildSoundSettings());
    // What copying, saving and the link did, on the screen for a few seconds; a screen reader
    // hears it from the live region.
    this.toolStatus = element("p", { class: "tool-status", "aria-hidden": "true" });
    this.toolStatus.hidden = true;
    tools.append(this.toolStatus);
    return tools;
  }

  // The sound's settings: how long the sweep takes, its volume and the ticks at whole x, the
  // same in every window.
  buildSoundSettings() {
    const id = `${this.form.className}-sound`;
    // Folded under its summary, so that the tools keep their rows and a full screen's picture
    // its size.
    const group = element("details", { class: "sound-settings" });
    const settings = element("div", { role: "group", "aria-label": "Настройки звука" });
    const speed = element("select", { id: `${id}-speed` });
    for (const [value, words] of [
      [0.25, "12 секунд"],
      [0.5, "6 секунд"],
      [1, "3 секунды"],
      [2, "1,5 секунды"],
      [4, "0,75 секунды"],
    ]) {
      const option = element("option", { value: String(value) }, words);
      option.selected = value === soundSettings.speed;
      speed.append(option);
    }
    const volume = element("input", {
      id: `${id}-volume`,
      type: "range",
      min: "0",
      max: "100",
      step: "10",
    });
    volume.value = String(Math.round(soundSettings.volume * 100));
    volume.setAttribute("aria-valuetext", `${volume.value} %`);
    const ticks = element("input", { id: `${id}-ticks`, type: "checkbox" });
    ticks.checked = soundSettings.ticks;
    speed.addEventListener("change", () => {
      soundSettings.speed = Number(speed.value);
      keepSoundSettings();
    });
    volume.addEventListener("input", () => {
      soundSettings.volume = Number(volume.value) / 100;
      volume.setAttribute("aria-valuetext", `${volume.value} %`);
      keepSoundSettings();
    });
    ticks.addEventListener("change", () => {
      soundSettings.ticks = ticks.checked;
      keepSoundSettings();
    });
    // Another window's change, when this one is shown again.
    this.showSoundSettings = () => {
      speed.value = String(soundSettings.speed);
      volume.value = String(Math.round(soundSettings.volume * 100));
      volume.setAttribute("aria-valuetext", `${volume.value} %`);
      ticks.checked = soundSettings.ticks;
    };
    group.append(element("summary", {}, "Настройки звука"), settings);
    settings.append(
      element("label", { for: speed.id }, "Звук за"),
      speed,
      element("label", { for: volume.id }, "Громкость"),
      volume,
      ticks,
      element("label", { for: ticks.id }, "Стук на целых x"),
    );
    return group;
  }

  // «Озвучить график»: the view's sweep, left to right; pressed while it sounds, it stops.
  soundCurve() {
    if (this.soundButton.textContent !== "Озвучить график") {
      stopSweep();
      return;
    }
    const samples = this.shell.core.sound(this.handle, true, soundSettings);
    if (samples.length === 0) {
      this.tell("Звучать нечему: на рисунке нет графика.");
      return;
    }
    const playsNow = play(samples, {
      sweep: true,
      ended: () => {
        this.soundButton.textContent = "Озвучить график";
      },
    });
    if (!playsNow) {
      showMessage(NO_AUDIO_WORDS);
      return;
    }
    this.soundButton.textContent = "Остановить звук";
  }

  // The tone of the walking point's step, where the browser can sound it.
  stepTone() {
    const samples = this.shell.core.sound(this.handle, false, soundSettings);
    play(samples);
  }

  marksShown() {
    return this.marksButton.getAttribute("aria-pressed") === "true";
  }

  // «Отметить точки»: the key points' marks on the picture, or the picture as the press drew it.
  setMarks(on) {
    this.marksButton.setAttribute("aria-pressed", String(on));
    this.picture.setMarks(on ? this.shell.core.marks(this.handle) : []);
    this.shell.keepAddress(this.form.className);
  }

  // «Свойства»: what the curve shown means, as a list and a table of values, beside the picture's
  // tools (under the picture on a phone); shown or hidden by its button, and following each press.
  buildProperties(id) {
    const panel = element("section", {
      class: "properties",
      id: `${id}-properties`,
      "aria-labelledby": `${id}-properties-heading`,
    });
    const heading = element("h2", { id: `${id}-properties-heading` }, "Свойства функции");
    this.propertiesNotation = element("p", { class: "properties-notation" });
    this.propertiesList = element("ul", { "aria-label": "Свойства" });
    this.propertiesTable = element("table", { "aria-label": "Таблица значений" });
    panel.append(heading, this.propertiesNotation, this.propertiesList, this.propertiesTable);
    panel.hidden = true;
    this.propertiesPanel = panel;
    this.propertiesButton.setAttribute("aria-controls", panel.id);
    this.showProperties(null);
    this.fillProperties();
    return panel;
  }

  toggleProperties() {
    this.setPropertiesShown(this.propertiesPanel.hidden);
    this.shell.keepAddress(this.form.className);
  }

  propertiesShown() {
    return !this.propertiesPanel.hidden;
  }

  setPropertiesShown(shown, scroll = true) {
    if (shown) {
      this.fillProperties();
    }
    this.propertiesPanel.hidden = !shown;
    this.propertiesButton.setAttribute("aria-pressed", String(shown));
    if (shown && scroll) {
      this.propertiesPanel.scrollIntoView({ block: "nearest" });
    }
  }

  // The properties of the last press (the core's), or why there are none: written into the
  // panel now where it is shown, else when it is next shown, so that a press with the panel hidden
  // builds none of it.
  showProperties(properties) {
    this.pendingProperties = { properties };
    if (!this.propertiesPanel.hidden) {
      this.fillProperties();
    }
  }

  fillProperties() {
    if (!this.pendingProperties) {
      return;
    }
    const { properties } = this.pendingProperties;
    this.pendingProperties = null;
    if (!properties) {
      this.propertiesNotation.textContent = this.shell.core.forms.noPropertiesWords;
      this.propertiesList.replaceChildren();
      this.propertiesTable.replaceChildren();
      this.propertiesTable.hidden = true;
      return;
    }
    this.propertiesNotation.textContent = properties.notation;
    this.propertiesList.replaceChildren(
      ...properties.lines.map((line) => element("li", {}, `${line.name}: ${line.value}`)),
    );
    const row = (head, cells) => {
      const tr = element("tr");
      tr.append(
        element("th", { scope: "row" }, head),
        ...cells.map((cell) => element("td", {}, cell)),
      );
      return tr;
    };
    this.propertiesTable.replaceChildren(
      element("caption", {}, "Таблица значений"),
      row(
        "x",
        properties.table.map((column) => column.x),
      ),
      row(
        "y",
        properties.table.map((column) => column.y),
      ),
    );
    this.propertiesTable.hidden = false;
  }

  texts() {
    return this.fields.map((field) => field.value);
  }

  // «Во весь экран»: the whole window fills the screen (the Fullscreen API, or the browser's
  // window where there is none), scaled as one, its canvas drawn at the real device pixels.
  async toggleWholeScreen() {
    const frame = this.frame;
    if (frame.classList.contains("whole-screen")) {
      await this.leaveWholeScreen();
      return;
    }
    frame.classList.add("whole-screen");
    this.wholeButton.setAttribute("aria-pressed", "true");
    this.showLarger();
    if (frame.requestFullscreen) {
      await frame.requestFullscreen().catch(() => {});
    }
    this.fillScreen();
  }

  // Back to the window's own size, out of the browser's full screen if it is there.
  async leaveWholeScreen() {
    const frame = this.frame;
    const wasWhole = frame.classList.contains("whole-screen");
    frame.classList.remove("whole-screen");
    this.body.style.removeProperty("--fill-scale");
    document.documentElement.style.removeProperty("--message-scale");
    this.wholeButton.setAttribute("aria-pressed", "false");
    if (wasWhole) {
      this.showLarger();
      this.refit();
    }
    if (document.fullscreenElement === frame) {
      await document.exitFullscreen().catch(() => {});
    }
  }

  // The scale that makes the window's body, at its own size, just fill the screen: a transform,
  // which every browser has, where the whole window is shown larger; the message boxes open as
  // large as the window. Worked out again whenever the body changes size (a note comes or goes).
  fillScreen() {
    const frame = this.frame;
    if (!frame.classList.contains("whole-screen")) {
      this.showLarger();
      return;
    }
    this.showLarger();
    const body = this.body;
    body.style.setProperty("--fill-scale", "1");
    // A phone's layouts already take the screen's width (the style sheet lets the body scroll
    // there); the desktop's form is scaled to the screen.
    const width = body.offsetWidth;
    const height = body.offsetHeight;
    const scale = compactLayout()
      ? 1
      : Math.max(Math.min(window.innerWidth / width, window.innerHeight / height), 0.1);
    body.style.setProperty("--fill-scale", String(scale));
    document.documentElement.style.setProperty("--message-scale", String(Math.max(scale, 1)));
    this.refit();
  }

  // On a screen that holds the window half as large again or more (a projector, a large
  // monitor), the desktop's form is shown larger as one, by a quarter step up to twice, so that
  // its tick labels are large enough to read from the back of a class; the canvas takes the
  // device pixels it covers, and the picture's pixels (its copy, its file) stay the exact ones.
  // The scale leaves the properties' panel out, which the page scrolls to.
  showLarger() {
    const frame = this.frame;
    const body = this.body;
    let scale = 1;
    if (!frame.hidden && !frame.classList.contains("whole-screen") && pageLayout() === "wide") {
      this.naturalWidth ??= body.offsetWidth;
      const panel = this.propertiesPanel.hidden ? 0 : this.propertiesPanel.offsetHeight;
      const frameEdges = frame.offsetWidth - frame.clientWidth;
      const fit = Math.min(
        (document.documentElement.clientWidth - 16) / (this.naturalWidth + frameEdges),
        (window.innerHeight - 16) / (body.offsetHeight - panel + frameEdges),
      );
      if (fit >= LARGER_FROM) {
        scale = Math.min(Math.floor(fit * 4) / 4, LARGEST_SCALE);
      }
    }
    const was = frame.classList.contains("larger");
    frame.classList.toggle("larger", scale > 1);
    if (scale > 1) {
      body.style.setProperty("--natural-width", `${this.naturalWidth}px`);
      body.style.setProperty("--show-scale", String(scale));
      this.shownScale = scale;
      this.fitLargerFrame();
      this.watchBody ??= new ResizeObserver(() => this.fitLargerFrame());
      this.watchBody.observe(body);
    } else if (was) {
      this.watchBody?.disconnect();
      body.style.removeProperty("--natural-width");
      body.style.removeProperty("--show-scale");
      frame.style.removeProperty("--larger-width");
      frame.style.removeProperty("--larger-height");
    }
    if (was || scale > 1) {
      this.refit();
    }
  }

  // The frame of a window shown larger, as large as its scaled body.
  fitLargerFrame() {
    if (!this.frame.classList.contains("larger")) {
      return;
    }
    const scale = this.shownScale;
    const edges = this.frame.offsetWidth - this.frame.clientWidth;
    this.frame.style.setProperty("--larger-width", `${this.naturalWidth * scale + edges}px`);
    this.frame.style.setProperty("--larger-height", `${this.body.offsetHeight * scale + edges}px`);
  }

  refit() {
    if (this.picture.fitResolution()) {
      this.picture.repaint();
    }
    this.walking.place();
  }

  // The picture alone over the whole screen, as large as the screen holds it whole; a tap or Esc
  // closes it (the page makes it an entry of the history, so that Back closes it too).
  togglePictureView() {
    this.shell.showPictureView(this.form.className, !this.showsPictureView());
  }

  showsPictureView() {
    return this.surfaceNode.classList.contains("picture-view");
  }

  setPictureView(on) {
    const holder = this.surfaceNode;
    if (this.showsPictureView() === on) {
      return;
    }
    holder.classList.toggle("picture-view", on);
    this.canvas.setAttribute("aria-expanded", String(on));
    if (on) {
      const scale = Math.min(
        window.innerWidth / this.form.drawingWidth,
        window.innerHeight / this.form.drawingHeight,
      );
      holder.style.setProperty("--view-zoom", String(scale));
    }
    this.refit();
  }

  // One press of the build button `button` (its buttonIndex given): the core reads the boxes,
  // draws and reports; the page draws the steps, tells the result and shows the message, if any.
  press(buttonIndex, button) {
    const { core, locale } = this.shell;
    const report = core.press(this.handle, buttonIndex, this.texts(), locale);
    this.lastButton = buttonIndex;
    // The name a saved picture gets, from the caption of the picture shown (the core's).
    this.fileName = report.fileName;
    this.picture.add(report.steps);
    // A new picture: a new curve to walk and hear, or none.
    if (report.steps[0]?.[0] === "Cls") {
      this.walking.hide();
      stopSweep();
      if (this.marksShown()) {
        this.picture.setMarks(core.marks(this.handle));
      }
    }
    this.words.textContent = report.description;
    this.showReadingNotes(report);
    this.showProperties(report.properties);
    // A press changes the window's size only by what it writes into it: its notes, and the
    // properties where their panel is shown. Where those are as the last press left them, the
    // window's fit to the screen stands, and nothing is measured (which would lay the page out
    // before its time).
    const fitKey = JSON.stringify([
      this.shell.locale.note,
      report.readingNotes,
      report.readingNoteFields,
      this.propertiesShown() ? report.properties : null,
    ]);
    if (fitKey !== this.fitKey) {
      this.fitKey = fitKey;
      this.fillScreen();
    }
    announce(
      report.walkable && takeWalkTip() ? `${report.description} ${WALK_TIP}` : report.description,
    );
    this.keepTexts();
    this.shell.afterPress(this.form.className);
    if (report.messageText) {
      showMessage(report.messageText, report.description, () => {
        if (report.unreadField !== null) {
          const field = this.fields[report.unreadField];
          field.focus();
          field.select();
        } else if (button && document.contains(button)) {
          button.focus();
        }
      });
    }
    return report;
  }

  // Each note of the press in the strip under the picture and under its box, the box marked
  // and described by it; on a narrow screen the first note is scrolled into view, where the
  // picture is.
  showReadingNotes(report) {
    // A locale the core's table does not know is read as C: the note says so before the rest.
    const notes = [this.shell.locale.note, ...report.readingNotes].filter((note) => note);
    this.readingNotes.replaceChildren(...notes.map((note) => element("span", {}, note)));
    this.readingNotes.hidden = notes.length === 0;
    this.fields.forEach((field, i) => {
      const notes = report.readingNotes.filter((_, n) => report.readingNoteFields[n] === i);
      const note = this.boxNotes[i];
      note.textContent = notes.join(" ");
      note.hidden = notes.length === 0;
      field.classList.toggle("noted", notes.length > 0);
      field.setAttribute(
        "aria-describedby",
        notes.length > 0 ? `${note.id} ${this.boxDescriptionId}` : this.boxDescriptionId,
      );
    });
    const first = this.boxNotes.find((note) => !note.hidden);
    if (first && compactLayout()) {
      first.scrollIntoView({ block: "nearest" });
    }
  }

  // Enter in a box: the next box, or after the last one the window's first build button.
  afterEnter(field) {
    const at = this.form.fields.indexOf(field);
    const next = this.fields[at + 1];
    if (next) {
      next.focus();
      next.select();
      return;
    }
    const build = this.form.controls.find((c) => c.kind === "build");
    this.controls.get(build.name).focus();
  }

  // A tool's result, shown beside the tools and spoken.
  tell(text) {
    announce(text);
    const status = this.toolStatus;
    status.textContent = text;
    status.hidden = false;
    clearTimeout(this.toolStatusTimer);
    this.toolStatusTimer = setTimeout(() => {
      status.hidden = true;
    }, 4000);
  }

  async copyPicture() {
    if (typeof ClipboardItem !== "function") {
      showMessage(
        "Этот браузер не умеет класть рисунки в буфер обмена: нужен Chrome 76, Firefox 127 " +
          "или Safari 13.1 и новее. Сохраните рисунок кнопкой «Сохранить картинку».",
      );
      return;
    }
    try {
      const blob = await this.picture.blob();
      await navigator.clipboard.write([new ClipboardItem({ "image/png": blob })]);
      this.tell("График скопирован.");
    } catch (error) {
      showMessage("Не удалось скопировать график: браузер не дал доступа к буферу обмена.");
    }
  }

  async savePicture() {
    // The kind of file is the core's output table's.
    const { suffix, mimeType } = this.shell.core.forms.pictureFile;
    const blob = await this.picture.blob(mimeType);
    const url = URL.createObjectURL(blob);
    const name = this.fileName || this.form.className.toLowerCase();
    const link = element("a", { href: url, download: `${name}.${suffix}` });
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
    this.tell("Картинка сохранена.");
  }

  // The texts and the last button pressed (the first build button before any press), as an
  // address's hash carries them after the window's name.
  shareQuery() {
    return pressQuery(this.texts(), this.lastButton ?? 0);
  }

  // The hash (without "#") that opens this window with these texts and presses the last button
  // pressed, with the properties' panel and the key points' marks where they are shown.
  shareHash() {
    return graphHash(this.form.className, this.texts(), this.lastButton ?? 0, {
      properties: this.propertiesShown(),
      marks: this.marksShown(),
    });
  }

  // An address that opens this window with these texts and presses the last button pressed: the
  // page's own, without its query, so that the reader's browser decides how numbers are read
  // there, as for any visit (a ?locale= stays in the address of the one who typed it).
  shareAddress() {
    // From its path: a file's origin is "null" in some browsers, which would make the address a
    // relative one.
    const page = new URL(location.pathname, location.href).href;
    return `${page}#${this.shareHash()}`;
  }

  // The boxes' texts, kept in the browser's storage until the close box discards the window; a
  // browser that keeps nothing (storage switched off or full) just forgets them. Texts this
  // window has just kept (typed, then pressed) are not written again.
  keepTexts() {
    const kept = JSON.stringify(this.texts());
    if (kept === this.keptText) {
      return;
    }
    try {
      localStorage.setItem(this.storageKey, kept);
      this.keptText = kept;
    } catch {
      // nothing kept
    }
  }

  keptTexts() {
    try {
      const kept = JSON.parse(localStorage.getItem(this.storageKey));
      return Array.isArray(kept) ? kept : null;
    } catch {
      return null;
    }
  }

  forgetTexts() {
    this.keptText = null;
    try {
      localStorage.removeItem(this.storageKey);
    } catch {
      // nothing was kept
    }
  }

  async copyLink() {
    // From the single file, the same window and texts on the served page.
    const address = singleFile ? `${singleFile.hostedAt}#${this.shareHash()}` : this.shareAddress();
    try {
      await navigator.clipboard.writeText(address);
      this.tell("Ссылка на график скопирована.");
    } catch (error) {
      showMessage(`Ссылка на график: ${address}`);
    }
  }

  discard() {
    if (this.soundButton.textContent !== "Озвучить график") {
      stopSweep();
    }
    this.forgetTexts();
    this.shell.core.close(this.handle);
    this.frame.remove();
  }
}
