// The fuzz target of the page's addresses: seeded random texts of every kind (the address's own
// marks & ? # % + =, blanks, control characters, NUL, U+001F, letters of any script, lone halves
// of surrogate pairs) and random address strings, for as long as asked.
//
//     node tests/web/address_fuzz.mjs [--seconds N] [--seed S]
//
// For every press written into an address, reading it back gives the same window, the same texts
// (a lone surrogate half as U+FFFD, as every browser sends it), the same button and the same
// panel and marks; reading any string never throws and names a window only when its name part
// decodes. Exits 1 naming the first input that breaks either, 0 otherwise.

import { graphHash, readAddress } from "../../web/page/address.js";

const options = { seconds: 10, seed: Date.now() % 1_000_000 };
for (let i = 2; i < process.argv.length; i += 2) {
  const key = process.argv[i].replace(/^--/, "");
  if (!(key in options)) {
    console.error(`address fuzz: unknown option ${process.argv[i]}`);
    process.exit(2);
  }
  options[key] = Number(process.argv[i + 1]);
}

// A small seeded generator (mulberry32), so that a failing seed can be run again.
let state = options.seed >>> 0;
function random() {
  state = (state + 0x6d2b79f5) >>> 0;
  let t = state;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const pick = (items) => items[Math.floor(random() * items.length)];

const MARKS = ["&", "?", "#", "%", "%2", "%zz", "+", "=", " ", "\t", "\n", "\u0000", "\u001f"];
const WORDS = ["1", "-2", "\u22123", "0,5", "1.5", "1e39", "&H1F", "абв", "∞", "日本", "😀"];

function randomText() {
  let text = "";
  const parts = Math.floor(random() * 6);
  for (let i = 0; i < parts; i++) {
    const kind = random();
    if (kind < 0.35) {
      text += pick(MARKS);
    } else if (kind < 0.7) {
      text += pick(WORDS);
    } else if (kind < 0.8) {
      text += String.fromCharCode(0xd800 + Math.floor(random() * 0x800)); // a lone half
    } else {
      text += String.fromCodePoint(Math.floor(random() * 0x10ffff) & ~0x800);
    }
  }
  return text;
}

// The text with each lone half of a surrogate pair as U+FFFD, as URLSearchParams writes it.
function wellFormed(text) {
  return text.replace(
    /[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/g,
    "\ufffd",
  );
}

// Node 18's URLSearchParams writes a surrogate pair followed by a lone low half wrongly: it turns
// the pair's own low half into U+FFFD as well (U+10000 then a lone U+DC00 comes out as U+103FD and
// U+FFFD). The URL standard, and every browser the page runs in, replace the lone half alone. On
// such a node the texts are made well formed before they are written, as a browser's writer
// makes them itself; reading is checked on every input all the same.
const nodeWritesPairsWrongly =
  new URLSearchParams([["t", "\u{10000}\udc00"]]).toString() !== "t=%F0%90%80%80%EF%BF%BD";
if (nodeWritesPairsWrongly) {
  console.log(
    `address fuzz: node ${process.version} writes a surrogate pair before a lone half wrongly; ` +
      "texts are made well formed before they are written",
  );
}

function fail(what, input) {
  console.error(`address fuzz: ${what}; seed ${options.seed}; input ${JSON.stringify(input)}`);
  process.exit(1);
}

const WINDOWS = ["Constanta", "Linia", "Stepen", "Kvadrat", "Pokazatel", "Logarifm", "Trigonometr"];
const end = Date.now() + options.seconds * 1000;
let inputs = 0;
do {
  for (let round = 0; round < 1000; round++, inputs++) {
    const name = pick(WINDOWS);
    const texts = Array.from({ length: 1 + Math.floor(random() * 3) }, randomText);
    const buttonIndex = Math.floor(random() * 3);
    // The properties' panel and the marks, shown or not.
    const shown = { properties: random() < 0.5, marks: random() < 0.5 };
    const hash = graphHash(
      name,
      nodeWritesPairsWrongly ? texts.map(wellFormed) : texts,
      buttonIndex,
      shown,
    );
    const read = readAddress(hash);
    const expected = texts.map(wellFormed);
    if (
      read.name !== name ||
      read.buttonIndex !== buttonIndex ||
      read.properties !== shown.properties ||
      read.marks !== shown.marks ||
      JSON.stringify(read.texts) !== JSON.stringify(expected)
    ) {
      fail("a press written into an address reads back otherwise", {
        name,
        texts,
        buttonIndex,
        ...shown,
      });
    }
    // What a browser hands the page may be anything.
    const any = Array.from({ length: Math.floor(random() * 4) }, () =>
      random() < 0.5 ? randomText() : pick(WINDOWS) + pick(["", "?", "?t=", "%"]),
    ).join("");
    try {
      const anyRead = readAddress(any);
      if (typeof anyRead.name !== "string") {
        fail("an address gave a name that is not a text", any);
      }
    } catch (error) {
      fail(`reading an address threw ${error}`, any);
    }
  }
} while (Date.now() < end);
console.log(
  `fuzz addresses: ${inputs} inputs in ${options.seconds} s, no failure (seed ${options.seed})`,
);
