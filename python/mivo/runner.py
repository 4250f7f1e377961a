"""Developer mode: finding the harbolt executable and opening its window on a served app, and the
``python -m mivo run`` command."""

from __future__ import annotations

import asyncio
import json
import os
import runpy
import shutil
import sys
import tempfile

_PACKAGE_DIR = os.path.dirname(os.path.abspath(__file__))
# python/mivo -> the source tree, whose default build directory holds the executable.
_SOURCE_TREE = os.path.dirname(os.path.dirname(_PACKAGE_DIR))


class LaunchError(RuntimeError):
    """The window cannot be opened (no executable, no display)."""


class HarboltNotFound(LaunchError, FileNotFoundError):
    pass


def find_harbolt(explicit: str | None = None, required: bool = True) -> str | None:
    """The harbolt executable: `explicit` when given, else $MIVO_HARBOLT when set (each must be
    an executable file), else the source tree's build directory, else "harbolt" on PATH."""
    for given, what in ((explicit, "{}"), (os.environ.get("MIVO_HARBOLT"), "MIVO_HARBOLT={}")):
        if given:
            if os.path.isfile(given) and os.access(given, os.X_OK):
                return os.path.abspath(given)
            if required:
                raise HarboltNotFound(f"{what.format(given)} is not an executable file")
            return None
    for path in (os.path.join(_SOURCE_TREE, "build", "src", "harbolt"), shutil.which("harbolt")):
        if path and os.path.isfile(path) and os.access(path, os.X_OK):
            return os.path.abspath(path)
    if required:
        raise HarboltNotFound("The harbolt executable was not found: build it (scripts/run.sh builds it), "
                              "or pass --harbolt PATH, or set MIVO_HARBOLT")
    return None


def display_problem(environ=None) -> str | None:
    """Why a window cannot open here, or None."""
    env = os.environ if environ is None else environ
    if env.get("QT_QPA_PLATFORM") or env.get("DISPLAY") or env.get("WAYLAND_DISPLAY"):
        return None
    if sys.platform.startswith("linux"):
        return ("There is no display (neither DISPLAY nor WAYLAND_DISPLAY is set). Run under a virtual "
                "display: xvfb-run -a <command>, or without any display: QT_QPA_PLATFORM=offscreen <command>")
    return None


async def launch_window(url: str, options) -> asyncio.subprocess.Process:
    """Starts harbolt in developer mode on `url`: arguments page address, PID file, assets dir."""
    exe = find_harbolt(options.harbolt)
    problem = display_problem()
    if problem:
        raise LaunchError(problem)
    pid_dir = tempfile.mkdtemp(prefix="mivo-window-")
    args = [exe, url, os.path.join(pid_dir, "harbolt.pid")]
    if options.assets_dir:
        args.append(os.path.abspath(options.assets_dir))
    if options.debug:
        args.append("--debug")
    env = dict(os.environ)
    env.pop("MIVO_RUN_OPTIONS", None)
    if options.test_driver:
        env["HARBOLT_TEST_DRIVER"] = "1"
    return await asyncio.create_subprocess_exec(*args, env=env)


def run_script(script: str, options: dict, script_args: list[str]) -> int:
    """Runs an app script as __main__ with developer options for its ``mivo.app()`` call."""
    if not os.path.isfile(script):
        raise FileNotFoundError(f"{script}: no such file")
    script = os.path.abspath(script)
    os.environ["MIVO_RUN_OPTIONS"] = json.dumps(options)
    sys.argv = [script, *script_args]
    sys.path.insert(0, os.path.dirname(script))
    runpy.run_path(script, run_name="__main__")
    return 0
