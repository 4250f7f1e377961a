"""A mivo app served over TCP and the real harbolt window (offscreen): the UI automation taps a
Switch and a Checkbox like a user; their "change" handlers write into a Text, the Text shows it,
and the controls' values read back what the user set. A disabled checkbox tapped the same way
sends nothing."""
import textwrap

from harbolt_process import run_automated_app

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


def test_switch_and_checkbox_taps_update_a_text(tmp_path):
    done = run_automated_app(APP, tmp_path)
    assert done["error"] is None, done["error"]
    # The disabled checkbox's tap sent nothing.
    assert done["changes"] == [["wifi", True], ["terms", True], ["wifi", False]]
    assert done["text"] == "wifi False (3)"
    # The values read back what the user set.
    assert done["wifi"] is False
    assert done["terms"] is True
    assert not done["locked"]
