"""The InteractiveViewer class: its properties in their wire form, values checked where they are
written, the methods as calls of the client's method names with their argument maps, and the
interaction events read from the keys the client sends."""

import datetime

import pytest

import mivo
from mivo.controls import gestures


def test_properties_go_out_in_their_wire_form():
    viewer = mivo.InteractiveViewer(mivo.Container(), boundary_margin={"horizontal": 40}, alignment="center",
                                    clip_behavior="none", constrained=False, min_scale=0.5, max_scale=4,
                                    on_interaction_update=lambda e: None)
    wire = viewer.properties()
    assert wire["boundary_margin"] == {"left": 40, "right": 40}
    assert wire["alignment"] == {"x": 0.0, "y": 0.0}
    assert wire["clip_behavior"] == "none"
    assert wire["constrained"] is False and wire["min_scale"] == 0.5 and wire["max_scale"] == 4
    assert wire["on_interaction_update"] is True
    assert "on_interaction_start" not in wire and "scale_factor" not in wire, "defaults stay off the wire"
    # An unlimited margin is a plain infinite number.
    assert mivo.InteractiveViewer(boundary_margin=float("inf")).properties()["boundary_margin"] == float("inf")


@pytest.mark.parametrize("make, error, message", [
    (lambda: mivo.InteractiveViewer(min_scale="small"), TypeError, "InteractiveViewer.min_scale"),
    (lambda: mivo.InteractiveViewer(pan_enabled=1), TypeError, "InteractiveViewer.pan_enabled"),
    (lambda: mivo.InteractiveViewer(interaction_update_interval=0.5), TypeError,
     "InteractiveViewer.interaction_update_interval"),
    (lambda: mivo.InteractiveViewer(clip_behavior="soft"), ValueError, "InteractiveViewer.clip_behavior"),
    (lambda: mivo.InteractiveViewer(alignment="middle"), ValueError, "InteractiveViewer.alignment"),
    (lambda: mivo.InteractiveViewer(boundary_margin="wide"), TypeError, "InteractiveViewer.boundary_margin"),
])
def test_wrong_values_fail_where_they_are_written(make, error, message):
    with pytest.raises(error, match=message):
        make()


@pytest.mark.parametrize("call, name, args", [
    (lambda v: v.zoom(1.5), "zoom", {"factor": 1.5}),
    (lambda v: v.pan(-40), "pan", {"dx": -40, "dy": 0, "dz": 0}),
    (lambda v: v.pan(10, 20, 5), "pan", {"dx": 10, "dy": 20, "dz": 5}),
    (lambda v: v.reset(), "reset", {}),
    (lambda v: v.reset(animation_duration=300), "reset", {"animation_duration": 300}),
    (lambda v: v.reset(animation_duration=datetime.timedelta(seconds=1)), "reset",
     {"animation_duration": datetime.timedelta(seconds=1)}),
    (lambda v: v.save_state(), "save_state", None),
    (lambda v: v.restore_state(), "restore_state", None),
])
def test_methods_call_the_client_by_name(monkeypatch, call, name, args):
    viewer = mivo.InteractiveViewer(mivo.Container())
    calls = []
    monkeypatch.setattr(viewer, "invoke_method", lambda n, a=None, timeout=10: calls.append((n, a)))
    call(viewer)
    assert calls == [(name, args)]


@pytest.mark.parametrize("call, error", [
    (lambda v: v.zoom("2"), TypeError),
    (lambda v: v.pan(None), TypeError),
    (lambda v: v.reset(animation_duration="slow"), TypeError),
])
def test_method_arguments_are_checked_before_the_call(monkeypatch, call, error):
    viewer = mivo.InteractiveViewer(mivo.Container())
    monkeypatch.setattr(viewer, "invoke_method", lambda *a, **k: pytest.fail("no call expected"))
    with pytest.raises(error, match="InteractiveViewer"):
        call(viewer)


def test_interaction_events_read_the_client_keys():
    viewer = mivo.InteractiveViewer()
    for event in ("interaction_start", "interaction_update", "interaction_end"):
        assert getattr(type(viewer), "on_" + event).event_class is gestures.ViewerInteractionEvent
    e = gestures.ViewerInteractionEvent(viewer, "interaction_update", {
        "gfp": {"x": 110, "y": 70}, "lfp": {"x": 10, "y": 20}, "fpd": {"x": 1.5, "y": 0}, "pc": 2,
        "hs": 1.25, "vs": 1.25, "s": 1.25, "rot": 0.0, "ts": datetime.timedelta(milliseconds=40)})
    assert e.global_focal_point == mivo.events.Point(110.0, 70.0)
    assert e.local_focal_point == mivo.events.Point(10.0, 20.0)
    assert e.focal_point_delta == mivo.events.Point(1.5, 0.0)
    assert (e.pointer_count, e.scale, e.rotation) == (2, 1.25, 0.0)
    assert e.timestamp == datetime.timedelta(milliseconds=40)
    end = gestures.ViewerInteractionEvent(viewer, "interaction_end", {"pc": 0, "v": {"x": 300, "y": -20}})
    assert end.velocity == mivo.events.Point(300.0, -20.0) and end.scale is None
    # The fields are declared on the class, and a payload of another shape reads as None.
    assert {"local_focal_point", "scale", "velocity", "timestamp"} <= set(gestures.ViewerInteractionEvent.__annotations__)
    assert gestures.ViewerInteractionEvent(viewer, "interaction_start", None).local_focal_point is None
