"""A mivo app served over TCP and the real harbolt window (offscreen): the program zooms and pans
an InteractiveViewer by its methods, the UI automation drags and wheels over it like a user, and
taps show where the view is: a GestureDetector inside the content reports each tap in the
content's own coordinates, so the tapped window point gives back the view's transformation. The
interaction events, save and restore, reset and an unknown method's error go to Python too."""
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
        seen = {"events": [], "taps": [], "scales": []}
        origin = {}

        def show(text):
            label.value = text
            label.update()

        def interacted(e):
            seen["events"].append(e.name)
            if e.name == "interaction_start" and not origin:
                origin["x"] = e.global_focal_point.x - e.local_focal_point.x
                origin["y"] = e.global_focal_point.y - e.local_focal_point.y
            if e.name == "interaction_update":
                seen["scales"].append(e.scale)
            if e.name == "interaction_end":
                show(f"ended {seen['events'].count('interaction_end')}")

        def tapped(e):
            seen["taps"].append([round(e.local_position.x, 3), round(e.local_position.y, 3)])
            show(f"tap {len(seen['taps'])}")

        # No glide after a drag (friction 0), so that the view is where the drag left it.
        viewer = mivo.InteractiveViewer(
            mivo.GestureDetector(mivo.Container(width=240, height=160, bgcolor="#3366cc"), on_tap=tapped),
            key="viewer", interaction_update_interval=0, interaction_end_friction_coefficient=0,
            on_interaction_start=interacted, on_interaction_update=interacted, on_interaction_end=interacted)
        page.add(viewer, label)
        ui = UiTester(page)
        taps = []
        error = None
        try:
            def tap_at(x, y):
                expected = f"tap {len(seen['taps']) + 1}"
                ui.tester.tap_at(origin["x"] + x, origin["y"] + y)
                ui.wait_for(text=expected)
                taps.append(seen["taps"][-1])

            # At scale 1 the content fills the viewer: a drag moves nothing, but is reported.
            ui.tester.drag(ui.wait_for(key="viewer"), -60, -30)
            ui.wait_for(text="ended 1")
            tap_at(100, 60)
            viewer.zoom(10)                   # up to max_scale, 2.5
            viewer.zoom(0.8)                  # 2.0
            tap_at(100, 60)
            viewer.pan(-40, -20)              # content pixels: 80 and 40 on the screen
            tap_at(100, 60)
            viewer.save_state()
            ui.tester.drag_from(origin["x"] + 150, origin["y"] + 100, -40, -20)
            ui.wait_for(text="ended 2")
            tap_at(100, 60)
            viewer.reset()
            tap_at(100, 60)
            viewer.restore_state()
            tap_at(100, 60)
            ui.tester.scroll(ui.wait_for(key="viewer"), dy=-50)
            ui.wait_for(text="ended 3")
            try:
                viewer.invoke_method("rotate", {"angle": 1})
                unknown = None
            except mivo.MethodCallError as e:
                unknown = str(e)
        except AssertionError as e:
            error = str(e)
            unknown = None
        report(event="done", error=error, taps=taps, events=seen["events"], scales=seen["scales"],
               unknown=unknown)

    if __name__ == "__main__":
        mivo.app(main)
""")


def test_a_viewer_is_zoomed_panned_dragged_and_restored(tmp_path):
    done = run_automated_app(APP, tmp_path)
    assert done["error"] is None, done["error"]
    # Window point (100, 60) of the viewer in content coordinates: unmoved; at scale 2; after the
    # pan; after the drag of (-40, -20) on the screen; reset; restored to the saved view.
    assert done["taps"] == [[100, 60], [50, 30], [90, 50], [110, 60], [100, 60], [90, 50]]
    assert done["events"][:2] == ["interaction_start", "interaction_update"]
    assert done["events"].count("interaction_start") == 3 and done["events"].count("interaction_end") == 3
    # The wheel's notch of 50 pixels zooms by 2 ** (50 / 200).
    assert abs(done["scales"][-1] - 2 ** 0.25) < 1e-9
    assert done["unknown"] is not None and "Unknown InteractiveViewer method: rotate" in done["unknown"]
