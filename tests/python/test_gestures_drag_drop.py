"""The keyboard listener, window drag area and drag-and-drop classes: handlers subscribe to their
events only, values are checked where they are written, and the event objects read the keys the
client sends (a drag target's events find the Draggable they are about)."""

import pytest

import mivo


def test_handlers_subscribe_and_defaults_stay_off_the_wire():
    card = mivo.Draggable(mivo.Container(), group="cards", axis="vertical", on_drag_complete=lambda e: None)
    wire = card.properties()
    assert wire["group"] == "cards" and wire["axis"] == "vertical" and wire["on_drag_complete"] is True
    assert "on_drag_start" not in wire and "max_simultaneous_drags" not in wire
    target = mivo.DragTarget(mivo.Container(), on_accept=lambda e: None, on_leave=lambda e: None)
    assert {k for k in target.properties() if k.startswith("on_")} == {"on_accept", "on_leave"}
    listener = mivo.KeyboardListener(mivo.Text("x"), autofocus=True, on_key_repeat=lambda e: None)
    assert listener.properties()["on_key_repeat"] is True and "on_key_down" not in listener.properties()
    assert mivo.WindowDragArea(mivo.Text("bar"), maximizable=False).properties()["maximizable"] is False


@pytest.mark.parametrize("make, error, message", [
    (lambda: mivo.Draggable(axis="diagonal"), ValueError, "Draggable.axis"),
    (lambda: mivo.Draggable(affinity=1), (TypeError, ValueError), "Draggable.affinity"),
    (lambda: mivo.Draggable(max_simultaneous_drags="two"), TypeError, "Draggable.max_simultaneous_drags"),
    (lambda: mivo.DragTarget(group=3), TypeError, "DragTarget.group"),
    (lambda: mivo.KeyboardListener(autofocus="yes"), TypeError, "KeyboardListener.autofocus"),
])
def test_wrong_kinds_fail_where_they_are_written(make, error, message):
    with pytest.raises(error, match=message):
        make()


@pytest.mark.parametrize("cls, event, data, fields", [
    (mivo.KeyboardListener, "key_down", {"key": "Arrow Left"}, {"key": "Arrow Left"}),
    (mivo.KeyboardListener, "key_repeat", {"key": "A"}, {"key": "A"}),
    (mivo.KeyboardListener, "key_up", None, {"key": None}),
    (mivo.WindowDragArea, "double_tap", "unmaximize", {"action": "unmaximize"}),
    (mivo.WindowDragArea, "drag_start", {"k": "mouse", "l": {"x": 5, "y": 6}, "g": {"x": 7, "y": 8}},
     {"kind": "mouse", "local_position": mivo.Point(5.0, 6.0)}),
    (mivo.Draggable, "drag_complete", "cards", {"group": "cards"}),
    (mivo.DragTarget, "will_accept", {"accept": False, "src_id": 7}, {"accept": False, "src_id": 7}),
    (mivo.DragTarget, "accept", {"src_id": 7, "l": {"x": 30, "y": 35}, "g": {"x": 230, "y": 45}},
     {"src_id": 7, "x": 30.0, "y": 35.0, "global_position": mivo.Point(230.0, 45.0)}),
    (mivo.DragTarget, "move", {"src_id": 7, "l": {"x": 1, "y": 2}, "g": {"x": 3, "y": 4}},
     {"local_position": mivo.Point(1.0, 2.0)}),
    (mivo.DragTarget, "leave", {"src_id": None}, {"src_id": None, "src": None}),
])
def test_event_objects_read_the_client_keys(cls, event, data, fields):
    control = cls()
    e = getattr(cls, "on_" + event).event_class(control, event, data)
    for name, value in fields.items():
        assert getattr(e, name) == value, name


def test_a_target_event_finds_its_draggable():
    card = mivo.Draggable(mivo.Container())
    target = mivo.DragTarget(mivo.Container())

    class Session:
        def control(self, control_id):
            return card if control_id == 7 else None

    object.__setattr__(target, "_session", Session())
    assert mivo.DragTargetEvent(target, "accept", {"src_id": 7}).src is card
    assert mivo.DragTargetLeaveEvent(target, "leave", {"src_id": 8}).src is None
