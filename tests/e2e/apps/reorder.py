"""An app whose reorderable list the end-to-end tests reorder through the window's UI automation:
a drag on a row's ReorderableDragHandle, and one on a default drag handle. The handler applies each
move to the list's controls. It reports the events and orders as lines "E2E <json>"."""

import json

import mivo
from mivo.testing import UiTester


def report(**values):
    print("E2E " + json.dumps(values), flush=True)


def main(page):
    page.padding = 0
    events = []

    def reordered(e):
        events.append(["reorder", e.old_index, e.new_index])
        e.control.controls.insert(e.new_index, e.control.controls.pop(e.old_index))
        e.control.update()

    def row(name, handle):
        label = mivo.Text(name)
        content = mivo.Row([mivo.ReorderableDragHandle(mivo.Icon(mivo.Icons.DRAG_INDICATOR, key=f"grip {name}")),
                            label]) if handle else label
        return mivo.Container(content, height=48, key=name)

    def names(lv):
        return [c.key for c in lv.controls]

    defaults = mivo.ReorderableListView([row(n, False) for n in ("one", "two", "three")],
                                        height=160, on_reorder=reordered)
    handled = mivo.ReorderableListView(
        [row(n, True) for n in ("alpha", "beta", "gamma", "delta")],
        show_default_drag_handles=False, height=240, on_reorder=reordered,
        on_reorder_start=lambda e: events.append(["start", e.old_index]),
        on_reorder_end=lambda e: events.append(["end", e.new_index]))
    page.add(mivo.Container(defaults, width=300), mivo.Container(handled, width=300))

    def wait_until(check):
        for _ in range(200):
            if check():
                return
            ui.tester.pump(50)

    ui = UiTester(page)
    ui.wait_for(key="grip alpha")
    # "one" by the default handle at its trailing edge (the first list is 300 wide, at the top
    # left; its handle's icon ends 8 from the edge) to below "two".
    ui.tester.drag_from(300 - 20, 24, 0, 60)
    wait_until(lambda: names(defaults) != ["one", "two", "three"])
    report(event="defaults", order=names(defaults))
    events.clear()

    # "alpha" by its grip to below "gamma": two rows of 48 and a bit more.
    ui.tester.drag(ui.find(key="grip alpha"), 0, 110)
    wait_until(lambda: len(events) >= 3 and names(handled) != ["alpha", "beta", "gamma", "delta"])
    ui.settle()
    report(event="handled", events=events, order=names(handled))


if __name__ == "__main__":
    mivo.app(main)
