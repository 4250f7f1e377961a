"""A mivo app served over TCP and the real harbolt window (offscreen): the UI automation clicks a
sortable heading, a selectable row, an expansion tile and a panel header like a user. The program
answers "sort" by sorting the rows and setting the sorted column, "select_change" by selecting the
row; the tile's and the panel's new state is written back before their "change" arrives."""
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
        names = ["Cherry", "Apple", "Banana"]

        def sort(e):
            seen.append(["sort", e.column_index, e.ascending])
            order = sorted(names, reverse=not e.ascending)
            table.rows = [row(n) for n in order]
            table.sort_column_index = e.column_index
            table.sort_ascending = e.ascending
            table.update()

        def select(e):
            seen.append(["select", e.control.cells[0].content, e.data])
            e.control.selected = e.data
            e.control.update()

        def row(name):
            return mivo.DataRow([mivo.DataCell(name), mivo.DataCell(str(len(name)))], on_select_change=select)

        table = mivo.DataTable(columns=[mivo.DataColumn("Fruit", on_sort=sort),
                                        mivo.DataColumn("Letters", numeric=True)],
                               rows=[row(n) for n in names], show_checkbox_column=True)

        def tile_changed(e):
            seen.append(["tile", e.data, tile.expanded])

        tile = mivo.ExpansionTile("Details", [mivo.Text("Inside the tile")], on_change=tile_changed)

        def panel_changed(e):
            seen.append(["panel", e.index, e.expanded, panels.controls[e.index].expanded])

        panels = mivo.ExpansionPanelList(
            [mivo.ExpansionPanel(mivo.Text(f"Panel {i}"), mivo.Text(f"Body {i}"), can_tap_header=True)
             for i in range(2)],
            on_change=panel_changed)
        page.add(table, tile, panels)
        ui = UiTester(page)
        try:
            ui.tap(text="Fruit")
            ui.wait_for(text="Apple")
            ui.settle()
            ui.tap(text="Banana")
            ui.settle()
            ui.tap(text="Details")
            ui.wait_for(text="Inside the tile")
            ui.tap(text="Panel 1")
            ui.wait_for(text="Body 1")
            ui.settle()
            error = None
        except AssertionError as e:
            error = str(e)
        report(event="done", seen=seen, order=[r.cells[0].content for r in table.rows],
               selected=[r.selected for r in table.rows], error=error)

    if __name__ == "__main__":
        mivo.app(main)
""")


def test_sort_select_and_expand_round_trips(tmp_path):
    done = run_automated_app(APP, tmp_path)
    assert done["error"] is None, done["error"]
    seen = done["seen"]
    assert seen[0] == ["sort", 0, True]
    assert done["order"] == ["Apple", "Banana", "Cherry"]
    assert ["select", "Banana", True] in seen
    assert done["selected"] == [False, True, False]
    # The new state is written back before "change" is handled.
    assert ["tile", True, True] in seen
    assert ["panel", 1, True, True] in seen
    assert len([s for s in seen if s[0] in ("tile", "panel")]) == 2
