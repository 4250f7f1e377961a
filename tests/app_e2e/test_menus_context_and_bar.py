"""A mivo app served over TCP and the real harbolt window (offscreen): the UI automation
right-clicks a card inside a ContextMenu, taps an entry of the menu that opens (its item's
"click", then the menu's "select" with the payload), then clicks through a menu bar's File menu
and a PopupMenuButton's checkable entry."""
import textwrap

from harbolt_process import run_automated_app

APP = textwrap.dedent("""
    import json
    import mivo
    from mivo.testing import UiTester

    def report(**values):
        print("E2E " + json.dumps(values), flush=True)

    def main(page):
        seen = []
        label = mivo.Text("nothing yet")

        def note(what):
            def handler(e):
                seen.append(what)
                label.value = what
                label.update()
            return handler

        def selected(e):
            seen.append({"button": e.button, "trigger": e.trigger, "index": e.item_index, "count": e.item_count})

        wrap = mivo.PopupMenuItem("Wrap lines", checked=False)

        def wrapped(e):
            seen.append({"wrap": e.data})
            wrap.checked = e.data
            label.value = f"wrap {e.data}"
            label.update()

        wrap.on_click = wrapped
        page.add(
            mivo.MenuBar([mivo.SubmenuButton("File", [mivo.MenuItemButton("New", on_click=note("new")),
                                                      mivo.MenuItemButton("Quit", on_click=note("quit"))])]),
            mivo.ContextMenu(
                mivo.Container(mivo.Text("card"), key="card", width=200, height=80, bgcolor="surfaceContainer"),
                secondary_items=[mivo.PopupMenuItem("Copy", on_click=note("copy")),
                                 mivo.PopupMenuItem("Paste", on_click=note("paste"))],
                on_select=selected),
            mivo.PopupMenuButton(items=[mivo.PopupMenuItem("Share"), wrap], key="more"),
            label,
        )
        ui = UiTester(page)
        try:
            ui.tester.right_mouse_click(ui.wait_for(key="card"))
            ui.tap(text="Paste")
            ui.wait_for(text="paste")
            ui.tap(text="File")
            ui.tap(text="Quit")
            ui.wait_for(text="quit")
            ui.tap(key="more")
            ui.tap(text="Wrap lines")
            ui.wait_for(text="wrap True")
            error = None
        except AssertionError as e:
            error = str(e)
        report(event="done", seen=seen, error=error)

    if __name__ == "__main__":
        mivo.app(main)
""")


def test_menus_through_the_ui_automation(tmp_path):
    done = run_automated_app(APP, tmp_path)
    assert done["error"] is None, done["error"]
    assert done["seen"] == [
        "paste", {"button": "secondary", "trigger": "down", "index": 1, "count": 2},
        "quit",
        {"wrap": True},
    ]
