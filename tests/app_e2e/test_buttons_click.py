"""A mivo app served over TCP and the real harbolt window (offscreen): the UI automation presses
a FilledButton like a user, the button's "click" handler writes into a Text, and the Text shows
it; a disabled button pressed the same way sends nothing."""
import textwrap

from harbolt_process import run_automated_app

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


def test_a_filled_button_click_updates_a_text(tmp_path):
    done = run_automated_app(APP, tmp_path)
    assert done["error"] is None, done["error"]
    # The disabled button's press sent nothing: two clicks, both from the enabled button.
    assert done["clicks"] == ["press", "press"]
    assert done["text"] == "pressed 2"
