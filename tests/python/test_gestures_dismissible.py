"""The Dismissible class: its direction names, values checked where they are written, the event
objects read from the keys the client sends, and the confirmation answer as a method call."""

import datetime

import pytest

import mivo
from mivo.controls import gestures


def test_direction_constants_are_the_wire_names():
    assert [d.value for d in mivo.DismissDirection] == [
        "vertical", "horizontal", "endToStart", "startToEnd", "up", "down", "none"]
    # An event's direction (a plain string) compares equal to the constant.
    assert "startToEnd" == mivo.DismissDirection.START_TO_END
    assert mivo.Dismissible(dismiss_direction="end_to_start")["dismiss_direction"] == "endToStart"
    assert mivo.Dismissible(dismiss_direction="UP")["dismiss_direction"] == "UP", "the window ignores case"


def test_properties_go_out_in_their_wire_form():
    d = mivo.Dismissible(mivo.Container(), dismiss_direction=mivo.DismissDirection.END_TO_START,
                         dismiss_thresholds={mivo.DismissDirection.START_TO_END: 0.6, "UP": 1, "end_to_start": 0},
                         movement_duration=datetime.timedelta(milliseconds=150), on_dismiss=lambda e: None)
    wire = d.properties()
    assert wire["dismiss_direction"] == "endToStart"
    assert wire["dismiss_thresholds"] == {"startToEnd": 0.6, "UP": 1, "endToStart": 0}
    assert wire["movement_duration"] == datetime.timedelta(milliseconds=150)
    assert wire["on_dismiss"] is True
    assert "on_confirm_dismiss" not in wire and "resize_duration" not in wire, "defaults stay off the wire"


@pytest.mark.parametrize("make, error, message", [
    (lambda: mivo.Dismissible(dismiss_direction="sideways"), ValueError, "Dismissible.dismiss_direction"),
    (lambda: mivo.Dismissible(dismiss_thresholds={"foo": 0.5}), ValueError, "Dismissible.dismiss_thresholds"),
    (lambda: mivo.Dismissible(dismiss_thresholds={"up": "far"}), TypeError, "Dismissible.dismiss_thresholds"),
    (lambda: mivo.Dismissible(cross_axis_end_offset="1"), TypeError, "Dismissible.cross_axis_end_offset"),
])
def test_wrong_values_fail_where_they_are_written(make, error, message):
    with pytest.raises(error, match=message):
        make()


@pytest.mark.parametrize("event, cls, data, fields", [
    ("update", gestures.DismissibleUpdateEvent,
     {"direction": "endToStart", "progress": 0.5, "reached": True, "previous_reached": False},
     {"direction": "endToStart", "progress": 0.5, "reached": True, "previous_reached": False}),
    ("update", gestures.DismissibleUpdateEvent, None,
     {"direction": None, "progress": None, "reached": False, "previous_reached": False}),
    ("confirm_dismiss", gestures.DismissibleDismissEvent, {"direction": "up"}, {"direction": "up"}),
    ("dismiss", gestures.DismissibleDismissEvent, {"direction": "startToEnd"}, {"direction": "startToEnd"}),
    ("resize", mivo.Event, None, {}),
])
def test_event_objects_read_the_client_keys(event, cls, data, fields):
    d = mivo.Dismissible()
    assert d.event_class(event) is cls
    e = cls(d, event, data)
    for name, value in fields.items():
        assert getattr(e, name) == value


def test_confirm_dismiss_answers_through_the_method(monkeypatch):
    d = mivo.Dismissible(mivo.Container())
    calls = []
    monkeypatch.setattr(d, "invoke_method", lambda name, args=None, timeout=10: calls.append((name, args)))
    d.confirm_dismiss(True)
    d.confirm_dismiss(0)
    assert calls == [("confirm_dismiss", {"dismiss": True}), ("confirm_dismiss", {"dismiss": False})]
