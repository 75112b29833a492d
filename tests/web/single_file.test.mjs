// The page in one file (build-web/zorvel.html) opened from disk through a file:// address, in
// headless Chromium with the network off and every request but the file's own refused: the same
// menu, every window built and compared with the desktop's picture as the served page is, the
// messages, a note on a box read otherwise, texts kept in the browser's storage for files, copy
// and save, a phone's screen, a browser that refuses storage, the link to a graph
// (none without a served page's address, the served page's with one), the file's size, and its
// screenshots against the served page's; and in Firefox, where a file has no origin, a press and
// a reload.
//
//   ZORVEL_SINGLE_FILE      the single file (build-web/zorvel.html)
//   ZORVEL_SITE             the built site (build-web/site), which a link from the file opens
//   ZORVEL_DESKTOP_RENDER   the desktop's zorvel-render, whose pictures and messages are the oracle

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { execFileSync, spawnSync } from "node:child_process";
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";
import {
  CONTENT_TYPES,
  PRESSES,
  REFUSALS,
  assertLikeDesktop,
  canvasDigest,
  chromiumPath,
  compareWithDesktop,
  desktopMessage,
  desktopPicture,
  desktopSound,
  lastAudioBuffer,
  listAudioBuffers,
  named,
  openFromMenu,
  press,
  pressesShown,
  returnToMenu,
  skipOrFail,
  typeTexts,
  waitForPresses,
  waitUntilReady,
} from "./page_helpers.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const singleFile = process.env.ZORVEL_SINGLE_FILE ?? path.join(root, "build-web/zorvel.html");
const site = process.env.ZORVEL_SITE ?? path.join(root, "build-web/site");

const LIMIT_BYTES = 600 * 1024;
const LIMIT_COMPRESSED_BYTES = 250 * 1024;

let browser = null;
let browserSession = null;
let skipReason = false;
let work = "";

before(async () => {
  if (!existsSync(singleFile)) {
    skipReason = `no single file at ${singleFile}`;
    return;
  }
  const executablePath = chromiumPath();
  if (!executablePath) {
    skipReason = "Chromium is not installed";
    return;
  }
  const puppeteer = (await import("puppeteer-core")).default;
  const args = [
    "--disable-gpu",
    "--disable-dev-shm-usage",
    "--font-render-hinting=none",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-first-run",
  ];
  if (process.getuid && process.getuid() === 0) {
    args.push("--no-sandbox");
  }
  try {
    browser = await puppeteer.launch({ executablePath, headless: true, args });
  } catch (error) {
    skipReason = `Chromium cannot start here: ${String(error).split("\n")[0]}`;
    return;
  }
  browserSession = await browser.target().createCDPSession();
  work = mkdtempSync(path.join(tmpdir(), "zorvel-single-file-"));
});

after(async () => {
  await browser?.close();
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

// The file opened from disk in a fresh browser context of its own, with the network off: every
// request that is not the file itself (or a data: or blob: address the page makes) is refused
// and kept in `refused`, which each test expects empty.
async function openFile({
  file = singleFile,
  address = "?locale=ru_RU",
  viewport = { width: 1000, height: 800, deviceScaleFactor: 1 },
  contextOptions = {},
  beforeLoad = null,
} = {}) {
  const context = await browser.createBrowserContext(contextOptions);
  const page = await context.newPage();
  await page.setViewport(viewport);
  await page.setOfflineMode(true);
  const own = pathToFileURL(file).href;
  const refused = [];
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    const url = request.url();
    if (url.split(/[?#]/)[0] === own || /^(data|blob):/.test(url)) {
      request.continue();
    } else {
      refused.push(url);
      request.abort();
    }
  });
  if (beforeLoad) {
    await page.evaluateOnNewDocument(beforeLoad);
  }
  await page.goto(`${own}${address}`);
  await waitUntilReady(page);
  return { page, context, refused, own };
}

// The captions of the buttons under a window's picture.
function toolNames(page, window) {
  return page.$$eval(`#${window} .tools button`, (b) => b.map((button) => button.textContent));
}

// The desktop's picture of a press as a data: address, which a file:// page may read pixels of.
function desktopPictureData(item, scale) {
  const png = readFileSync(path.join(work, desktopPicture(item, scale, work)));
  return `data:image/png;base64,${png.toString("base64")}`;
}

// Reading and writing the clipboard, for every origin of the context (a file has none of its own
// to name), through the browser's own session: a permission lasts while the session that granted
// it is attached.
async function allowClipboard(context) {
  await browserSession.send("Browser.grantPermissions", {
    browserContextId: context.id,
    permissions: ["clipboardReadWrite", "clipboardSanitizedWrite"],
  });
}

guarded("the file holds everything and is within 600 KB, 250 KB compressed", () => {
  const text = readFileSync(singleFile);
  const compressed = gzipSync(text, { level: 9 }).length;
  assert.ok(text.length <= LIMIT_BYTES, `${text.length} bytes`);
  assert.ok(compressed <= LIMIT_COMPRESSED_BYTES, `${compressed} bytes compressed`);
  const html = text.toString("utf8");
  const addresses = [...html.matchAll(/\b(?:src|href)="([^"]*)"|url\(["']?([^"')]*)/g)].map(
    (m) => m[1] ?? m[2],
  );
  assert.ok(addresses.length >= 2, "the face and the icon are there as data: addresses");
  assert.deepEqual(
    addresses.filter((a) => !a.startsWith("data:")),
    [],
  );
  assert.equal(
    [...html.matchAll(/<script\b/g)].length,
    3,
    "the settings, the page's script and the words for a browser too old for it",
  );
  assert.doesNotMatch(html, /rel="manifest"/);
});

// The file's size as the README and the guide state it, in kilobytes of 1000 bytes, each within
// 5 % of the file's: whole and compressed (gzip for the README, a ZIP archive, of the same
// deflate, for the guide).
guarded("the README and the guide state the file's true size", () => {
  const text = readFileSync(singleFile);
  const kilobytes = [text.length / 1000, gzipSync(text, { level: 9 }).length / 1000];
  const stated = [
    ["README.md", /The file is about (\d+) KB \((\d+) KB compressed with gzip/],
    ["docs/guide.md", /весит около (\d+) КБ, в архиве ZIP — около (\d+) КБ/],
  ];
  for (const [name, pattern] of stated) {
    const found = readFileSync(path.join(root, name), "utf8").replace(/\s+/g, " ").match(pattern);
    assert.ok(found, `${name} states the file's size`);
    found.slice(1, 3).forEach((figure, i) => {
      const ratio = Number(figure) / kilobytes[i];
      assert.ok(
        ratio > 0.95 && ratio < 1.05,
        `${name}: ${figure} KB for ${kilobytes[i].toFixed(1)} KB`,
      );
    });
  }
});

guarded(
  "in a browser without DecompressionStream and fontBoundingBoxAscent every window draws alike",
  async () => {
    // As Firefox 115 ESR has it: no font box in the text metrics, and an older browser's missing
    // stream.
    const { page, context, refused } = await openFile({
      beforeLoad: () => {
        delete globalThis.DecompressionStream;
        delete TextMetrics.prototype.fontBoundingBoxAscent;
      },
    });
    assert.deepEqual(
      await page.evaluate(() => [
        typeof DecompressionStream,
        "fontBoundingBoxAscent" in TextMetrics.prototype,
      ]),
      ["undefined", false],
    );
    for (const item of PRESSES) {
      await openFromMenu(page, item.window);
      await typeTexts(page, item.window, item.texts);
      await press(page, item.window, item.button);
      const result = await compareWithDesktop(page, item.window, desktopPictureData(item, 1), 1);
      // The labels among the marks: where the desktop has them, to within a pixel.
      assertLikeDesktop(result, item.window);
      await returnToMenu(page, item.window);
    }
    assert.deepEqual(refused, []);
    await context.close();
  },
);

guarded(
  "opened from disk with no network, every window draws the desktop's points and axes",
  async () => {
    const { page, context, refused } = await openFile();
    assert.equal(await page.title(), "Зорвель");
    assert.equal(await page.$eval("#Begin .caption", (c) => c.textContent), "Зорвель");
    assert.equal(await page.$$eval("#Begin .menu-button", (b) => b.length), PRESSES.length);
    assert.equal(await page.evaluate(() => document.fonts.check('10px "PT Sans"')), true);
    for (const item of PRESSES) {
      await openFromMenu(page, item.window);
      assert.equal(new URL(page.url()).hash, `#${item.window}`);
      await typeTexts(page, item.window, item.texts);
      await press(page, item.window, item.button);
      const result = await compareWithDesktop(page, item.window, desktopPictureData(item, 1), 1);
      assertLikeDesktop(result, item.window);
      await returnToMenu(page, item.window);
    }
    // Back and Forward walk the file's own addresses as the served page's: «Вернуться» went back.
    await page.goForward();
    await page.waitForSelector("#Trigonometr:not([hidden])");
    assert.deepEqual(refused, []);
    await context.close();
  },
);

guarded("every refusal shows the desktop's message in the message box", async () => {
  const { page, context, refused } = await openFile();
  for (const item of REFUSALS) {
    await openFromMenu(page, item.window);
    await typeTexts(page, item.window, item.texts);
    await press(page, item.window);
    await page.waitForSelector("#message[open]");
    assert.equal(await page.$eval("#message-text", (p) => p.textContent), desktopMessage(item));
    assert.equal(await page.$eval("#message-title", (p) => p.textContent), "Зорвель");
    assert.equal(await page.evaluate(() => document.activeElement.id), "message-ok");
    await page.keyboard.press("Enter");
    await page.waitForSelector("#message:not([open])");
    await page.click(`#${item.window}-Command2`);
  }
  assert.deepEqual(refused, []);
  await context.close();
});

guarded(
  "a box read otherwise than typed gets its note, and the texts are kept where files may store",
  async () => {
    const { page, context, refused, own } = await openFile({ address: "?locale=en_US#Linia" });
    await typeTexts(page, "Linia", ["0,5", "3"]);
    await press(page, "Linia");
    const note = await page.$eval("#Linia-reading-notes", (p) => [p.hidden, p.textContent]);
    assert.equal(note[0], false);
    assert.match(note[1], /^k прочитано как 5: «,» здесь разделяет разряды/);
    // Chromium keeps storage for files: typed, never pressed, the texts come back with the window
    // when the file is opened again.
    await page.click("#Linia-Command2");
    await page.waitForSelector("#Begin:not([hidden])");
    await openFromMenu(page, "Kvadrat");
    await typeTexts(page, "Kvadrat", ["2", "-1", "0,5"]);
    await page.goto(`${own}?locale=ru_RU`);
    await waitUntilReady(page);
    await openFromMenu(page, "Kvadrat");
    assert.deepEqual(await page.$$eval("#Kvadrat .entry", (b) => b.map((box) => box.value)), [
      "2",
      "-1",
      "0,5",
    ]);
    assert.deepEqual(refused, []);
    await context.close();
  },
);

guarded(
  "«Копировать график» puts the picture on the clipboard and «Сохранить картинку» saves it",
  async () => {
    const downloads = mkdtempSync(path.join(work, "downloads-"));
    const { page, context, refused } = await openFile({
      contextOptions: { downloadBehavior: { policy: "allow", downloadPath: downloads } },
    });
    await allowClipboard(context);
    await openFromMenu(page, "Logarifm");
    await typeTexts(page, "Logarifm", ["2"]);
    await press(page, "Logarifm");
    // The link to a graph only where the build was told the served page's address.
    const linked = await page.evaluate(() => Boolean(globalThis.zorvelSingleFile.hostedAt));
    const tools = await toolNames(page, "Logarifm");
    assert.ok(tools.includes("Копировать график") && tools.includes("Сохранить картинку"), tools);
    assert.equal(tools.includes("Ссылка на график"), linked, tools);
    await page.click("#Logarifm .tools button:nth-child(1)");
    await page.waitForFunction(
      () => document.getElementById("live").textContent === "График скопирован.",
    );
    const copied = await page.evaluate(async () => {
      const [item] = await navigator.clipboard.read();
      const bitmap = await createImageBitmap(await item.getType("image/png"));
      const canvas = document.querySelector("#Logarifm canvas");
      const board = new OffscreenCanvas(bitmap.width, bitmap.height);
      board.getContext("2d").drawImage(bitmap, 0, 0);
      const pasted = board.getContext("2d").getImageData(0, 0, bitmap.width, bitmap.height).data;
      const shown = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
      let differing = 0;
      for (let i = 0; i < shown.length; ++i) {
        differing += pasted[i] !== shown[i] ? 1 : 0;
      }
      return { types: item.types, size: [bitmap.width, bitmap.height], differing };
    });
    assert.deepEqual(copied.types, ["image/png"]);
    assert.deepEqual(copied.size, [
      await page.$eval("#Logarifm canvas", (c) => c.width),
      await page.$eval("#Logarifm canvas", (c) => c.height),
    ]);
    assert.equal(copied.differing, 0, "the clipboard holds the canvas's pixels");
    await page.click("#Logarifm .tools button:nth-child(2)");
    // Named after the picture's caption, as the served page and the desktop name it.
    const saved = path.join(downloads, "y = log₂ x.png");
    for (let i = 0; i < 50 && !existsSync(saved); ++i) {
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    assert.ok(existsSync(saved), `the picture is saved as ${saved}`);
    assert.equal(readFileSync(saved).subarray(1, 4).toString("latin1"), "PNG");
    assert.deepEqual(refused, []);
    await context.close();
  },
);

guarded(
  "on a 360 x 740 phone the menu and every window fit the width, and the file starts and draws where storage is refused",
  async () => {
    const { page, context, refused } = await openFile({
      viewport: { width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
      // A browser that keeps nothing for files: every storage the page could reach throws.
      beforeLoad: () => {
        for (const name of ["localStorage", "sessionStorage", "indexedDB"]) {
          Object.defineProperty(window, name, {
            get: () => {
              throw new DOMException("Storage is refused for files", "SecurityError");
            },
          });
        }
      },
    });
    const scrollWidth = () => page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok((await scrollWidth()) <= 360, "the menu scrolls sideways");
    for (const item of PRESSES) {
      await openFromMenu(page, item.window, { tap: true });
      assert.ok((await scrollWidth()) <= 360, `${item.window} scrolls sideways`);
      await typeTexts(page, item.window, item.texts);
      await press(page, item.window, item.button);
      assert.equal((await canvasDigest(page, item.window)).white, false, item.window);
      await returnToMenu(page, item.window, { tap: true });
    }
    assert.deepEqual(refused, []);
    await context.close();
  },
);

// The served site on this machine, for the file built with its address.
function serveSite() {
  return new Promise((resolve) => {
    const server = createServer((request, response) => {
      const name = new URL(request.url, "http://localhost").pathname.slice(1) || "index.html";
      const full = path.join(site, path.basename(name));
      if (!existsSync(full)) {
        response.writeHead(404).end();
        return;
      }
      const type = CONTENT_TYPES[path.extname(full)];
      response.writeHead(200, type ? { "Content-Type": type } : {});
      response.end(readFileSync(full));
    });
    server.listen(0, "127.0.0.1", () => resolve(server));
  });
}

// The version the site was built with, as its page names it.
function siteVersion() {
  const page = readFileSync(path.join(site, "index.html"), "utf8");
  return page.match(/<meta name="zorvel-version" content="([^"]*)"/)[1];
}

// The site's build run again into a scratch folder, with `options` added: its exit status and,
// when it succeeded, the single file it wrote.
function buildSingleFile(options) {
  const scratch = mkdtempSync(path.join(work, "build-"));
  const scratchSite = path.join(scratch, "site");
  mkdirSync(scratchSite);
  for (const name of ["zorvel.js", "zorvel.wasm"]) {
    copyFileSync(path.join(site, name), path.join(scratchSite, name));
  }
  const file = path.join(scratch, "zorvel.html");
  const run = spawnSync(
    "/usr/bin/python3",
    [
      path.join(root, "web/build_site.py"),
      "--page",
      path.join(root, "web/page"),
      "--site",
      scratchSite,
      "--font",
      "/usr/share/fonts/truetype/paratype/PTS55F.ttf",
      "--icon",
      path.join(root, "data/org.zorvel.Zorvel.svg"),
      "--version",
      siteVersion(),
      "--stamp",
      path.join(scratch, "site.stamp"),
      "--single-file",
      file,
      "--esbuild",
      path.join(root, "web/bundler/node_modules/.bin/esbuild"),
      ...options,
    ],
    { encoding: "utf8" },
  );
  return { status: run.status, stderr: run.stderr, file };
}

guarded(
  "a file built with the served page's address links a graph to the served page, which builds it alike",
  async () => {
    for (const wrong of ["file:///srv/zorvel/", "javascript:alert(1)", "https://a.example/?x=1"]) {
      const refusedBuild = buildSingleFile(["--hosted-at", wrong]);
      assert.notEqual(refusedBuild.status, 0, `--hosted-at ${wrong} is refused`);
      assert.match(refusedBuild.stderr, /hosted-at/);
    }
    // Built without the address, the file has no link: one to itself would open nothing elsewhere.
    const unlinked = buildSingleFile([]);
    assert.equal(unlinked.status, 0, unlinked.stderr);
    const alone = await openFile({ file: unlinked.file, address: "?locale=ru_RU#Linia" });
    assert.ok(!(await toolNames(alone.page, "Linia")).includes("Ссылка на график"));
    await alone.context.close();
    const server = await serveSite();
    const served = `http://127.0.0.1:${server.address().port}/`;
    try {
      const built = buildSingleFile(["--hosted-at", served]);
      assert.equal(built.status, 0, built.stderr);
      const { page, context, refused } = await openFile({ file: built.file });
      await allowClipboard(context);
      await openFromMenu(page, "Trigonometr");
      await typeTexts(page, "Trigonometr", ["&H2?a+b%20"]);
      await press(page, "Trigonometr", "Command2");
      const drawn = await canvasDigest(page, "Trigonometr");
      const [link] = await page.$$("#Trigonometr .tools button ::-p-text(Ссылка на график)");
      await link.click();
      await page.waitForFunction(() =>
        document.getElementById("live").textContent.includes("Ссылка"),
      );
      const address = await page.evaluate(() => navigator.clipboard.readText());
      const opened = new URL(address);
      assert.equal(`${opened.origin}${opened.pathname}`, served, address);
      assert.match(opened.hash, /^#Trigonometr\?/, address);
      assert.deepEqual(refused, []);
      await context.close();

      // Read in the reader's language, which the link does not name: a Russian one, as the
      // sender's file was told.
      const other = await browser.createBrowserContext();
      const shared = await other.newPage();
      await shared.evaluateOnNewDocument(() => {
        Object.defineProperty(navigator, "language", { get: () => "ru-RU" });
      });
      await shared.setViewport({ width: 1000, height: 800, deviceScaleFactor: 1 });
      await shared.goto(address);
      await waitForPresses(shared, "Trigonometr", 1);
      assert.equal(await pressesShown(shared, "Trigonometr"), 1);
      assert.deepEqual(
        await shared.$$eval("#Trigonometr .entry", (b) => b.map((box) => box.value)),
        ["&H2?a+b%20"],
      );
      assert.deepEqual(await canvasDigest(shared, "Trigonometr"), drawn);
      await other.close();
    } finally {
      server.close();
      server.closeAllConnections?.();
    }
  },
);

// The same steps on the served page and on the file built with its address (so that both have
// «Ссылка на график»), screenshot against screenshot: the inlined and minified style, the face and
// the script lay out and paint every pixel alike.
guarded("the file looks pixel for pixel as the served page, on a PC and on a phone", async () => {
  const server = await serveSite();
  const served = `http://127.0.0.1:${server.address().port}/`;
  const built = buildSingleFile(["--hosted-at", served]);
  assert.equal(built.status, 0, built.stderr);
  const views = [
    { width: 1000, height: 800, deviceScaleFactor: 1 },
    { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  ];
  const shoot = async (page) => {
    const shots = [await page.screenshot({ fullPage: true })];
    await openFromMenu(page, "Kvadrat");
    await typeTexts(page, "Kvadrat", PRESSES.find((p) => p.window === "Kvadrat").texts);
    await press(page, "Kvadrat");
    shots.push(await page.screenshot({ fullPage: true }));
    return shots;
  };
  try {
    for (const viewport of views) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport(viewport);
      await page.goto(`${served}?locale=ru_RU`);
      await waitUntilReady(page);
      const fromSite = await shoot(page);
      await context.close();
      const file = await openFile({ file: built.file, viewport });
      const fromFile = await shoot(file.page);
      assert.deepEqual(file.refused, []);
      await file.context.close();
      ["the menu", "the built window"].forEach((what, i) =>
        assert.ok(fromFile[i].equals(fromSite[i]), `${what} at ${viewport.width} px`),
      );
    }
  } finally {
    server.close();
    server.closeAllConnections?.();
  }
});

// Firefox, where a file's origin is "null": the file starts, builds, keeps its own address through
// a press and a reload, and fetches nothing. Without Firefox it skips (fails where the run requires
// every tool); where this Firefox lacks a WebDriver BiDi command that puppeteer sends (an older
// ESR answers "unknown command"), it skips naming the version and the command. The window's size
// is given when Firefox starts rather than emulated: with every size puppeteer's setViewport also
// sends a screen orientation, a command ESR 140 does not have.
test("in Firefox the file opens from disk, builds, and keeps its own address", async (t) => {
  if (skipReason) {
    skipOrFail(t, skipReason);
    return;
  }
  const firefox = ["firefox-esr", "firefox"]
    .map((name) => spawnSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }))
    .find((found) => found.status === 0)
    ?.stdout.trim();
  if (!firefox) {
    skipOrFail(t, "Firefox is not installed");
    return;
  }
  const puppeteer = (await import("puppeteer-core")).default;
  const fox = await puppeteer.launch({
    browser: "firefox",
    executablePath: firefox,
    headless: true,
    defaultViewport: null,
    args: ["--width=1000", "--height=800"],
  });
  try {
    const page = await fox.newPage();
    const own = pathToFileURL(singleFile).href;
    const fetched = [];
    page.on("request", (request) => fetched.push(request.url()));
    await page.goto(`${own}?locale=ru_RU`);
    await waitUntilReady(page);
    await openFromMenu(page, "Kvadrat");
    await typeTexts(page, "Kvadrat", ["1", "-2", "-3"]);
    await press(page, "Kvadrat");
    const drawn = await canvasDigest(page, "Kvadrat");
    assert.equal(drawn.white, false);
    assert.equal(page.url().split(/[?#]/)[0], own);
    await page.reload();
    await page.waitForSelector("#Kvadrat:not([hidden])");
    assert.deepEqual(await canvasDigest(page, "Kvadrat"), drawn);
    assert.deepEqual(
      fetched.filter((url) => url.split(/[?#]/)[0] !== own && !/^(data|blob):/.test(url)),
      [],
    );
  } catch (error) {
    const lacking = unknownCommand(error);
    if (!lacking) {
      throw error;
    }
    const version = (await fox.version()).replace(/^firefox\//i, "");
    t.skip(`Firefox ${version} has no WebDriver BiDi command ${lacking}`);
  } finally {
    await fox.close();
  }
});

// The command named by a browser's "unknown command" answer, or null for any other error.
function unknownCommand(error) {
  const text = String(error?.message ?? error);
  if (!/unknown command/i.test(text)) {
    return null;
  }
  return (
    /unknown command:?\s+([\w.]+)/i.exec(text)?.[1] ??
    /Protocol error \(([\w.]+)\)/.exec(text)?.[1] ??
    text.split("\n")[0]
  );
}

// The graph by keys and by ear from the file, with the network off: the point walks to the
// vertex, the marks come, and the sound is the desktop's samples.
guarded("the file walks the curve, marks its points and plays its sound offline", async () => {
  const { page, context, refused } = await openFile({
    address: "?locale=ru_RU#Kvadrat?t=1&t=-2&t=-3&b=0",
    beforeLoad: listAudioBuffers,
  });
  await waitForPresses(page, "Kvadrat", 1);
  const plain = await canvasDigest(page, "Kvadrat");
  await page.focus("#Kvadrat canvas");
  await page.keyboard.press("Home");
  await page.keyboard.press("PageDown");
  await page.keyboard.press("PageDown");
  await page.keyboard.press("PageDown");
  assert.equal(
    await page.$eval("#live", (l) => l.textContent),
    "вершина; x равно 1; y равно минус 4",
  );
  assert.deepEqual(await canvasDigest(page, "Kvadrat"), plain);
  await page.click(named("button", "Отметить точки", "#Kvadrat"));
  assert.notEqual((await canvasDigest(page, "Kvadrat")).hash, plain.hash);
  await page.click(named("button", "Озвучить график", "#Kvadrat"));
  const played = (await lastAudioBuffer(page)).samples;
  const expected = desktopSound({ window: "Kvadrat", texts: ["1", "-2", "-3"] }, [], work);
  assert.equal(played.length, expected.length);
  assert.ok(
    played.every((s, i) => s === expected[i]),
    "the desktop's samples",
  );
  assert.deepEqual(refused, []);
  await context.close();
});
