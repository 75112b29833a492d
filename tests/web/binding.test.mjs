// The JSON the page's module writes, read back as the page reads it: the module's texts reach
// JSON.parse whole whatever bytes they hold. An unknown locale's note quotes the name it was given
// byte for byte, so every kind of byte goes through it: quotes, backslashes and control characters
// escaped, UTF-8 characters of every length as they are, and each byte that is part of no
// well-formed character (a lone continuation byte, a sequence cut short, an overlong form, a
// surrogate, a code point beyond U+10FFFF) as U+FFFD.
//
//   ZORVEL_SITE  the built site (build-web/site), which holds zorvel.js and zorvel.wasm

import { test } from "node:test";
import assert from "node:assert/strict";
import { copyFileSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.ZORVEL_SITE ?? path.resolve(here, "../../build-web/site");

// The glue is an ES module in a folder without a package.json that says so: node 18 reads a .js
// file there as CommonJS, so it is imported from a copy named .mjs.
async function loadModule() {
  const folder = mkdtempSync(path.join(os.tmpdir(), "zorvel-binding-"));
  const glue = path.join(folder, "zorvel.mjs");
  copyFileSync(path.join(site, "zorvel.js"), glue);
  const { default: createZorvel } = await import(pathToFileURL(glue).href);
  rmSync(folder, { recursive: true, force: true });
  return createZorvel({ wasmBinary: readFileSync(path.join(site, "zorvel.wasm")) });
}

// The bytes of a locale name (as latin1 text, one character a byte) and the text the note quotes.
const NAMES = [
  ['x"y\\z', 'x"y\\z'],
  ["a\x01\x1f\n\r\tb\x7f", "a\u0001\u001f\n\r\tb\u007f"],
  ["\xe2\x82\xac\xf0\x9f\x98\x80\xc3\xa9", "€😀é"],
  ["q\x80w", "q\ufffdw"],
  ["cut\xc3", "cut\ufffd"],
  ["cut\xe2\x82", "cut\ufffd\ufffd"],
  ["\xc0\xaf", "\ufffd\ufffd"],
  ["\xed\xa0\x80", "\ufffd\ufffd\ufffd"],
  ["\xf4\x90\x80\x80", "\ufffd\ufffd\ufffd\ufffd"],
  ["\xff\xfe", "\ufffd\ufffd"],
];

test("the module's JSON reads back with every byte of a text escaped, kept or replaced", async () => {
  const core = await loadModule();
  for (const [bytes, quoted] of NAMES) {
    const name = Buffer.from(`${bytes}\0`, "latin1");
    const pointer = core._malloc(name.length);
    core.HEAPU8.set(name, pointer);
    const text = core.UTF8ToString(core._zorvel_locale(pointer));
    core._free(pointer);
    const facts = JSON.parse(text);
    assert.equal(facts.known, false, JSON.stringify(bytes));
    assert.equal(facts.note.match(/«(.*)»/s)?.[1], quoted, JSON.stringify(bytes));
  }
});
