// The browser edition's speed and size, measured (never asserted) in headless Chromium against a
// local server, with the desktop's in-process press timed in the same run:
//   - everything the page loads, compressed as a server would send it (brotli; the font and the
//     icons as they are), against 300 KB;
//   - from navigation to the main menu painted, the median of fresh visits, against 150 ms;
//   - the power window's n = -3 press from the click to the pixels on its canvas, the median,
//     against twice the desktop's press on its image surface.
//
//   node page_bench.mjs SITE DESKTOP-BENCH

import { createServer } from "node:http";
import { execFileSync } from "node:child_process";
import { readFileSync, readdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { brotliCompressSync, constants } from "node:zlib";
import puppeteer from "puppeteer-core";

const [site, desktopBench] = process.argv.slice(2);
const VISITS = 21;
const PRESSES = 25;

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
  ".wasm": "application/wasm", ".woff2": "font/woff2", ".png": "image/png",
  ".svg": "image/svg+xml", ".webmanifest": "application/manifest+json",
};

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
      response.writeHead(200, { "Content-Type": TYPES[path.extname(name)] ?? "application/octet-stream" });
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

function desktopPressMilliseconds() {
  const scratch = mkdtempSync(path.join(tmpdir(), "zorvel-bench-"));
  const out = path.join(scratch, "press.json");
  try {
    execFileSync(desktopBench, ["--benchmark_filter=^Stepen: n = -3/surface", `--benchmark_out=${out}`,
      "--benchmark_out_format=json"], { stdio: "ignore", env: { ...process.env, QT_QPA_PLATFORM: "offscreen" } });
    const result = JSON.parse(readFileSync(out, "utf8")).benchmarks.find((b) => b.aggregate_name === "median");
    const unit = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[result.time_unit];
    return result.real_time * unit;
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
}

const args = ["--disable-gpu", "--disable-dev-shm-usage"];
if (process.getuid && process.getuid() === 0) {
  args.push("--no-sandbox");
}
const browser = await puppeteer.launch({ executablePath: execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim(), headless: true, args });
const { server, loaded } = await startServer();
const origin = `http://127.0.0.1:${server.address().port}`;

// Fresh visits: each in a context of its own, so nothing is cached or kept by the service worker.
const painted = [];
for (let i = 0; i < VISITS; ++i) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(`${origin}/?locale=ru_RU`);
  await page.waitForFunction(() => performance.getEntriesByName("zorvel-menu-painted").length > 0);
  painted.push(await page.evaluate(() => performance.getEntriesByName("zorvel-menu-painted")[0].startTime));
  await context.close();
}
// What a first visit loads, the service worker's fetches of the same files included once.
const files = [...loaded].sort();
const weights = files.map((name) => [name, compressedBytes(name)]);
const total = weights.reduce((sum, [, bytes]) => sum + bytes, 0);

// The press: a click on «Строить» carries out the press and draws it before the handler returns.
const page = await browser.newPage();
await page.setViewport({ width: 1000, height: 800, deviceScaleFactor: 1 });
await page.goto(`${origin}/?locale=ru_RU#Stepen`);
await page.waitForSelector("html[data-ready=true]");
await page.type("#Stepen-Text1", "-3");
const pressTimes = await page.evaluate(async (count) => {
  const button = document.getElementById("Stepen-Command1");
  const times = [];
  for (let i = 0; i < count + 3; ++i) {
    const start = performance.now();
    button.click();
    const canvas = document.querySelector("#Stepen canvas");
    canvas.getContext("2d").getImageData(0, 0, 1, 1); // the pixels are in the canvas
    times.push(performance.now() - start);
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  }
  return times.slice(3); // the first presses compile and warm up
}, PRESSES);
await browser.close();
server.close();
const webPress = median(pressTimes);
const desktopPress = desktopPressMilliseconds();

const rows = [
  ["page weight, compressed", `${(total / 1024).toFixed(1)} KB`, "≤ 300 KB", total <= 300 * 1024],
  ["navigation to the menu painted (median)", `${median(painted).toFixed(1)} ms`, "≤ 150 ms", median(painted) <= 150],
  ["Stepen n = -3: click to pixels (median)", `${webPress.toFixed(2)} ms`, `≤ 2 × desktop ${desktopPress.toFixed(2)} ms`, webPress <= 2 * desktopPress],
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
