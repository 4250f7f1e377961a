"""A mivo app served over TCP and the real harbolt window (offscreen): the UI automation taps a
Switch and a Checkbox like a user; their "change" handlers write into a Text, the Text shows it,
and the controls' values read back what the user set. A disabled checkbox tapped the same way
sends nothing."""
import json
import os
import pathlib
import queue
import re
import subprocess
import textwrap
import threading
import time

from harbolt_process import DEADLINE, HARBOLT

SOURCE = pathlib.Path(__file__).resolve().parents[2]

APP = textwrap.dedent("""
    import json
    import mivo
    from mivo.testing import UiTester

    def report(**values):
        print("E2E " + json.dumps(values), flush=True)

    def main(page):
        label = mivo.Text("nothing yet")
        changes = []

        def changed(e):
            changes.append([e.control.key, e.data])
            label.value = f"{e.control.key} {e.data} ({len(changes)})"
            label.update()

        wifi = mivo.Switch(label="Wi-Fi", key="wifi", on_change=changed)
        terms = mivo.Checkbox(label="Accept", key="terms", on_change=changed)
        locked = mivo.Checkbox(label="Locked", key="locked", disabled=True, on_change=changed)
        page.add(wifi, terms, locked, label)
        ui = UiTester(page)
        try:
            ui.tap(key="wifi")
            ui.wait_for(text="wifi True (1)")
            ui.tap(key="terms")
            ui.wait_for(text="terms True (2)")
            ui.tap(key="locked")
            ui.tap(key="wifi")
            ui.wait_for(text="wifi False (3)")
            error = None
        except AssertionError as e:
            error = str(e)
        report(event="done", changes=changes, text=label.value, wifi=wifi.value, terms=terms.value,
               locked=locked.value, error=error)

    if __name__ == "__main__":
        mivo.app(main)
""")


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


def test_switch_and_checkbox_taps_update_a_text(tmp_path):
    app = tmp_path / "app.py"
    app.write_text(APP)
    env = {k: v for k, v in os.environ.items() if not k.startswith(("MIVO_", "QT_"))}
    env.update({"PYTHONPATH": str(SOURCE / "python"), "QT_QPA_PLATFORM": "offscreen", "HOME": str(tmp_path),
                "XDG_RUNTIME_DIR": str(tmp_path), "HARBOLT_TEST_DRIVER": "1", "PYTHONUNBUFFERED": "1"})
    server = subprocess.Popen(["/usr/bin/python3", "-m", "mivo", "run", str(app), "--tcp", "--no-window"], env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, cwd=tmp_path)
    window = None
    try:
        errors, output = Lines(server.stderr), Lines(server.stdout)
        url = errors.until(r"^mivo: serving at (\S+)$").group(1)
        window = subprocess.Popen([os.path.abspath(HARBOLT), url], env=env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL, cwd=tmp_path)
        done = json.loads(output.until(r'^E2E (\{.*"event": "done".*\})$').group(1))
    finally:
        for p in (window, server):
            if p and p.poll() is None:
                p.terminate()
                try:
                    p.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    p.kill()
    assert done["error"] is None, done["error"]
    # The disabled checkbox's tap sent nothing.
    assert done["changes"] == [["wifi", True], ["terms", True], ["wifi", False]]
    assert done["text"] == "wifi False (3)"
    # The values read back what the user set.
    assert done["wifi"] is False
    assert done["terms"] is True
    assert not done["locked"]
