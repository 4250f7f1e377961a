"""The gesture classes: exported with their type names, handlers subscribing to exactly their
events, values checked where they are written, the event objects read from the keys the client
sends, and every declared property and event read by the client's gestures family."""

import pytest

import mivo
from mivo.controls import gestures

import test_client_reads as reads


def test_every_gesture_class_is_exported():
    for name in gestures.__all__:
        assert getattr(mivo, name) is getattr(gestures, name)
    assert mivo.GestureDetector.TYPE == "GestureDetector"


def test_handlers_subscribe_to_their_events_only():
    detector = mivo.GestureDetector(mivo.Container(), on_hover=lambda e: None,
                                    on_secondary_long_press_start=lambda e: None, drag_interval=50)
    wire = detector.properties()
    assert wire["on_hover"] is True and wire["on_secondary_long_press_start"] is True
    assert "on_tap" not in wire and "hover_interval" not in wire, "defaults stay off the wire"
    assert wire["drag_interval"] == 50


@pytest.mark.parametrize("make, error, message", [
    (lambda: mivo.GestureDetector(drag_interval="fast"), TypeError, "GestureDetector.drag_interval"),
    (lambda: mivo.GestureDetector(allowed_devices=["pen"]), ValueError, "GestureDetector.allowed_devices"),
])
def test_wrong_kinds_fail_where_they_are_written(make, error, message):
    with pytest.raises(error, match=message):
        make()


@pytest.mark.parametrize("event, cls, data, fields", [
    ("tap", mivo.TapEvent, {"k": "touch", "l": {"x": 1, "y": 2}, "g": {"x": 3, "y": 4}},
     {"kind": "touch", "local_position": mivo.events.Point(1.0, 2.0)}),
    ("multi_tap", gestures.MultiTapEvent, {"ct": True}, {"correct_touches": True}),
    ("multi_tap", gestures.MultiTapEvent, {"ct": False}, {"correct_touches": False}),
    ("force_press_peak", gestures.ForcePressEvent, {"l": {"x": 1, "y": 2}, "g": {"x": 1, "y": 2}, "p": 0.9},
     {"pressure": 0.9}),
    ("scroll", mivo.events.PointerEvent, {"l": {"x": 1, "y": 2}, "g": {"x": 1, "y": 2}, "sd": {"x": 0, "y": -50}},
     {"scroll_delta": mivo.events.Point(0.0, -50.0)}),
])
def test_event_objects_read_the_client_keys(event, cls, data, fields):
    detector = mivo.GestureDetector()
    prop = getattr(type(detector), "on_" + event)
    assert prop.event_class is cls
    e = cls(detector, event, data)
    for name, value in fields.items():
        assert getattr(e, name) == value


def _gesture_classes():
    for cls in vars(gestures).values():
        if isinstance(cls, type) and issubclass(cls, mivo.Control) and cls.__module__ == gestures.__name__:
            yield pytest.param(cls, id=cls.TYPE)


@pytest.mark.parametrize("cls", list(_gesture_classes()))
def test_the_client_reads_every_declared_property_and_event(cls):
    def read(name):
        return name in reads._client_names(reads.READ_BY_PARENTS.get(name, "gestures"))

    unread = {declared for declared, name in reads._declared(cls).items() if not read(name)}
    assert not unread, f"the client does not read these {cls.TYPE} properties: {sorted(unread)}"
