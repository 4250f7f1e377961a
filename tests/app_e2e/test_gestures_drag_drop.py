"""A mivo app served over TCP and the real harbolt window (offscreen): the UI automation drags a
Draggable's card onto a DragTarget of its group, then onto one of another group, like a user; the
handlers on both sides record what reaches Python and write into a Text that the test waits for."""
import textwrap

from harbolt_process import run_automated_app

APP = textwrap.dedent("""
    import json
    import mivo
    from mivo.testing import UiTester

    def report(**values):
        print("E2E " + json.dumps(values), flush=True)

    def main(page):
        page.views[0].padding = 0
        label = mivo.Text("idle")
        seen = []

        def record(name, target):
            def handler(e):
                entry = {"on": target, "event": name}
                if name == "will_accept":
                    entry["accept"] = e.accept
                if name in ("will_accept", "accept", "leave"):
                    entry["src"] = e.src_id == card.id and e.src is card
                if name == "accept":
                    entry["g"] = [e.global_position.x, e.global_position.y]
                    entry["l"] = [e.x, e.y]
                if name == "drag_complete":
                    entry["group"] = e.group
                seen.append(entry)
                if name in ("drag_complete", "leave"):
                    label.value = f"{name} {len(seen)}"
                    label.update()
            return handler

        card = mivo.Draggable(
            mivo.Container(width=100, height=60, bgcolor="#3366cc", key="card"), group="cards",
            on_drag_start=record("drag_start", "card"), on_drag_complete=record("drag_complete", "card"))

        def target(name, group, top):
            return mivo.Container(
                mivo.DragTarget(mivo.Container(width=150, height=100, bgcolor="#999999", key=name), group=group,
                                on_will_accept=record("will_accept", name), on_accept=record("accept", name),
                                on_leave=record("leave", name)),
                left=200, top=top)

        page.add(mivo.Stack([card, target("bin", "cards", 0), target("other", "notes", 150)], width=400, height=300),
                 label)
        ui = UiTester(page)
        try:
            # Grabbed at its centre (50, 30) and dropped 225 to the right, 20 down.
            ui.tester.drag(ui.wait_for(key="card"), 225, 20)
            ui.wait_for(text="drag_complete 4")
            accepted = list(seen)
            seen.clear()
            ui.tester.drag(ui.wait_for(key="card"), 225, 170)
            ui.wait_for(text="leave 3")
            error = None
        except AssertionError as e:
            error = str(e)
            accepted = []
        report(event="done", accepted=accepted, rejected=seen, error=error)

    if __name__ == "__main__":
        mivo.app(main)
""")


def test_a_card_is_dropped_on_the_target_of_its_group_only(tmp_path):
    done = run_automated_app(APP, tmp_path)
    assert done["error"] is None, done["error"]
    # The feedback's top-left corner keeps the grab offset: (50, 30) + (225, 20) - (50, 30).
    assert done["accepted"] == [
        {"on": "card", "event": "drag_start"},
        {"on": "bin", "event": "will_accept", "accept": True, "src": True},
        {"on": "bin", "event": "accept", "src": True, "g": [225.0, 20.0], "l": [25.0, 20.0]},
        {"on": "card", "event": "drag_complete", "group": "cards"},
    ]
    assert done["rejected"] == [
        {"on": "card", "event": "drag_start"},
        {"on": "other", "event": "will_accept", "accept": False, "src": True},
        {"on": "other", "event": "leave", "src": True},
    ]
