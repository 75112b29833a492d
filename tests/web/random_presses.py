#!/usr/bin/env python3
"""Seeded random presses of every window, one a line as tab-separated fields:
window, button, locale, text1, text2, text3. The same seed gives the same list."""

import argparse
import random

WINDOWS = {
    # window: (buttons, number of boxes)
    "Constanta": (["Command1"], 1),
    "Linia": (["Command1"], 2),
    "Stepen": (["Command1"], 1),
    "Kvadrat": (["Command1"], 3),
    "Pokazatel": (["Command1"], 1),
    "Logarifm": (["Command1"], 1),
    "Trigonometr": (["Command1", "Command2", "Command3"], 1),
}
# The Swiss locales group digits with a sign the platforms' own data write differently; xx_YY and
# the empty name name no locale, which every front end refuses alike.
LOCALES = ["ru_RU", "en_US", "de_DE", "C", "de_CH", "it_CH", "xx_YY", ""]
JUNK = ["", " ", "abc", "-", "+", ".", ",", "1e", "1e+", "&H1F", "&O17", "&Hzz", "1 000", "1\u00a0000",
        "1'000", "1\u2019000", "\u22122",
        "--1", "1..2", "1,,2", "e5", "  2  ", "0x10", "1d2", "1D-1", "∞", "NaN", "inf"]


def number(rng):
    kind = rng.randrange(8)
    if kind == 0:
        return str(rng.randint(-100, 100))
    if kind == 1:
        return str(rng.randint(-5, 5))
    if kind == 2:
        value = rng.uniform(-50, 50)
        return f"{value:.{rng.randint(0, 7)}f}"
    if kind == 3:
        value = rng.uniform(0, 100)
        return f"{value:.{rng.randint(0, 4)}f}"
    if kind == 4:
        return f"{rng.uniform(-9, 9):.3f}e{rng.randint(-45, 45)}"
    if kind == 5:
        return f"{rng.uniform(-3, 3):.{rng.randint(1, 9)}g}"
    if kind == 6:
        return str(rng.choice([0, 1, -1, 80, 80.000001, 0.9999999, 1.0000001, 39, -38, 46, -45]))
    return rng.choice(JUNK)


def text(rng, locale):
    value = number(rng)
    # Half the time the comma locales see their own separator, as a pupil there types it.
    if locale in ("ru_RU", "de_DE") and rng.random() < 0.5:
        value = value.replace(".", ",")
    if rng.random() < 0.05:
        value = " " + value
    return value


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--seed", type=int, default=12)
    parser.add_argument("--count", type=int, default=3000)
    options = parser.parse_args()
    rng = random.Random(options.seed)
    names = sorted(WINDOWS)
    for _ in range(options.count):
        window = rng.choice(names)
        buttons, boxes = WINDOWS[window]
        locale = rng.choice(LOCALES)
        texts = [text(rng, locale) if i < boxes else "" for i in range(3)]
        print("\t".join([window, rng.choice(buttons), locale] + texts))


if __name__ == "__main__":
    main()
