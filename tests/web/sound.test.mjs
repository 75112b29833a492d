// The sound of a press from the browser edition's core against the desktop's: for every press of
// the page's press table and of the golden list, the trace runner's --wav and the desktop
// zorvel-render --wav must write the same bytes, or, where the press draws no curve, neither a
// file; and a call that asks for the trace, the marks, the properties and the sound at once gets
// the desktop's bytes of each.
//
//   ZORVEL_DESKTOP_RENDER  the desktop's zorvel-render
//   ZORVEL_WEB_RENDER      the browser build's zorvel-render.js

import { test } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { cpus, tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";

const run = promisify(execFile);
const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const desktop =
  process.env.ZORVEL_DESKTOP_RENDER ?? path.join(root, "build/tools/render/zorvel-render");
const web = process.env.ZORVEL_WEB_RENDER ?? path.join(root, "build-web/zorvel-render.js");

const tableLines = (name) =>
  readFileSync(path.join(here, name), "utf8")
    .split("\n")
    .filter((line) => line.trim() !== "" && !line.startsWith("#"));

// A press of the page's table: every text passed, an empty one as an empty box.
function tableArguments(line) {
  const [window, button, locale, ...texts] = line.split("\t");
  const args = ["--window", window, "--button", button, "--locale", locale];
  texts.forEach((text, i) => args.push(`--text${i + 1}`, text));
  return args;
}

// A press of the golden list: its texts before the digest, an empty one not passed.
function goldenArguments(line) {
  const [window, button, locale, ...rest] = line.split("\t");
  const args = ["--window", window, "--button", button, "--locale", locale];
  rest.slice(0, -1).forEach((text, i) => {
    if (text !== "") {
      args.push(`--text${i + 1}`, text);
    }
  });
  return args;
}

const presses = [
  ...tableLines("presses.tsv").map(tableArguments),
  ...tableLines("../render/golden_traces.tsv").map(goldenArguments),
];

// The file a tool wrote, or null where it wrote none.
async function soundOf(command, args, file) {
  await run(command[0], [...command.slice(1), ...args, "--wav", file]);
  return existsSync(file) ? readFileSync(file) : null;
}

test("every press sounds the same bytes from the browser's core and the desktop's", async () => {
  const folder = mkdtempSync(path.join(tmpdir(), "zorvel-sound-"));
  try {
    const differing = [];
    let sounded = 0;
    let next = 0;
    const worker = async () => {
      while (next < presses.length) {
        const i = next++;
        const args = presses[i];
        const [fromDesktop, fromWeb] = await Promise.all([
          soundOf([desktop], args, path.join(folder, `desktop${i}.wav`)),
          soundOf(["node", web], args, path.join(folder, `web${i}.wav`)),
        ]);
        const same =
          fromDesktop === null ? fromWeb === null : fromWeb !== null && fromDesktop.equals(fromWeb);
        if (!same) {
          differing.push(args.join(" "));
        }
        sounded += fromDesktop === null ? 0 : 1;
        rmSync(path.join(folder, `desktop${i}.wav`), { force: true });
        rmSync(path.join(folder, `web${i}.wav`), { force: true });
      }
    };
    await Promise.all(Array.from({ length: Math.max(2, Math.floor(cpus().length / 2)) }, worker));
    assert.deepEqual(differing.slice(0, 10), []);
    // Most presses draw a curve: a list of refusals would check nothing.
    assert.ok(sounded > presses.length / 2, `only ${sounded} of ${presses.length} sounded`);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

// One call asks for everything a press gives beside its picture: the trace with the key points'
// marks, the properties and the sound, all from the call's one press, as the desktop's tool gives
// them. The presses: a curve, one with its key points in the view of a periodic function, boxes
// not read whole, and a message that draws no curve (no properties, no sound).
const wholeCalls = [
  ["--window", "Kvadrat", "--locale", "ru_RU", "--text1", "1", "--text2", "0", "--text3", "-4"],
  ["--window", "Trigonometr", "--button", "Command2", "--locale", "ru_RU", "--text1", "2"],
  ["--window", "Linia", "--locale", "C", "--text1", "0,5", "--text2", "1,5"],
  ["--window", "Kvadrat", "--locale", "ru_RU", "--text1", "0"],
];

test("one call gives the desktop's trace, marks, properties and sound", async () => {
  const folder = mkdtempSync(path.join(tmpdir(), "zorvel-call-"));
  try {
    for (const [i, args] of wholeCalls.entries()) {
      const call = (command, name) => {
        const file = path.join(folder, `${name}${i}.wav`);
        const all = [...command.slice(1), ...args, "--trace", "--marks", "--properties"];
        return run(command[0], [...all, "--wav", file], { encoding: "buffer" }).then(
          ({ stdout }) => ({ stdout, sound: existsSync(file) ? readFileSync(file) : null }),
        );
      };
      const [fromDesktop, fromWeb] = await Promise.all([
        call([desktop], "desktop"),
        call(["node", web], "web"),
      ]);
      const said = args.join(" ");
      assert.ok(fromDesktop.stdout.length > 0, said);
      assert.ok(fromWeb.stdout.equals(fromDesktop.stdout), `${said}: standard output differs`);
      assert.deepEqual(fromWeb.sound, fromDesktop.sound, `${said}: the sound differs`);
    }
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});
