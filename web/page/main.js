// The page: the main menu and the seven plotter windows built from the core's forms, presses
// carried out by the core (zorvel.wasm) and drawn on canvases. Nothing here reads a number or
// knows a rule of a plot: the core reports what to show, and this shows it. This module starts
// the page and follows its addresses: #Kvadrat shows a window, no hash the menu, and
// #Kvadrat?t=1&t=-2&t=-3&b=0 a window with its texts, its button pressed.
//
// The page's one hook for its tests and its benchmark, read by nothing of the page itself: a User
// Timing mark at each moment they wait for, which performance.getEntriesByName(name) lists.
//   zorvel-ready           the page has started and shows what its address names
//   zorvel-menu-painted    the frame after the menu's first has begun: the menu is on the screen
//   zorvel-press:Kvadrat   one for each press of the window's build buttons, once it is shown

import { readAddress, pressQuery } from "./address.js";
import { Core, cssColour } from "./core.js";
import { keepKeys, setUpMessageBox } from "./message_box.js";
import { LABEL_FACE, LABEL_PIXELS } from "./picture.js";
import { Menu, Plotter, fitLabel } from "./windows.js";

// What a browser must be at the least for the page, said where it cannot start (index.html says
// the same to a browser too old for the page's modules).
const NEEDED_BROWSER =
  "Нужен браузер не старше этих: Chrome или Chromium 90, Firefox 115, Safari 15.4.";

let shell = null; // what each plotter window is given: the core, the locale, what its buttons do
let menu = null;
const plotters = new Map(); // className -> the open window (shown or hidden)
let shown = "Begin";

// The number conventions of ?locale= (ru_RU, en-US, de_DE...) or else of the browser's language,
// from the core's one table of locales (C's for a name it does not know, which each window's note
// then says), and whether the address asked for them.
function pageLocale(core) {
  const asked = new URLSearchParams(location.search).get("locale");
  return core.locale(asked || navigator.language || "ru-RU");
}

// The hook's mark (see above).
function markMoment(moment) {
  performance.mark(`zorvel-${moment}`);
}

function frameOf(name) {
  return name === "Begin" ? menu.frame : plotters.get(name)?.frame;
}

// Shows the window named alone: every other one leaves its picture view and the full screen, so
// that Back, Forward and a link never leave a window half-shown; the shown one's picture view is
// what its entry of the history says.
function show(name) {
  const { forms } = shell.core;
  for (const frame of [menu.frame, ...[...plotters.values()].map((p) => p.frame)]) {
    frame.hidden = frame !== frameOf(name);
  }
  for (const [className, plotter] of plotters) {
    if (className !== name) {
      plotter.setPictureView(false);
      plotter.leaveWholeScreen();
    }
  }
  plotters.get(name)?.setPictureView(history.state?.view === "picture");
  const previous = shown;
  shown = name;
  document.getElementById("page-tools").hidden = name !== "Begin";
  document.title =
    name === "Begin"
      ? forms.programTitle
      : `${plotters.get(name).form.title} — ${forms.programTitle}`;
  if (name === "Begin") {
    const button = menu.buttons.get(previous);
    (button || menu.buttons.values().next().value).focus();
  } else {
    const plotter = plotters.get(name);
    plotter.showSoundSettings();
    plotter.showLarger();
    plotter.picture.repaint();
    plotter.canvas.focus();
  }
}

function plotterOf(name, create) {
  if (!plotters.has(name) && create) {
    const form = shell.core.forms.windows.find((w) => w.className === name);
    if (!form) {
      return null;
    }
    const plotter = new Plotter(form, shell);
    document
      .getElementById("screen")
      .insertBefore(plotter.frame, document.getElementById("page-tools"));
    plotter.frame.querySelectorAll(".label").forEach(fitLabel);
    plotters.set(name, plotter);
  }
  return plotters.get(name) || null;
}

// The address of a window as it shows now: its texts and the button last pressed once it was
// pressed, so that a reload, a restored tab or a copied address shows the same boxes and picture.
// The page's query (a ?locale= typed) stays as it was.
function addressOf(name) {
  const plotter = plotters.get(name);
  const hash = plotter && plotter.lastButton !== undefined ? plotter.shareHash() : name;
  return `${location.pathname}${location.search}#${hash}`;
}

const menuAddress = () => location.pathname + location.search;

// The page's own entries of the history are marked, so that «Вернуться» and the close box go
// back only to an entry of this site.
function openWindow(name) {
  plotterOf(name, true);
  history.pushState({ window: name, pushed: true }, "", addressOf(name));
  show(name);
}

// After each press the window's entry holds its texts, and after the properties' panel or the
// marks are shown or hidden, that too. An entry that holds them already is left as it is (a
// press again of the same texts), which spares the browser's work of a new address.
function keepAddress(name) {
  if (shown !== name) {
    return;
  }
  const address = addressOf(name);
  if (address !== `${location.pathname}${location.search}${location.hash}`) {
    history.replaceState(history.state, "", address);
  }
}

function afterPress(name) {
  keepAddress(name);
  markMoment(`press:${name}`);
}

// Back to the menu: the entry under the window's, which the page itself laid.
function leaveWindow(name) {
  if (history.state && history.state.window === name && history.state.pushed) {
    history.back();
  } else {
    history.replaceState(null, "", menuAddress());
    show("Begin");
  }
}

// «Вернуться»: the window hides and keeps its texts and picture; as the browser's Back.
function returnToMenu(name) {
  leaveWindow(name);
}

// The close box: the window is discarded with its kept texts; its menu button opens it empty.
function closeWindow(name) {
  const plotter = plotters.get(name);
  plotters.delete(name);
  show("Begin");
  plotter.discard();
  leaveWindow(name);
}

// A window's picture alone, or back in its window: an entry of the history of its own, so that
// Back closes it as a tap does.
function showPictureView(name, on) {
  const plotter = plotters.get(name);
  if (on) {
    history.pushState({ ...history.state, view: "picture" }, "", location.href);
    plotter.setPictureView(true);
  } else if (history.state?.view === "picture") {
    history.back();
  } else {
    plotter.setPictureView(false);
  }
}

// The window an address names, with the texts and button of a shared graph, if any.
function followAddress() {
  const {
    name: typed,
    texts,
    buttonIndex,
    properties,
    marks,
  } = readAddress(location.hash.slice(1));
  // A window's name in any case: #kvadrat is the quadratic window.
  const form = shell.core.forms.windows.find(
    (w) => typed && w.className.toLowerCase() === typed.toLowerCase(),
  );
  if (!form) {
    show("Begin");
    return;
  }
  const name = form.className;
  // An address that opens a window with no entry of this site under it (a link from elsewhere,
  // typed or opened in a new tab) gets the menu's entry beneath, so that «Вернуться», the close
  // box and Back stay on the site. A reload keeps its entry's state and needs none.
  if (!history.state || history.state.window !== name) {
    const address = location.href;
    history.replaceState(null, "", menuAddress());
    history.pushState({ window: name, pushed: true }, "", address);
  }
  const plotter = plotterOf(name, true);
  show(name);
  // The panel and the marks the address asks for, whether or not it names a press.
  plotter.setPropertiesShown(properties, false);
  if (plotter.marksShown() !== marks) {
    plotter.setMarks(marks);
  }
  if (texts === undefined) {
    return;
  }
  // The window already shows this press (Back and Forward between its entries): nothing to do.
  if (
    plotter.lastButton !== undefined &&
    plotter.shareQuery() === pressQuery(texts.slice(0, plotter.fields.length), buttonIndex)
  ) {
    return;
  }
  // Every box is set: one the address names no text for is empty, as in a fresh window.
  plotter.fields.forEach((field, i) => {
    field.value = texts[i] ?? "";
  });
  plotter.keepTexts();
  const button = plotter.form.controls.find(
    (c) => c.kind === "build" && c.buttonIndex === buttonIndex,
  );
  if (button) {
    plotter.press(buttonIndex, plotter.controls.get(button.name));
  }
}

// The windows' colours, the core's: the style sheet paints with these custom properties.
function setLookColours(look) {
  const colours = {
    "--window-back": look.windowBack,
    "--menu-button-back": look.menuButtonBack,
    "--plotter-button-back": look.plotterButtonBack,
  };
  for (const [property, value] of Object.entries(colours)) {
    document.documentElement.style.setProperty(property, cssColour(value));
  }
}

async function start() {
  setUpMessageBox();
  const [core] = await Promise.all([
    Core.load(),
    document.fonts.load(`${LABEL_PIXELS}px ${LABEL_FACE}`),
  ]);
  const locale = pageLocale(core);
  shell = { core, locale, returnToMenu, closeWindow, afterPress, keepAddress, showPictureView };
  setLookColours(core.forms.look);
  menu = new Menu(core, openWindow);
  document.getElementById("loading").remove();
  document.getElementById("screen").insertBefore(menu.frame, document.getElementById("page-tools"));
  requestAnimationFrame(() => setTimeout(() => markMoment("menu-painted"), 0));
  window.addEventListener("popstate", followAddress);
  window.addEventListener("resize", refit);
  document.addEventListener("fullscreenchange", () => {
    const plotter = plotters.get(shown);
    if (plotter && !document.fullscreenElement) {
      plotter.leaveWholeScreen();
    } else if (plotter) {
      plotter.fillScreen();
    }
  });
  watchPixelRatio();
  followAddress();
  markMoment("ready");
  setUpAbout();
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    watchUpdates().catch(() => {});
  }
}

// «О программе»: the version and the build this page runs.
function setUpAbout() {
  const box = document.getElementById("about");
  document.getElementById("about-open").addEventListener("click", () => {
    box.showModal();
    document.getElementById("about-ok").focus();
  });
  const ok = document.getElementById("about-ok");
  ok.addEventListener("click", () => box.close());
  keepKeys(box, ok);
}

// The shown window's canvas at the screen's resolution: after a resize, and when the window
// moves to a screen of another device pixel ratio (a projector), which resizes nothing.
function refit() {
  const plotter = plotters.get(shown);
  if (plotter) {
    plotter.fillScreen();
    plotter.refit();
  }
}

// Held here, so that the query and its listener live as long as the page.
let pixelRatio = null;

function watchPixelRatio() {
  pixelRatio = window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
  pixelRatio.addEventListener(
    "change",
    () => {
      refit();
      watchPixelRatio();
    },
    { once: true },
  );
}

// A new build that waits behind this one is offered: «обновить» lets it take over, and the page
// loads again from it.
async function watchUpdates() {
  const workers = navigator.serviceWorker;
  const registration = await workers.register("sw.js", { updateViaCache: "none" });
  const offer = () => {
    if (registration.waiting && workers.controller) {
      document.getElementById("update").hidden = false;
    }
  };
  document.getElementById("update-now").addEventListener("click", () => {
    registration.waiting?.postMessage("take-over");
  });
  let reloading = false;
  workers.addEventListener("controllerchange", () => {
    if (!reloading && !document.getElementById("update").hidden) {
      reloading = true;
      location.reload();
    }
  });
  registration.addEventListener("updatefound", () => {
    const installing = registration.installing;
    installing?.addEventListener("statechange", () => {
      if (installing.state === "installed") {
        offer();
      }
    });
  });
  offer();
}

start().catch((error) => {
  const loading = document.getElementById("loading");
  if (loading) {
    loading.textContent = `Зорвель не смог запуститься: ${error}. ${NEEDED_BROWSER}`;
  }
});
