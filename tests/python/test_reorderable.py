"""ReorderableListView and ReorderableDragHandle in the package: what they send, the reorder event
objects, and a handler that applies the user's move, which reaches the client as one move of the
list's controls."""

import pytest

import mivo
from mivo import messages
from fake_client import FakeClient
from server_thread import ServerThread


def test_the_list_and_the_handle_send_what_they_are_given():
    handle = mivo.ReorderableDragHandle(mivo.Text("="), mouse_cursor="move")
    lv = mivo.ReorderableListView([mivo.Text("a"), mivo.Row([handle, mivo.Text("b")])], header=mivo.Text("h"),
                                  show_default_drag_handles=False, anchor=0.5, auto_scroller_velocity_scalar=80,
                                  on_reorder=lambda e: None)
    assert lv["show_default_drag_handles"] is False and lv["anchor"] == 0.5 and lv["on_reorder"] is True
    assert lv["auto_scroller_velocity_scalar"] == 80 and lv.header.value == "h" and len(lv.controls) == 2
    assert handle.content.TYPE == "Text" and handle["mouse_cursor"] == "move"
    assert mivo.ReorderableListView().controls == [], "a new list has an empty list of rows"


@pytest.mark.parametrize("name, data, old, new", [
    ("reorder", {"old_index": 0, "new_index": 2}, 0, 2),
    ("reorder_start", {"old_index": 3}, 3, None),
    ("reorder_end", {"new_index": 4}, None, 4),
    ("reorder", "garbage", None, None),
    ("reorder", {"old_index": "1", "new_index": True}, None, None),
])
def test_reorder_events_read_their_indices(name, data, old, new):
    lv = mivo.ReorderableListView()
    event = lv.event_class(name)(lv, name, data)
    assert isinstance(event, mivo.ReorderEvent)
    assert (event.old_index, event.new_index) == (old, new)


def test_a_handler_that_applies_the_move_sends_one_move():
    def main(page):
        def reordered(e):
            e.control.controls.insert(e.new_index, e.control.controls.pop(e.old_index))
            e.control.update()

        page.add(mivo.ReorderableListView([mivo.Text(n) for n in "abcd"], on_reorder=reordered))

    server = ServerThread(main, "tcp")
    client = FakeClient(server.url)
    try:
        client.register()
        lv = client.wait_for_control("ReorderableListView", on_reorder=True)
        client.event(lv.id, "reorder", {"old_index": 0, "new_index": 2})
        patch = client.expect(messages.PATCH_CONTROL, lambda p: any(op[0] == 3 for op in p["patch"][1:]))
        ops = patch["patch"][1:]
        assert [op[0] for op in ops] == [3], "a move and nothing else"
        assert [c.props["value"] for c in lv.props["controls"]] == ["b", "c", "a", "d"]
    finally:
        client.close()
        server.stop()
