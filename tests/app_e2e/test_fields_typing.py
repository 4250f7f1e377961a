"""A mivo app served over TCP and the real harbolt window (offscreen): the UI automation types
into a text field like a user, the field's "change" handler echoes the text into a Text, and the
field's value reads back what was typed."""
import textwrap

from harbolt_process import run_automated_app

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


def test_typed_text_reaches_the_change_handler_and_the_value(tmp_path):
    done = run_automated_app(APP, tmp_path)
    # enter_text replaces the text with one commit, as a paste would: one change per entry.
    assert done["changes"] == ["héllo wörld", "second"]
    assert done["value"] == "second"
