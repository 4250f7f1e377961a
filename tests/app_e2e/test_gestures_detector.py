"""A mivo app served over TCP and the real harbolt window (offscreen): the UI automation taps and
drags a GestureDetector like a user; its "tap" handler and its pan handlers write into a Text, and
the pan reports where the drag went."""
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
        label = mivo.Text("idle")
        seen = {"taps": 0, "events": [], "dx": 0.0, "dy": 0.0}

        def show(text):
            label.value = text
            label.update()

        def tapped(e):
            seen["taps"] += 1
            show(f"tapped {seen['taps']}")

        def started(e):
            seen["events"].append("pan_start")
            seen["start"] = e.local_position

        def moved(e):
            seen["dx"] += e.local_delta.x
            seen["dy"] += e.local_delta.y
            if seen["events"][-1] != "pan_update":
                seen["events"].append("pan_update")

        def ended(e):
            seen["events"].append("pan_end")
            seen["end"] = (e.local_position.x - seen["start"].x, e.local_position.y - seen["start"].y)
            show("panned")

        page.add(
            mivo.GestureDetector(
                mivo.Container(width=200, height=120, bgcolor="#3366cc"),
                key="area", on_tap=tapped, on_pan_start=started, on_pan_update=moved, on_pan_end=ended),
            label,
        )
        ui = UiTester(page)
        try:
            ui.tap(key="area")
            ui.wait_for(text="tapped 1")
            ui.tester.drag(ui.wait_for(key="area"), 80, 30)
            ui.wait_for(text="panned")
            error = None
        except AssertionError as e:
            error = str(e)
        report(event="done", taps=seen["taps"], events=seen["events"], dx=seen["dx"], dy=seen["dy"],
               moved=seen.get("end"), error=error)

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


def test_a_gesture_detector_is_tapped_and_panned(tmp_path):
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
    assert done["taps"] == 1
    assert done["events"] == ["pan_start", "pan_update", "pan_end"]
    # The pan ends where the drag did; the sent updates' deltas never add up to more than that
    # (updates within the same millisecond are left out).
    assert done["moved"] == [80, 30]
    assert 0 < done["dx"] <= 80 and 0 < done["dy"] <= 30
