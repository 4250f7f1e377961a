"""Reads the icon data file (icons.json) that the build generates from the icon fonts.

The Python package numbers its icon constants from this file, exactly as the C++ side does:
an icon's code is set * 65536 + its index in the set's table.

    python3 tools/icon_names.py <build>/generated/icons/icons.json   # prints "code name" lines
"""

import json
import sys

MATERIAL = 1
CUPERTINO = 2


def load(path):
    """Returns {set number: [icon name, ...]} in table order."""
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    return {s["set"]: [icon[0] for icon in s["icons"]] for s in data["sets"]}


def codes(path):
    """Yields (icon code, name) for every icon of every set."""
    for set_number, names in sorted(load(path).items()):
        for index, name in enumerate(names):
            yield set_number * 65536 + index, name


if __name__ == "__main__":
    out = sys.stdout
    for code, name in codes(sys.argv[1]):
        out.write(f"{code} {name}\n")
