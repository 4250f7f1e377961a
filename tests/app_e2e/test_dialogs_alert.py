"""A mivo app served over TCP and the real harbolt window (offscreen): a button opens an
AlertDialog, the UI automation taps the dialog's action, whose handler closes the dialog; the
program then hears "dismiss" once and reads "open" False. Opened again, Escape closes it the same
way, and a snack bar's text action reaches its handler."""
import textwrap

from harbolt_process import run_automated_app

APP = textwrap.dedent("""
    import json
    import threading
    import mivo
    from mivo.testing import UiTester

    def report(**values):
        print("E2E " + json.dumps(values), flush=True)

    def main(page):
        seen = []
        dismissed = threading.Event()
        label = mivo.Text("idle")

        def on_dismiss(e):
            seen.append("dismiss")
            dismissed.set()

        def confirm(e):
            seen.append("confirm")
            label.value = "confirmed"
            page.close(dialog)

        dialog = mivo.AlertDialog("Delete the file?", "It cannot be undone.", on_dismiss=on_dismiss,
                                  actions=[mivo.TextButton("Delete", key="delete", on_click=confirm)])
        snack = mivo.SnackBar("Archived", action="Undo", on_action=lambda e: seen.append("undo"),
                              on_dismiss=lambda e: seen.append("snack dismissed"))
        page.add(mivo.FilledButton("Ask", key="ask", on_click=lambda e: page.open(dialog)),
                 mivo.FilledButton("Archive", key="archive", on_click=lambda e: page.open(snack)),
                 label)
        ui = UiTester(page)
        error = None
        opened_after_escape = None
        try:
            ui.tap(key="ask")
            ui.wait_for(text="Delete the file?")
            ui.tap(key="delete")
            ui.wait_for(text="confirmed")
            if not dismissed.wait(10):
                raise AssertionError("no dismiss after the action")
            first_open = dialog.open
            dismissed.clear()
            ui.tap(key="ask")
            ui.wait_for(text="Delete the file?")
            ui.press_key("Escape")
            if not dismissed.wait(10):
                raise AssertionError("no dismiss after Escape")
            opened_after_escape = dialog.open
            ui.tap(key="archive")
            ui.wait_for(text="Undo")
            ui.tap(text="Undo")
            ui.wait_for(text="Ask")
            for _ in range(100):
                if "snack dismissed" in seen:
                    break
                threading.Event().wait(0.1)
        except AssertionError as e:
            error = str(e)
            first_open = None
        report(event="done", seen=seen, error=error, first_open=first_open, open_after_escape=opened_after_escape,
               snack_open=snack.open)

    if __name__ == "__main__":
        mivo.app(main)
""")


def test_an_alert_dialog_opens_from_a_button_and_its_action_closes_it(tmp_path):
    done = run_automated_app(APP, tmp_path)
    assert done["error"] is None, done["error"]
    assert done["seen"][:3] == ["confirm", "dismiss", "dismiss"], "one dismiss per close"
    assert done["first_open"] is False
    assert done["open_after_escape"] is False
    assert "undo" in done["seen"] and "snack dismissed" in done["seen"]
    assert done["snack_open"] is False
