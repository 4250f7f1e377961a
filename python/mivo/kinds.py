"""Value kinds of control properties: each checks (and lightly normalises) what a user assigns.

A kind raises TypeError or ValueError naming the control type and the property, so that a wrong
value fails where it is written, not later in the client.
"""

from __future__ import annotations

import datetime
import enum
import numbers


def _describe(value) -> str:
    text = repr(value)
    if len(text) > 60:
        text = text[:57] + "..."
    return f"{text} ({type(value).__name__})"


class Kind:
    """Accepts anything the wire can carry."""

    description = "a value"

    def check(self, value, where: str):
        return check_wire_value(value, where)

    def __repr__(self):
        return self.description


class _Bool(Kind):
    description = "a bool"

    def check(self, value, where):
        if not isinstance(value, bool):
            raise TypeError(f"{where} must be a bool, not {_describe(value)}")
        return value


class _Str(Kind):
    description = "a str"

    def check(self, value, where):
        if isinstance(value, enum.Enum) and isinstance(value.value, str):
            return value.value
        if not isinstance(value, str):
            raise TypeError(f"{where} must be a str, not {_describe(value)}")
        return value


class _Int(Kind):
    description = "an int"

    def check(self, value, where):
        if isinstance(value, bool) or not isinstance(value, numbers.Integral):
            raise TypeError(f"{where} must be an int, not {_describe(value)}")
        return int(value)


class _Number(Kind):
    description = "a number"

    def check(self, value, where):
        if isinstance(value, bool) or not isinstance(value, numbers.Real):
            raise TypeError(f"{where} must be a number, not {_describe(value)}")
        return value if isinstance(value, (int, float)) else float(value)


class _Map(Kind):
    description = "a dict"

    def check(self, value, where):
        if not isinstance(value, dict):
            raise TypeError(f"{where} must be a dict, not {_describe(value)}")
        return check_wire_value(value, where)


class _ControlKind(Kind):
    description = "a control"

    def check(self, value, where):
        from .control import Control

        if not isinstance(value, Control):
            raise TypeError(f"{where} must be a control, not {_describe(value)}")
        return value


class _Controls(Kind):
    """A list of controls. The list object itself is kept, so that appending to it works."""

    description = "a list of controls"

    def check(self, value, where):
        from .control import Control

        if isinstance(value, tuple):
            value = list(value)
        if not isinstance(value, list):
            raise TypeError(f"{where} must be a list of controls, not {_describe(value)}")
        for i, item in enumerate(value):
            if not isinstance(item, Control):
                raise TypeError(f"{where}[{i}] must be a control, not {_describe(item)}")
        return value


class OneOf(Kind):
    """One of a few names (compared ignoring case, as the client does); Enum members give their value."""

    def __init__(self, *names: str):
        self.names = names
        self._lower = {n.lower(): n for n in names}
        self.description = "one of " + ", ".join(repr(n) for n in names)

    def check(self, value, where):
        if isinstance(value, enum.Enum):
            value = value.value
        if not isinstance(value, str) or value.lower() not in self._lower:
            raise ValueError(f"{where} must be {self.description}, not {_describe(value)}")
        return value


class AnyOf(Kind):
    """The first of several kinds that accepts the value."""

    def __init__(self, *kinds: Kind):
        self.kinds = kinds
        self.description = " or ".join(k.description for k in kinds)

    def check(self, value, where):
        for kind in self.kinds:
            try:
                return kind.check(value, where)
            except (TypeError, ValueError):
                pass
        raise TypeError(f"{where} must be {self.description}, not {_describe(value)}")


class ListOf(Kind):
    def __init__(self, item: Kind):
        self.item = item
        self.description = f"a list of {item.description}"

    def check(self, value, where):
        if not isinstance(value, (list, tuple)):
            raise TypeError(f"{where} must be {self.description}, not {_describe(value)}")
        return [self.item.check(v, f"{where}[{i}]") for i, v in enumerate(value)]


class _Icon(Kind):
    """An icon code (int), or an icon name looked up in the Material table."""

    description = "an icon (code or name)"

    def check(self, value, where):
        if isinstance(value, str):
            from .icons import icon_code

            try:
                return icon_code(value)
            except KeyError:
                raise ValueError(f"{where}: unknown icon name {value!r}") from None
        if isinstance(value, bool) or not isinstance(value, numbers.Integral):
            raise TypeError(f"{where} must be {self.description}, not {_describe(value)}")
        return int(value)


class _Duration(Kind):
    """A timedelta, or a whole number of milliseconds."""

    description = "a duration (timedelta or milliseconds)"

    def check(self, value, where):
        if isinstance(value, datetime.timedelta):
            return value
        if isinstance(value, bool) or not isinstance(value, numbers.Real):
            raise TypeError(f"{where} must be {self.description}, not {_describe(value)}")
        return value


ANY = Kind()
BOOL = _Bool()
STR = _Str()
INT = _Int()
NUMBER = _Number()
MAP = _Map()
CONTROL = _ControlKind()
CONTROLS = _Controls()
ICON = _Icon()
DURATION = _Duration()
COLOR = STR
# Edge insets: one number for all sides, or a map of sides.
INSETS = AnyOf(NUMBER, MAP)
TEXT_OR_CONTROL = AnyOf(STR, CONTROL)
class _Animation(Kind):
    """An implicit animation: True (one second), a duration in milliseconds, or a map with
    "duration" (milliseconds) and "curve". The client reads durations as whole milliseconds, so a
    float duration is rounded to one (300.0 becomes 300) instead of being sent and ignored."""

    description = "a bool, a duration in milliseconds or a dict with 'duration' and 'curve'"

    @staticmethod
    def _milliseconds(value, where):
        if isinstance(value, float):
            if value != value or value in (float("inf"), float("-inf")):
                raise ValueError(f"{where} must be a finite number of milliseconds, not {_describe(value)}")
            return round(value)
        return value

    def check(self, value, where):
        if isinstance(value, bool):
            return value
        if isinstance(value, numbers.Real):
            return self._milliseconds(float(value) if not isinstance(value, numbers.Integral) else int(value), where)
        if isinstance(value, dict):
            value = check_wire_value(value, where)
            if "duration" in value:
                duration = value["duration"]
                if isinstance(duration, numbers.Real) and not isinstance(duration, (bool, numbers.Integral)):
                    value = {**value, "duration": self._milliseconds(float(duration), f"{where}['duration']")}
            return value
        raise TypeError(f"{where} must be {self.description}, not {_describe(value)}")


ANIMATION = _Animation()

_SCALARS = (str, bytes, bytearray, int, float, bool, datetime.datetime, datetime.date, datetime.time,
            datetime.timedelta)


def check_wire_value(value, where: str):
    """Accepts a value the protocol can carry (nested lists and dicts of them, controls); raises
    TypeError for anything else. Tuples become lists, Enum members their value."""
    from .control import Control

    if value is None or isinstance(value, _SCALARS) or isinstance(value, Control):
        return value
    if isinstance(value, enum.Enum):
        return check_wire_value(value.value, where)
    if isinstance(value, (list, tuple)):
        if isinstance(value, tuple):
            value = list(value)
        for i, item in enumerate(value):
            check_wire_value(item, f"{where}[{i}]")
        return value
    if isinstance(value, dict):
        for key, item in value.items():
            if not isinstance(key, (str, int)) or isinstance(key, bool):
                raise TypeError(f"{where}: map keys must be str or int, not {_describe(key)}")
            check_wire_value(item, f"{where}[{key!r}]")
        return value
    if hasattr(value, "__mivo_value__"):
        return value
    raise TypeError(f"{where} cannot be sent to the client: {_describe(value)}")
