"""The button classes: type names, positional labels, defaults kept off the wire, event
subscriptions, checks at the call site, and the "focus" method's wire call."""

import pytest

import mivo
from mivo.controls import buttons


def test_every_button_class_is_exported_with_its_type_name():
    for name in buttons.__all__:
        cls = getattr(mivo, name)
        assert cls is getattr(buttons, name)
        assert cls.TYPE == name


@pytest.mark.parametrize("make, props", [
    (lambda: mivo.FilledButton("Save", icon=mivo.Icons.SAVE, url="https://example.com"),
     {"content": "Save", "icon": mivo.Icons.SAVE, "url": "https://example.com"}),
    (lambda: mivo.IconButton(mivo.Icons.STAR, selected=False), {"icon": mivo.Icons.STAR, "selected": False}),
    (lambda: mivo.FloatingActionButton("Add", mini=True), {"content": "Add", "mini": True}),
    (lambda: mivo.Chip("Tag", selected=True), {"label": "Tag", "selected": True}),
    (lambda: mivo.CupertinoFilledButton("Go", size="small"), {"content": "Go", "size": "small"}),
    (lambda: mivo.SegmentedButton(segments=[mivo.Segment("a")], selected=["a"]), {"selected": ["a"]}),
    (lambda: mivo.CupertinoSegmentedButton([mivo.Text("a"), mivo.Text("b")], selected_index=1),
     {"selected_index": 1}),
    (lambda: mivo.CupertinoSlidingSegmentedButton([mivo.Text("a"), mivo.Text("b")], proportional_width=True),
     {"proportional_width": True}),
])
def test_values_on_the_wire(make, props):
    wire = make().properties()
    for key, value in props.items():
        assert wire[key] == value
    assert "autofocus" not in wire and "show_checkmark" not in wire, "defaults stay off the wire"


def test_handlers_subscribe_to_their_events():
    chip = mivo.Chip("Tag", on_select=lambda e: None, on_delete=lambda e: None)
    wire = chip.properties()
    assert wire["on_select"] is True and wire["on_delete"] is True and "on_click" not in wire
    button = mivo.Button("Hover me", on_hover=lambda e: None, on_long_press=lambda e: None)
    assert button.properties()["on_hover"] is True and button.properties()["on_long_press"] is True


@pytest.mark.parametrize("make, error, message", [
    (lambda: mivo.CupertinoButton(size="huge"), ValueError, "CupertinoButton.size"),
    (lambda: mivo.FloatingActionButton(mini="yes"), TypeError, "FloatingActionButton.mini must be a bool"),
    (lambda: mivo.SegmentedButton(direction="diagonal"), ValueError, "SegmentedButton.direction"),
    (lambda: mivo.CupertinoSlidingSegmentedButton(selected_index="1"), TypeError,
     "CupertinoSlidingSegmentedButton.selected_index"),
])
def test_wrong_kinds_fail_where_they_are_written(make, error, message):
    with pytest.raises(error, match=message):
        make()


@pytest.mark.parametrize("cls", [mivo.Button, mivo.IconButton, mivo.CupertinoButton])
def test_focus_calls_the_client_by_name(monkeypatch, cls):
    control = cls()
    calls = []
    monkeypatch.setattr(control, "invoke_method", lambda n, a=None, timeout=10: calls.append((n, a)))
    control.focus()
    assert calls == [("focus", None)]
