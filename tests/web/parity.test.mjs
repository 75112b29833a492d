// The browser edition's rules against the desktop's: the trace runner's trace of every press of
// the press tables and of a few thousand seeded random presses must equal the desktop
// zorvel-render --trace byte for byte.
//
//   ZORVEL_DESKTOP_RENDER  the desktop's zorvel-render
//   ZORVEL_WEB_RENDER      the browser build's zorvel-render.js

import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { createHash } from "node:crypto";
import { readFileSync, readdirSync, existsSync } from "node:fs";
import { cpus } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const desktop =
  process.env.ZORVEL_DESKTOP_RENDER ?? path.join(root, "build/tools/render/zorvel-render");
const web = process.env.ZORVEL_WEB_RENDER ?? path.join(root, "build-web/zorvel-render.js");

// Press lines: WINDOW, BUTTON, LOCALE, TEXT1, TEXT2, TEXT3, tab-separated; blank lines and
// lines starting with # are left out.
function pressLines(text) {
  return text.split("\n").filter((line) => line.trim() !== "" && !line.startsWith("#"));
}

const digest = (chunks) => {
  const hash = createHash("sha256");
  chunks.forEach((chunk) => hash.update(chunk));
  return hash.digest("hex");
};

// The digests of the browser build's traces (null where a press cannot be carried out), all
// presses in one node process, read as the traces stream out.
function webDigests(lines) {
  return new Promise((resolve, reject) => {
    const runner = spawn("node", [web, "--presses"], { stdio: ["pipe", "pipe", "inherit"] });
    const digests = [];
    let pending = Buffer.alloc(0);
    let remaining = null; // bytes of the current trace still to come
    let hash = null;
    runner.stdout.on("data", (chunk) => {
      pending = pending.length ? Buffer.concat([pending, chunk]) : chunk;
      for (;;) {
        if (remaining === null) {
          const end = pending.indexOf(10);
          if (end < 0) {
            return;
          }
          const header = pending.subarray(0, end).toString();
          const match = /^Trace (-?\d+)$/.exec(header);
          if (!match) {
            reject(new Error(`unexpected runner output: ${header.slice(0, 80)}`));
            return;
          }
          pending = pending.subarray(end + 1);
          remaining = Number(match[1]);
          if (remaining < 0) {
            digests.push(null);
            remaining = null;
            continue;
          }
          hash = createHash("sha256");
        }
        const taken = pending.subarray(0, remaining);
        hash.update(taken);
        remaining -= taken.length;
        pending = pending.subarray(taken.length);
        if (remaining > 0) {
          return;
        }
        digests.push(hash.digest("hex"));
        remaining = null;
      }
    });
    runner.on("error", reject);
    runner.on("close", (code) => {
      if (code !== 0 || digests.length !== lines.length) {
        reject(
          new Error(
            `the runner ended with ${code} after ${digests.length} of ${lines.length} presses`,
          ),
        );
      } else {
        resolve(digests);
      }
    });
    runner.stdin.end(lines.join("\n") + "\n");
  });
}

function desktopDigest(line) {
  const [window, button, locale, text1 = "", text2 = "", text3 = ""] = line.split("\t");
  const args = [
    "--window",
    window,
    "--button",
    button,
    "--locale",
    locale,
    "--text1",
    text1,
    "--text2",
    text2,
    "--text3",
    text3,
    "--trace",
  ];
  return new Promise((resolve, reject) => {
    const chunks = [];
    const render = spawn(desktop, args, { stdio: ["ignore", "pipe", "ignore"] });
    render.stdout.on("data", (chunk) => chunks.push(chunk));
    render.on("error", reject);
    render.on("close", (code) => resolve(code === 0 ? digest(chunks) : null));
  });
}

// The desktop's digests, a process per press, as many at once as there are cores.
async function desktopDigests(lines) {
  const digests = new Array(lines.length);
  let next = 0;
  const worker = async () => {
    while (next < lines.length) {
      const index = next++;
      digests[index] = await desktopDigest(lines[index]);
    }
  };
  await Promise.all(Array.from({ length: Math.max(2, cpus().length) }, worker));
  return digests;
}

async function assertSameTraces(lines) {
  const [fromWeb, fromDesktop] = await Promise.all([webDigests(lines), desktopDigests(lines)]);
  const differing = lines
    .filter((line, i) => fromWeb[i] !== fromDesktop[i])
    .map((line) => line.replaceAll("\t", " | "));
  assert.deepEqual(
    differing.slice(0, 10),
    [],
    `${differing.length} of ${lines.length} presses differ`,
  );
}

test(
  "the press tables give the desktop's traces",
  { skip: !existsSync(desktop) && `no ${desktop}` },
  async () => {
    const tables = [path.join(here, "presses.tsv")];
    const goldenDir = path.join(root, "tests/render");
    for (const name of readdirSync(goldenDir)) {
      if (/^golden.*\.tsv$/.test(name)) {
        tables.push(path.join(goldenDir, name));
      }
    }
    const lines = tables.flatMap((file) => pressLines(readFileSync(file, "utf8")));
    assert.ok(lines.length > 30);
    await assertSameTraces(lines);
  },
);

test(
  "seeded random presses give the desktop's traces",
  { skip: !existsSync(desktop) && `no ${desktop}` },
  async () => {
    const count = process.env.ZORVEL_PARITY_PRESSES ?? "3000";
    const lines = pressLines(
      execFileSync(
        "python3",
        [path.join(here, "random_presses.py"), "--seed", "12", "--count", count],
        { encoding: "utf8" },
      ),
    );
    assert.equal(lines.length, Number(count));
    await assertSameTraces(lines);
  },
);
