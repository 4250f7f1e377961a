"""Production layout of an app (``python -m mivo pack app.py --out DIR``):

    DIR/harbolt                   the executable (started without arguments)
    DIR/harbolt.settings.json     start-up settings the executable reads
    DIR/app/main.pyc              the app script, compiled
    DIR/app/<module>.pyc          the app's own modules from its directory that it imports
    DIR/app/__pypackages__/mivo/  this package (with the icon data file)
    DIR/app/assets/               the app's assets
"""

from __future__ import annotations

import json
import modulefinder
import os
import compileall
import py_compile
import shutil

from .icons import find_icon_data
from .runner import find_harbolt

SETTINGS_FILE = "harbolt.settings.json"
_PACKAGE_DIR = os.path.dirname(os.path.abspath(__file__))

BOOT_SCREEN_KEYS = {"fade_out_duration", "theme_mode", "spinner_size", "prepare_message", "startup_message",
                    "bgcolor_dark", "bgcolor_light", "spinner_color_dark", "spinner_color_light",
                    "text_color_dark", "text_color_light"}


def check_boot_screen_options(options) -> dict:
    if options is None:
        return {}
    if not isinstance(options, dict):
        raise TypeError(f"boot screen options must be a JSON object, not {type(options).__name__}")
    unknown = sorted(set(options) - BOOT_SCREEN_KEYS)
    if unknown:
        raise ValueError(f"unknown boot screen option(s): {', '.join(unknown)}; known: {', '.join(sorted(BOOT_SCREEN_KEYS))}")
    return options


def local_modules(script: str) -> list[str]:
    """The files of modules in the script's directory (and below it) that the script imports."""
    root = os.path.dirname(os.path.abspath(script))
    finder = modulefinder.ModuleFinder(path=[root])
    try:
        finder.run_script(script)
    except Exception:  # noqa: BLE001 - a script the finder cannot follow still packs alone
        return []
    found = []
    for module in finder.modules.values():
        path = module.__file__
        if path and path.endswith(".py") and os.path.abspath(path) != os.path.abspath(script):
            found.append(os.path.abspath(path))
    return sorted(found)


def check_app_name(name) -> str:
    """The app's name names its own data and cache directories, so it must be one path component."""
    if not isinstance(name, str):
        raise TypeError("the app name must be a text")
    stripped = name.strip()
    if not stripped or stripped.strip(".") == "" or any(c in stripped for c in "/\\:") or \
            any(ord(c) < 32 for c in stripped):
        raise ValueError(f"the app name {name!r} cannot name a directory: use letters, digits, spaces, '-' or '_'")
    return stripped


def pack(script: str, out: str, *, harbolt: str | None = None, assets_dir: str | None = None,
         hide_window_on_start: bool = False, boot_screen_options: dict | None = None,
         name: str | None = None) -> str:
    """Writes the production layout into `out` (created; an existing app directory in it is
    replaced). Returns the path of the executable.

    `name` (default: the script's file name without ".py") names the app's own data and cache
    directories, so that packed apps never share their data or console log."""
    if not os.path.isfile(script):
        raise FileNotFoundError(f"{script}: no such file")
    name = check_app_name(os.path.splitext(os.path.basename(script))[0] if name is None else name)
    if not isinstance(hide_window_on_start, bool):
        raise TypeError("hide_window_on_start must be a bool")
    boot_screen_options = check_boot_screen_options(boot_screen_options)
    script = os.path.abspath(script)
    exe = find_harbolt(harbolt)
    if assets_dir is None:
        default_assets = os.path.join(os.path.dirname(script), "assets")
        assets_dir = default_assets if os.path.isdir(default_assets) else None
    elif not os.path.isdir(assets_dir):
        raise ValueError(f"{assets_dir} is not a directory")

    os.makedirs(out, exist_ok=True)
    app_dir = os.path.join(out, "app")
    if os.path.isdir(app_dir):
        shutil.rmtree(app_dir)
    os.makedirs(app_dir)

    target = os.path.join(out, os.path.basename(exe))
    shutil.copy2(exe, target)
    with open(os.path.join(out, SETTINGS_FILE), "w", encoding="utf-8") as f:
        json.dump({"app_name": name, "hide_window_on_start": hide_window_on_start,
                   "boot_screen_options": boot_screen_options}, f, indent=2)
        f.write("\n")

    py_compile.compile(script, cfile=os.path.join(app_dir, "main.pyc"), dfile="main.py", doraise=True)
    root = os.path.dirname(script)
    for module in local_modules(script):
        rel = os.path.relpath(module, root)
        py_compile.compile(module, cfile=os.path.join(app_dir, rel[:-3] + ".pyc"), dfile=rel, doraise=True)

    package_target = os.path.join(app_dir, "__pypackages__", "mivo")
    shutil.copytree(_PACKAGE_DIR, package_target, ignore=shutil.ignore_patterns("__pycache__", "*.pyc"))
    # Compiled here, so that no start of the app compiles the package (an install directory the app
    # cannot write to would otherwise compile it at every start).
    if not compileall.compile_dir(package_target, quiet=1, ddir="mivo"):
        raise RuntimeError(f"cannot compile the mivo package in {package_target}")
    try:
        shutil.copy2(find_icon_data(), os.path.join(package_target, "icons.json"))
    except LookupError:
        pass  # the app runs; icon names just cannot be looked up
    if assets_dir:
        shutil.copytree(assets_dir, os.path.join(app_dir, "assets"))
    return target
