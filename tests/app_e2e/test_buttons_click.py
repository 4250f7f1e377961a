"""A mivo app served over TCP and the real harbolt window (offscreen): the UI automation presses
a FilledButton like a user, the button's "click" handler writes into a Text, and the Text shows
it; a disabled button pressed the same way sends nothing."""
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
        label = mivo.Text("not pressed")
        clicks = []

        def pressed(e):
            clicks.append(e.control.key)
            label.value = f"pressed {len(clicks)}"
            label.update()

        page.add(
            mivo.FilledButton("Press", key="press", on_click=pressed),
            mivo.FilledButton("Off", key="off", disabled=True, on_click=pressed),
            label,
        )
        ui = UiTester(page)
        try:
            ui.tap(key="press")
            ui.wait_for(text="pressed 1")
            ui.tap(key="off")
            ui.tap(key="press")
            ui.wait_for(text="pressed 2")
            error = None
        except AssertionError as e:
            error = str(e)
        report(event="done", clicks=clicks, text=label.value, error=error)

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


def test_a_filled_button_click_updates_a_text(tmp_path):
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
    # The disabled button's press sent nothing: two clicks, both from the enabled button.
    assert done["clicks"] == ["press", "press"]
    assert done["text"] == "pressed 2"
