"""Icon constants: ``Icons.HOME``, ``Icons.HOME_OUTLINED``, ``CupertinoIcons.AIRPLANE``.

An icon travels as an integer code: set * 65536 + the icon's index in the set's table (set 1:
Material, set 2: iOS-style). The tables come from the icon data file (icons.json) that the
harbolt build generates from its icon fonts; the package finds it, in this order, at
$MIVO_ICONS_FILE, beside this module (packed apps), or in the build directory of the harbolt
executable in use (the one ``python -m mivo run --harbolt PATH`` names, else $MIVO_HARBOLT, else
the one found as the window would be).
"""

from __future__ import annotations

import json
import os
import threading

MATERIAL = 1
CUPERTINO = 2

_lock = threading.Lock()
_tables: dict[int, dict[str, int]] | None = None
_names: dict[int, list[str]] | None = None


def icon_data_candidates() -> list[str]:
    paths = []
    if os.environ.get("MIVO_ICONS_FILE"):
        paths.append(os.environ["MIVO_ICONS_FILE"])
    paths.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), "icons.json"))
    try:
        from .runner import find_harbolt
        from .runtime import options_from_environment

        exe = find_harbolt(options_from_environment().get("harbolt"), required=False)
    except Exception:  # noqa: BLE001
        exe = None
    if exe:
        build_dir = os.path.dirname(os.path.dirname(os.path.realpath(exe)))
        paths.append(os.path.join(build_dir, "generated", "icons", "icons.json"))
        paths.append(os.path.join(os.path.dirname(os.path.realpath(exe)), "icons.json"))
    return paths


def find_icon_data() -> str:
    for path in icon_data_candidates():
        if os.path.isfile(path):
            return path
    raise LookupError("The icon data file icons.json was not found (build harbolt first, or set "
                      "MIVO_ICONS_FILE); looked at: " + ", ".join(icon_data_candidates()))


def _load():
    global _tables, _names
    with _lock:
        if _tables is None:
            with open(find_icon_data(), encoding="utf-8") as f:
                data = json.load(f)
            names = {s["set"]: [entry[0] for entry in s["icons"]] for s in data["sets"]}
            _names = names
            _tables = {set_no: {name: set_no * 65536 + i for i, name in enumerate(ns)} for set_no, ns in names.items()}
    return _tables


def icon_code(name: str, icon_set: int = MATERIAL) -> int:
    """The code of an icon by its table name ("home", "home_outlined"); KeyError if unknown."""
    table = _load().get(icon_set, {})
    code = table.get(name.lower())
    if code is None:
        raise KeyError(name)
    return code


def icon_name(code: int) -> str:
    """The table name of an icon code; KeyError if it names no icon."""
    _load()
    names = _names.get(code >> 16, [])
    index = code & 0xFFFF
    if code < 0 or index >= len(names):
        raise KeyError(code)
    return names[index]


class _IconSet:
    def __init__(self, icon_set: int, label: str):
        self._set = icon_set
        self._label = label

    def __getattr__(self, name: str) -> int:
        if name.startswith("_"):
            raise AttributeError(name)
        try:
            return icon_code(name, self._set)
        except KeyError:
            raise AttributeError(f"{self._label} has no icon {name}") from None

    def __dir__(self):
        return [n.upper() for n in self.names()]

    def names(self) -> list[str]:
        """The set's icon names in table order."""
        _load()
        return list(_names.get(self._set, []))


Icons = _IconSet(MATERIAL, "Icons")
CupertinoIcons = _IconSet(CUPERTINO, "CupertinoIcons")
