"""A mivo app served over TCP and the real harbolt window (offscreen): the UI automation types
into a text field like a user, the field's "change" handler echoes the text into a Text, and the
field's value reads back what was typed."""
import os
import pathlib
import re
import subprocess
import textwrap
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
        echo = mivo.Text("nothing yet")
        changes = []

        def changed(e):
            changes.append(e.data)
            echo.value = "Echo: " + e.data
            echo.update()

        field = mivo.TextField(key="name", label="Name", on_change=changed)
        page.add(field, echo)
        ui = UiTester(page)
        ui.enter_text("héllo wörld", key="name")
        ui.wait_for(text="Echo: héllo wörld")
        ui.enter_text("second", key="name")
        ui.wait_for(text="Echo: second")
        report(event="done", changes=changes, value=field.value)

    if __name__ == "__main__":
        mivo.app(main)
""")


def read_until(proc_stream, pattern, seen):
    regex = re.compile(pattern)
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        line = proc_stream.readline()
        if not line:
            break
        seen.append(line)
        m = regex.search(line)
        if m:
            return m
    raise AssertionError(f"no line matching {pattern!r}; got:\n{''.join(seen[-30:])}")


def test_typed_text_reaches_the_change_handler_and_the_value(tmp_path):
    app = tmp_path / "app.py"
    app.write_text(APP)
    env = {k: v for k, v in os.environ.items() if not k.startswith(("MIVO_", "QT_"))}
    env.update({"PYTHONPATH": str(SOURCE / "python"), "QT_QPA_PLATFORM": "offscreen", "HOME": str(tmp_path),
                "XDG_RUNTIME_DIR": str(tmp_path), "HARBOLT_TEST_DRIVER": "1", "PYTHONUNBUFFERED": "1"})
    server = subprocess.Popen(["/usr/bin/python3", "-m", "mivo", "run", str(app), "--tcp", "--no-window"], env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, cwd=tmp_path)
    window = None
    try:
        url = read_until(server.stderr, r"^mivo: serving at (\S+)$", []).group(1)
        window = subprocess.Popen([os.path.abspath(HARBOLT), url], env=env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL, cwd=tmp_path)
        import json
        done = json.loads(read_until(server.stdout, r'^E2E (\{.*"event": "done".*\})$', []).group(1))
    finally:
        for p in (window, server):
            if p and p.poll() is None:
                p.terminate()
                try:
                    p.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    p.kill()
    # enter_text replaces the text with one commit, as a paste would: one change per entry.
    assert done["changes"] == ["héllo wörld", "second"]
    assert done["value"] == "second"
