#!/usr/bin/env python3
"""Lays out the browser edition's site folder: the page's files, the label face subset to the
characters the program shows (WOFF2), the icons, and the service worker with the list of every
file and a cache name that changes with their contents."""

import argparse
import hashlib
import shutil
import subprocess
import sys
from pathlib import Path

from fontTools import subset

PAGE_FILES = ["index.html", "app.js", "style.css", "manifest.webmanifest"]
# Printable ASCII (digits, signs, the Latin captions of the trigonometric buttons), the no-break
# and narrow no-break spaces that group digits, the Russian alphabet, the guillemets, dashes,
# typographic apostrophe, minus sign, infinity of the labels and the ellipsis of the loading line.
FONT_UNICODES = "U+0020-007E,U+00A0,U+00AB,U+00BB,U+00D7,U+0401,U+0410-044F,U+0451,U+2013,U+2014,U+2019,U+2026,U+202F,U+2212,U+221E"
ICON_SIZES = [192, 512]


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


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--page", required=True, type=Path, help="web/page")
    parser.add_argument("--site", required=True, type=Path, help="the site folder (holds zorvel.js and zorvel.wasm)")
    parser.add_argument("--font", required=True, type=Path, help="the regular label face (TrueType)")
    parser.add_argument("--icon", required=True, type=Path, help="the program's SVG icon")
    parser.add_argument("--stamp", required=True, type=Path, help="written last, for the build")
    options = parser.parse_args()
    site = options.site
    site.mkdir(parents=True, exist_ok=True)

    for name in PAGE_FILES:
        shutil.copyfile(options.page / name, site / name)
    subset_font(options.font, site / "pt-sans.woff2")
    shutil.copyfile(options.icon, site / "icon.svg")
    for size in ICON_SIZES:
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(site / f"icon-{size}.png"),
                        str(options.icon)], check=True)

    files = PAGE_FILES + ["zorvel.js", "zorvel.wasm", "pt-sans.woff2", "icon.svg"] + [f"icon-{s}.png" for s in ICON_SIZES]
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode())
        digest.update((site / name).read_bytes())
    worker = (options.page / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace("@ZORVEL_SITE_VERSION@", digest.hexdigest()[:16])
    # "./" is the page's own address, as a visit opens it.
    worker = worker.replace("@ZORVEL_SITE_FILES@", ", ".join(f'"./{name}"' for name in ["", *files]))
    (site / "sw.js").write_text(worker, encoding="utf-8")
    options.stamp.write_text(digest.hexdigest() + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
