#!/usr/bin/env python3
"""Lays out the browser edition's site folder: every file of the page's folder (the page, its
script's modules, the style, the manifest), the label face subset to the characters the program
shows (WOFF2), the icons, and the service worker with the list of every file and a cache name that
changes with their contents; the page names the version and that build. The page gets a preload
line for each module, zorvel.js among them, so that the browser fetches them all at once instead of
one import after another. With --esbuild the modules, emscripten's zorvel.js, the style and the
worker are laid out minified, each file on its own (the same code in fewer bytes); the icons' PNG
files are written with the smallest of a few ways of filtering their rows, the same pixels.

With --single-file it also writes the page as one self-contained file that opens from disk
(file://) with no server: the page's modules bundled into one inline script (esbuild), the
WebAssembly module (gzip-compressed, inflated by fflate, bundled with it) and the label face
inlined as base64, the style inlined; no service worker and no manifest, which a file has no use
for. Both packages come from web/bundler's lock file."""

import argparse
import base64
import gzip
import hashlib
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import urllib.parse
import zlib
from pathlib import Path

from fontTools import subset

# Written with what only the build knows, where the others are copied as they are.
PAGE = "index.html"
WORKER = "sw.js"
# For node alone, which reads the page's modules in the tests and the address fuzz target: it
# marks the folder's .js files as ES modules (node 18 guesses nothing). The browser has no use for
# it, so the site leaves it out.
NODE_ONLY = ("package.json",)
# Printable ASCII (digits, signs, the Latin captions of the trigonometric buttons), the no-break
# and narrow no-break spaces that group digits, the Russian alphabet, the guillemets, dashes,
# typographic apostrophe, minus sign, infinity of the labels and the ellipsis of the loading line.
FONT_UNICODES = "U+0020-007E,U+00A0,U+00AB,U+00BB,U+00D7,U+0401,U+0410-044F,U+0451,U+2013,U+2014,U+2019,U+2026,U+202F,U+2212,U+221E"
ICON_SIZES = [192, 512]
# A PNG's bytes a pixel by its colour type, for the kinds rsvg-convert writes (grey, grey and
# alpha, RGB, RGBA).
PNG_CHANNELS = {0: 1, 4: 2, 2: 3, 6: 4}
# The oldest browsers the page is for (the guide names them): the minifier writes nothing newer.
BROWSERS = "--target=chrome90,firefox115,safari15.4"


def subset_font(source, target):
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["kern", "liga"]
    options.name_IDs = ["*"]
    options.hinting = False
    font = subset.load_font(str(source), options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=subset.parse_unicodes(FONT_UNICODES))
    subsetter.subset(font)
    subset.save_font(font, str(target), options)


def smallest_png(data):
    """The PNG `data` (8 bits a channel, not interlaced, as rsvg-convert writes it) with the same
    pixels in fewer bytes: its rows filtered each with the filter that leaves the smallest
    differences, or all with one filter, whichever compresses smallest, at zlib's best level. Only
    the header, the pixels and the end are kept (no background colour hint)."""
    position = 8
    chunks = []
    while position < len(data):
        (length,) = struct.unpack(">I", data[position:position + 4])
        chunks.append((data[position + 4:position + 8], data[position + 8:position + 8 + length]))
        position += 12 + length
    header = dict(chunks)[b"IHDR"]
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", header)
    if depth != 8 or interlace != 0 or colour not in PNG_CHANNELS:
        return data
    step = PNG_CHANNELS[colour]
    stride = width * step
    raw = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))

    def predicted(kind, left, up, corner):
        if kind == 1:
            return left
        if kind == 2:
            return up
        if kind == 3:
            return (left + up) // 2
        if kind == 4:
            estimate = left + up - corner
            far = (abs(estimate - left), abs(estimate - up), abs(estimate - corner))
            return left if far[0] <= far[1] and far[0] <= far[2] else up if far[1] <= far[2] else corner
        return 0

    rows = []
    previous = bytes(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            corner = previous[i - step] if i >= step else 0
            line[i] = (line[i] + predicted(kind, left, previous[i], corner)) & 0xFF
        rows.append(bytes(line))
        previous = rows[-1]

    def filtered(kinds):
        out = bytearray()
        previous = bytes(stride)
        for line in rows:
            best = None
            for kind in kinds:
                row = bytes((line[i] - predicted(kind, line[i - step] if i >= step else 0, previous[i],
                                                 previous[i - step] if i >= step else 0)) & 0xFF
                            for i in range(stride))
                cost = sum(v if v < 128 else 256 - v for v in row)
                if best is None or cost < best[0]:
                    best = (cost, kind, row)
            out.append(best[1])
            out += best[2]
            previous = line
        return bytes(out)

    pixels = min((zlib.compress(filtered(kinds), 9) for kinds in ([0, 1, 2, 3, 4], [0], [1], [2], [4])),
                 key=len)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    smaller = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b"")
    return smaller if len(smaller) < len(data) else data


def minified(esbuild, sources, folder, *options):
    """`sources` minified by esbuild into `folder`, each file on its own under its own name."""
    subprocess.run([str(esbuild), *map(str, sources), "--minify", "--legal-comments=none", BROWSERS,
                    "--log-level=warning", "--allow-overwrite", f"--outdir={folder}", *options],
                   check=True)


def filled(name, text, marker, value):
    """`text` of the page's file `name` with its `marker` replaced by `value`; a file that lost its
    marker stops the build."""
    if marker not in text:
        sys.exit(f"build_site.py: {name} has no {marker}")
    return text.replace(marker, value)


def data_url(kind, data):
    return f"data:{kind};base64,{base64.b64encode(data).decode('ascii')}"


# The module the bundle takes for zorvel.js: emscripten's own, handed the WebAssembly module's
# bytes instead of fetching zorvel.wasm. They are kept gzip-compressed (in base64, the file's
# largest part by far, at less than half its size) and inflated by fflate, bundled in with them,
# so that a browser without DecompressionStream (Firefox before 113, Safari before 16.4) opens the
# file too.
INLINE_CORE = """import { gunzipSync } from "fflate";
import createModule from "./zorvel_module.js";

const WASM_GZIP = "@WASM@";

function wasmBytes() {
  const text = atob(WASM_GZIP);
  const packed = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) {
    packed[i] = text.charCodeAt(i);
  }
  return gunzipSync(packed);
}

export default async function createZorvel(options = {}) {
  return createModule({ wasmBinary: wasmBytes(), ...options });
}
"""

# What the page's head links to: the style and the icon are inlined, the rest (the manifest, the
# home screen icon, the preloads of the modules, the face and the WebAssembly) is only the served
# page's.
LINK = re.compile(r"<link\b[^>]*>\s*")
HREF = re.compile(r'\bhref="([^"]*)"')
REL = re.compile(r'\brel="([^"]*)"')
MAIN_SCRIPT = '<script type="module" src="main.js"></script>'


def bundled_script(options, site, page_files, scratch):
    """The page's modules, from main.js on, as one ES module with the WebAssembly inlined."""
    for name in page_files:
        if name.endswith(".js"):
            shutil.copyfile(options.page / name, scratch / name)
    shutil.copyfile(site / "zorvel.js", scratch / "zorvel_module.js")
    # mtime 0: the same module makes the same file.
    packed = gzip.compress((site / "zorvel.wasm").read_bytes(), compresslevel=9, mtime=0)
    wasm = base64.b64encode(packed).decode("ascii")
    (scratch / "zorvel.js").write_text(INLINE_CORE.replace("@WASM@", wasm), encoding="utf-8")
    bundle = scratch / "bundle.js"
    # The bundler finds fflate beside itself, in web/bundler's node_modules.
    packages = options.esbuild.absolute().parent.parent
    subprocess.run([str(options.esbuild), str(scratch / "main.js"), "--bundle", "--format=esm",
                    "--minify", "--legal-comments=none", BROWSERS, "--log-level=warning",
                    f"--outfile={bundle}"], check=True, env={**os.environ, "NODE_PATH": str(packages)})
    script = bundle.read_text(encoding="utf-8").strip()
    # Inside <script> the HTML parser ends the script at "</script" and treats "<!--" specially;
    # esbuild escapes both in strings, and the page's code has neither elsewhere.
    for mark in ("</script", "<!--"):
        if mark in script.lower():
            sys.exit(f"build_site.py: the bundled script holds {mark}")
    return script


def hosted_address(text):
    """The served page's address that --hosted-at names, checked: http(s), a host, no query or
    fragment (the page's shared addresses add their own)."""
    parts = urllib.parse.urlsplit(text)
    if (parts.scheme not in ("http", "https") or not parts.netloc or parts.query or parts.fragment
            or re.search(r"[\s\x00-\x1f\x7f<>\"\\]", text)):
        raise argparse.ArgumentTypeError(f"the served page's http(s) address, not {text!r}")
    return text


def inlined_style(options, site, scratch):
    """The style sheet, minified, with the label face in it as a data: URL."""
    shutil.copyfile(options.page / "style.css", scratch / "style.css")
    shutil.copyfile(site / "pt-sans.woff2", scratch / "pt-sans.woff2")
    out = scratch / "style.min.css"
    subprocess.run([str(options.esbuild), str(scratch / "style.css"), "--bundle", "--minify",
                    BROWSERS, "--loader:.woff2=dataurl", "--log-level=warning", f"--outfile={out}"], check=True)
    style = out.read_text(encoding="utf-8").strip()
    if re.search(r"url\((?![\"']?data:)", style) or "</style" in style.lower():
        sys.exit("build_site.py: style.css names a file that the single file would fetch")
    return style


def write_single_file(options, site, page_files, target):
    """The site's page as laid out (every mark of the build filled in), made whole: its links to
    the site's files replaced by what they hold, or dropped."""
    page = (site / PAGE).read_text(encoding="utf-8")
    icon = data_url("image/svg+xml", options.icon.read_bytes())
    with tempfile.TemporaryDirectory() as scratch:
        script = bundled_script(options, site, page_files, Path(scratch))
        style = inlined_style(options, site, Path(scratch))

    def link(match):
        tag = match.group(0)
        rel = REL.search(tag).group(1) if REL.search(tag) else ""
        if rel == "stylesheet":
            return f"<style>{style}</style>\n    "
        if rel == "icon":
            return HREF.sub(lambda _: f'href="{icon}"', tag)
        return ""

    page = LINK.sub(link, page)
    # What the page's modules ask of the file: its served page's address, if there is one (the
    # JSON's "<" escaped, so that no text of it can end the script).
    settings = json.dumps({"hostedAt": options.hosted_at}).replace("<", "\\u003c")
    page = filled(PAGE, page, MAIN_SCRIPT,
                  f"<script>globalThis.zorvelSingleFile = {settings};</script>\n"
                  f'    <script type="module">\n{script}\n</script>')
    # Nothing may be left that the browser would fetch: every address is a data: one.
    outside = [a for a in re.findall(r'\b(?:href|src)="([^"]*)"', page) if not a.startswith("data:")]
    if outside:
        sys.exit(f"build_site.py: the single file still links to {outside}")
    target.write_text(page, encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--page", required=True, type=Path, help="web/page")
    parser.add_argument("--site", required=True, type=Path, help="the site folder (holds zorvel.js and zorvel.wasm)")
    parser.add_argument("--font", required=True, type=Path, help="the regular label face (TrueType)")
    parser.add_argument("--icon", required=True, type=Path, help="the program's SVG icon")
    parser.add_argument("--version", required=True, help="the program's version")
    parser.add_argument("--stamp", required=True, type=Path, help="written last, for the build")
    parser.add_argument("--single-file", type=Path, help="where to write the page as one file")
    parser.add_argument("--esbuild", type=Path,
                        help="the bundler: the site's script and style minified, and --single-file")
    parser.add_argument("--hosted-at", type=hosted_address, default=None,
                        help="the served page's address, for the single file's links to a graph")
    options = parser.parse_args()
    site = options.site
    site.mkdir(parents=True, exist_ok=True)

    page_files = sorted(p.name for p in options.page.iterdir()
                        if p.is_file() and p.name not in (PAGE, WORKER, *NODE_ONLY))
    if options.esbuild and not options.esbuild.exists():
        sys.exit(f"build_site.py: no bundler at {options.esbuild}: run npm ci in web/bundler "
                 "(it needs the npm registry, or a cache that holds esbuild and fflate)")
    for name in page_files:
        shutil.copyfile(options.page / name, site / name)
    if options.esbuild:
        modules = [options.page / name for name in page_files if name.endswith(".js")]
        minified(options.esbuild, modules, site, "--format=esm")
        minified(options.esbuild, [site / "zorvel.js"], site, "--format=esm")
        minified(options.esbuild, [options.page / "style.css"], site)
    subset_font(options.font, site / "pt-sans.woff2")
    shutil.copyfile(options.icon, site / "icon.svg")
    for size in ICON_SIZES:
        icon = site / f"icon-{size}.png"
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(icon), str(options.icon)],
                       check=True)
        icon.write_bytes(smallest_png(icon.read_bytes()))

    # The build: a name that changes with every file of the site, the page's own text and the
    # worker's among them; the page shows it in «О программе» and the worker's cache is named
    # after it.
    files = page_files + ["zorvel.js", "zorvel.wasm", "pt-sans.woff2", "icon.svg"] + [f"icon-{s}.png" for s in ICON_SIZES]
    page = (options.page / PAGE).read_text(encoding="utf-8")
    worker = (options.page / WORKER).read_text(encoding="utf-8")
    digest = hashlib.sha256()
    for name, content in [(PAGE, page.encode()), (WORKER, worker.encode()), ("version", options.version.encode())] + [
        (name, (site / name).read_bytes()) for name in files
    ]:
        digest.update(name.encode() + b"\0")
        digest.update(hashlib.sha256(content).digest())
    build = digest.hexdigest()[:16]

    modules = ["zorvel.js"] + [name for name in page_files if name.endswith(".js")]
    preloads = "\n".join(f'<link rel="modulepreload" href="{name}" />' for name in modules)
    page = filled(PAGE, page, "<!--@ZORVEL_MODULE_PRELOADS@-->", preloads)
    page = filled(PAGE, page, "@ZORVEL_VERSION@", options.version)
    page = filled(PAGE, page, "@ZORVEL_BUILD@", build)
    (site / PAGE).write_text(page, encoding="utf-8")
    files = [PAGE] + files
    worker = filled(WORKER, worker, "@ZORVEL_SITE_VERSION@", build)
    # "./" is the page's own address, as a visit opens it.
    worker = filled(WORKER, worker, '"@ZORVEL_SITE_FILES@"', ", ".join(f'"./{name}"' for name in ["", *files]))
    (site / WORKER).write_text(worker, encoding="utf-8")
    if options.esbuild:
        # A classic script, not a module: minified as it is.
        minified(options.esbuild, [site / WORKER], site)
    # What an earlier build laid out and this one no longer has (a module since renamed) goes, so
    # that the folder holds exactly what the service worker keeps.
    for path in site.iterdir():
        if path.is_file() and path.name not in files and path.name != WORKER:
            path.unlink()
    if options.single_file:
        if not options.esbuild:
            sys.exit("build_site.py: --single-file needs --esbuild")
        write_single_file(options, site, page_files, options.single_file)
    options.stamp.write_text(build + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
