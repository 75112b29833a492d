// The browser edition's speed and size, measured (never asserted) in headless Chromium against a
// local server, with the desktop's in-process press timed in the same run:
//   - everything the page loads, compressed as a server would send it (brotli; the font and the
//     icons as they are), against 200 KB;
//   - from navigation to the main menu painted on a 360 x 740 phone, the median of fresh visits,
//     against 150 ms, and the same with the page's CPU slowed 4 ×, against 500 ms;
//   - the power window's n = -3 press from the click to the pixels on its canvas against the
//     desktop's in-process press on its image surface, paired: each round times a few presses of
//     the page and a few of the desktop back to back (which side goes first alternates), and the
//     row is the median of the rounds' ratios, against 1.5 ×;
//   - the same click to pixels with the page's CPU slowed 4 × (a school phone), the median of its
//     rounds, against one frame at 60 Hz (16.7 ms);
//   - the page in one file (zorvel.html beside SITE) opened from disk, from the double click to
//     the main menu painted, the median of fresh openings, against 300 ms.
//
//   node page_bench.mjs SITE DESKTOP-BENCH

import { createServer } from "node:http";
import { execFileSync, spawn } from "node:child_process";
import { createInterface } from "node:readline";
import { readFileSync, readdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { brotliCompressSync, constants } from "node:zlib";
import puppeteer from "puppeteer-core";
import { CONTENT_TYPES, waitUntilReady } from "./page_helpers.mjs";

const [site, desktopBench] = process.argv.slice(2);
const VISITS = 21;
const ROUNDS = 31;
const THROTTLED_ROUNDS = 15;
const PRESSES_A_ROUND = 5;
const WARM_UP_PRESSES = 5;
const SLOWDOWN = 4;
const FRAME_MS = 1000 / 60;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

function startServer() {
  const loaded = new Set();
  const server = createServer((request, response) => {
    const name = new URL(request.url, "http://localhost").pathname.slice(1) || "index.html";
    try {
      const body = readFileSync(path.join(site, path.basename(name)));
      loaded.add(path.basename(name));
      response.writeHead(200, {
        "Content-Type": CONTENT_TYPES[path.extname(name)] ?? "application/octet-stream",
      });
      response.end(body);
    } catch (error) {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({ server, loaded })));
}

function compressedBytes(name) {
  const body = readFileSync(path.join(site, name));
  if (/\.(woff2|png)$/.test(name)) {
    return body.length;
  }
  return brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
}

// The desktop's press in a process of its own that stays up for the whole run (zorvel_bench
// --press-rounds): press(count) resolves to the median of `count` presses in milliseconds.
async function startDesktop() {
  const child = spawn(desktopBench, ["--press-rounds"], {
    stdio: ["pipe", "pipe", "inherit"],
    env: { ...process.env, QT_QPA_PLATFORM: "offscreen" },
  });
  const lines = createInterface({ input: child.stdout })[Symbol.asyncIterator]();
  const next = async () => {
    const { value, done } = await lines.next();
    if (done) {
      throw new Error(`${desktopBench} --press-rounds ended early`);
    }
    return value;
  };
  if ((await next()) !== "ready") {
    throw new Error(`${desktopBench} --press-rounds did not start`);
  }
  return {
    async press(count) {
      child.stdin.write(`${count}\n`);
      return Number(await next()) * 1e-6;
    },
    stop() {
      child.stdin.end();
    },
  };
}

// The page's press: a click on «Строить» carries out the press and draws it before the handler
// returns; the median of `count` clicks, a frame apart, in milliseconds.
function pagePress(page, count) {
  return page.evaluate(async (n) => {
    const button = document.getElementById("Stepen-Command1");
    const canvas = document.querySelector("#Stepen canvas");
    const times = [];
    for (let i = 0; i < n; ++i) {
      await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
      const start = performance.now();
      button.click();
      canvas.getContext("2d").getImageData(0, 0, 1, 1); // the pixels are in the canvas
      times.push(performance.now() - start);
    }
    times.sort((a, b) => a - b);
    return times[Math.floor(times.length / 2)];
  }, count);
}

// Rounds of paired presses: each the page's and the desktop's median of PRESSES_A_ROUND, the side
// that goes first alternating.
async function pairedRounds(page, desktop, rounds) {
  const pageTimes = [];
  const desktopTimes = [];
  const ratios = [];
  for (let i = 0; i < rounds; ++i) {
    let webMs;
    let desktopMs;
    if (i % 2 === 0) {
      webMs = await pagePress(page, PRESSES_A_ROUND);
      desktopMs = await desktop.press(PRESSES_A_ROUND);
    } else {
      desktopMs = await desktop.press(PRESSES_A_ROUND);
      webMs = await pagePress(page, PRESSES_A_ROUND);
    }
    pageTimes.push(webMs);
    desktopTimes.push(desktopMs);
    ratios.push(webMs / desktopMs);
  }
  return { page: median(pageTimes), desktop: median(desktopTimes), ratio: median(ratios) };
}

// The single file opened from disk `count` times, each in a fresh context: the milliseconds from
// the navigation (the double click) to the main menu painted, the median.
async function singleFileMenuPainted(browser, file, count) {
  const times = [];
  for (let i = 0; i < count; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(`${pathToFileURL(file).href}?locale=ru_RU`);
    await page.waitForFunction(() => performance.getEntriesByName("zorvel-menu-painted").length);
    times.push(
      await page.evaluate(() => performance.getEntriesByName("zorvel-menu-painted")[0].startTime),
    );
    await context.close();
  }
  return median(times);
}

const args = ["--disable-gpu", "--disable-dev-shm-usage"];
if (process.getuid && process.getuid() === 0) {
  args.push("--no-sandbox");
}
const browser = await puppeteer.launch({
  executablePath: execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim(),
  headless: true,
  args,
});
const { server, loaded } = await startServer();
const origin = `http://127.0.0.1:${server.address().port}`;

const PHONE = { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// Fresh visits on a phone's screen, the CPU slowed `slowdown` times: each in a context of its own,
// so nothing is cached or kept by the service worker. The median of the milliseconds from the
// navigation to the main menu painted.
async function menuPainted(slowdown) {
  const painted = [];
  for (let i = 0; i < VISITS; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(PHONE);
    const cdp = await page.createCDPSession();
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: slowdown });
    await page.goto(`${origin}/?locale=ru_RU`);
    await page.waitForFunction(
      () => performance.getEntriesByName("zorvel-menu-painted").length > 0,
    );
    painted.push(
      await page.evaluate(() => performance.getEntriesByName("zorvel-menu-painted")[0].startTime),
    );
    await context.close();
  }
  return median(painted);
}
const painted = await menuPainted(1);
const paintedSlowed = await menuPainted(SLOWDOWN);
// What a first visit loads, the service worker's fetches of the same files included once.
const files = [...loaded].sort();
const weights = files.map((name) => [name, compressedBytes(name)]);
const total = weights.reduce((sum, [, bytes]) => sum + bytes, 0);

const desktop = await startDesktop();
const page = await browser.newPage();
await page.setViewport({ width: 1000, height: 800, deviceScaleFactor: 1 });
await page.goto(`${origin}/?locale=ru_RU#Stepen`);
await waitUntilReady(page);
await page.type("#Stepen-Text1", "-3");
// The first presses compile the module's code and warm both sides up.
await pagePress(page, WARM_UP_PRESSES);
await desktop.press(WARM_UP_PRESSES);
const unthrottled = await pairedRounds(page, desktop, ROUNDS);
const cdp = await page.createCDPSession();
await cdp.send("Emulation.setCPUThrottlingRate", { rate: SLOWDOWN });
await pagePress(page, WARM_UP_PRESSES);
const throttled = await pairedRounds(page, desktop, THROTTLED_ROUNDS);
await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
desktop.stop();
const singleFilePainted = await singleFileMenuPainted(
  browser,
  path.join(path.dirname(path.resolve(site)), "zorvel.html"),
  VISITS,
);
await browser.close();
server.close();

const rows = [
  ["page weight, compressed", `${(total / 1024).toFixed(1)} KB`, "≤ 200 KB", total <= 200 * 1024],
  [
    `navigation to the menu painted, 360 × 740 phone (median of ${VISITS})`,
    `${painted.toFixed(1)} ms`,
    "≤ 150 ms",
    painted <= 150,
  ],
  [
    `the same, the page's CPU slowed ${SLOWDOWN} ×`,
    `${paintedSlowed.toFixed(1)} ms`,
    "≤ 500 ms",
    paintedSlowed <= 500,
  ],
  [
    `Stepen n = -3: click to pixels, median of ${ROUNDS} paired rounds`,
    `${unthrottled.page.toFixed(2)} ms, desktop ${unthrottled.desktop.toFixed(2)} ms: ` +
      `${unthrottled.ratio.toFixed(2)} × paired`,
    "≤ 1.5 × desktop in the same round",
    unthrottled.ratio <= 1.5,
  ],
  [
    `the same, the page's CPU slowed ${SLOWDOWN} ×, median of ${THROTTLED_ROUNDS} rounds`,
    `${throttled.page.toFixed(2)} ms (${throttled.ratio.toFixed(2)} × the unslowed desktop)`,
    `≤ ${FRAME_MS.toFixed(1)} ms (one frame)`,
    throttled.page <= FRAME_MS,
  ],
  [
    "single file: double click to the menu painted (median)",
    `${singleFilePainted.toFixed(1)} ms`,
    "≤ 300 ms",
    singleFilePainted <= 300,
  ],
];
console.log("| Browser edition | measured | target | met |");
console.log("|---|---|---|---|");
for (const [what, value, target, met] of rows) {
  console.log(`| ${what} | ${value} | ${target} | ${met ? "yes" : "NO"} |`);
}
console.log("");
console.log("| file | compressed |");
console.log("|---|---|");
for (const [name, bytes] of weights) {
  console.log(`| ${name} | ${(bytes / 1024).toFixed(1)} KB |`);
}
