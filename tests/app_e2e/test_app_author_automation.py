"""What an app author's own automation does against the real harbolt window (offscreen): an async
main drives key presses with modifiers, the mouse wheel over a scrolling column and the system
back action through AsyncUiTester; a service the window cannot make answers a method call at once
with the reason; and ``mivo run --screenshot`` after a main that raised fails instead of saving a
blank page."""
import os
import subprocess
import textwrap

from harbolt_process import DEADLINE, HARBOLT, app_env, run_automated_app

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

        battery = mivo.Service("Geolocator")  # a service type this client has no maker for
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


def test_an_async_main_presses_keys_scrolls_goes_back_and_hears_of_unknown_services(tmp_path):
    done = run_automated_app(APP, tmp_path)
    assert done["error"] is None, done["error"]
    assert done["pops"] == ["/details"], "the system back popped the top view once"
    # Labels as the page reports them, with the modifiers held (the back action is the Back key).
    assert done["keys"] == [["Browser Back", False, False, False, False], ["A", False, False, False, False], ["S", False, True, False, False],
                            ["Arrow Down", True, False, True, False], ["Enter", False, False, False, False]]
    assert done["offsets"] and done["offsets"][-1] > 0, "the wheel scrolled the column"
    # At once, with the reason, rather than after the call's time-out.
    assert done["answer"] == "error: Unknown service: Geolocator"


def test_a_screenshot_run_whose_main_raised_fails_with_the_traceback(tmp_path):
    app = tmp_path / "broken.py"
    app.write_text(BROKEN)
    shot = tmp_path / "shot.png"
    run = subprocess.run(["/usr/bin/python3", "-m", "mivo", "run", str(app), "--harbolt", os.path.abspath(HARBOLT),
                          "--screenshot", str(shot)], env=app_env(tmp_path), capture_output=True, text=True,
                         cwd=tmp_path, timeout=DEADLINE)
    assert run.returncode != 0
    assert "Traceback" in run.stderr and "RuntimeError: main broke here" in run.stderr
    assert "saved the window" not in run.stderr
    assert not shot.exists()
