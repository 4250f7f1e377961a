"""What an app author's own automation does against the real harbolt window (offscreen): an async
main drives key presses with modifiers, the mouse wheel over a scrolling column and the system
back action through AsyncUiTester; a service the window cannot make answers a method call at once
with the reason; and ``mivo run --screenshot`` after a main that raised fails instead of saving a
blank page."""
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
    from mivo.testing import AsyncUiTester

    def report(**values):
        print("E2E " + json.dumps(values), flush=True)

    async def main(page):
        keys, pops, offsets = [], [], []

        def key(e):
            keys.append([e.key, e.shift, e.ctrl, e.alt, e.meta])

        def popped(e):
            pops.append(e.route)
            page.views.pop()
            page.update()

        def scrolled(e):
            if isinstance(e.data, dict) and e.data.get("event_type") == "update":
                offsets.append(e.data.get("pixels"))

        page.on_keyboard_event = key
        page.on_view_pop = popped
        page.add(mivo.Column([mivo.Container(mivo.Text(f"row {i}"), height=60) for i in range(40)],
                             key="rows", scroll="auto", expand=True, on_scroll=scrolled, scroll_interval=0))
        page.views.append(mivo.View("/details", [mivo.Text("details")]))
        page.update()

        ui = AsyncUiTester(page)
        error = None
        try:
            await ui.wait_for(text="details")
            await ui.back()
            await ui.wait_for(text="row 0")
            await ui.press_key("a")
            await ui.press_key("s", ctrl=True)
            await ui.press_key("Arrow Down", shift=True, alt=True)
            await ui.press_key("Enter")
            await ui.scroll(dy=300, text="row 1")
            await ui.settle()
        except AssertionError as e:
            error = str(e)

        battery = mivo.Service("Battery")
        page.add_service(battery)
        try:
            await battery.invoke_method_async("get_battery_level", timeout=30)
            answer = "answered"
        except mivo.MethodCallError as e:
            answer = "error: " + e.message
        except mivo.MethodTimeoutError as e:
            answer = "timeout: " + str(e)
        report(event="done", error=error, keys=keys, pops=pops, offsets=offsets, answer=answer)

    if __name__ == "__main__":
        mivo.app(main)
""")

BROKEN = textwrap.dedent("""
    import mivo

    def main(page):
        page.add(mivo.Text("half drawn"))
        raise RuntimeError("main broke here")

    mivo.app(main)
""")


class Lines:
    """The lines of a process's stream, read on a thread of their own."""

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


def _env(tmp_path):
    env = {k: v for k, v in os.environ.items() if not k.startswith(("MIVO_", "QT_"))}
    env.update({"PYTHONPATH": str(SOURCE / "python"), "QT_QPA_PLATFORM": "offscreen", "HOME": str(tmp_path),
                "XDG_RUNTIME_DIR": str(tmp_path), "HARBOLT_TEST_DRIVER": "1", "PYTHONUNBUFFERED": "1"})
    return env


def _stop(*processes):
    for p in processes:
        if p and p.poll() is None:
            p.terminate()
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()


def test_an_async_main_presses_keys_scrolls_goes_back_and_hears_of_unknown_services(tmp_path):
    app = tmp_path / "app.py"
    app.write_text(APP)
    env = _env(tmp_path)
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
        _stop(window, server)
    assert done["error"] is None, done["error"]
    assert done["pops"] == ["/details"], "the system back popped the top view once"
    # Labels as the page reports them, with the modifiers held (the back action is the Back key).
    assert done["keys"] == [["Browser Back", False, False, False, False], ["A", False, False, False, False], ["S", False, True, False, False],
                            ["Arrow Down", True, False, True, False], ["Enter", False, False, False, False]]
    assert done["offsets"] and done["offsets"][-1] > 0, "the wheel scrolled the column"
    # At once, with the reason, rather than after the call's time-out.
    assert done["answer"] == "error: Unknown service: Battery"


def test_a_screenshot_run_whose_main_raised_fails_with_the_traceback(tmp_path):
    app = tmp_path / "broken.py"
    app.write_text(BROKEN)
    shot = tmp_path / "shot.png"
    run = subprocess.run(["/usr/bin/python3", "-m", "mivo", "run", str(app), "--harbolt", os.path.abspath(HARBOLT),
                          "--screenshot", str(shot)], env=_env(tmp_path), capture_output=True, text=True,
                         cwd=tmp_path, timeout=DEADLINE)
    assert run.returncode != 0
    assert "Traceback" in run.stderr and "RuntimeError: main broke here" in run.stderr
    assert "saved the window" not in run.stderr
    assert not shot.exists()
