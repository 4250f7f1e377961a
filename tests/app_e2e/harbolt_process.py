"""What the tests here share about running the real harbolt executable."""
import json
import os
import pathlib
import queue
import re
import subprocess
import threading
import time

HARBOLT = os.environ.get("HARBOLT_BIN", "build/src/harbolt")
DEADLINE = 60  # seconds; generous for a loaded CI machine, never waited out when things work


def wait_for_line(stream, needle):
    """Reads `stream` until a line contains `needle`; returns everything read."""
    seen = []
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        line = stream.readline()
        if not line:
            break
        seen.append(line.decode("utf-8", "replace"))
        if needle in seen[-1]:
            return "".join(seen)
    raise AssertionError(f"{needle!r} never came; got:\n{''.join(seen)}")


SOURCE = pathlib.Path(__file__).resolve().parents[2]


class Lines:
    """The lines of a process's stream, read on a thread of their own, so that a silent process
    fails the test at the deadline instead of blocking it."""

    def __init__(self, stream):
        self.queue = queue.Queue()
        self.seen = []
        threading.Thread(target=self._pump, args=(stream,), daemon=True).start()

    def _pump(self, stream):
        for line in stream:
            self.queue.put(line)
        self.queue.put(None)

    def until(self, pattern):
        regex = re.compile(pattern)
        end = time.monotonic() + DEADLINE
        while (left := end - time.monotonic()) > 0:
            try:
                line = self.queue.get(timeout=left)
            except queue.Empty:
                break
            if line is None:
                break
            self.seen.append(line)
            if m := regex.search(line):
                return m
        raise AssertionError(f"no line matching {pattern!r}; got:\n{''.join(self.seen[-30:])}")


def app_env(tmp_path):
    """The environment of a mivo app and its window: the source tree's package, offscreen, the
    window's UI automation on, nothing of the caller's mivo or Qt settings."""
    env = {k: v for k, v in os.environ.items() if not k.startswith(("MIVO_", "QT_"))}
    env.update({"PYTHONPATH": str(SOURCE / "python"), "QT_QPA_PLATFORM": "offscreen", "HOME": str(tmp_path),
                "XDG_RUNTIME_DIR": str(tmp_path), "HARBOLT_TEST_DRIVER": "1", "PYTHONUNBUFFERED": "1"})
    return env


def stop(*processes):
    for p in processes:
        if p and p.poll() is None:
            p.terminate()
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()


def run_automated_app(source, tmp_path):
    """Serves the app `source` with `python -m mivo run --tcp --no-window`, opens the real window
    on it and returns the map of the app's line `E2E {..., "event": "done"}` (the app drives
    itself through the UI automation and prints what it saw)."""
    app = tmp_path / "app.py"
    app.write_text(source)
    env = app_env(tmp_path)
    server = subprocess.Popen(["/usr/bin/python3", "-m", "mivo", "run", str(app), "--tcp", "--no-window"], env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, cwd=tmp_path)
    window = None
    try:
        errors, output = Lines(server.stderr), Lines(server.stdout)
        url = errors.until(r"^mivo: serving at (\S+)$").group(1)
        window = subprocess.Popen([os.path.abspath(HARBOLT), url], env=env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL, cwd=tmp_path)
        return json.loads(output.until(r'^E2E (\{.*"event": "done".*\})$').group(1))
    finally:
        stop(window, server)
