"""A mivo app served over TCP and the real harbolt window (offscreen): the UI automation drags
the rows of a list of Dismissibles like a user. The program refuses the first row's confirmation
(it slides back and stays) and lets the second go; its "dismiss" handler removes that row, which
then is gone from the page."""
import textwrap

from harbolt_process import run_automated_app

APP = textwrap.dedent("""
    import json
    import time
    import mivo
    from mivo.testing import UiTester

    def report(**values):
        print("E2E " + json.dumps(values), flush=True)

    def main(page):
        seen = {"confirm": [], "dismiss": []}
        rows = mivo.Column(spacing=0)

        def confirm(e):
            seen["confirm"].append([e.control.key, e.direction])
            e.control.confirm_dismiss(e.control.key != "row-1")

        def dismissed(e):
            seen["dismiss"].append([e.control.key, e.direction])
            rows.controls.remove(e.control)
            rows.update()

        rows.controls = [
            mivo.Dismissible(mivo.Container(mivo.Text(f"Row {i}"), width=300, height=48, bgcolor="#dde4ff"),
                             key=f"row-{i}", background=mivo.Container(bgcolor="#cc3333"),
                             on_confirm_dismiss=confirm, on_dismiss=dismissed)
            for i in (1, 2, 3)]
        page.add(rows)
        ui = UiTester(page)

        def gone(text):
            end = time.monotonic() + 20
            while ui.find(text=text).count:
                if time.monotonic() > end:
                    raise AssertionError(f"{text!r} is still shown")
                ui.tester.pump(50)

        try:
            # Refused: the row slides back and stays.
            ui.tester.drag(ui.wait_for(key="row-1"), 200, 0)
            end = time.monotonic() + 20
            while not seen["confirm"] and time.monotonic() < end:
                ui.tester.pump(50)
            ui.settle()
            kept = ui.find(text="Row 1").count
            # Let go: slides out, "dismiss", removed by the program.
            ui.tester.drag(ui.wait_for(key="row-2"), 200, 0)
            gone("Row 2")
            ui.settle()
            error = None
        except AssertionError as e:
            error = str(e)
            kept = None
        report(event="done", confirm=seen["confirm"], dismiss=seen["dismiss"], kept=kept,
               shown=[t for t in ("Row 1", "Row 2", "Row 3") if ui.find(text=t).count], error=error)

    if __name__ == "__main__":
        mivo.app(main)
""")


def test_a_dismissed_row_is_removed_by_the_program(tmp_path):
    done = run_automated_app(APP, tmp_path)
    assert done["error"] is None, done["error"]
    assert done["confirm"] == [["row-1", "startToEnd"], ["row-2", "startToEnd"]]
    assert done["kept"] == 1
    assert done["dismiss"] == [["row-2", "startToEnd"]]
    assert done["shown"] == ["Row 1", "Row 3"]
