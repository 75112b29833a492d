// The page in a real browser: Debian's Chromium, headless, driven by puppeteer-core. Every window
// is opened from the menu, typed into and built; its canvas is compared with the desktop's own
// picture of the same press (zorvel-render --png): the same red points on the same pixels, the
// axes black. Then the refusals, the no-value focus, «Вернуться», Back and the close box, a
// shared address, an offline reload, a phone's screen and an accessibility audit.
//
//   ZORVEL_SITE             the built site (build-web/site)
//   ZORVEL_DESKTOP_RENDER   the desktop's zorvel-render, whose pictures and messages are the oracle
//   ZORVEL_WEB_SCREENSHOT   where to write a screenshot of a built window, if set

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const require = createRequire(import.meta.url);
const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const site = process.env.ZORVEL_SITE ?? path.join(root, "build-web/site");
const desktop = process.env.ZORVEL_DESKTOP_RENDER ?? path.join(root, "build/tools/render/zorvel-render");

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
  ".wasm": "application/wasm", ".woff2": "font/woff2", ".png": "image/png",
  ".svg": "image/svg+xml", ".webmanifest": "application/manifest+json",
};

// The presses every window is built with, in a Russian locale, each as the desktop draws it.
const PRESSES = [
  { window: "Constanta", texts: ["7"] },
  { window: "Linia", texts: ["0,5", "3"] },
  { window: "Stepen", texts: ["-3"] },
  { window: "Kvadrat", texts: ["1", "-2", "-3"] },
  { window: "Pokazatel", texts: ["2"] },
  { window: "Logarifm", texts: ["2"] },
  { window: "Trigonometr", texts: ["1"], button: "Command3" },
];

// Presses the rules refuse, one for each message they end with.
const REFUSALS = [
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

// Presses with a box the locale-aware rule cannot read, and the box that gets the focus.
const UNREAD = [
  { window: "Linia", texts: ["abc", "0"], box: "Text1" },
  { window: "Linia", texts: ["1", "1.5"], box: "Text2" },
  { window: "Stepen", texts: [""], box: "Text1" },
  { window: "Kvadrat", texts: ["1", "2", "1.5"], box: "Text3" },
];

let browser = null;
let skipReason = false;
let server = null;
let origin = "";
let work = "";

function chromiumPath() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch (error) {
      // not this name
    }
  }
  return null;
}

function serve(request, response) {
      const url = new URL(request.url, "http://localhost");
      let file = url.pathname === "/" ? "/index.html" : decodeURIComponent(url.pathname);
      const base = file.startsWith("/__desktop/") ? work : site;
      file = file.replace(/^\/__desktop\//, "/");
      const full = path.join(base, path.normalize(file));
      if (!full.startsWith(base) || !existsSync(full)) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { "Content-Type": TYPES[path.extname(full)] ?? "application/octet-stream" });
  response.end(readFileSync(full));
}

function startServer(port = 0) {
  return new Promise((resolve) => {
    const started = createServer(serve).listen(port, "127.0.0.1", () => resolve(started));
  });
}

before(async () => {
  if (!existsSync(path.join(site, "index.html"))) {
    skipReason = `no site at ${site}`;
    return;
  }
  const executablePath = chromiumPath();
  if (!executablePath) {
    skipReason = "Chromium is not installed";
    return;
  }
  const puppeteer = (await import("puppeteer-core")).default;
  const args = ["--disable-gpu", "--disable-dev-shm-usage", "--font-render-hinting=none"];
  if (process.getuid && process.getuid() === 0) {
    args.push("--no-sandbox");
  }
  try {
    browser = await puppeteer.launch({ executablePath, headless: true, args });
  } catch (error) {
    skipReason = `Chromium cannot start here: ${String(error).split("\n")[0]}`;
    return;
  }
  work = mkdtempSync(path.join(tmpdir(), "zorvel-page-"));
  server = await startServer();
  origin = `http://127.0.0.1:${server.address().port}`;
});

after(async () => {
  await browser?.close();
  server?.close();
  if (work) {
    rmSync(work, { recursive: true, force: true });
  }
});

const guarded = (name, body) => test(name, async (t) => {
  if (skipReason) {
    t.skip(skipReason);
    return;
  }
  await body(t);
});

// A page in a fresh browser context of its own, opened at the address and ready.
async function openPage(address = "/?locale=ru_RU", { viewport = { width: 1000, height: 800, deviceScaleFactor: 1 }, context = null } = {}) {
  const ownContext = context ?? (await browser.createBrowserContext());
  const page = await ownContext.newPage();
  await page.setViewport(viewport);
  await page.goto(`${origin}${address}`);
  await page.waitForSelector("html[data-ready=true]");
  return { page, context: ownContext };
}

// The main menu's buttons, top to bottom, as the desktop's menu has them.
const MENU = [
  ["Constanta", "Постоянная функция"], ["Linia", "Линейная функция"], ["Stepen", "Степенная функция"],
  ["Kvadrat", "Квадратичная функция"], ["Pokazatel", "Показательная функция"],
  ["Logarifm", "Логарифмическая функция"], ["Trigonometr", "Тригонометрические функции"],
];

async function openFromMenu(page, window) {
  await page.click(`#Begin .menu-button[data-opens=${window}]`);
  await page.waitForSelector(`#${window}:not([hidden])`);
}

async function typeTexts(page, window, texts) {
  for (let i = 0; i < texts.length; ++i) {
    const selector = `#${window}-Text${i + 1}`;
    await page.click(selector, { clickCount: 3 });
    await page.keyboard.press("Backspace");
    await page.type(selector, texts[i]);
  }
}

async function press(page, window, button = "Command1") {
  const before = await page.$eval(`#${window}`, (frame) => Number(frame.dataset.presses || 0));
  await page.click(`#${window}-${button}`);
  await page.waitForFunction((w, n) => Number(document.getElementById(w).dataset.presses || 0) > n, {}, window, before);
}

// The desktop's picture of a press, scaled, served to the page as /__desktop/NAME.png.
function desktopPicture({ window, texts, button = "Command1" }, scale) {
  const name = `${window}-${texts.join("_").replace(/[^\w-]/g, "x")}-${button}-${scale}.png`;
  const args = ["--window", window, "--button", button, "--locale", "ru_RU", "--png", path.join(work, name), "--scale", String(scale)];
  texts.forEach((text, i) => args.push(`--text${i + 1}`, text));
  execFileSync(desktop, args, { env: { ...process.env, QT_QPA_PLATFORM: "offscreen" } });
  return name;
}

function desktopMessage({ window, texts, button = "Command1" }) {
  const args = ["--window", window, "--button", button, "--locale", "ru_RU", "--trace"];
  texts.forEach((text, i) => args.push(`--text${i + 1}`, text));
  const trace = execFileSync(desktop, args, { encoding: "utf8", maxBuffer: 1 << 28 });
  const line = trace.split("\n").find((l) => l.startsWith("Message "));
  return line ? JSON.parse(line.slice("Message ".length)) : null;
}

// Compares the canvas's pure red pixels with those of the desktop's picture (inside its sunken
// border of 2 pixels a scale), and reads the pixel colours along the canvas's middle row and column.
async function compareWithDesktop(page, window, pictureName, scale) {
  return page.evaluate(async (w, source, s) => {
    const canvas = document.querySelector(`#${w} canvas`);
    const shown = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
    const image = new Image();
    image.src = source;
    await image.decode();
    const board = new OffscreenCanvas(image.width, image.height);
    const context = board.getContext("2d");
    context.drawImage(image, 0, 0);
    const border = 2 * s;
    const desk = context.getImageData(border, border, image.width - 2 * border, image.height - 2 * border);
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
    const b = reds(desk);
    const missing = [...b].filter((i) => !a.has(i));
    const extra = [...a].filter((i) => !b.has(i));
    const black = (data) => {
      let count = 0;
      for (let i = 0; i < data.data.length; i += 4) {
        count += data.data[i] === 0 && data.data[i + 1] === 0 && data.data[i + 2] === 0 ? 1 : 0;
      }
      return count;
    };
    return {
      canvas: [canvas.width, canvas.height], desktop: [desk.width, desk.height],
      reds: a.size, missing: missing.length, extra: extra.length, black: black(shown),
    };
  }, window, `/__desktop/${pictureName}`, scale);
}

// The pixels of a drawing-area pixel's row that are pure black on the canvas, for the axes.
async function canvasDigest(page, window) {
  return page.evaluate((w) => {
    const canvas = document.querySelector(`#${w} canvas`);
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
  }, window);
}

async function boxTexts(page, window) {
  return page.$$eval(`#${window} .entry`, (boxes) => boxes.map((b) => b.value));
}

guarded("every window opens from the menu and draws the desktop's points and axes", async () => {
  const { page, context } = await openPage();
  assert.equal(await page.$eval("#Begin .caption", (c) => c.textContent), "Зорвель");
  const menu = await page.$$eval("#Begin .menu-button", (buttons) => buttons.map((b) => [b.dataset.opens, b.textContent]));
  assert.deepEqual(menu, MENU);
  for (const item of PRESSES) {
    await openFromMenu(page, item.window);
    assert.equal(new URL(page.url()).hash, `#${item.window}`);
    await typeTexts(page, item.window, item.texts);
    await press(page, item.window, item.button);
    const result = await compareWithDesktop(page, item.window, desktopPicture(item, 1), 1);
    assert.deepEqual(result.canvas, result.desktop, `${item.window}: the drawing area's size`);
    assert.ok(result.reds > 100, `${item.window}: red points drawn (${result.reds})`);
    assert.equal(result.missing + result.extra, 0, `${item.window}: ${result.missing} red pixels missing, ${result.extra} extra`);
    // Two axes across the picture at the least.
    assert.ok(result.black > 400, `${item.window}: black axes (${result.black} black pixels)`);
    const described = await page.$eval(`#${item.window} canvas`, (c) => document.getElementById(c.getAttribute("aria-describedby")).textContent);
    assert.match(described, /^График функции/);
    assert.equal(await page.$eval("#live", (l) => l.textContent), described);
    if (item.window === "Kvadrat" && process.env.ZORVEL_WEB_SCREENSHOT) {
      await page.$eval("#Kvadrat-Command1", (b) => b.focus());
      await (await page.$("#Kvadrat")).screenshot({ path: process.env.ZORVEL_WEB_SCREENSHOT });
    }
    await page.click(`#${item.window} [data-name=${item.window === "Trigonometr" ? "Command4" : "Command2"}]`);
    await page.waitForSelector("#Begin:not([hidden])");
  }
  await context.close();
});

guarded("the canvas is crisp at twice the pixels: the desktop's scale-2 picture, point for point", async () => {
  const { page, context } = await openPage("/?locale=ru_RU", { viewport: { width: 1000, height: 800, deviceScaleFactor: 2 } });
  for (const item of [PRESSES[1], PRESSES[2]]) {
    await openFromMenu(page, item.window);
    await typeTexts(page, item.window, item.texts);
    await press(page, item.window, item.button);
    const result = await compareWithDesktop(page, item.window, desktopPicture(item, 2), 2);
    assert.deepEqual(result.canvas, result.desktop);
    assert.equal(result.missing + result.extra, 0, `${item.window}: ${result.missing} red pixels missing, ${result.extra} extra`);
    await page.click(`#${item.window}-Command2`);
  }
  await context.close();
});

// At a fractional ratio each pixel of the desktop's picture becomes a block of whole device
// pixels, one or two wide: the canvas's red pixels are exactly the blocks of the desktop's.
guarded("the canvas is crisp at 1.5 device pixels a pixel: whole blocks, no blending", async () => {
  const { page, context } = await openPage("/?locale=ru_RU", { viewport: { width: 1000, height: 800, deviceScaleFactor: 1.5 } });
  const item = PRESSES[3];
  await openFromMenu(page, item.window);
  await typeTexts(page, item.window, item.texts);
  await press(page, item.window, item.button);
  const result = await page.evaluate(async (w, source) => {
    const canvas = document.querySelector(`#${w} canvas`);
    const shown = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
    const image = new Image();
    image.src = source;
    await image.decode();
    const board = new OffscreenCanvas(image.width, image.height);
    board.getContext("2d").drawImage(image, 0, 0);
    const desk = board.getContext("2d").getImageData(2, 2, image.width - 4, image.height - 4);
    const edge = (i, count, device) => Math.round((i * device) / count);
    const expected = new Set();
    for (let i = 0; i < desk.data.length; i += 4) {
      if (desk.data[i] === 255 && desk.data[i + 1] === 0 && desk.data[i + 2] === 0) {
        const column = (i / 4) % desk.width;
        const row = Math.floor(i / 4 / desk.width);
        for (let y = edge(row, desk.height, canvas.height); y < edge(row + 1, desk.height, canvas.height); ++y) {
          for (let x = edge(column, desk.width, canvas.width); x < edge(column + 1, desk.width, canvas.width); ++x) {
            expected.add(y * canvas.width + x);
          }
        }
      }
    }
    let differing = 0;
    let reds = 0;
    for (let i = 0; i < shown.data.length; i += 4) {
      const red = shown.data[i] === 255 && shown.data[i + 1] === 0 && shown.data[i + 2] === 0;
      reds += red ? 1 : 0;
      differing += red !== expected.has(i / 4) ? 1 : 0;
    }
    return { size: [canvas.width, canvas.height], wanted: [Math.round(desk.width * 1.5), Math.round(desk.height * 1.5)], reds, differing };
  }, item.window, `/__desktop/${desktopPicture(item, 1)}`);
  assert.deepEqual(result.size, result.wanted);
  assert.ok(result.reds > 1000);
  assert.equal(result.differing, 0);
  await context.close();
});

guarded("every refusal shows the desktop's message in a box titled Зорвель, closed by Enter or Esc", async () => {
  const { page, context } = await openPage();
  let closeWith = "Enter";
  for (const item of REFUSALS) {
    await openFromMenu(page, item.window);
    await typeTexts(page, item.window, item.texts);
    await press(page, item.window);
    const expected = desktopMessage(item);
    assert.ok(expected, `${item.window} ${item.texts}: the desktop refuses`);
    await page.waitForSelector("#message[open]");
    assert.equal(await page.$eval("#message-text", (p) => p.textContent), expected);
    assert.equal(await page.$eval("#message-title", (p) => p.textContent), "Зорвель");
    // One button, «ОК» in Cyrillic letters as on the desktop.
    assert.deepEqual(await page.$$eval("#message button", (b) => b.map((button) => button.textContent)), ["\u041e\u041a"]);
    assert.equal(await page.evaluate(() => document.activeElement.id), "message-ok");
    await page.keyboard.press(closeWith);
    await page.waitForSelector("#message:not([open])");
    closeWith = closeWith === "Enter" ? "Escape" : "Enter";
    assert.match(await page.$eval("#live", (l) => l.textContent), new RegExp(`Сообщение: «${expected.replace(/[.*+?^${}()|[\]\\]/g, "\\$&")}»`));
    await page.click(`#${item.window}-Command2`);
  }
  await context.close();
});

guarded("a box that cannot be read is named in the message and gets the focus", async () => {
  const { page, context } = await openPage();
  for (const item of UNREAD) {
    await openFromMenu(page, item.window);
    // A picture first: the refused press leaves it as it was.
    await typeTexts(page, item.window, PRESSES.find((p) => p.window === item.window).texts);
    await press(page, item.window);
    const drawn = await canvasDigest(page, item.window);
    await typeTexts(page, item.window, item.texts);
    await press(page, item.window);
    await page.waitForSelector("#message[open]");
    assert.equal(await page.$eval("#message-text", (p) => p.textContent), desktopMessage(item));
    await page.keyboard.press("Enter");
    await page.waitForSelector("#message:not([open])");
    const wanted = `${item.window}-${item.box}`;
    await page.waitForFunction((id) => document.activeElement.id === id, { timeout: 3000 }, wanted)
      .catch(async () => assert.fail(`${wanted}: the focus is on ${await page.evaluate(() => document.activeElement.id)}`));
    const length = item.texts[Number(item.box.slice(4)) - 1].length;
    assert.deepEqual(await page.evaluate(() => [document.activeElement.selectionStart, document.activeElement.selectionEnd]), [0, length]);
    assert.deepEqual(await canvasDigest(page, item.window), drawn, `${item.window}: the picture is left as it was`);
    await page.click(`#${item.window}-Command2`);
  }
  await context.close();
});

guarded("«Вернуться» and Back keep the texts and the picture; the close box discards them", async () => {
  const { page, context } = await openPage();
  await openFromMenu(page, "Kvadrat");
  await typeTexts(page, "Kvadrat", ["1", "-2", "-3"]);
  await press(page, "Kvadrat");
  const drawn = await canvasDigest(page, "Kvadrat");
  assert.equal(drawn.white, false);

  await page.click("#Kvadrat-Command2");
  await page.waitForSelector("#Begin:not([hidden])");
  assert.equal(new URL(page.url()).hash, "");
  await openFromMenu(page, "Kvadrat");
  assert.deepEqual(await boxTexts(page, "Kvadrat"), ["1", "-2", "-3"]);
  assert.deepEqual(await canvasDigest(page, "Kvadrat"), drawn);

  await page.goBack();
  await page.waitForSelector("#Begin:not([hidden])");
  assert.equal(await page.$eval("#Kvadrat", (f) => f.hidden), true);
  await page.goForward();
  await page.waitForSelector("#Kvadrat:not([hidden])");
  assert.deepEqual(await boxTexts(page, "Kvadrat"), ["1", "-2", "-3"]);
  assert.deepEqual(await canvasDigest(page, "Kvadrat"), drawn);

  await page.click("#Kvadrat .close-box");
  await page.waitForSelector("#Begin:not([hidden])");
  assert.equal(await page.$("#Kvadrat"), null);
  await openFromMenu(page, "Kvadrat");
  assert.deepEqual(await boxTexts(page, "Kvadrat"), ["", "", ""]);
  assert.equal((await canvasDigest(page, "Kvadrat")).white, true);
  await context.close();
});

guarded("a shared address opens the window with its texts and builds the same graph", async () => {
  const { page, context } = await openPage();
  await context.overridePermissions(origin, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  await openFromMenu(page, "Trigonometr");
  // A text that holds the address's own marks (& ? + %) comes back exactly as typed.
  await typeTexts(page, "Trigonometr", ["&H2?a+b%20"]);
  await press(page, "Trigonometr", "Command2");
  const drawn = await canvasDigest(page, "Trigonometr");
  await page.click("#Trigonometr .tools button:nth-child(3)");
  await page.waitForFunction(() => document.getElementById("live").textContent.includes("Ссылка"));
  const address = await page.evaluate(() => navigator.clipboard.readText());
  assert.match(address, /#Trigonometr\?/);
  await context.close();

  const other = await browser.createBrowserContext();
  const shared = await other.newPage();
  await shared.setViewport({ width: 1000, height: 800, deviceScaleFactor: 1 });
  await shared.goto(address);
  await shared.waitForSelector("html[data-ready=true]");
  await shared.waitForFunction(() => Number(document.getElementById("Trigonometr")?.dataset.presses) === 1);
  assert.deepEqual(await boxTexts(shared, "Trigonometr"), ["&H2?a+b%20"]);
  assert.deepEqual(await canvasDigest(shared, "Trigonometr"), drawn);
  await other.close();

  // A link written by hand may name fewer texts: the boxes it leaves out are empty, as in a fresh
  // window, even where this page's window had texts of its own.
  const { page: again, context: third } = await openPage("/?locale=ru_RU#Kvadrat?t=1&t=-2&t=-3&b=0");
  await again.waitForFunction(() => Number(document.getElementById("Kvadrat")?.dataset.presses) === 1);
  await again.evaluate(() => { location.hash = "#Kvadrat?t=2&b=0"; });
  await again.waitForFunction(() => Number(document.getElementById("Kvadrat").dataset.presses) === 2);
  assert.deepEqual(await boxTexts(again, "Kvadrat"), ["2", "", ""]);
  await third.close();
});

guarded("an address whose window name is cut or malformed opens the menu", async () => {
  // A link cut short in a message ("#Kvadrat%") or typed by hand: its name cannot be decoded.
  for (const hash of ["#Kvadrat%", "#%E0%A4%A?t=1&b=0"]) {
    const { page, context } = await openPage(`/?locale=ru_RU${hash}`);
    assert.equal(await page.$eval("#Begin", (f) => f.hidden), false, hash);
    // And the same address reached by Back, Forward or a typed hash on a page already open.
    await openFromMenu(page, "Linia");
    await page.evaluate((h) => { location.hash = h; }, hash);
    await page.waitForSelector("#Begin:not([hidden])");
    await openFromMenu(page, "Linia");
    assert.equal(await page.$eval("#Linia", (f) => f.hidden), false, hash);
    await context.close();
  }
});

guarded("«Копировать график» puts the picture on the clipboard and «Сохранить картинку» downloads it", async () => {
  const downloads = mkdtempSync(path.join(work, "downloads-"));
  const own = await browser.createBrowserContext({ downloadBehavior: { policy: "allow", downloadPath: downloads } });
  const { page, context } = await openPage("/?locale=ru_RU", { context: own });
  await context.overridePermissions(origin, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  await openFromMenu(page, "Logarifm");
  await typeTexts(page, "Logarifm", ["2"]);
  await press(page, "Logarifm");
  await page.click("#Logarifm .tools button:nth-child(1)");
  await page.waitForFunction(() => document.getElementById("live").textContent === "График скопирован.");
  const copied = await page.evaluate(async () => {
    const [item] = await navigator.clipboard.read();
    const bitmap = await createImageBitmap(await item.getType("image/png"));
    const canvas = document.querySelector("#Logarifm canvas");
    return { types: item.types, size: [bitmap.width, bitmap.height], canvas: [canvas.width, canvas.height] };
  });
  assert.deepEqual(copied.types, ["image/png"]);
  assert.deepEqual(copied.size, copied.canvas);
  await page.click("#Logarifm .tools button:nth-child(2)");
  const saved = path.join(downloads, "logarifm.png");
  for (let i = 0; i < 50 && !existsSync(saved); ++i) {
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.ok(existsSync(saved), "the picture is downloaded as logarifm.png");
  assert.deepEqual([...readFileSync(saved).subarray(1, 4)].map((c) => String.fromCharCode(c)).join(""), "PNG");
  await context.close();
});

// The number conventions: ?locale= first, else the browser's language, as Intl gives them.
const LOCALES = [
  { address: "/?locale=ru_RU", language: "en-US", k: "1,5", read: true },
  { address: "/?locale=ru_RU", language: "en-US", k: "1.5", read: false },
  { address: "/?locale=en_US", language: "ru-RU", k: "1.5", read: true },
  { address: "/", language: "ru-RU", k: "1.5", read: false },
  { address: "/", language: "en-US", k: "1,000.5", read: true },
  { address: "/", language: "en-US", k: "1.5,5", read: false },
  { address: "/", language: "de-DE", k: "1.000,5", read: true },
  { address: "/", language: "de-DE", k: "1.5,5", read: true },
];

guarded("the boxes are read in the conventions of ?locale= or else of the browser's language", async () => {
  for (const row of LOCALES) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument((language) => {
      Object.defineProperty(navigator, "language", { get: () => language });
    }, row.language);
    await page.goto(`${origin}${row.address}#Linia`);
    await page.waitForSelector("html[data-ready=true]");
    await typeTexts(page, "Linia", [row.k, "0"]);
    await press(page, "Linia");
    const refused = (await page.$("#message[open]")) !== null;
    assert.equal(!refused, row.read, `${row.address} in ${row.language}: k = ${row.k}`);
    await context.close();
  }
});

guarded("the page can be installed, and after the first visit loads and draws with no network", async () => {
  const { page, context } = await openPage();
  await page.evaluate(() => navigator.serviceWorker.ready);
  const session = await page.createCDPSession();
  const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
  // The test's own browser contexts are incognito ones, where nothing can be installed.
  assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== "in-incognito"), []);
  const manifest = await session.send("Page.getAppManifest");
  assert.deepEqual(manifest.errors, []);
  await page.reload();
  await page.waitForSelector("html[data-ready=true]");
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  // The server goes away: whatever loads now comes from the service worker's cache.
  await new Promise((resolve) => server.close(resolve));
  server.closeAllConnections?.();
  try {
    await page.reload();
    await page.waitForSelector("html[data-ready=true]");
    await openFromMenu(page, "Pokazatel");
    await typeTexts(page, "Pokazatel", ["2"]);
    await press(page, "Pokazatel");
    assert.equal((await canvasDigest(page, "Pokazatel")).white, false);
    assert.equal(await page.evaluate(() => document.fonts.check('10px "PT Sans"')), true);
  } finally {
    server = await startServer(Number(new URL(origin).port));
    await context.close();
  }
});

guarded("on a 360 x 740 phone every window fits the width and every control can be tapped", async () => {
  const { page, context } = await openPage("/?locale=ru_RU", { viewport: { width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true } });
  const fits = () => page.evaluate(() => {
    const shown = [...document.querySelectorAll(".window:not([hidden])")][0];
    const controls = [...shown.querySelectorAll("button, input, canvas")];
    const outside = controls.filter((c) => {
      const r = c.getBoundingClientRect();
      return r.left < 0 || r.right > window.innerWidth + 0.5 || r.width < 24 || r.height < 24;
    }).map((c) => c.id || c.className || c.tagName);
    return { scroll: document.documentElement.scrollWidth, width: window.innerWidth, outside };
  });
  const menuFit = await fits();
  assert.deepEqual(menuFit.outside, []);
  assert.ok(menuFit.scroll <= 360, `the menu scrolls sideways (${menuFit.scroll})`);
  for (const item of PRESSES) {
    await page.tap(`#Begin .menu-button[data-opens=${item.window}]`);
    await page.waitForSelector(`#${item.window}:not([hidden])`);
    const fit = await fits();
    assert.deepEqual(fit.outside, [], `${item.window}: controls outside the screen or too small`);
    assert.ok(fit.scroll <= 360, `${item.window} scrolls sideways (${fit.scroll})`);
    assert.equal(await page.$eval(`#${item.window}-Text1`, (box) => box.inputMode), "decimal");
    await page.tap(`#${item.window} [data-name=${item.window === "Trigonometr" ? "Command4" : "Command2"}]`);
    await page.waitForSelector("#Begin:not([hidden])");
  }
  await context.close();
});

guarded("an accessibility audit finds nothing on the menu and on each window", async () => {
  const { page, context } = await openPage();
  const axeSource = readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
  await page.evaluate(axeSource);
  const audit = async (where) => {
    const result = await page.evaluate(async () => {
      const outcome = await window.axe.run(document);
      return outcome.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
    });
    assert.deepEqual(result, [], `${where}: ${result.join("; ")}`);
  };
  await audit("the menu");
  for (const item of PRESSES) {
    await openFromMenu(page, item.window);
    await typeTexts(page, item.window, item.texts);
    await press(page, item.window, item.button);
    // Names as on the desktop: the boxes by their coefficients, the buttons by their captions.
    const names = await page.$$eval(`#${item.window} .entry`, (boxes) => boxes.map((b) => b.getAttribute("aria-label")));
    assert.equal(names.length, item.texts.length);
    await audit(item.window);
    await page.click(`#${item.window} [data-name=${item.window === "Trigonometr" ? "Command4" : "Command2"}]`);
  }
  await openFromMenu(page, "Linia");
  await typeTexts(page, "Linia", ["", "3"]);
  await press(page, "Linia");
  await page.waitForSelector("#message[open]");
  await audit("the message box");
  await context.close();
});
