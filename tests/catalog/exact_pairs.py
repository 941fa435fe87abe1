#!/usr/bin/env python3
"""Writes exact-pairs.txt: for every pair of units of every quantity of the
unit catalog (src/screens/UnitCatalog.h) and a few readings, the reading in
the other unit as the nearest double, worked out with Python's exact
fractions from the catalog's definitions alone. The C++ test compares the
program's exact conversion with it. Usage: exact_pairs.py (from anywhere)."""
import pathlib
import re
from fractions import Fraction

here = pathlib.Path(__file__).resolve().parent
catalog = (here / "../../src/screens/UnitCatalog.h").read_text(encoding="utf-8")

# The readings converted: decimal texts, read as the nearest double.
READINGS = ["1", "-40", "2.5", "0.1", "123456.789", "0.001", "7e10", "-0.75"]

# A unit: {..., "english", "symbol", aliases, {"value"[, "per"[, "offset"]]}, ...: the
# symbol is the text before the aliases (an array's name or {}) and the
# definition's braces.
UNIT = re.compile(r'"((?:[^"\\]|\\.)*)",\s*(?:k\w+|\{\}),\s*\{("[^"]*"(?:,\s*"[^"]*")*)\}')
ARRAY = re.compile(r'inline constexpr CatalogUnit (k\w+)\[\] = \{(.*?)\n\};', re.S)
QUANTITY = re.compile(r'inline constexpr CatalogQuantity k\w+ = \{\s*"([^"]*)",[^;]*?(k\w+Units)',
                      re.S)


def units_of(body):
    found = []
    for symbol, figures in UNIT.findall(body):
        figures = [f.strip().strip('"') for f in figures.split(",")]
        value, per, offset = (figures + ["1", "0"][len(figures) - 1:])[:3]
        found.append((symbol, Fraction(value), Fraction(per), Fraction(offset or "0")))
    return found


arrays = {name: units_of(body) for name, body in ARRAY.findall(catalog)}
lines = []
for quantity, array in QUANTITY.findall(catalog):
    units = arrays[array]
    for symbol, value, per, offset in units:
        for to_symbol, to_value, to_per, to_offset in units:
            for text in READINGS:
                x = Fraction(float(text))
                base = (x - offset) * value / per
                exact = base * to_per / to_value + to_offset
                lines.append(f"{quantity}\t{symbol}\t{to_symbol}\t{text}\t{float(text).hex()}\t"
                             f"{float(exact).hex()}")
(here / "exact-pairs.txt").write_text(
    "# quantity, from, to, reading, the reading as the nearest double (hex), the reading\n"
    "# in `to` as the nearest double (hex);\n"
    "# written by exact_pairs.py from the catalog's definitions\n" + "\n".join(lines) + "\n")
print(len(lines), "lines")
