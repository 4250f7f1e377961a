"""Fixtures of the end-to-end tests: the harbolt executable, processes whose output lines can be
awaited with a deadline, and an isolated environment (offscreen, private home directories)."""

from __future__ import annotations

import json
import os
import queue
import re
import signal
import subprocess
import sys
import threading
import time

import pytest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
PACKAGE_DIR = os.path.join(SOURCE, "python")
APPS = os.path.join(HERE, "apps")
sys.path.insert(0, PACKAGE_DIR)

from mivo.runner import find_harbolt  # noqa: E402

DEADLINE = 20.0


@pytest.fixture(scope="session")
def harbolt():
    return find_harbolt()


class Process:
    """A child process whose stdout and stderr lines are collected as they come."""

    def __init__(self, args, env, cwd=None):
        self.args = args
        self.proc = subprocess.Popen(args, env=env, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     text=True, errors="replace", start_new_session=True)
        self.lines = {"stdout": [], "stderr": []}
        self._queue: "queue.Queue[tuple[str, str | None]]" = queue.Queue()
        for name in ("stdout", "stderr"):
            threading.Thread(target=self._read, args=(name,), daemon=True).start()

    def _read(self, name):
        for line in getattr(self.proc, name):
            self._queue.put((name, line.rstrip("\n")))
        self._queue.put((name, None))

    @property
    def pid(self):
        return self.proc.pid

    def wait_line(self, pattern: str, stream: str = "stdout", timeout: float = DEADLINE) -> re.Match:
        """The first line (seen before or arriving within `timeout`) that matches `pattern`."""
        regex = re.compile(pattern)
        for line in self.lines[stream]:
            m = regex.search(line)
            if m:
                return m
        deadline = time.monotonic() + timeout
        while True:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                break
            try:
                name, line = self._queue.get(timeout=remaining)
            except queue.Empty:
                break
            if line is None:
                continue
            self.lines[name].append(line)
            if name == stream:
                m = regex.search(line)
                if m:
                    return m
        raise AssertionError(f"no {stream} line matching {pattern!r} from {self.args[:3]} within {timeout} s;\n"
                             f"stdout: {self.lines['stdout'][-20:]}\nstderr: {self.lines['stderr'][-20:]}")

    def report(self, event: str, stream: str = "stdout", timeout: float = DEADLINE) -> dict:
        """The next "E2E {...}" report with this event, as a dict."""
        m = self.wait_line(r'^E2E (\{.*"event": "' + re.escape(event) + r'".*\})$', stream, timeout)
        return json.loads(m.group(1))

    def wait_exit(self, timeout: float = DEADLINE) -> int:
        return self.proc.wait(timeout=timeout)

    def signal(self, sig=signal.SIGTERM):
        if self.proc.poll() is None:
            self.proc.send_signal(sig)

    def stop(self):
        if self.proc.poll() is None:
            try:
                os.killpg(self.proc.pid, signal.SIGTERM)
                self.proc.wait(timeout=5)
            except (ProcessLookupError, subprocess.TimeoutExpired):
                try:
                    os.killpg(self.proc.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                self.proc.wait(timeout=5)


@pytest.fixture
def env(tmp_path, harbolt):
    """An environment for harbolt and the apps: offscreen, with private directories."""
    e = {k: v for k, v in os.environ.items() if not k.startswith(("MIVO_", "QT_"))}
    home = tmp_path / "home"
    runtime = tmp_path / "runtime"
    home.mkdir()
    runtime.mkdir(mode=0o700)
    e.update({
        "QT_QPA_PLATFORM": "offscreen",
        "HOME": str(home),
        "XDG_DATA_HOME": str(home / "data"),
        "XDG_CACHE_HOME": str(home / "cache"),
        "XDG_CONFIG_HOME": str(home / "config"),
        "XDG_RUNTIME_DIR": str(runtime),
        "PYTHONPATH": PACKAGE_DIR,
        "PYTHONDONTWRITEBYTECODE": "1",
        "MIVO_HARBOLT": harbolt,
    })
    if os.environ.get("MIVO_ICONS_FILE"):
        e["MIVO_ICONS_FILE"] = os.environ["MIVO_ICONS_FILE"]
    return e


@pytest.fixture
def spawn():
    started = []

    def start(args, env, cwd=None) -> Process:
        p = Process([str(a) for a in args], env, cwd)
        started.append(p)
        return p

    yield start
    for p in started:
        p.stop()


def python() -> str:
    return sys.executable
