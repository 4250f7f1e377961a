"""Event objects handed to ``on_<event>`` handlers.

Every handler gets an ``Event`` (control, name, raw data); the typed classes below add fields read
from the data the client sends for that kind of event. Unknown keys are ignored and missing ones
read as None, so a handler never fails on the payload's shape.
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

    @property
    def page(self):
        return self.control.page

    @property
    def session(self):
        return self.control.session

    def __repr__(self):
        fields = {k: v for k, v in self.__dict__.items() if k not in ("control", "name", "data")}
        return f"{type(self).__name__}({self.control!r}, {self.name!r}, {fields or self.data!r})"


class TapEvent(Event):
    """"tap_down" / "tap_up": pointer kind, local and global position."""

    def _read(self, data):
        d = _map(data)
        self.kind = d.get("k")
        self.local_position = Point.of(d.get("l"))
        self.global_position = Point.of(d.get("g"))


class LongPressEvent(Event):
    """Long-press down, start, move and end."""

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

    def _read(self, data):
        d = _map(data)
        self.width = _num(d.get("w"))
        self.height = _num(d.get("h"))


class ResizeEvent(Event):
    """The page's "resize"."""

    def _read(self, data):
        d = _map(data)
        self.width = _num(d.get("width"))
        self.height = _num(d.get("height"))


class RouteEvent(Event):
    """"route_change" and "view_pop"."""

    def _read(self, data):
        self.route = _map(data).get("route")


class KeyboardEvent(Event):
    def _read(self, data):
        d = _map(data)
        self.key = d.get("key")
        self.shift = bool(d.get("shift"))
        self.ctrl = bool(d.get("ctrl"))
        self.alt = bool(d.get("alt"))
        self.meta = bool(d.get("meta"))


class BrightnessEvent(Event):
    """"platform_brightness_change": "light" or "dark"."""

    def _read(self, data):
        self.brightness = data if isinstance(data, str) else None


class LifecycleEvent(Event):
    def _read(self, data):
        self.state = _map(data).get("state")


class LocaleChangeEvent(Event):
    def _read(self, data):
        locales = _map(data).get("locales")
        self.locales = list(locales) if isinstance(locales, list) else []


class WindowEvent(Event):
    """The window's "event": {"type": "resized" | "close" | "focus" | ...}."""

    def _read(self, data):
        self.type = _map(data).get("type")


class HoverEvent(Event):
    """A container's "hover": True on enter, False on exit."""

    def _read(self, data):
        self.entered = bool(data)


class UploadEvent(Event):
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

    def _read(self, data):
        d = _map(data)
        self.old_index = _index(d.get("old_index"))
        self.new_index = _index(d.get("new_index"))


def _index(value):
    return value if isinstance(value, int) and not isinstance(value, bool) else None
