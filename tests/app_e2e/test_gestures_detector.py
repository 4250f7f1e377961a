"""A mivo app served over TCP and the real harbolt window (offscreen): the UI automation taps and
drags a GestureDetector like a user; its "tap" handler and its pan handlers write into a Text, and
the pan reports where the drag went."""
import textwrap

from harbolt_process import run_automated_app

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


def test_a_gesture_detector_is_tapped_and_panned(tmp_path):
    done = run_automated_app(APP, tmp_path)
    assert done["error"] is None, done["error"]
    assert done["taps"] == 1
    assert done["events"] == ["pan_start", "pan_update", "pan_end"]
    # The pan ends where the drag did; the sent updates' deltas never add up to more than that
    # (updates within the same millisecond are left out).
    assert done["moved"] == [80, 30]
    assert 0 < done["dx"] <= 80 and 0 < done["dy"] <= 30
