"""Control classes: properties, checks at the call site, events, internal marks."""

import datetime
import enum

import pytest

import mivo
from mivo import codec


def test_generic_control_expresses_any_type_and_property():
    chip = mivo.Control("Chip", label="x", selected=True, on_click=lambda e: None)
    assert chip.type_name == "Chip"
    assert chip.properties() == {"label": "x", "selected": True, "on_click": True}
    chip.elevation = 2
    chip["custom-key"] = [1, {"a": None}]
    assert chip.elevation == 2 and chip["custom-key"] == [1, {"a": None}]
    chip.label = None
    assert "label" not in chip.properties() and chip.label is None


def test_typed_controls_refuse_reading_unknown_unset_properties():
    t = mivo.Text("x")
    with pytest.raises(AttributeError, match="Text has no property 'vlaue'"):
        t.vlaue
    assert t["vlaue"] is None
    t.custom = 5
    assert t.custom == 5, "undeclared properties are allowed once set"
    assert mivo.Control("Text").anything is None


def test_typed_control_positional_arguments_and_defaults():
    t = mivo.Text("hi", size=12)
    assert (t.value, t.size, t.text_align) == ("hi", 12, "start")
    assert "text_align" not in t.properties(), "defaults are the client's, not sent"
    assert mivo.Column([t]).controls == [t]
    with pytest.raises(TypeError, match="at most 1 positional"):
        mivo.Text("a", "b")
    with pytest.raises(TypeError, match="two values"):
        mivo.Text("a", value="b")


@pytest.mark.parametrize("make, message", [
    (lambda: mivo.Text(size="big"), "Text.size must be a number"),
    (lambda: mivo.Text(size=True), "Text.size must be a number"),
    (lambda: mivo.Container(content="text"), "Container.content must be a control"),
    (lambda: mivo.Column(controls=[mivo.Text("a"), "b"]), r"Column.controls\[1\] must be a control"),
    (lambda: mivo.Container(shape="triangle"), "Container.shape must be one of"),
    (lambda: mivo.Text(visible="yes"), "Text.visible must be a bool"),
    (lambda: mivo.Control("X", when=object()), "X.when cannot be sent"),
    (lambda: mivo.Control("X", data={(1, 2): 3}), "map keys must be str or int"),
    (lambda: mivo.Control("X", on_click="not a function"), "on_click must be a function"),
    (lambda: mivo.Control(3), "type name must be a non-empty str"),
    (lambda: mivo.Control(), "needs the control's type name"),
])
def test_wrong_values_fail_where_they_are_written(make, message):
    with pytest.raises((TypeError, ValueError), match=message):
        make()


def test_enum_values_are_sent_as_their_value_and_case_is_ignored():
    class Shape(enum.Enum):
        CIRCLE = "circle"

    assert mivo.Container(shape=Shape.CIRCLE).shape == "circle"
    assert mivo.Container(shape="CIRCLE").shape == "CIRCLE"


def test_event_handlers_set_and_clear_the_subscription():
    box = mivo.Container()
    handler = lambda e: None  # noqa: E731
    box.on_click = handler
    assert box.on_click is handler and box["on_click"] is True
    box.on_click = None
    assert box.on_click is None and "on_click" not in box.properties()
    # A typed class knows its events: another name would never fire, so it is refused, naming
    # the events there are (the Container's event is "click", not "tap").
    for make in (lambda: mivo.Container(on_tap=handler), lambda: setattr(box, "on_tap", handler)):
        with pytest.raises(AttributeError, match=r"^Container has no event 'tap'; its events are .*\bclick\b"):
            make()
    assert "on_tap" not in box.properties()
    # The generic class takes any event name.
    generic = mivo.Control("Container", on_anything=handler)
    assert generic.on_anything is handler and generic["on_anything"] is True


def test_event_objects_read_typed_fields_from_the_payload():
    box = mivo.Container()
    tap = box.event_class("tap_down")(box, "tap_down", {"k": "mouse", "l": {"x": 1, "y": 2.5}, "g": {"x": 3}})
    assert isinstance(tap, mivo.TapEvent)
    assert tap.kind == "mouse" and tap.local_position == mivo.Point(1.0, 2.5) and tap.global_position.y is None
    hover = box.event_class("hover")(box, "hover", True)
    assert isinstance(hover, mivo.HoverEvent) and hover.entered
    size = mivo.Control("X").event_class("size_change")
    assert size is mivo.SizeChangeEvent
    odd = size(box, "size_change", "garbage")
    assert odd.width is None, "a malformed payload reads as missing fields"


def _event_classes():
    from mivo import events

    return [c for c in vars(events).values()
            if isinstance(c, type) and issubclass(c, events.Event) and c is not events.Event]


@pytest.mark.parametrize("cls", _event_classes(), ids=lambda c: c.__name__)
def test_event_classes_declare_and_document_every_field_they_read(cls):
    # What a payload fills is declared on the class, with a docstring help() shows.
    box = mivo.Container()
    for payload in (None, {}, {"k": "mouse", "key": "A", "width": 1, "state": "show", "locales": []}):
        event = cls(box, "x", payload)
        read = set(vars(event)) - {"control", "name", "data"}
        assert read <= set(cls.fields()), f"{cls.__name__} sets undeclared fields {read - set(cls.fields())}"
    assert cls.fields(), f"{cls.__name__} declares no fields"
    for name in cls.fields():
        assert (getattr(cls, name).__doc__ or "").strip(), f"{cls.__name__}.{name} has no docstring"


def test_help_on_the_keyboard_event_lists_its_fields():
    import pydoc

    text = pydoc.render_doc(mivo.KeyboardEvent, renderer=pydoc.plaintext)
    for name in ("key", "shift", "ctrl", "alt", "meta"):
        assert f"\n |  {name}\n" in text, name
    assert '"Arrow Left"' in text
    event = mivo.KeyboardEvent(mivo.Container(), "keyboard_event", {"key": "Enter", "shift": True})
    assert (event.key, event.shift, event.ctrl) == ("Enter", True, False)
    assert "'key': 'Enter'" in repr(event)


@pytest.mark.parametrize("control, marks", [
    (mivo.Row(), {"host_expanded": True}),
    (mivo.Column(), {"host_expanded": True}),
    (mivo.View(), {"host_expanded": True}),
    (mivo.Stack(), {"host_positioned": True}),
    (mivo.Control("Stack"), {"host_positioned": True}),
    (mivo.Container(), {"skip_properties": ["width", "height", "margin"]}),
    (mivo.Control("Card"), {"skip_properties": ["margin"]}),
    (mivo.Text("x"), None),
])
def test_internal_marks_come_with_the_type(control, marks):
    assert control["_internals"] == marks


def test_internal_marks_are_not_shared_between_controls():
    a, b = mivo.Container(), mivo.Container()
    a["_internals"]["skip_properties"].append("x")
    assert b["_internals"]["skip_properties"] == ["width", "height", "margin"]


def test_icons_by_constant_and_by_name():
    code = mivo.Icons.HOME
    assert code >> 16 == 1 and mivo.Icon("home").icon == code == mivo.Icon(code).icon
    assert mivo.Icons.ABC == 65536, "the Material table begins with abc"
    first = mivo.CupertinoIcons.names()[0]
    assert getattr(mivo.CupertinoIcons, first.upper()) == 2 * 65536
    assert mivo.Icons.HOME_OUTLINED == code + 1, "each base icon is followed by its variants"
    with pytest.raises(AttributeError):
        mivo.Icons.NO_SUCH_ICON
    with pytest.raises(ValueError, match="unknown icon name"):
        mivo.Icon("no_such_icon")


def test_icon_names_the_fonts_also_know_are_constants_beside_their_icon():
    # Older spellings the Material fonts still draw, as a user copies them from elsewhere.
    for name in ("LOCK_OUTLINE", "INFO_OUTLINE", "BOOKMARK_OUTLINE", "FAVORITE_OUTLINE", "AIRPLANEMODE_ON"):
        code = getattr(mivo.Icons, name)
        assert mivo.icons.icon_name(code) == name.lower()
        assert mivo.Icon(name.lower()).icon == code
        assert getattr(mivo.Icons, name + "_ROUNDED") == code + 2
    # An alias follows its icon's four forms.
    assert mivo.Icons.AIRPLANEMODE_ON - mivo.Icons.AIRPLANEMODE_ACTIVE in (4, 8, 12)


@pytest.mark.parametrize("value, wire", [
    (datetime.timedelta(seconds=1.5), b"1500000"),
    (datetime.time(9, 5), b"9:5"),
])
def test_extension_values(value, wire):
    packed = codec.pack(value)
    assert wire in packed and codec.unpack(packed) == value


def test_dates_go_out_in_utc_and_floats_stay_floats():
    berlin = datetime.timezone(datetime.timedelta(hours=2))
    when = datetime.datetime(2024, 5, 6, 9, 0, tzinfo=berlin)
    assert b"2024-05-06T07:00:00+00:00" in codec.pack(when)
    assert codec.unpack(codec.pack(when)) == when
    assert codec.pack(1.0)[0] == 0xCB and codec.unpack(codec.pack(1.0)) == 1.0
    assert codec.unpack(b"\xd4\x2a\x00") is None, "unknown extension types read as absent"


def test_border_all_gives_every_edge_the_same_side():
    border = mivo.border_all(2, "outline")
    assert border == {edge: {"width": 2, "color": "outline"} for edge in ("top", "right", "bottom", "left")}
    assert mivo.Container(border=border).border["left"]["width"] == 2


@pytest.mark.parametrize("given, sent", [
    (True, True),
    (300, 300),
    (300.0, 300),
    (250.6, 251),
    ({"duration": 500.0, "curve": "easeInOut"}, {"duration": 500, "curve": "easeInOut"}),
    ({"duration": 500, "curve": "easeIn"}, {"duration": 500, "curve": "easeIn"}),
])
def test_animations_reach_the_client_as_whole_milliseconds(given, sent):
    box = mivo.Container(animate=given, animate_opacity=given)
    assert box.properties()["animate"] == sent
    assert box.properties()["animate_opacity"] == sent
    assert type(box.properties()["animate"]) is type(sent)


@pytest.mark.parametrize("given, error", [("fast", TypeError), (float("nan"), ValueError),
                                          ({"duration": float("inf")}, ValueError)])
def test_animations_the_client_cannot_read_are_refused(given, error):
    with pytest.raises(error, match="animate"):
        mivo.Container(animate=given)
