"""Semantics and MergeSemantics: the flags a screen reader reads and the events it can send."""

import pytest

import mivo
from mivo.control import EventProp

# The events the client sends for a Semantics node, by their wire names.
CLIENT_EVENTS = [
    "click", "long_press", "increase", "decrease", "dismiss", "scroll_left", "scroll_right", "scroll_up",
    "scroll_down", "copy", "cut", "paste", "move_cursor_forward_by_character",
    "move_cursor_backward_by_character", "did_gain_accessibility_focus", "did_lose_accessibility_focus", "set_text",
]


def test_every_client_event_is_declared_and_subscribes_by_its_wire_name():
    node = mivo.Semantics(mivo.Text("x"))
    for name in CLIENT_EVENTS:
        assert isinstance(vars(mivo.Semantics).get("on_" + name), EventProp), name
        setattr(node, "on_" + name, lambda e: None)
    assert {k for k in node.properties() if k.startswith("on_")} == {"on_" + n for n in CLIENT_EVENTS}


def test_false_flags_are_sent_and_unset_ones_are_not():
    node = mivo.Semantics(mivo.Text("x"), checked=False, selected=True, heading_level=2)
    props = node.properties()
    assert props["checked"] is False and props["selected"] is True and props["heading_level"] == 2
    assert "toggled" not in props and node.toggled is None
    assert (node.container, node.exclude_semantics) == (False, False)
    node.checked = None
    assert "checked" not in node.properties()


@pytest.mark.parametrize("make, message", [
    (lambda: mivo.Semantics(checked="yes"), "Semantics.checked must be a bool"),
    (lambda: mivo.Semantics(heading_level="2"), "Semantics.heading_level must be an int"),
    (lambda: mivo.Semantics(label=3), "Semantics.label must be a str"),
    (lambda: mivo.MergeSemantics("text"), "MergeSemantics.content must be a control"),
])
def test_wrong_kinds_fail_where_they_are_written(make, message):
    with pytest.raises(TypeError, match=message):
        make()
