"""Event objects handed to ``on_<event>`` handlers.

Every handler gets an ``Event`` (control, name, raw data); the typed classes below add fields read
from the data the client sends for that kind of event. Unknown keys are ignored and missing ones
read as None, so a handler never fails on the payload's shape. Each class declares its fields
(``help(mivo.KeyboardEvent)`` lists them with what they hold); ``fields()`` names them.
"""

from __future__ import annotations

import datetime
from dataclasses import dataclass
from typing import Any


@dataclass(frozen=True)
class Point:
    x: float | None
    y: float | None

    @staticmethod
    def of(value) -> "Point | None":
        if not isinstance(value, dict):
            return None
        return Point(_num(value.get("x")), _num(value.get("y")))


class Field:
    """A field of an event object, read from the payload when the event arrives (None when the
    payload lacks it)."""

    def __init__(self, doc: str):
        self.__doc__ = doc

    def __set_name__(self, owner, name):
        self.name = name

    def __get__(self, obj, owner=None):
        if obj is None:
            return self
        return obj.__dict__.get(self.name)

    def __set__(self, obj, value):
        obj.__dict__[self.name] = value


def _num(value):
    return float(value) if isinstance(value, (int, float)) and not isinstance(value, bool) else None


def _map(data) -> dict:
    return data if isinstance(data, dict) else {}


class Event:
    """An event of a control: `control`, `name` (without "on_") and the raw `data`."""

    def __init__(self, control, name: str, data: Any):
        self.control = control
        self.name = name
        self.data = data
        self._read(data)

    def _read(self, data):
        pass

    @classmethod
    def fields(cls) -> list[str]:
        """The names of the fields this class of event declares, base classes' first."""
        names: list[str] = []
        for klass in reversed(cls.__mro__):
            names += [n for n, v in vars(klass).items() if isinstance(v, Field) and n not in names]
        return names

    @property
    def page(self):
        return self.control.page

    @property
    def session(self):
        return self.control.session

    def __repr__(self):
        fields = {k: getattr(self, k) for k in self.fields()}
        return f"{type(self).__name__}({self.control!r}, {self.name!r}, {fields or self.data!r})"


class TapEvent(Event):
    """"tap_down" / "tap_up": pointer kind, local and global position."""

    kind = Field('The pointer\'s kind: "mouse", "touch", "stylus", "invertedStylus", "trackpad" or "unknown".')
    local_position = Field("Where, in the control's coordinates (a Point with x and y).")
    global_position = Field("Where, in the window's coordinates (a Point).")

    def _read(self, data):
        d = _map(data)
        self.kind = d.get("k")
        self.local_position = Point.of(d.get("l"))
        self.global_position = Point.of(d.get("g"))


class LongPressEvent(Event):
    """Long-press down, start, move and end."""

    kind = Field("The pointer's kind (as TapEvent.kind).")
    local_position = Field("Where, in the control's coordinates (a Point).")
    global_position = Field("Where, in the window's coordinates (a Point).")
    offset_from_origin = Field("The move since the press started, in the window's coordinates (a Point).")
    local_offset_from_origin = Field("The move since the press started, in the control's coordinates (a Point).")
    velocity = Field("At the end: the pointer's speed in pixels per second (a Point).")

    def _read(self, data):
        d = _map(data)
        self.kind = d.get("k")
        self.local_position = Point.of(d.get("l"))
        self.global_position = Point.of(d.get("g"))
        self.offset_from_origin = Point.of(d.get("ofo"))
        self.local_offset_from_origin = Point.of(d.get("lofo"))
        self.velocity = Point.of(d.get("v"))


class DragEvent(Event):
    """Drag start, update and end."""

    kind = Field("The pointer's kind (as TapEvent.kind).")
    local_position = Field("Where, in the control's coordinates (a Point).")
    global_position = Field("Where, in the window's coordinates (a Point).")
    local_delta = Field("The move since the last update, in the control's coordinates (a Point).")
    global_delta = Field("The move since the last update, in the window's coordinates (a Point).")
    primary_delta = Field("A one-axis drag's move along its axis (float).")
    velocity = Field("At the end: the pointer's speed in pixels per second (a Point).")
    primary_velocity = Field("At the end: a one-axis drag's speed along its axis (float).")
    timestamp = Field("When it happened (a timedelta since an arbitrary start).")

    def _read(self, data):
        d = _map(data)
        self.kind = d.get("k")
        self.local_position = Point.of(d.get("l"))
        self.global_position = Point.of(d.get("g"))
        self.local_delta = Point.of(d.get("ld"))
        self.global_delta = Point.of(d.get("gd"))
        self.primary_delta = _num(d.get("pd"))
        self.velocity = Point.of(d.get("v"))
        self.primary_velocity = _num(d.get("pv"))
        ts = d.get("ts")
        self.timestamp = ts if isinstance(ts, datetime.timedelta) else None


class ScaleEvent(Event):
    """Scale start, update and end."""

    global_focal_point = Field("The pointers' centre in the window's coordinates (a Point).")
    local_focal_point = Field("The pointers' centre in the control's coordinates (a Point).")
    focal_point_delta = Field("The centre's move since the last update (a Point).")
    pointer_count = Field("How many pointers take part (int).")
    horizontal_scale = Field("The horizontal scale since the start (float).")
    vertical_scale = Field("The vertical scale since the start (float).")
    scale = Field("The scale since the start (float).")
    rotation = Field("The rotation since the start, in radians (float).")
    velocity = Field("At the end: the centre's speed in pixels per second (a Point).")

    def _read(self, data):
        d = _map(data)
        self.global_focal_point = Point.of(d.get("gfp"))
        self.local_focal_point = Point.of(d.get("lfp"))
        self.focal_point_delta = Point.of(d.get("fpd"))
        self.pointer_count = d.get("pc")
        self.horizontal_scale = _num(d.get("hs"))
        self.vertical_scale = _num(d.get("vs"))
        self.scale = _num(d.get("s"))
        self.rotation = _num(d.get("rot"))
        self.velocity = Point.of(d.get("v"))


class PointerEvent(Event):
    """Hover, enter, exit and other raw pointer events; "scroll" adds the scroll delta."""

    kind = Field("The pointer's kind (as TapEvent.kind).")
    local_position = Field("Where, in the control's coordinates (a Point).")
    global_position = Field("Where, in the window's coordinates (a Point).")
    local_delta = Field("The move since the last event (a Point).")
    scroll_delta = Field("A scroll's amount in pixels (a Point; positive y scrolls down).")
    pressure = Field("The pointer's pressure (float; 1.0 for a mouse).")
    device = Field("The device's number (int).")

    def _read(self, data):
        d = _map(data)
        self.kind = d.get("k")
        self.local_position = Point.of(d.get("l"))
        self.global_position = Point.of(d.get("g"))
        self.local_delta = Point.of(d.get("ld"))
        self.scroll_delta = Point.of(d.get("sd"))
        self.pressure = _num(d.get("ps"))
        self.device = d.get("dev")


class SizeChangeEvent(Event):
    """"size_change": the element's new size."""

    width = Field("The new width in pixels (float).")
    height = Field("The new height in pixels (float).")

    def _read(self, data):
        d = _map(data)
        self.width = _num(d.get("w"))
        self.height = _num(d.get("h"))


class ResizeEvent(Event):
    """The page's "resize"."""

    width = Field("The page's new width in pixels (float).")
    height = Field("The page's new height in pixels (float).")

    def _read(self, data):
        d = _map(data)
        self.width = _num(d.get("width"))
        self.height = _num(d.get("height"))


class RouteEvent(Event):
    """"route_change" and "view_pop"."""

    route = Field('The route: the new one, or the popped view\'s ("/settings").')

    def _read(self, data):
        self.route = _map(data).get("route")


class KeyboardEvent(Event):
    """The page's "keyboard_event": a key pressed while the page listens (``page.on_keyboard_event``).
    Presses of the modifier keys alone are not reported."""

    key = Field('The key\'s label: a letter in upper case ("A"), a digit or symbol as typed without '
                'modifiers ("1", "/"), or the key\'s name: "Enter", "Escape", "Tab", "Backspace", "Delete", '
                '"Arrow Left", "Arrow Right", "Arrow Up", "Arrow Down", "Home", "End", "Page Up", '
                '"Page Down", "F1" ... "F35", " " for the space bar.')
    shift = Field("Whether Shift was held (bool).")
    ctrl = Field("Whether Control was held (bool).")
    alt = Field("Whether Alt was held (bool).")
    meta = Field("Whether Meta (the Windows or Command key) was held (bool).")

    def _read(self, data):
        d = _map(data)
        self.key = d.get("key")
        self.shift = bool(d.get("shift"))
        self.ctrl = bool(d.get("ctrl"))
        self.alt = bool(d.get("alt"))
        self.meta = bool(d.get("meta"))


class BrightnessEvent(Event):
    """"platform_brightness_change": "light" or "dark"."""

    brightness = Field('The platform\'s brightness: "light" or "dark".')

    def _read(self, data):
        self.brightness = data if isinstance(data, str) else None


class LifecycleEvent(Event):
    """The page's "app_lifecycle_state_change"."""

    state = Field('The application\'s state: "show", "resume", "hide", "inactive", "pause", "detach" or "restart".')

    def _read(self, data):
        self.state = _map(data).get("state")


class LocaleChangeEvent(Event):
    """The page's "locale_change": the platform's preferred locales changed."""

    locales = Field('The locales in order of preference: a list of maps ("language_code", "country_code", '
                    '"script_code").')

    def _read(self, data):
        locales = _map(data).get("locales")
        self.locales = list(locales) if isinstance(locales, list) else []


class WindowEvent(Event):
    """The window's "event": {"type": "resized" | "close" | "focus" | ...}."""

    type = Field('What happened: "close", "focus", "blur", "resized", "moved", "maximize", "minimize", ...')

    def _read(self, data):
        self.type = _map(data).get("type")


class HoverEvent(Event):
    """A container's "hover": True on enter, False on exit."""

    entered = Field("True when the pointer came in, False when it left.")

    def _read(self, data):
        self.entered = bool(data)


class UploadEvent(Event):
    """A file picker's "upload" progress."""

    file_name = Field("The file being uploaded (str).")
    progress = Field("How much of it is sent, 0.0 to 1.0 (float).")
    error = Field("Why the upload failed (str), or None.")

    def _read(self, data):
        d = _map(data)
        self.file_name = d.get("file_name")
        self.progress = _num(d.get("progress"))
        self.error = d.get("error")


_BY_NAME: dict[str, type] = {
    "tap_down": TapEvent,
    "tap_up": TapEvent,
    "secondary_tap_down": TapEvent,
    "secondary_tap_up": TapEvent,
    "long_press_down": LongPressEvent,
    "long_press_start": LongPressEvent,
    "long_press_move_update": LongPressEvent,
    "long_press_end": LongPressEvent,
    "pan_start": DragEvent,
    "pan_update": DragEvent,
    "pan_end": DragEvent,
    "horizontal_drag_start": DragEvent,
    "horizontal_drag_update": DragEvent,
    "horizontal_drag_end": DragEvent,
    "vertical_drag_start": DragEvent,
    "vertical_drag_update": DragEvent,
    "vertical_drag_end": DragEvent,
    "scale_start": ScaleEvent,
    "scale_update": ScaleEvent,
    "scale_end": ScaleEvent,
    "enter": PointerEvent,
    "exit": PointerEvent,
    "size_change": SizeChangeEvent,
    "resize": ResizeEvent,
    "route_change": RouteEvent,
    "view_pop": RouteEvent,
    "keyboard_event": KeyboardEvent,
    "platform_brightness_change": BrightnessEvent,
    "app_lifecycle_state_change": LifecycleEvent,
    "locale_change": LocaleChangeEvent,
    "upload": UploadEvent,
}


def event_class_for(name: str) -> type:
    return _BY_NAME.get(name, Event)


class ReorderEvent(Event):
    """A reorderable list's "reorder" (`old_index`, `new_index`: the item's place before and after
    the move), "reorder_start" (`old_index`) and "reorder_end" (`new_index`: the drop position,
    counted while the dragged item still holds its old place)."""

    old_index = Field("The item's place before the move (int).")
    new_index = Field("The item's place after the move (int).")

    def _read(self, data):
        d = _map(data)
        self.old_index = _index(d.get("old_index"))
        self.new_index = _index(d.get("new_index"))


def _index(value):
    return value if isinstance(value, int) and not isinstance(value, bool) else None
