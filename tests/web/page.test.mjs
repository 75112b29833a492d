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
import { createHash } from "node:crypto";
import {
  appendFileSync,
  cpSync,
  existsSync,
  mkdtempSync,
  readFileSync,
  rmSync,
  writeFileSync,
} from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import {
  CONTENT_TYPES,
  MENU,
  PRESSES,
  REFUSALS,
  assertLikeDesktop,
  canvasDigest,
  chromiumPath,
  compareWithDesktop,
  desktopMessage,
  desktopPicture,
  named,
  openFromMenu,
  press,
  pressesShown,
  returnToMenu,
  surfaceOf,
  skipOrFail,
  typeTexts,
  desktopSound,
  lastAudioBuffer,
  waitForPresses,
  waitUntilReady,
  watchAudioBuffers,
} from "./page_helpers.mjs";

const require = createRequire(import.meta.url);
const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const site = process.env.ZORVEL_SITE ?? path.join(root, "build-web/site");
const desktop =
  process.env.ZORVEL_DESKTOP_RENDER ?? path.join(root, "build/tools/render/zorvel-render");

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

// Serves `root` (the built site unless told otherwise) and the desktop's pictures; `headers` are
// added to every answer.
const serve =
  (root, headers = {}) =>
  (request, response) => {
    const url = new URL(request.url, "http://localhost");
    let file = url.pathname === "/" ? "/index.html" : decodeURIComponent(url.pathname);
    const base = file.startsWith("/__desktop/") ? work : root;
    file = file.replace(/^\/__desktop\//, "/");
    const full = path.join(base, path.normalize(file));
    if (!full.startsWith(base) || !existsSync(full)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      "Content-Type": CONTENT_TYPES[path.extname(full)] ?? "application/octet-stream",
      ...headers,
    });
    response.end(readFileSync(full));
  };

function startServer(port = 0, root = site, headers = {}) {
  return new Promise((resolve) => {
    const started = createServer(serve(root, headers)).listen(port, "127.0.0.1", () =>
      resolve(started),
    );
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

const guarded = (name, body) =>
  test(name, async (t) => {
    if (skipReason) {
      skipOrFail(t, skipReason);
      return;
    }
    await body(t);
  });

// A page in a fresh browser context of its own, opened at the address and ready.
async function openPage(
  address = "/?locale=ru_RU",
  { viewport = { width: 1000, height: 800, deviceScaleFactor: 1 }, context = null } = {},
) {
  const ownContext = context ?? (await browser.createBrowserContext());
  const page = await ownContext.newPage();
  await page.setViewport(viewport);
  await page.goto(`${origin}${address}`);
  await waitUntilReady(page);
  return { page, context: ownContext };
}

// A window's boxes, its text boxes.
const boxesOf = (window) => named("textbox", undefined, `#${window}`);

const closeBoxOf = (window) => named("button", "Закрыть окно", `#${window}`);

async function boxTexts(page, window) {
  return page.$$eval(boxesOf(window), (boxes) => boxes.map((b) => b.value));
}

guarded("every window opens from the menu and draws the desktop's points and axes", async () => {
  const { page, context } = await openPage();
  assert.equal(
    await page.$eval(named("heading", undefined, "#Begin"), (c) => c.textContent),
    "Зорвель",
  );
  // The menu's buttons in their order; each opens its window below.
  const menu = await page.$$eval(named("button", undefined, "#Begin"), (buttons) =>
    buttons.map((b) => b.textContent),
  );
  assert.deepEqual(
    menu,
    MENU.map(([, caption]) => caption),
  );
  for (const item of PRESSES) {
    await openFromMenu(page, item.window);
    assert.equal(new URL(page.url()).hash, `#${item.window}`);
    await typeTexts(page, item.window, item.texts);
    await press(page, item.window, item.button);
    const result = await compareWithDesktop(
      page,
      item.window,
      `/__desktop/${desktopPicture(item, 1, work)}`,
      1,
    );
    assertLikeDesktop(result, item.window);
    const described = await page.$eval(
      surfaceOf(item.window),
      (c) => document.getElementById(c.getAttribute("aria-describedby")).textContent,
    );
    assert.match(described, /^График функции/);
    // The first curve of the visit tells, once, that it can be walked and heard.
    const said = await page.$eval("#live", (l) => l.textContent);
    const tip = " Точку графика можно вести стрелками";
    assert.equal(said.startsWith(`${described}${tip}`), item === PRESSES[0], item.window);
    assert.equal(said.startsWith(described), true, item.window);
    if (item.window === "Kvadrat" && process.env.ZORVEL_WEB_SCREENSHOT) {
      await page.$eval("#Kvadrat-Command1", (b) => b.focus());
      await (await page.$("#Kvadrat")).screenshot({ path: process.env.ZORVEL_WEB_SCREENSHOT });
    }
    await returnToMenu(page, item.window);
  }
  await context.close();
});

guarded(
  "the canvas is crisp at twice the pixels: the desktop's scale-2 picture, point for point",
  async () => {
    const { page, context } = await openPage("/?locale=ru_RU", {
      viewport: { width: 1000, height: 800, deviceScaleFactor: 2 },
    });
    for (const item of [PRESSES[1], PRESSES[2]]) {
      await openFromMenu(page, item.window);
      await typeTexts(page, item.window, item.texts);
      await press(page, item.window, item.button);
      const result = await compareWithDesktop(
        page,
        item.window,
        `/__desktop/${desktopPicture(item, 2, work)}`,
        2,
      );
      assert.deepEqual(result.canvas, result.desktop);
      assert.equal(
        result.missing + result.extra,
        0,
        `${item.window}: ${result.missing} red pixels missing, ${result.extra} extra`,
      );
      await returnToMenu(page, item.window);
    }
    await context.close();
  },
);

// At a fractional ratio each pixel of the desktop's picture becomes a block of whole device
// pixels, one or two wide: the canvas's red pixels are exactly the blocks of the desktop's.
guarded("the canvas is crisp at 1.5 device pixels a pixel: whole blocks, no blending", async () => {
  const { page, context } = await openPage("/?locale=ru_RU", {
    viewport: { width: 1000, height: 800, deviceScaleFactor: 1.5 },
  });
  const item = PRESSES[3];
  await openFromMenu(page, item.window);
  await typeTexts(page, item.window, item.texts);
  await press(page, item.window, item.button);
  const result = await (
    await page.$(surfaceOf(item.window))
  ).evaluate(
    async (canvas, source) => {
      const shown = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
      const image = new Image();
      image.src = source;
      await image.decode();
      const board = new OffscreenCanvas(image.width, image.height);
      board.getContext("2d").drawImage(image, 0, 0);
      const desktopPixels = board
        .getContext("2d")
        .getImageData(2, 2, image.width - 4, image.height - 4);
      const edge = (i, count, device) => Math.round((i * device) / count);
      const expected = new Set();
      for (let i = 0; i < desktopPixels.data.length; i += 4) {
        if (
          desktopPixels.data[i] === 255 &&
          desktopPixels.data[i + 1] === 0 &&
          desktopPixels.data[i + 2] === 0
        ) {
          const column = (i / 4) % desktopPixels.width;
          const row = Math.floor(i / 4 / desktopPixels.width);
          for (
            let y = edge(row, desktopPixels.height, canvas.height);
            y < edge(row + 1, desktopPixels.height, canvas.height);
            ++y
          ) {
            for (
              let x = edge(column, desktopPixels.width, canvas.width);
              x < edge(column + 1, desktopPixels.width, canvas.width);
              ++x
            ) {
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
      return {
        size: [canvas.width, canvas.height],
        wanted: [Math.round(desktopPixels.width * 1.5), Math.round(desktopPixels.height * 1.5)],
        reds,
        differing,
      };
    },
    `/__desktop/${desktopPicture(item, 1, work)}`,
  );
  assert.deepEqual(result.size, result.wanted);
  assert.ok(result.reds > 1000);
  assert.equal(result.differing, 0);
  await context.close();
});

// Presses one after another in one window, whose pictures share their axes and labels (or, for
// the quadratic window, whose view moves with the vertex): after each, the canvas holds exactly
// the pixels that the same press draws in a window just opened, at every device pixel ratio.
const PRESS_SEQUENCES = [
  { window: "Stepen", presses: [["-3"], ["2"], ["7"], ["-3"]] },
  {
    window: "Linia",
    presses: [
      ["1", "2"],
      ["-0,5", "3"],
      ["1", "2"],
    ],
  },
  {
    window: "Kvadrat",
    presses: [
      ["1", "0", "0"],
      ["1", "-4", "3"],
      ["-2", "1", "5"],
    ],
  },
];

guarded("a press after another in the same window draws what it draws in a fresh one", async () => {
  for (const deviceScaleFactor of [1, 1.5, 2]) {
    const { page, context } = await openPage("/?locale=ru_RU", {
      viewport: { width: 1000, height: 800, deviceScaleFactor },
    });
    for (const { window, presses } of PRESS_SEQUENCES) {
      const fresh = [];
      for (const texts of presses) {
        await openFromMenu(page, window);
        await typeTexts(page, window, texts);
        await press(page, window);
        fresh.push(await canvasDigest(page, window));
        await page.click(closeBoxOf(window));
        await page.waitForSelector("#Begin:not([hidden])");
      }
      await openFromMenu(page, window);
      for (const [i, texts] of presses.entries()) {
        await typeTexts(page, window, texts);
        await press(page, window);
        assert.deepEqual(
          await canvasDigest(page, window),
          fresh[i],
          `${window} ${JSON.stringify(texts)} after ${i} presses at ${deviceScaleFactor}`,
        );
      }
      await page.click(closeBoxOf(window));
      await page.waitForSelector("#Begin:not([hidden])");
    }
    await context.close();
  }
});

guarded(
  "every refusal shows the desktop's message in a box titled Зорвель, closed by Enter or Esc",
  async () => {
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
      assert.deepEqual(
        await page.$$eval(named("button", undefined, "#message"), (b) =>
          b.map((button) => button.textContent),
        ),
        ["\u041e\u041a"],
      );
      assert.equal(await page.evaluate(() => document.activeElement.id), "message-ok");
      await page.keyboard.press(closeWith);
      await page.waitForSelector("#message:not([open])");
      closeWith = closeWith === "Enter" ? "Escape" : "Enter";
      assert.match(
        await page.$eval("#live", (l) => l.textContent),
        new RegExp(`Сообщение: «${expected.replace(/[.*+?^${}()|[\]\\]/g, "\\$&")}»`),
      );
      await returnToMenu(page, item.window);
    }
    await context.close();
  },
);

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
    await page
      .waitForFunction((id) => document.activeElement.id === id, { timeout: 3000 }, wanted)
      .catch(async () =>
        assert.fail(
          `${wanted}: the focus is on ${await page.evaluate(() => document.activeElement.id)}`,
        ),
      );
    const length = item.texts[Number(item.box.slice(4)) - 1].length;
    assert.deepEqual(
      await page.evaluate(() => [
        document.activeElement.selectionStart,
        document.activeElement.selectionEnd,
      ]),
      [0, length],
    );
    assert.deepEqual(
      await canvasDigest(page, item.window),
      drawn,
      `${item.window}: the picture is left as it was`,
    );
    await returnToMenu(page, item.window);
  }
  await context.close();
});

guarded(
  "«Вернуться» and Back keep the texts and the picture; the close box discards them",
  async () => {
    const { page, context } = await openPage();
    await openFromMenu(page, "Kvadrat");
    await typeTexts(page, "Kvadrat", ["1", "-2", "-3"]);
    await press(page, "Kvadrat");
    const drawn = await canvasDigest(page, "Kvadrat");
    assert.equal(drawn.white, false);

    await returnToMenu(page, "Kvadrat");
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

    await page.click(closeBoxOf("Kvadrat"));
    await page.waitForSelector("#Begin:not([hidden])");
    assert.equal(await page.$("#Kvadrat"), null);
    await openFromMenu(page, "Kvadrat");
    assert.deepEqual(await boxTexts(page, "Kvadrat"), ["", "", ""]);
    assert.equal((await canvasDigest(page, "Kvadrat")).white, true);
    await context.close();
  },
);

guarded("a shared address opens the window with its texts and builds the same graph", async () => {
  const { page, context } = await openPage();
  await context.overridePermissions(origin, [
    "clipboard-read",
    "clipboard-write",
    "clipboard-sanitized-write",
  ]);
  await openFromMenu(page, "Trigonometr");
  // A text that holds the address's own marks (& ? + %) comes back exactly as typed.
  await typeTexts(page, "Trigonometr", ["&H2?a+b%20"]);
  await press(page, "Trigonometr", "Command2");
  const drawn = await canvasDigest(page, "Trigonometr");
  await page.click(named("button", "Ссылка на график", "#Trigonometr"));
  await page.waitForFunction(() => document.getElementById("live").textContent.includes("Ссылка"));
  const address = await page.evaluate(() => navigator.clipboard.readText());
  assert.match(address, /#Trigonometr\?/);
  await context.close();

  // Read in the reader's language, which the link does not name: a Russian one, as the sender's.
  const { page: shared, context: other } = await openInLanguage("ru-RU", address);
  await waitForPresses(shared, "Trigonometr", 1);
  assert.equal(await pressesShown(shared, "Trigonometr"), 1);
  assert.deepEqual(await boxTexts(shared, "Trigonometr"), ["&H2?a+b%20"]);
  assert.deepEqual(await canvasDigest(shared, "Trigonometr"), drawn);
  await other.close();

  // A link written by hand may name fewer texts: the boxes it leaves out are empty, as in a fresh
  // window, even where this page's window had texts of its own.
  const { page: again, context: third } = await openPage(
    "/?locale=ru_RU#Kvadrat?t=1&t=-2&t=-3&b=0",
  );
  await waitForPresses(again, "Kvadrat", 1);
  assert.equal(await pressesShown(again, "Kvadrat"), 1);
  await again.evaluate(() => {
    location.hash = "#Kvadrat?t=2&b=0";
  });
  await waitForPresses(again, "Kvadrat", 2);
  assert.equal(await pressesShown(again, "Kvadrat"), 2);
  // The empty box b cannot be read: the message says so, and the boxes are there once it closes.
  await again.waitForSelector("#message[open]");
  await again.keyboard.press("Escape");
  await again.waitForSelector("#message:not([open])");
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
    await page.evaluate((h) => {
      location.hash = h;
    }, hash);
    await page.waitForSelector("#Begin:not([hidden])");
    await openFromMenu(page, "Linia");
    assert.equal(await page.$eval("#Linia", (f) => f.hidden), false, hash);
    await context.close();
  }
});

guarded(
  "«Копировать график» puts the picture on the clipboard and «Сохранить картинку» downloads it",
  async () => {
    const downloads = mkdtempSync(path.join(work, "downloads-"));
    const own = await browser.createBrowserContext({
      downloadBehavior: { policy: "allow", downloadPath: downloads },
    });
    const { page, context } = await openPage("/?locale=ru_RU", { context: own });
    await context.overridePermissions(origin, [
      "clipboard-read",
      "clipboard-write",
      "clipboard-sanitized-write",
    ]);
    await openFromMenu(page, "Logarifm");
    await typeTexts(page, "Logarifm", ["2"]);
    await press(page, "Logarifm");
    await page.click(named("button", "Копировать график", "#Logarifm"));
    await page.waitForFunction(
      () => document.getElementById("live").textContent === "График скопирован.",
    );
    const copied = await (
      await page.$(surfaceOf("Logarifm"))
    ).evaluate(async (canvas) => {
      const [item] = await navigator.clipboard.read();
      const bitmap = await createImageBitmap(await item.getType("image/png"));
      return {
        types: item.types,
        size: [bitmap.width, bitmap.height],
        canvas: [canvas.width, canvas.height],
      };
    });
    assert.deepEqual(copied.types, ["image/png"]);
    assert.deepEqual(copied.size, copied.canvas);
    // Each tool says on the screen what it did, under its buttons, as well as to a screen reader.
    const toolStatus = () =>
      page.$eval("#Logarifm .tool-status", (p) => {
        const r = p.getBoundingClientRect();
        return [p.hidden, p.textContent, r.height > 0 && r.bottom <= window.innerHeight];
      });
    assert.deepEqual(await toolStatus(), [false, "График скопирован.", true]);
    await page.click(named("button", "Ссылка на график", "#Logarifm"));
    await page.waitForFunction(() =>
      document.getElementById("live").textContent.includes("Ссылка"),
    );
    assert.deepEqual(await toolStatus(), [false, "Ссылка на график скопирована.", true]);
    await page.click(named("button", "Сохранить картинку", "#Logarifm"));
    await page.waitForFunction(
      () => document.getElementById("live").textContent === "Картинка сохранена.",
    );
    assert.deepEqual(await toolStatus(), [false, "Картинка сохранена.", true]);
    // Named after the picture's caption, as the desktop names a saved picture.
    const saved = path.join(downloads, "y = log₂ x.png");
    for (let i = 0; i < 50 && !existsSync(saved); ++i) {
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    assert.ok(existsSync(saved), `the picture is downloaded as ${saved}`);
    assert.deepEqual(
      [...readFileSync(saved).subarray(1, 4)].map((c) => String.fromCharCode(c)).join(""),
      "PNG",
    );
    await context.close();
  },
);

// The number conventions: ?locale= first, else the browser's language, from the core's table; a
// name the table does not know reads as C.
const LOCALES = [
  { address: "/?locale=xx_YY", language: "ru-RU", k: "1.5", read: true },
  { address: "/?locale=ru_RU", language: "en-US", k: "1,5", read: true },
  { address: "/?locale=ru_RU", language: "en-US", k: "1.5", read: false },
  { address: "/?locale=en_US", language: "ru-RU", k: "1.5", read: true },
  { address: "/", language: "ru-RU", k: "1.5", read: false },
  { address: "/", language: "en-US", k: "1,000.5", read: true },
  { address: "/", language: "en-US", k: "1.5,5", read: false },
  { address: "/", language: "de-DE", k: "1.000,5", read: true },
  { address: "/", language: "de-DE", k: "1.5,5", read: true },
];

guarded(
  "the boxes are read in the conventions of ?locale= or else of the browser's language",
  async () => {
    for (const row of LOCALES) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.evaluateOnNewDocument((language) => {
        Object.defineProperty(navigator, "language", { get: () => language });
      }, row.language);
      await page.goto(`${origin}${row.address}#Linia`);
      await waitUntilReady(page);
      await typeTexts(page, "Linia", [row.k, "0"]);
      await press(page, "Linia");
      const refused = (await page.$("#message[open]")) !== null;
      assert.equal(!refused, row.read, `${row.address} in ${row.language}: k = ${row.k}`);
      await context.close();
    }
  },
);

guarded(
  "the page can be installed, and after the first visit loads and draws with no network",
  async () => {
    const { page, context } = await openPage();
    await page.evaluate(() => navigator.serviceWorker.ready);
    const session = await page.createCDPSession();
    const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
    // The test's own browser contexts are incognito ones, where nothing can be installed.
    assert.deepEqual(
      installabilityErrors.filter((e) => e.errorId !== "in-incognito"),
      [],
    );
    const manifest = await session.send("Page.getAppManifest");
    assert.deepEqual(manifest.errors, []);
    await page.reload();
    await waitUntilReady(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    // The server goes away: whatever loads now comes from the service worker's cache.
    await new Promise((resolve) => server.close(resolve));
    server.closeAllConnections?.();
    try {
      await page.reload();
      await waitUntilReady(page);
      await openFromMenu(page, "Pokazatel");
      await typeTexts(page, "Pokazatel", ["2"]);
      await press(page, "Pokazatel");
      assert.equal((await canvasDigest(page, "Pokazatel")).white, false);
      assert.equal(await page.evaluate(() => document.fonts.check('10px "PT Sans"')), true);
    } finally {
      server = await startServer(Number(new URL(origin).port));
      await context.close();
    }
  },
);

guarded(
  "on a 360 x 740 phone every window fits the width and every control is 44 px for a finger",
  async () => {
    const { page, context } = await openPage("/?locale=ru_RU", {
      viewport: { width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    });
    const fits = () =>
      page.evaluate(() => {
        const shown = [...document.querySelectorAll(".window:not([hidden])")][0];
        const controls = [...shown.querySelectorAll("button, input, canvas")];
        const outside = controls
          .filter((c) => {
            const r = c.getBoundingClientRect();
            return r.left < 0 || r.right > window.innerWidth + 0.5 || r.width < 44 || r.height < 44;
          })
          .map((c) => c.id || c.className || c.tagName);
        return { scroll: document.documentElement.scrollWidth, width: window.innerWidth, outside };
      });
    const menuFit = await fits();
    assert.deepEqual(menuFit.outside, []);
    assert.ok(menuFit.scroll <= 360, `the menu scrolls sideways (${menuFit.scroll})`);
    for (const item of PRESSES) {
      await openFromMenu(page, item.window, { tap: true });
      const fit = await fits();
      assert.deepEqual(fit.outside, [], `${item.window}: controls outside the screen or too small`);
      assert.ok(fit.scroll <= 360, `${item.window} scrolls sideways (${fit.scroll})`);
      assert.equal(await page.$eval(`#${item.window}-Text1`, (box) => box.inputMode), "text");
      await returnToMenu(page, item.window, { tap: true });
    }
    await context.close();
  },
);

guarded("an accessibility audit finds nothing on the menu and on each window", async () => {
  const { page, context } = await openPage();
  const axeSource = readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
  await page.evaluate(axeSource);
  const audit = async (where) => {
    const result = await page.evaluate(async () => {
      const outcome = await window.axe.run(document);
      return outcome.violations.map(
        (v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`,
      );
    });
    assert.deepEqual(result, [], `${where}: ${result.join("; ")}`);
  };
  await audit("the menu");
  for (const item of PRESSES) {
    await openFromMenu(page, item.window);
    await typeTexts(page, item.window, item.texts);
    await press(page, item.window, item.button);
    // Names as on the desktop: the boxes by their coefficients, the buttons by their captions.
    const names = await page.$$eval(boxesOf(item.window), (boxes) =>
      boxes.map((b) => b.getAttribute("aria-label")),
    );
    assert.equal(names.length, item.texts.length);
    await audit(item.window);
    await returnToMenu(page, item.window);
  }
  await openFromMenu(page, "Linia");
  await typeTexts(page, "Linia", ["", "3"]);
  await press(page, "Linia");
  await page.waitForSelector("#message[open]");
  await audit("the message box");
  await context.close();
});

// Sets the boxes' texts as they are, control characters and all, where typing cannot.
async function setTexts(page, window, texts) {
  await page.evaluate(
    (w, values) => {
      values.forEach((value, i) => {
        document.getElementById(`${w}-Text${i + 1}`).value = value;
      });
    },
    window,
    texts,
  );
}

guarded("each box reaches the core whole and alone, whatever characters it holds", async () => {
  const { page, context } = await openPage();
  // A unit separator in box a stays in box a: the desktop refuses it there.
  const joined = { window: "Kvadrat", texts: ["1\u001f-2\u001f-3", "", ""] };
  await openFromMenu(page, "Kvadrat");
  await setTexts(page, "Kvadrat", joined.texts);
  await press(page, "Kvadrat");
  await page.waitForSelector("#message[open]");
  const expected = desktopMessage(joined);
  assert.ok(expected, "the desktop refuses the box");
  assert.equal(await page.$eval("#message-text", (p) => p.textContent), expected);
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.activeElement.id === "Kvadrat-Text1");
  assert.equal((await canvasDigest(page, "Kvadrat")).white, true);
  await returnToMenu(page, "Kvadrat");

  // A NUL does not cut its box: "7" and then a NUL reads 7, as "7" does.
  await openFromMenu(page, "Constanta");
  await setTexts(page, "Constanta", ["7"]);
  await press(page, "Constanta");
  const seven = await canvasDigest(page, "Constanta");
  await setTexts(page, "Constanta", ["0"]);
  await press(page, "Constanta");
  await setTexts(page, "Constanta", ["7\u0000"]);
  await press(page, "Constanta");
  assert.deepEqual(await canvasDigest(page, "Constanta"), seven);
  await context.close();
});

// The node of the accessibility tree whose role and name are given, or null.
function findNode(node, predicate) {
  if (!node) {
    return null;
  }
  if (predicate(node)) {
    return node;
  }
  for (const child of node.children ?? []) {
    const found = findNode(child, predicate);
    if (found) {
      return found;
    }
  }
  return null;
}

// Each box's example, tooltip and description, as the desktop gives them for its rule and locale:
// the description is the advice, then the label that states the admitted values, on one line.
const HINTS = [
  {
    address: "/?locale=ru_RU#Linia",
    window: "Linia",
    example: "1,5",
    advice: "Дробную часть отделяйте запятой, например 1,5; число с точкой не принимается.",
    admitted: "Внимание! Программа выполняет построение графика для -45 < = b < = 46",
  },
  {
    address: "/?locale=en_US#Linia",
    window: "Linia",
    example: "1.5",
    advice: "Дробную часть отделяйте точкой, например 1.5; запятая здесь разделяет разряды.",
    admitted: "Внимание! Программа выполняет построение графика для -45 < = b < = 46",
  },
  {
    address: "/?locale=en_US#Constanta",
    window: "Constanta",
    example: "1.5",
    advice: "Дробную часть отделяйте точкой, например 1.5; после запятой число не читается.",
    admitted: "Внимание! Программа выполняет построение графика для -38 <= b <= 39",
  },
  {
    address: "/?locale=ru_RU#Kvadrat",
    window: "Kvadrat",
    example: "1,5",
    advice: "Дробную часть отделяйте запятой, например 1,5; число с точкой не принимается.",
    admitted: null,
  },
];

guarded("an empty box shows its example, its tooltip and its description", async () => {
  for (const row of HINTS) {
    const { page, context } = await openPage(row.address);
    const box = await page.$(`#${row.window}-Text1`);
    // The example reads as one, never as a value typed.
    assert.deepEqual(
      await box.evaluate((b) => [b.placeholder, b.title]),
      [`например ${row.example}`, row.advice],
      row.address,
    );
    await box.focus();
    const node = await page.accessibility.snapshot({ root: box, interestingOnly: false });
    assert.equal(
      node.description,
      row.admitted ? `${row.advice} ${row.admitted}` : row.advice,
      row.address,
    );
    await context.close();
  }
});

// A locale name the core's table does not know reads as C, and the window's note says so; an old
// code of a language (no for nb) is one the table knows, as the desktop reads it.
const LOCALE_NOTES = [
  {
    address: "/?locale=xx_YY#Linia",
    k: "1.5",
    note: "Локаль «xx_YY» не известна: числа читаются как в локали C, дробная часть отделяется точкой (1.5).",
  },
  { address: "/?locale=no#Linia", k: "1,5", note: "" },
];

guarded("a locale read as C is said in the note, and an old language code is known", async () => {
  for (const row of LOCALE_NOTES) {
    const { page, context } = await openPage(row.address);
    await typeTexts(page, "Linia", [row.k, "0"]);
    await press(page, "Linia");
    const shown = await page.$eval("#Linia-reading-notes", (p) => [p.hidden, p.textContent]);
    assert.deepEqual(shown, [row.note === "", row.note], row.address);
    await context.close();
  }
});

guarded("what a press read otherwise than typed is under the picture and spoken", async () => {
  const { page, context } = await openPage("/?locale=en_US#Linia");
  const note = "k прочитано как 5: «,» здесь разделяет разряды";
  await typeTexts(page, "Linia", ["0,5", "3"]);
  await press(page, "Linia");
  const shown = await page.$eval("#Linia-reading-notes", (p) => [p.hidden, p.textContent]);
  assert.equal(shown[0], false);
  assert.match(shown[1], new RegExp(`^${note}`));
  assert.match(await page.$eval("#live", (l) => l.textContent), new RegExp(note));
  const picture = await page.accessibility.snapshot({ root: await page.$(surfaceOf("Linia")) });
  assert.match(picture.description, new RegExp(note));
  // The next press that reads every box whole takes the note away.
  await typeTexts(page, "Linia", ["0.5", "3"]);
  await press(page, "Linia");
  assert.equal(await page.$eval("#Linia-reading-notes", (p) => p.hidden), true);

  // A press that ends with a message: the live region has its words before the box opens, and
  // the box is described by them, since the page under it is hidden from a screen reader.
  await page.evaluate(() => {
    window.order = [];
    const live = document.getElementById("live");
    new MutationObserver(() => window.order.push(`live: ${live.textContent}`)).observe(live, {
      childList: true,
      characterData: true,
      subtree: true,
    });
    const box = document.getElementById("message");
    new MutationObserver(() => window.order.push(`open: ${box.open}`)).observe(box, {
      attributes: true,
      attributeFilter: ["open"],
    });
  });
  await typeTexts(page, "Linia", ["0,5", "100"]);
  await press(page, "Linia");
  await page.waitForSelector("#message[open]");
  const order = await page.evaluate(() => window.order);
  assert.match(order[0], new RegExp(`^live: .*${note}.*Сообщение`), order.join(" | "));
  assert.equal(order[1], "open: true", order.join(" | "));
  const tree = await page.accessibility.snapshot();
  const dialog = findNode(tree, (n) => n.role === "dialog");
  assert.ok(dialog, "the message box is in the accessibility tree");
  assert.equal(dialog.name, "Зорвель");
  assert.match(dialog.description, new RegExp(`${note}.*Сообщение: «`));
  await context.close();
});

guarded("a shared link stays on the site and its address lasts through a reload", async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1000, height: 800, deviceScaleFactor: 1 });
  // The link is opened from another page, as from a messenger.
  await page.goto(`${origin}/__desktop/none`);
  const link = `${origin}/?locale=ru_RU#Kvadrat?t=1&t=-2&t=-3&b=0`;
  const opened = async () => {
    await waitUntilReady(page);
    await waitForPresses(page, "Kvadrat", 1);
  };
  await page.goto(link);
  await opened();
  const drawn = await canvasDigest(page, "Kvadrat");
  assert.equal(drawn.white, false);
  const onSite = () => new URL(page.url()).origin === origin && !page.url().includes("__desktop");

  // «Вернуться», the close box and Back each lead to the menu of the site.
  const ways = [
    ["«Вернуться»", () => returnToMenu(page, "Kvadrat")],
    ["the close box", () => page.click(closeBoxOf("Kvadrat"))],
    ["Back", () => page.goBack()],
  ];
  for (const [way, leave] of ways) {
    await page.goto(`${origin}/__desktop/none`);
    await page.goto(link);
    await opened();
    await leave();
    await page.waitForSelector("#Begin:not([hidden])");
    assert.ok(onSite(), `${way}: ${page.url()}`);
    assert.equal(new URL(page.url()).hash, "", way);
  }

  // The address follows each press; a reload shows the same boxes and picture.
  await page.goto(link);
  await opened();
  await typeTexts(page, "Kvadrat", ["-1", "2", "3"]);
  await press(page, "Kvadrat");
  const pressedAgain = await canvasDigest(page, "Kvadrat");
  assert.match(new URL(page.url()).hash, /^#Kvadrat\?t=-1&t=2&t=3&b=0$/);
  await page.reload();
  await opened();
  assert.deepEqual(await boxTexts(page, "Kvadrat"), ["-1", "2", "3"]);
  assert.deepEqual(await canvasDigest(page, "Kvadrat"), pressedAgain);
  // A reload adds no entry: «Вернуться» still reaches the site's menu.
  await returnToMenu(page, "Kvadrat");
  assert.ok(onSite(), page.url());
  await context.close();
});

guarded("a window's texts are kept by the browser, and the close box forgets them", async () => {
  const { page, context } = await openPage();
  await openFromMenu(page, "Linia");
  // Typed, never pressed.
  await typeTexts(page, "Linia", ["0,5", "-3"]);
  await page.goto(`${origin}/?locale=ru_RU`);
  await waitUntilReady(page);
  await openFromMenu(page, "Linia");
  assert.deepEqual(await boxTexts(page, "Linia"), ["0,5", "-3"]);
  await page.click(closeBoxOf("Linia"));
  await page.waitForSelector("#Begin:not([hidden])");
  await page.reload();
  await waitUntilReady(page);
  await openFromMenu(page, "Linia");
  assert.deepEqual(await boxTexts(page, "Linia"), ["", ""]);
  await context.close();
});

// A build of the site from a copy of the page's folder with one more rule in its style sheet,
// laid out by the build's own script over a copy of this build (its module and core).
function nextBuild(version) {
  const next = mkdtempSync(path.join(work, "next-"));
  const page = path.join(next, "page");
  const built = path.join(next, "site");
  cpSync(path.join(root, "web/page"), page, { recursive: true });
  appendFileSync(
    path.join(page, "style.css"),
    `\n:root {\n  --zorvel-build-mark: "${version}";\n}\n`,
  );
  cpSync(site, built, { recursive: true });
  execFileSync("/usr/bin/python3", [
    path.join(root, "web/build_site.py"),
    "--page",
    page,
    "--site",
    built,
    "--font",
    "/usr/share/fonts/truetype/paratype/PTS55F.ttf",
    "--icon",
    path.join(root, "data/org.zorvel.Zorvel.svg"),
    "--version",
    version,
    "--stamp",
    path.join(next, "stamp"),
  ]);
  return built;
}

guarded("a new build copied over a deployed site reaches a returning visitor", async () => {
  // A server that lets the browser keep every file for a day, as many do.
  const deployed = mkdtempSync(path.join(work, "deployed-"));
  cpSync(site, deployed, { recursive: true });
  const host = await startServer(0, deployed, { "Cache-Control": "public, max-age=86400" });
  const address = `http://127.0.0.1:${host.address().port}/?locale=ru_RU`;
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.goto(address);
    await waitUntilReady(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const about = () =>
      page.evaluate(() => ({
        version: document.getElementById("about-version").textContent,
        build: document.getElementById("about-build").textContent,
        mark: getComputedStyle(document.documentElement)
          .getPropertyValue("--zorvel-build-mark")
          .trim(),
      }));
    const first = await about();
    // «О программе» on the menu shows them.
    await page.click(named("button", "О программе"));
    await page.waitForSelector("#about[open]");
    assert.match(
      await page.$eval("#about", (d) => d.textContent.replace(/\s+/g, " ")),
      new RegExp(`Версия ${first.version}, сборка ${first.build}\\.`),
    );
    await page.keyboard.press("Escape");
    assert.equal(await page.$eval("#update", (u) => u.hidden), true);

    cpSync(nextBuild("9.9.9"), deployed, { recursive: true, force: true });
    await page.reload();
    await waitUntilReady(page);
    await page.waitForSelector("#update:not([hidden])", { timeout: 10000 });
    assert.equal(
      (await page.$eval("#update", (u) => u.textContent)).replace(/\s+/g, " ").trim(),
      "Доступна новая версия — обновить",
    );
    // Still the old build until it is asked to take over.
    assert.deepEqual(await about(), first);
    if (process.env.ZORVEL_WEB_SHOTS) {
      await page.screenshot({ path: path.join(process.env.ZORVEL_WEB_SHOTS, "page-update.png") });
    }
    await Promise.all([page.waitForNavigation(), page.click(named("button", "обновить"))]);
    await waitUntilReady(page);
    const second = await about();
    assert.equal(second.version, "9.9.9");
    assert.notEqual(second.build, first.build);
    assert.equal(second.mark, '"9.9.9"');
    assert.equal(await page.$eval("#update", (u) => u.hidden), true);
  } finally {
    await context.close();
    host.close();
  }
});

// The style sheet's narrow layout starts at 720 CSS pixels: there, and only there, a tap on the
// picture shows it alone.
const LAYOUTS = [
  { width: 720, alone: true },
  { width: 721, alone: false },
];

guarded("a tap on the picture shows it alone on a narrow screen only", async () => {
  for (const row of LAYOUTS) {
    const { page, context } = await openPage("/?locale=ru_RU#Kvadrat", {
      viewport: { width: row.width, height: 800, deviceScaleFactor: 1 },
    });
    await typeTexts(page, "Kvadrat", ["1", "-2", "-3"]);
    await press(page, "Kvadrat");
    const picture = await page.$(surfaceOf("Kvadrat"));
    await picture.click();
    assert.equal(
      await picture.evaluate((c) => c.getAttribute("aria-expanded")),
      row.alone ? "true" : null,
      `${row.width} px`,
    );
    await context.close();
  }
});

guarded("the message box keeps Enter and Esc whatever is tapped", async () => {
  const { page, context } = await openPage("/?locale=ru_RU#Linia", {
    viewport: { width: 400, height: 800, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  });
  for (const key of ["Enter", "Escape"]) {
    await typeTexts(page, "Linia", ["abc", "0"]);
    await press(page, "Linia");
    await page.waitForSelector("#message[open]");
    // A tap on the backdrop, one on the message's text.
    await page.touchscreen.tap(5, 5);
    await page.tap("#message-text");
    await page.keyboard.press(key);
    await page.waitForSelector("#message:not([open])", { timeout: 3000 });
    await page.waitForFunction(() => document.activeElement.id === "Linia-Text1");
  }
  await context.close();
});

guarded("a change of device pixel ratio redraws the canvas at the new resolution", async () => {
  const { page, context } = await openPage("/?locale=ru_RU#Stepen");
  const item = PRESSES[2];
  await typeTexts(page, "Stepen", item.texts);
  await press(page, "Stepen");
  const canvas = await page.$(surfaceOf("Stepen"));
  const before = await canvas.evaluate((c) => [c.width, c.height]);
  await page.evaluate(() => {
    window.resizes = 0;
    window.addEventListener("resize", () => ++window.resizes);
  });
  // The window moves to a screen of twice the pixels, the same size in CSS pixels.
  await page.setViewport({ width: 1000, height: 800, deviceScaleFactor: 2 });
  // Headless Chromium tells the page's media queries of the new ratio only as it draws a frame.
  await page.screenshot();
  await page
    .waitForFunction((c, w) => c.width === 2 * w, { timeout: 3000 }, canvas, before[0])
    .catch(async () =>
      assert.fail(
        JSON.stringify(await canvas.evaluate((c) => [devicePixelRatio, c.width, window.resizes])),
      ),
    );
  assert.equal(await page.evaluate(() => window.resizes), 0, "no resize came with it");
  const result = await compareWithDesktop(
    page,
    "Stepen",
    `/__desktop/${desktopPicture(item, 2, work)}`,
    2,
  );
  assert.deepEqual(result.canvas, result.desktop);
  assert.equal(result.missing + result.extra, 0);
  await context.close();
});

guarded(
  "on phones captions are whole, the picture can be read and landscape shows it all",
  async () => {
    // 320 px, the narrowest phone: no caption is cut.
    const { page, context } = await openPage("/?locale=ru_RU", {
      viewport: { width: 320, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    });
    for (const item of PRESSES) {
      await openFromMenu(page, item.window, { tap: true });
      const caption = await page.$eval(named("heading", undefined, `#${item.window}`), (c) => [
        c.scrollWidth,
        c.clientWidth,
        c.getBoundingClientRect().right,
      ]);
      assert.ok(caption[0] <= caption[1] && caption[2] <= 320, `${item.window}: ${caption}`);
      await page.goBack();
      await page.waitForSelector("#Begin:not([hidden])");
    }

    // A tap on the picture shows it alone, the whole picture as large as the screen holds it.
    await page.setViewport({
      width: 360,
      height: 740,
      deviceScaleFactor: 3,
      isMobile: true,
      hasTouch: true,
    });
    await openFromMenu(page, "Kvadrat");
    await typeTexts(page, "Kvadrat", ["1", "-2", "-3"]);
    await press(page, "Kvadrat");
    const picture = await page.$(surfaceOf("Kvadrat"));
    const shownWidth = () => picture.evaluate((c) => c.getBoundingClientRect().width);
    const inWindow = await shownWidth();
    await picture.tap();
    await page.waitForSelector("#Kvadrat .surface.picture-view");
    assert.ok((await shownWidth()) >= inWindow, `in the picture view: ${await shownWidth()}`);
    const view = await picture.evaluate((c) => [
      c.width,
      Math.round(c.getBoundingClientRect().width * devicePixelRatio),
    ]);
    assert.equal(view[0], view[1], "the canvas takes the device pixels it covers");
    await picture.tap();
    await page.waitForSelector("#Kvadrat .surface:not(.picture-view)");

    // Turned sideways: the picture, the boxes and the build button on the screen at once.
    await page.setViewport({
      width: 740,
      height: 360,
      deviceScaleFactor: 3,
      isMobile: true,
      hasTouch: true,
    });
    await page.evaluate(() => window.scrollTo(0, 0));
    const needed = [
      picture,
      ...(await page.$$(boxesOf("Kvadrat"))),
      await page.$("#Kvadrat-Command1"),
    ];
    const outside = [];
    for (const node of needed) {
      const off = await node.evaluate((n) => {
        const r = n.getBoundingClientRect();
        return r.bottom > window.innerHeight || r.right > window.innerWidth || r.height < 44;
      });
      if (off) {
        outside.push(await node.evaluate((n) => n.id || n.tagName));
      }
    }
    assert.equal(needed.length, 5);
    assert.deepEqual(outside, []);
    await context.close();
  },
);

guarded(
  "«Во весь экран» fills a projector's screen with the window, its canvas crisp",
  async () => {
    const { page, context } = await openPage("/?locale=ru_RU#Kvadrat", {
      viewport: { width: 1366, height: 768, deviceScaleFactor: 1 },
    });
    await typeTexts(page, "Kvadrat", ["1", "-2", "-3"]);
    await press(page, "Kvadrat");
    const natural = await page.$eval(surfaceOf("Kvadrat"), (c) => c.width);
    const wholeScreen = named("button", "Во весь экран", "#Kvadrat");
    await page.click(wholeScreen);
    await page.waitForFunction(() => document.fullscreenElement?.id === "Kvadrat");
    // The window's parts, scaled as one, fill the screen's height or width and fit inside it.
    const fill = await page.$eval("#Kvadrat", (f) => {
      const parts = [...f.children].filter((part) => !part.hidden);
      const top = parts[0].getBoundingClientRect().top;
      const bottom = parts[parts.length - 1].getBoundingClientRect().bottom;
      const client = f.querySelector(".client").getBoundingClientRect();
      return { top, bottom, left: client.left, right: client.right, height: window.innerHeight };
    });
    assert.ok(
      fill.top >= -1 && fill.bottom <= fill.height + 1 && fill.left >= -1 && fill.right <= 1367,
      JSON.stringify(fill),
    );
    assert.ok(
      fill.bottom - fill.top >= fill.height - 4 || fill.right - fill.left >= 1366 - 4,
      JSON.stringify(fill),
    );
    const canvas = await page.$eval(surfaceOf("Kvadrat"), (c) => [
      c.width,
      Math.round(c.getBoundingClientRect().width * devicePixelRatio),
    ]);
    assert.equal(canvas[0], canvas[1], "the canvas takes the device pixels it covers");
    assert.ok(canvas[0] > 1.2 * natural, `${canvas[0]} pixels, up from ${natural}`);
    if (process.env.ZORVEL_WEB_SHOTS) {
      await page.screenshot({
        path: path.join(process.env.ZORVEL_WEB_SHOTS, "page-projector.png"),
      });
    }
    await page.click(wholeScreen);
    await page.waitForFunction(() => document.fullscreenElement === null);
    assert.equal(await page.$eval(surfaceOf("Kvadrat"), (c) => c.width), natural);
    await context.close();
  },
);

// The golden presses (tests/render/golden_traces.tsv: window, button, locale, three texts), each
// with a word of the batch file that passes its texts as typed, or null where no quoting can.
function goldenPresses() {
  const quoted = (text) =>
    !text.includes("'") ? `'${text}'` : !text.includes('"') ? `"${text}"` : null;
  return readFileSync(path.join(root, "tests/render/golden_traces.tsv"), "utf8")
    .split("\n")
    .filter((line) => line && !line.startsWith("#"))
    .map((line, index) => {
      const [window, button, locale, ...rest] = line.split("\t");
      const texts = rest.slice(0, 3);
      const words = texts.map((text, i) => (text === "" ? "" : `--text${i + 1} ${quoted(text)}`));
      const picture = `golden-${index}.png`;
      const batch = words.some((w) => w.includes("null"))
        ? null
        : `--window ${window} --button ${button} --locale ${locale} ${words.join(" ")} --png ${path.join(work, picture)}`;
      return { window, button, locale, texts, picture, batch };
    })
    .filter((row) => row.batch !== null);
}

guarded(
  "every golden press through the page's own windows draws the desktop's picture",
  async () => {
    const presses = goldenPresses();
    assert.ok(presses.length > 600, `${presses.length} golden presses`);
    const batch = path.join(work, "golden.txt");
    writeFileSync(batch, presses.map((row) => row.batch).join("\n") + "\n");
    // One desktop process draws them all; a press that ends with a message is a note there.
    try {
      execFileSync(desktop, ["--batch", batch], {
        env: { ...process.env, QT_QPA_PLATFORM: "offscreen" },
        stdio: ["ignore", "ignore", "ignore"],
      });
    } catch (error) {
      assert.equal(error.status, 1, "the batch ran");
    }
    const wrong = [];
    for (const locale of [...new Set(presses.map((row) => row.locale))]) {
      const { page, context } = await openPage(`/?locale=${locale}`);
      for (const row of presses.filter((r) => r.locale === locale)) {
        // A fresh window for each press, as each line of the batch is.
        await openFromMenu(page, row.window);
        const boxes = await page.$$eval(boxesOf(row.window), (b) => b.length);
        await setTexts(page, row.window, row.texts.slice(0, boxes));
        await press(page, row.window, row.button);
        if (await page.$("#message[open]")) {
          await page.keyboard.press("Escape");
          await page.waitForSelector("#message:not([open])");
        }
        const result = await compareWithDesktop(page, row.window, `/__desktop/${row.picture}`, 1);
        if (
          result.missing + result.extra !== 0 ||
          result.marksMissing.length + result.marksExtra.length !== 0
        ) {
          wrong.push(`${row.window} ${row.button} ${locale} ${JSON.stringify(row.texts)}`);
        }
        await page.click(closeBoxOf(row.window));
        await page.waitForSelector("#Begin:not([hidden])");
      }
      await context.close();
    }
    assert.deepEqual(wrong, []);
  },
);

// A phone's screen with its keyboard up: 740 CSS pixels less the 300 or so the keyboard takes.
const PHONE_WITH_KEYBOARD = {
  width: 360,
  height: 440,
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};

// Presses whose note is about one box, each in the locale that makes it: the note stands under
// that box, which it marks and describes.
const BOX_NOTES = [
  {
    address: "/?locale=en_US#Linia",
    texts: ["0,5", "3"],
    box: "Text1",
    note: "k прочитано как 5: «,» здесь разделяет разряды",
  },
  {
    address: "/?locale=ru_RU#Trigonometr",
    texts: ["0,5"],
    box: "Text1",
    note: "k прочитано как 0: после запятой число не читается",
  },
  {
    address: "/?locale=en_US#Kvadrat",
    texts: ["1", "0,5", "1"],
    box: "Text2",
    note: "b прочитано как 5: «,» здесь разделяет разряды",
  },
  {
    address: "/?locale=ru_RU#Linia",
    texts: ["1e308", "3"],
    box: "Text1",
    note: "k не прочитано: слишком большое число",
  },
];

guarded(
  "on a phone with its keyboard up, a press's note is under its box and in view",
  async () => {
    for (const row of BOX_NOTES) {
      const window = new URL(row.address, origin).hash.slice(1);
      const { page, context } = await openPage(row.address, { viewport: PHONE_WITH_KEYBOARD });
      assert.match(await page.$eval(`#${window}-Text1`, (b) => b.placeholder), /^например \d/);
      await typeTexts(page, window, row.texts);
      await page.tap(`#${window}-Command1`);
      await waitForPresses(page, window, 1);
      if (await page.$("#message[open]")) {
        await page.keyboard.press("Escape");
        await page.waitForSelector("#message:not([open])");
      }
      const seen = await page.$eval(`#${window}-${row.box}`, (box) => {
        const note = document.getElementById(`${box.id}-note`);
        const b = box.getBoundingClientRect();
        const n = note.getBoundingClientRect();
        return {
          text: note.textContent,
          under: n.top >= b.bottom - 1 && n.top - b.bottom < 20 && n.left < b.right,
          inView: n.top >= 0 && n.bottom <= window.innerHeight,
          marked: box.classList.contains("noted") && getComputedStyle(box).outlineStyle !== "none",
          others: [...document.querySelectorAll(".box-note:not([hidden])")].length,
        };
      });
      assert.match(seen.text, new RegExp(`^${row.note}`), row.address);
      assert.deepEqual(
        [seen.under, seen.inView, seen.marked, seen.others],
        [true, true, true, 1],
        `${row.address}: ${JSON.stringify(seen)}`,
      );
      const box = await page.$(`#${window}-${row.box}`);
      const node = await page.accessibility.snapshot({ root: box, interestingOnly: false });
      assert.match(node.description, new RegExp(`^${row.note}`), row.address);
      await context.close();
    }
  },
);

guarded("the phone keyboard's Enter moves to the next box and leaves the last one", async () => {
  const { page, context } = await openPage("/?locale=ru_RU#Kvadrat", {
    viewport: PHONE_WITH_KEYBOARD,
  });
  assert.deepEqual(
    await page.$$eval(boxesOf("Kvadrat"), (boxes) => boxes.map((b) => b.enterKeyHint)),
    ["next", "next", "done"],
  );
  await page.tap("#Kvadrat-Text1");
  const focused = [];
  for (const text of ["1", "-2", "-3"]) {
    await page.keyboard.type(text);
    await page.keyboard.press("Enter");
    focused.push(await page.evaluate(() => document.activeElement.id));
  }
  assert.deepEqual(focused, ["Kvadrat-Text2", "Kvadrat-Text3", "Kvadrat-Command1"]);
  // Enter pressed no button: the picture is blank, and «Строить» is in view to be tapped.
  assert.equal(await pressesShown(page, "Kvadrat"), 0);
  assert.equal((await canvasDigest(page, "Kvadrat")).white, true);
  const build = await page.$eval("#Kvadrat-Command1", (b) => {
    const r = b.getBoundingClientRect();
    return r.top >= 0 && r.bottom <= window.innerHeight;
  });
  assert.equal(build, true);
  await context.close();
});

// A browser whose language is `language`, at `address`.
async function openInLanguage(language, address) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument((l) => {
    Object.defineProperty(navigator, "language", { get: () => l });
  }, language);
  await page.setViewport({ width: 1000, height: 800, deviceScaleFactor: 1 });
  await page.goto(address.startsWith("http") ? address : `${origin}${address}`);
  await waitUntilReady(page);
  return { page, context };
}

guarded("a link made in an English browser is read as Russian in a Russian one", async () => {
  const { page, context } = await openInLanguage("en-US", "/#Linia");
  await context.overridePermissions(origin, [
    "clipboard-read",
    "clipboard-write",
    "clipboard-sanitized-write",
  ]);
  await typeTexts(page, "Linia", ["0.5", "3"]);
  await press(page, "Linia");
  assert.equal(await page.$("#message[open]"), null, "0.5 is a number in English");
  await page.click(named("button", "Ссылка на график", "#Linia"));
  await page.waitForFunction(() => document.getElementById("live").textContent.includes("Ссылка"));
  const link = await page.evaluate(() => navigator.clipboard.readText());
  // Neither the link nor the address after the press names the sender's locale.
  assert.doesNotMatch(link, /locale/);
  assert.doesNotMatch(page.url(), /locale/);
  await context.close();

  const reader = await openInLanguage("ru-RU", link);
  await waitForPresses(reader.page, "Linia", 1);
  assert.equal(
    await reader.page.$eval("#message-text", (p) => p.textContent),
    desktopMessage({ window: "Linia", texts: ["0.5", "3"] }),
  );
  await reader.context.close();

  // A ?locale= typed stays in the typer's own address, press after press.
  const typed = await openInLanguage("ru-RU", "/?locale=en_US#Linia");
  await typeTexts(typed.page, "Linia", ["0.5", "3"]);
  await press(typed.page, "Linia");
  assert.equal(new URL(typed.page.url()).search, "?locale=en_US");
  assert.equal(await typed.page.$("#message[open]"), null);
  await typed.context.close();
});

guarded("a window's name is read in any case, and a second # is no part of the press", async () => {
  const rows = [
    { hash: "#kvadrat", window: "Kvadrat", texts: ["", "", ""], presses: 0 },
    { hash: "#STEPEN?t=-3&b=0#again", window: "Stepen", texts: ["-3"], presses: 1 },
  ];
  for (const row of rows) {
    const { page, context } = await openPage(`/?locale=ru_RU${row.hash}`);
    assert.equal(await page.$eval(`#${row.window}`, (f) => f.hidden), false, row.hash);
    await waitForPresses(page, row.window, row.presses);
    assert.equal(await pressesShown(page, row.window), row.presses, row.hash);
    assert.deepEqual(await boxTexts(page, row.window), row.texts, row.hash);
    if (row.presses > 0) {
      assert.equal((await canvasDigest(page, row.window)).white, false, row.hash);
    }
    await context.close();
  }
});

// Numbers beyond single precision, as the desktop reads them: the message, if any, and the note.
const RANGE_NOTES = [
  { window: "Linia", texts: ["1e308", "0"], note: "k не прочитано: слишком большое число" },
  { window: "Stepen", texts: ["9".repeat(400)], note: "n не прочитано: слишком большое число" },
  { window: "Trigonometr", texts: ["1e308"], note: "k прочитано как ∞: слишком большое число" },
  { window: "Constanta", texts: ["1e-400"], note: "b прочитано как 0: слишком малое число" },
  { window: "Kvadrat", texts: ["1", "1e-400", "0"], note: "b прочитано как 0: слишком малое" },
];

guarded("numbers too large or too small for the program say so, as on the desktop", async () => {
  const { page, context } = await openPage();
  for (const row of RANGE_NOTES) {
    await openFromMenu(page, row.window);
    await setTexts(page, row.window, row.texts);
    await press(page, row.window);
    const expected = desktopMessage(row);
    const shown = (await page.$("#message[open]"))
      ? await page.$eval("#message-text", (p) => p.textContent)
      : null;
    assert.equal(shown, expected, row.window);
    if (shown) {
      await page.keyboard.press("Escape");
      await page.waitForSelector("#message:not([open])");
    }
    const notes = await page.$eval(`#${row.window}-reading-notes`, (p) => p.textContent);
    assert.match(notes, new RegExp(`^${row.note}`), row.window);
    await page.click(closeBoxOf(row.window));
    await page.waitForSelector("#Begin:not([hidden])");
  }
  await context.close();
});

// The CSS pixels of every tick label drawn from now on, as the canvas is asked to draw them.
async function watchLabels(page) {
  await page.evaluate(() => {
    window.labelPixels = [];
    const fillText = CanvasRenderingContext2D.prototype.fillText;
    CanvasRenderingContext2D.prototype.fillText = function (...args) {
      if (this.canvas.isConnected) {
        // The font's pixels are the backing store's: as shown, in CSS pixels.
        const shown = this.canvas.getBoundingClientRect().width / this.canvas.width;
        window.labelPixels.push(parseFloat(this.font) * shown);
      }
      return fillText.apply(this, args);
    };
  });
}

guarded(
  "tick labels are 11 CSS pixels at the least on phones, a projector and in full screen",
  async () => {
    const rows = [
      { width: 320, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
      { width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
      { width: 568, height: 320, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
      { width: 400, height: 800, deviceScaleFactor: 1 },
      { width: 1920, height: 1080, deviceScaleFactor: 1 },
      { width: 1920, height: 1080, deviceScaleFactor: 1, whole: true },
    ];
    for (const viewport of rows) {
      const { page, context } = await openPage("/?locale=ru_RU#Kvadrat", { viewport });
      await watchLabels(page);
      if (viewport.whole) {
        await page.click(named("button", "Во весь экран", "#Kvadrat"));
        await page.waitForFunction(() => document.fullscreenElement?.id === "Kvadrat");
      }
      await typeTexts(page, "Kvadrat", ["1", "-2", "-3"]);
      await press(page, "Kvadrat");
      const pixels = await page.evaluate(() => window.labelPixels);
      // 11 CSS pixels, to within the rounding of the font size a canvas keeps.
      assert.ok(pixels.length >= 10, `${viewport.width}: ${pixels.length} labels`);
      assert.ok(
        Math.min(...pixels) >= 10.99,
        `${viewport.width}: labels of ${Math.min(...pixels)} px`,
      );
      await context.close();
    }
  },
);

guarded("the picture alone fits the screen, and Back closes it as a tap does", async () => {
  const { page, context } = await openPage("/?locale=ru_RU#Kvadrat?t=1&t=-2&t=-3&b=0", {
    viewport: { width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  });
  await waitForPresses(page, "Kvadrat", 1);
  const picture = await page.$(surfaceOf("Kvadrat"));
  await picture.tap();
  await page.waitForSelector("#Kvadrat .surface.picture-view");
  const fit = await picture.evaluate((c) => {
    const r = c.getBoundingClientRect();
    return [
      r.left >= 0,
      r.top >= 0,
      r.right <= innerWidth + 0.5,
      r.bottom <= innerHeight + 0.5,
      Math.abs((r.top + r.bottom) / 2 - innerHeight / 2) < 1,
    ];
  });
  assert.deepEqual(fit, [true, true, true, true, true], "the whole picture in the screen's middle");
  // Back: the window again, with its boxes, and Back once more the menu.
  await page.goBack();
  await page.waitForSelector("#Kvadrat .surface:not(.picture-view)");
  assert.equal(await page.$eval("#Kvadrat", (f) => f.hidden), false);
  await page.goBack();
  await page.waitForSelector("#Begin:not([hidden])");
  // Forward twice: the window, then its picture alone; the menu's button then opens the window
  // whole, never the bare picture.
  await page.goForward();
  await page.waitForSelector("#Kvadrat:not([hidden]) .surface:not(.picture-view)");
  await page.goForward();
  await page.waitForSelector("#Kvadrat .surface.picture-view");
  await page.goBack();
  await page.goBack();
  await page.waitForSelector("#Begin:not([hidden])");
  await openFromMenu(page, "Kvadrat", { tap: true });
  assert.equal(await page.$("#Kvadrat .surface.picture-view"), null);
  assert.equal(await page.$eval("#Kvadrat-Text1", (b) => b.getBoundingClientRect().height), 44);
  await context.close();
});

guarded(
  "Back from full screen leaves no window over the menu; its message is as large",
  async () => {
    const { page, context } = await openPage("/?locale=ru_RU#Linia", {
      viewport: { width: 1366, height: 768, deviceScaleFactor: 1 },
    });
    const wholeScreen = named("button", "Во весь экран", "#Linia");
    await page.click(wholeScreen);
    await page.waitForFunction(() => document.fullscreenElement?.id === "Linia");
    // A message over the window in full screen is scaled as the window is.
    const scale = await page.$eval(
      "#Linia .window-body",
      (b) => b.getBoundingClientRect().width / b.offsetWidth,
    );
    assert.ok(scale > 1.2, `the window at ${scale} ×`);
    await typeTexts(page, "Linia", ["0,5", "100"]);
    await press(page, "Linia");
    await page.waitForSelector("#message[open]");
    const message = await page.$eval(
      "#message",
      (m) => m.getBoundingClientRect().width / m.offsetWidth,
    );
    assert.ok(
      Math.abs(message - scale) < 0.01,
      `the message at ${message} ×, the window at ${scale} ×`,
    );
    await page.keyboard.press("Enter");
    await page.waitForSelector("#message:not([open])");
    // A note that comes in full screen: the window is scaled again to hold it, the picture whole.
    await typeTexts(page, "Linia", ["1e-400", "3"]);
    await page.evaluate(() => document.getElementById("Linia-Command1").click());
    await waitForPresses(page, "Linia", 2);
    const fits = await page.$eval("#Linia", (f) => {
      const body = f.querySelector(".window-body").getBoundingClientRect();
      const canvas = f.querySelector("canvas").getBoundingClientRect();
      const notes = f.querySelector(".reading-notes").getBoundingClientRect();
      return [
        notes.height > 0,
        body.top >= -1,
        body.bottom <= innerHeight + 1,
        canvas.bottom <= notes.top + 1,
      ];
    });
    assert.deepEqual(fits, [true, true, true, true]);
    // Alt+Left: the menu alone, out of full screen; Forward: the window at its own size.
    await page.goBack();
    await page.waitForSelector("#Begin:not([hidden])");
    await page.waitForFunction(() => document.fullscreenElement === null);
    const shown = await page.$$eval("section.window", (frames) =>
      frames.filter((f) => getComputedStyle(f).display !== "none").map((f) => f.id),
    );
    assert.deepEqual(shown, ["Begin"]);
    await page.goForward();
    await page.waitForSelector("#Linia:not([hidden])");
    assert.equal(await page.$eval("#Linia", (f) => f.classList.contains("whole-screen")), false);
    await context.close();
  },
);

guarded(
  "the first visit transfers each file once, the service worker's copies included",
  async () => {
    // A server that answers a revalidation as real ones do: by the file's ETag, 304 and no body.
    const sent = [];
    const etagServer = await new Promise((resolve) => {
      const started = createServer((request, response) => {
        const url = new URL(request.url, "http://localhost");
        const name =
          url.pathname === "/" ? "index.html" : decodeURIComponent(url.pathname.slice(1));
        const full = path.join(site, path.normalize(name));
        if (!full.startsWith(site) || !existsSync(full)) {
          response.writeHead(404).end();
          return;
        }
        const body = readFileSync(full);
        const tag = `"${body.length}-${createHash("sha256").update(body).digest("hex").slice(0, 16)}"`;
        if (request.headers["if-none-match"] === tag) {
          response.writeHead(304, { ETag: tag }).end();
          return;
        }
        sent.push({ name, bytes: body.length });
        response.writeHead(200, {
          "Content-Type": CONTENT_TYPES[path.extname(full)] ?? "application/octet-stream",
          ETag: tag,
        });
        response.end(body);
      }).listen(0, "127.0.0.1", () => resolve(started));
    });
    try {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.goto(`http://127.0.0.1:${etagServer.address().port}/`);
      await waitUntilReady(page);
      // Installed: every file of the site is in the worker's cache.
      const kept = await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        const names = await caches.keys();
        const cache = await caches.open(names.find((n) => n.startsWith("zorvel-")));
        return (await cache.keys()).length;
      });
      assert.ok(kept >= 16, `${kept} files kept`);
      const counts = new Map();
      for (const { name } of sent) {
        counts.set(name, (counts.get(name) ?? 0) + 1);
      }
      const twice = [...counts].filter(([, count]) => count > 1).map(([name]) => name);
      // Sent once each, the first visit transfers the site's bytes once: no more than the page's own.
      assert.deepEqual(twice, [], "files sent twice");
      await context.close();
    } finally {
      etagServer.close();
      etagServer.closeAllConnections?.();
    }
  },
);

// One layout for each kind of screen, and on a touch screen of any width 44-pixel targets.
const SCREENS = [
  { width: 360, height: 740, touch: true, layout: "narrow" },
  { width: 568, height: 320, touch: true, layout: "landscape" },
  { width: 640, height: 360, touch: true, layout: "landscape" },
  { width: 667, height: 375, touch: true, layout: "landscape" },
  { width: 683, height: 384, touch: false, layout: "landscape" }, // a 1366 × 768 PC at 200 %
  { width: 1280, height: 800, touch: true, layout: "wide" }, // a touch whiteboard
  { width: 1280, height: 800, touch: false, layout: "wide" },
];

guarded(
  "each screen gets one layout, and a touch screen of any width 44-pixel targets",
  async () => {
    for (const row of SCREENS) {
      const name = `${row.width} × ${row.height}${row.touch ? ", touch" : ""}`;
      const { page, context } = await openPage("/?locale=ru_RU#Kvadrat", {
        viewport: {
          width: row.width,
          height: row.height,
          deviceScaleFactor: 2,
          isMobile: row.touch,
          hasTouch: row.touch,
        },
      });
      const seen = await page.$eval("#Kvadrat", (frame) => {
        const controls = [...frame.querySelectorAll("input, button")].filter((c) => c.offsetParent);
        const labels = [...frame.querySelectorAll("label.label")];
        return {
          layout: getComputedStyle(document.documentElement).getPropertyValue("--layout").trim(),
          smallest: Math.min(...controls.map((c) => c.getBoundingClientRect().height)),
          // A label «a =» on one line: its text in one line box.
          wrapped: labels.filter((l) => {
            const text = document.createRange();
            text.selectNodeContents(l);
            return new Set([...text.getClientRects()].map((r) => Math.round(r.top))).size > 1;
          }).length,
        };
      });
      assert.equal(seen.layout, row.layout, name);
      assert.equal(seen.wrapped, 0, `${name}: labels wrapped`);
      // A phone's layouts are for fingers whatever points; the desktop's form keeps its look
      // where a mouse points.
      if (row.touch || row.layout !== "wide") {
        assert.ok(seen.smallest >= 44, `${name}: a control ${seen.smallest} px high`);
      } else {
        assert.ok(seen.smallest < 44, `${name}: the desktop's controls, ${seen.smallest} px high`);
      }
      await context.close();
    }
  },
);

// «Свойства» beside the picture's tools: the curve's properties as a list and its table of values,
// the core's words, following each press; a press that draws no curve says there are none.
guarded("the properties panel follows the presses, as a list and a table", async () => {
  const { page, context } = await openPage("/?locale=ru_RU#Kvadrat");
  const panel = "#Kvadrat-properties";
  assert.equal(await page.$eval(panel, (p) => p.hidden), true);
  await page.click(named("button", "Свойства", "#Kvadrat"));
  assert.equal(await page.$eval(panel, (p) => p.hidden), false);
  assert.equal(
    await page.$eval(named("button", "Свойства", "#Kvadrat"), (b) =>
      b.getAttribute("aria-pressed"),
    ),
    "true",
  );
  const shown = () =>
    page.$eval(panel, (p) => ({
      notation: p.querySelector(".properties-notation").textContent,
      lines: [...p.querySelectorAll("li")].map((li) => li.textContent),
      rows: [...p.querySelectorAll("tr")].map((tr) =>
        [...tr.children].map((cell) => cell.textContent),
      ),
    }));
  assert.equal((await shown()).notation, "Свойства появятся, когда будет построен график функции.");
  await typeTexts(page, "Kvadrat", ["1", "-2", "-3"]);
  await press(page, "Kvadrat");
  let now = await shown();
  assert.equal(now.notation, "y = x² − 2x − 3");
  assert.ok(now.lines.includes("Вершина: (1; −4)"), now.lines.join("\n"));
  assert.ok(now.lines.includes("Нули функции: x = −1, x = 3"), now.lines.join("\n"));
  assert.deepEqual(now.rows, [
    ["x", "−2", "−1", "0", "1", "2", "3", "4"],
    ["y", "5", "0", "−3", "−4", "−3", "0", "5"],
  ]);
  await typeTexts(page, "Kvadrat", ["1", "0", "-2"]);
  await press(page, "Kvadrat");
  now = await shown();
  assert.ok(now.lines.includes("Нули функции: x = ±√2 (≈ −1,41 и 1,41)"), now.lines.join("\n"));
  // a = 0 refuses: a message, and no properties.
  await typeTexts(page, "Kvadrat", ["0", "1", "1"]);
  await press(page, "Kvadrat");
  await page.waitForSelector("#message[open]");
  await page.keyboard.press("Enter");
  await page.waitForSelector("#message:not([open])");
  now = await shown();
  assert.equal(now.notation, "Свойства появятся, когда будет построен график функции.");
  assert.deepEqual(now.lines, []);
  await context.close();
});

// The walking point's label, if shown, and the live region's words.
async function walkState(page, window) {
  return page.$eval(`#${window}`, (frame) => {
    const label = frame.querySelector(".walk-label");
    return {
      label: label.hidden ? null : label.textContent,
      said: document.getElementById("live").textContent.trim(),
    };
  });
}

// Presses a key on the focused picture until the live region says `words` (at most `limit`
// times): the presses it took, or null.
async function walkUntil(page, window, key, words, limit) {
  for (let n = 1; n <= limit; ++n) {
    await page.keyboard.press(key);
    if ((await walkState(page, window)).said.includes(words)) {
      return n;
    }
  }
  return null;
}

// The quadratic y = x² − 2x − 3 walked by keys on the picture: its left edge, its zero at −1,
// its key points, a unit of x, its right edge; each step's label and words, and the picture's
// pixels as they were.
guarded("the point walks the parabola by keys, says each point and leaves the pixels", async () => {
  const { page, context } = await openPage("/?locale=ru_RU#Kvadrat?t=1&t=-2&t=-3&b=0");
  await waitForPresses(page, "Kvadrat", 1);
  const before = await canvasDigest(page, "Kvadrat");
  const picture = await page.$(surfaceOf("Kvadrat"));
  await picture.focus();
  const width = await picture.evaluate((c) =>
    Number.parseFloat(c.style.getPropertyValue("--drawing-width")),
  );
  await page.keyboard.press("Home");
  assert.deepEqual(await walkState(page, "Kvadrat"), {
    label: "x = −13; y = 192 (за пределами рисунка)",
    said: "x равно минус 13; y равно 192; за пределами рисунка",
  });
  // One pixel column a press, from the left edge: the zero at −1 is reached before the middle.
  const steps = await walkUntil(page, "Kvadrat", "ArrowRight", "нуль функции", width);
  assert.ok(steps > 0 && steps < width / 2, `the zero after ${steps} steps`);
  assert.deepEqual(await walkState(page, "Kvadrat"), {
    label: "x = −1; y = 0",
    said: "нуль функции; x равно минус 1; y равно 0",
  });
  const rows = [
    {
      key: "PageDown",
      label: "x = 0; y = −3",
      said: "пересечение с осью y; x равно 0; y равно минус 3",
    },
    { key: "PageDown", label: "x = 1; y = −4", said: "вершина; x равно 1; y равно минус 4" },
    { key: "Shift+ArrowRight", label: "x = 2; y = −3", said: "x равно 2; y равно минус 3" },
    { key: "Shift+ArrowLeft", label: "x = 1; y = −4", said: "вершина; x равно 1; y равно минус 4" },
    {
      key: "PageUp",
      label: "x = 0; y = −3",
      said: "пересечение с осью y; x равно 0; y равно минус 3",
    },
    { key: "End", label: /^x = 1[23],?\d*; y = \d+/, said: /за пределами рисунка$/ },
  ];
  for (const row of rows) {
    const [modifier, key] = row.key.includes("+") ? row.key.split("+") : [null, row.key];
    if (modifier) {
      await page.keyboard.down(modifier);
    }
    await page.keyboard.press(key);
    if (modifier) {
      await page.keyboard.up(modifier);
    }
    const now = await walkState(page, "Kvadrat");
    for (const field of ["label", "said"]) {
      if (row[field] instanceof RegExp) {
        assert.match(now[field], row[field], row.key);
      } else {
        assert.equal(now[field], row[field], row.key);
      }
    }
  }
  // Esc hides the point and leaves the window; the picture is as the press drew it.
  await page.keyboard.press("Escape");
  assert.equal((await walkState(page, "Kvadrat")).label, null);
  assert.equal(await page.$eval("#Kvadrat", (f) => f.hidden), false);
  assert.deepEqual(await canvasDigest(page, "Kvadrat"), before);
  await context.close();
});

// The pointer over the vertex's column, at every size the picture is shown: the point shown is the
// vertex, its ring on the curve's pixel there.
const HOVER_SCREENS = [
  { width: 1000, height: 800, deviceScaleFactor: 1 },
  { width: 360, height: 740, deviceScaleFactor: 3, isMobile: true },
  { width: 1920, height: 1080, deviceScaleFactor: 1 },
];

guarded("the mouse shows the nearest point at any size the picture is shown", async () => {
  for (const viewport of HOVER_SCREENS) {
    const { page, context } = await openPage("/?locale=ru_RU#Kvadrat?t=1&t=-2&t=-3&b=0", {
      viewport,
    });
    await waitForPresses(page, "Kvadrat", 1);
    const picture = await page.$(surfaceOf("Kvadrat"));
    await picture.evaluate((c) => c.scrollIntoView({ block: "center" }));
    // The vertex (1; −4) in the view from −13 to 13 on both axes: its column and its row.
    const at = await picture.evaluate((c) => {
      const r = c.getBoundingClientRect();
      const w = Number.parseFloat(c.style.getPropertyValue("--drawing-width"));
      const h = Number.parseFloat(c.style.getPropertyValue("--drawing-height"));
      const column = Math.floor(((1 + 13) / 26) * w);
      return {
        x: r.left + ((column + 0.5) / w) * r.width,
        y: r.top + ((13 + 4) / 26) * r.height,
        shownAt: r.width / w,
      };
    });
    await page.mouse.move(at.x, at.y);
    const ring = await page.$eval("#Kvadrat .walk-ring", (ring) => {
      const r = ring.getBoundingClientRect();
      return { x: (r.left + r.right) / 2, y: (r.top + r.bottom) / 2, hidden: ring.hidden };
    });
    const where = `${viewport.width} px, the picture at ${at.shownAt.toFixed(2)} ×`;
    assert.equal((await walkState(page, "Kvadrat")).label, "x = 1; y = −4", where);
    assert.equal(ring.hidden, false, where);
    assert.ok(Math.abs(ring.x - at.x) <= at.shownAt, `${where}: ring at ${ring.x}, ${at.x}`);
    assert.ok(Math.abs(ring.y - at.y) <= 1.5 * at.shownAt, `${where}: ring at ${ring.y}, ${at.y}`);
    // The mouse leaves the picture: the point goes with it.
    await page.mouse.move(1, 1);
    assert.equal((await walkState(page, "Kvadrat")).label, null, where);
    await context.close();
  }
});

// The desktop's picture of a press with its key points marked (zorvel-render --marks).
function desktopMarkedPicture(item, folder) {
  const name = `marked-${item.window}-${item.texts.join("_").replace(/[^\w-]/g, "x")}.png`;
  const args = ["--window", item.window, "--locale", "ru_RU", "--marks", "--png"];
  args.push(path.join(folder, name));
  item.texts.forEach((text, i) => args.push(`--text${i + 1}`, text));
  execFileSync(desktop, args, { env: { ...process.env, QT_QPA_PLATFORM: "offscreen" } });
  return name;
}

// «Отметить точки»: on, the desktop's marked picture; off, the press's pixels exactly; a link
// carries the marks and the properties' panel, and one without them opens neither.
const MARKED = [
  { window: "Kvadrat", texts: ["1", "-2", "-3"] },
  { window: "Linia", texts: ["0,5", "3"] },
];

guarded("the key points' marks come and go with their button and with a link", async () => {
  for (const item of MARKED) {
    const query = item.texts.map((t) => `t=${encodeURIComponent(t)}`).join("&");
    const { page, context } = await openPage(`/?locale=ru_RU#${item.window}?${query}&b=0`);
    await waitForPresses(page, item.window, 1);
    const plain = await canvasDigest(page, item.window);
    const marks = named("button", "Отметить точки", `#${item.window}`);
    await page.click(marks);
    assert.equal(await page.$eval(marks, (b) => b.getAttribute("aria-pressed")), "true");
    const marked = await canvasDigest(page, item.window);
    assert.notEqual(marked.hash, plain.hash, item.window);
    // Every mark, its square, leader and label, where the desktop draws it, to within a pixel;
    // the curve's points too, but for the few a square's side covers on the page, which the
    // desktop's painter sets half a pixel off.
    const result = await compareWithDesktop(
      page,
      item.window,
      `/__desktop/${desktopMarkedPicture(item, work)}`,
      1,
    );
    assert.deepEqual(result.canvas, result.desktop, item.window);
    assert.equal(result.extra, 0, `${item.window}: red pixels where the desktop has none`);
    assert.ok(result.missing <= 4, `${item.window}: ${result.missing} red pixels covered`);
    assert.deepEqual([result.marksMissing, result.marksExtra], [[], []], item.window);
    // The marks stay through the next press, which marks its own points.
    await press(page, item.window);
    assert.equal((await canvasDigest(page, item.window)).hash, marked.hash, item.window);
    await page.click(named("button", "Свойства", `#${item.window}`));
    const hash = new URL(page.url()).hash;
    assert.match(hash, /&p=1&m=1$/, item.window);
    await page.click(marks);
    assert.deepEqual(await canvasDigest(page, item.window), plain, item.window);
    assert.match(new URL(page.url()).hash, /&b=0&p=1$/, item.window);
    // The link with both opens both, the same pixels; the old form of the link opens neither.
    for (const [link, panel, digest] of [
      [hash, true, marked],
      [`#${item.window}?${query}&b=0`, false, plain],
      [`#${item.window}?p=1`, true, null],
    ]) {
      const other = await openPage(`/?locale=ru_RU${link}`);
      if (digest) {
        await waitForPresses(other.page, item.window, 1);
        assert.deepEqual(await canvasDigest(other.page, item.window), digest, link);
      } else {
        assert.equal(await pressesShown(other.page, item.window), 0, link);
      }
      assert.equal(
        await other.page.$eval(`#${item.window}-properties`, (p) => !p.hidden),
        panel,
        link,
      );
      await other.context.close();
    }
    await context.close();
  }
});

// «Озвучить график» at each length of the sweep: the audio buffer holds the samples of the
// desktop's WAV of the same press and length, and the length chosen is kept for the session.
const SWEEPS = [
  { choice: "3 секунды", seconds: null },
  { choice: "6 секунд", seconds: 6 },
];

guarded("the sound button plays the desktop's samples, its settings kept", async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await watchAudioBuffers(page);
  await page.setViewport({ width: 1000, height: 800, deviceScaleFactor: 1 });
  await page.goto(`${origin}/?locale=ru_RU#Kvadrat?t=1&t=-2&t=-3&b=0`);
  await waitForPresses(page, "Kvadrat", 1);
  for (const sweep of SWEEPS) {
    await page.select("#Kvadrat-sound-speed", String(3 / (sweep.seconds ?? 3)));
    await page.click(named("button", "Озвучить график", "#Kvadrat"));
    const expected = desktopSound(
      { window: "Kvadrat", texts: ["1", "-2", "-3"] },
      sweep.seconds ? ["--seconds", String(sweep.seconds)] : [],
      work,
    );
    const played = await lastAudioBuffer(page);
    assert.equal(played.channels, 2, sweep.choice);
    assert.equal(played.rate, 22050, sweep.choice);
    assert.equal(played.samples.length, expected.length, sweep.choice);
    assert.ok(
      played.samples.every((s, i) => s === expected[i]),
      `${sweep.choice}: the samples`,
    );
    // Pressed while it sounds, the button stops it.
    await page.click(named("button", "Остановить звук", "#Kvadrat"));
    await page.waitForSelector(named("button", "Озвучить график", "#Kvadrat"));
  }
  // A step of the walking point sounds its own short tone.
  const made = await page.evaluate(() => window.audioBuffers.length);
  await page.focus("#Kvadrat canvas");
  await page.keyboard.press("PageDown");
  const tone = await lastAudioBuffer(page);
  assert.equal(await page.evaluate(() => window.audioBuffers.length), made + 1);
  assert.ok(tone.samples.length / 2 < 22050 / 2, `a tone of ${tone.samples.length / 2} frames`);
  assert.ok(
    tone.samples.some((s) => s !== 0),
    "the tone sounds",
  );
  // The length chosen last is kept through a reload and shown in another window.
  await page.reload();
  await waitUntilReady(page);
  assert.equal(await page.$eval("#Kvadrat-sound-speed", (s) => s.value), "0.5");
  await page.goto(`${origin}/?locale=ru_RU#Linia`);
  await waitUntilReady(page);
  assert.equal(await page.$eval("#Linia-sound-speed", (s) => s.value), "0.5");
  await context.close();
});

guarded("a browser without the Web Audio API says so in Russian", async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    delete window.AudioContext;
    delete window.webkitAudioContext;
  });
  await page.goto(`${origin}/?locale=ru_RU#Kvadrat?t=1&t=-2&t=-3&b=0`);
  await waitForPresses(page, "Kvadrat", 1);
  await page.click(named("button", "Озвучить график", "#Kvadrat"));
  await page.waitForSelector("#message[open]");
  assert.match(
    await page.$eval("#message-text", (p) => p.textContent),
    /^Этот браузер не умеет воспроизводить звук: нужен Chrome 35/,
  );
  await page.keyboard.press("Enter");
  // The walk goes on without its tones.
  await page.focus("#Kvadrat canvas");
  await page.keyboard.press("Home");
  assert.match((await walkState(page, "Kvadrat")).said, /^x равно минус 13/);
  await context.close();
});
