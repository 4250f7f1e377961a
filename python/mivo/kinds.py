"""Value kinds of control properties: each checks (and lightly normalises) what a user assigns.

A kind raises TypeError or ValueError naming the control type and the property, so that a wrong
value fails where it is written, not later in the client: unknown keys of a map, names an
enumeration lacks, colors that do not read. Where Python code naturally writes another spelling
the kind converts it to the form the window reads: snake-case enumeration names
("space_between" → "spaceBetween"), named alignments ("center_right" → {"x": 1, "y": 0}),
symmetric insets ({"horizontal": 40} → left and right 40), decorations by name.

Each kind describes its accepted forms with an example (`forms`); a property's docstring ends
with them.
"""

from __future__ import annotations

import datetime
import enum
import numbers
import re


def _describe(value) -> str:
    text = repr(value)
    if len(text) > 60:
        text = text[:57] + "..."
    return f"{text} ({type(value).__name__})"


class Kind:
    """Accepts anything the wire can carry."""

    description = "a value"
    # The accepted forms with an example, as a property's docstring states them.
    forms = 'any value the protocol carries: a str, number, bool, list or dict of them, e.g. "x" or {"a": 1}'

    def check(self, value, where: str):
        return check_wire_value(value, where)

    def __repr__(self):
        return self.description


class _Bool(Kind):
    description = "a bool"
    forms = "a bool, e.g. True"

    def check(self, value, where):
        if not isinstance(value, bool):
            raise TypeError(f"{where} must be a bool, not {_describe(value)}")
        return value


class _Str(Kind):
    description = "a str"
    forms = 'a str, e.g. "Hello"'

    def check(self, value, where):
        if isinstance(value, enum.Enum) and isinstance(value.value, str):
            return value.value
        if not isinstance(value, str):
            raise TypeError(f"{where} must be a str, not {_describe(value)}")
        return value


class _Int(Kind):
    description = "an int"
    forms = "an int, e.g. 3"

    def check(self, value, where):
        if isinstance(value, bool) or not isinstance(value, numbers.Integral):
            raise TypeError(f"{where} must be an int, not {_describe(value)}")
        return int(value)


class _Number(Kind):
    description = "a number"
    forms = "a number (int or float), e.g. 12.5"

    def check(self, value, where):
        if isinstance(value, bool) or not isinstance(value, numbers.Real):
            raise TypeError(f"{where} must be a number, not {_describe(value)}")
        return value if isinstance(value, (int, float)) else float(value)


class _Map(Kind):
    description = "a dict"
    forms = 'a dict of wire values, e.g. {"color": "primary"}'

    def check(self, value, where):
        if not isinstance(value, dict):
            raise TypeError(f"{where} must be a dict, not {_describe(value)}")
        return check_wire_value(value, where)


class _ControlKind(Kind):
    description = "a control"
    forms = 'a control, e.g. mivo.Text("Hi")'

    def check(self, value, where):
        from .control import Control

        if not isinstance(value, Control):
            raise TypeError(f"{where} must be a control, not {_describe(value)}")
        return value


class _Controls(Kind):
    """A list of controls. The list object itself is kept, so that appending to it works."""

    description = "a list of controls"
    forms = 'a list of controls, e.g. [mivo.Text("a"), mivo.Text("b")]'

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


def _folded(name: str) -> str:
    """A name compared as the window compares it, snake case included: "space_between",
    "spaceBetween" and "SPACE_BETWEEN" fold alike."""
    return name.replace("_", "").replace("-", "").lower()


def snake_case(name: str) -> str:
    """ "spaceBetween" → "space_between"."""
    out = []
    for i, c in enumerate(name):
        if c.isupper() and i and (name[i - 1].islower() or name[i - 1].isdigit()):
            out.append("_")
        out.append(c.lower())
    return "".join(out)


class OneOf(Kind):
    """One of a few names, in any letter case, camel or snake case ("spaceBetween",
    "space_between"), sent as the name the window reads; Enum members give their value."""

    def __init__(self, *names: str, enum_class: type | None = None):
        self.names = names
        self.enum_class = enum_class
        self._folded = {_folded(n): n for n in names}
        self._lower = {n.lower() for n in names}
        self.description = "one of " + ", ".join(repr(n) for n in names)
        spelled = ", ".join(repr(snake_case(n)) for n in names)
        constants = f" or {enum_class.__name__} constants" if enum_class is not None else ""
        self.forms = f"one of {spelled} (snake or camel case{constants}), e.g. {snake_case(names[0])!r}"

    def check(self, value, where):
        if isinstance(value, enum.Enum):
            value = value.value
        if isinstance(value, str) and value.lower() in self._lower:
            return value  # the window compares ignoring case
        wire = self._folded.get(_folded(value)) if isinstance(value, str) else None
        if wire is None:
            names = ", ".join(repr(snake_case(n)) for n in self.names)
            raise ValueError(f"{where} must be one of {names}, not {_describe(value)}")
        return wire


def enumeration(enum_class: type) -> OneOf:
    """The kind of a property that takes the names of `enum_class` (a mivo.enums class)."""
    return OneOf(*(m.value for m in enum_class), enum_class=enum_class)


class AnyOf(Kind):
    """The first of several kinds that accepts the value."""

    def __init__(self, *kinds: Kind):
        self.kinds = kinds
        self.description = " or ".join(k.description for k in kinds)
        self.forms = "; or ".join(k.forms for k in kinds)

    def check(self, value, where):
        errors = []
        for kind in self.kinds:
            try:
                return kind.check(value, where)
            except (TypeError, ValueError) as e:
                errors.append(e)
        # A value of the right kind with a wrong detail (a misspelled name, an unknown key)
        # reports that detail rather than every kind there is.
        details = [e for e in errors if isinstance(e, ValueError)]
        if len(details) == 1:
            raise details[0]
        raise TypeError(f"{where} must be {self.description}, not {_describe(value)}")


class ListOf(Kind):
    def __init__(self, item: Kind):
        self.item = item
        self.description = f"a list of {item.description}"
        self.forms = f"a list, each item {item.forms}"

    def check(self, value, where):
        if not isinstance(value, (list, tuple)):
            raise TypeError(f"{where} must be {self.description}, not {_describe(value)}")
        return [self.item.check(v, f"{where}[{i}]") for i, v in enumerate(value)]


class _Icon(Kind):
    """An icon code (int), or an icon name looked up in the Material table."""

    description = "an icon (code or name)"
    forms = 'an icon: a constant or its name, e.g. mivo.Icons.HOME or "home"'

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
    forms = "a duration: a timedelta or milliseconds, e.g. datetime.timedelta(seconds=1) or 300"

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
TEXT_OR_CONTROL = AnyOf(STR, CONTROL)
TEXT_OR_CONTROL.forms = 'a str or a control, e.g. "Title" or mivo.Text("Title")'
class _Animation(Kind):
    """An implicit animation: True (one second), a duration in milliseconds, or a map with
    "duration" (milliseconds) and "curve". The client reads durations as whole milliseconds, so a
    float duration is rounded to one (300.0 becomes 300) instead of being sent and ignored."""

    description = "a bool, a duration in milliseconds or a dict with 'duration' and 'curve'"
    forms = ('True (one second), milliseconds, or {"duration": ms, "curve": name}, '
             'e.g. 300 or {"duration": 300, "curve": "ease_in"}')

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


def _check_keys(value: dict, known, where: str):
    unknown = [k for k in value if k not in known]
    if unknown:
        raise ValueError(f"{where}: unknown key {unknown[0]!r}; the keys are {', '.join(map(repr, known))}")


# ---- colors ----------------------------------------------------------------------------------

# The names a color text may use (compared as the window does: letters in any case, then an
# optional shade): the theme's color roles, plain colors, the Material palettes and accent
# palettes, and the iOS-style system colors. A test keeps these in step with the window's tables.
COLOR_ROLES = (
    "primary", "onPrimary", "primaryContainer", "onPrimaryContainer", "primaryFixed", "primaryFixedDim",
    "onPrimaryFixed", "onPrimaryFixedVariant", "secondary", "onSecondary", "secondaryContainer",
    "onSecondaryContainer", "secondaryFixed", "secondaryFixedDim", "onSecondaryFixed", "onSecondaryFixedVariant",
    "tertiary", "onTertiary", "tertiaryContainer", "onTertiaryContainer", "tertiaryFixed", "tertiaryFixedDim",
    "onTertiaryFixed", "onTertiaryFixedVariant", "error", "onError", "errorContainer", "onErrorContainer",
    "surface", "onSurface", "onSurfaceVariant", "surfaceDim", "surfaceBright", "surfaceContainerLowest",
    "surfaceContainerLow", "surfaceContainer", "surfaceContainerHigh", "surfaceContainerHighest", "surfaceTint",
    "outline", "outlineVariant", "shadow", "scrim", "inverseSurface", "onInverseSurface", "inversePrimary",
    "onBackground",
)
PLAIN_COLORS = ("white", "black", "transparent", "white10", "white12", "white24", "white30", "white38", "white54",
                "white60", "white70", "black12", "black26", "black38", "black45", "black54", "black87")
PALETTES = ("red", "pink", "purple", "deepPurple", "indigo", "blue", "lightBlue", "cyan", "teal", "green",
            "lightGreen", "lime", "yellow", "amber", "orange", "deepOrange", "brown", "blueGrey", "grey")
ACCENT_PALETTES = tuple(p + "Accent" for p in PALETTES if p not in ("brown", "blueGrey", "grey"))
CUPERTINO_COLORS = (
    "activeBlue", "systemBlue", "activeGreen", "systemGreen", "activeOrange", "systemOrange", "destructiveRed",
    "systemRed", "inactiveGray", "systemMint", "systemIndigo", "systemPink", "systemBrown", "systemPurple",
    "systemTeal", "systemCyan", "systemYellow", "systemGrey", "label", "secondaryLabel", "tertiaryLabel",
    "placeholderText", "quaternaryLabel", "systemFill", "secondarySystemFill", "tertiarySystemFill",
    "quaternarySystemFill", "systemBackground", "secondarySystemBackground", "tertiarySystemBackground",
    "systemGroupedBackground", "secondarySystemGroupedBackground", "tertiarySystemGroupedBackground", "separator",
    "opaqueSeparator", "link", "cupertinoWhite", "cupertinoBlack", "lightBackgroundGray",
    "extraLightBackgroundGray", "darkBackgroundGray",
)
_COLOR_NAMES = {n.lower(): n for n in (*COLOR_ROLES, *PALETTES, *ACCENT_PALETTES, *CUPERTINO_COLORS)}
_PLAIN = {n.lower(): n for n in PLAIN_COLORS}
_HEX = re.compile(r"(?:#|0[xX])([0-9a-fA-F]{3}|[0-9a-fA-F]{4}|[0-9a-fA-F]{6}|[0-9a-fA-F]{8})")
_NAMED = re.compile(r"([A-Za-z][A-Za-z_]*?)_?([0-9]*)")


class _Color(Kind):
    """A color text: hex, a theme role, a named color, each with an optional ",opacity"."""

    description = "a color"
    forms = ('a color: "#rrggbb", "#aarrggbb" or "#rgb", a theme color ("primary", "on_surface"), a named color '
             '("red", "blue_grey_100", "system_blue"), each with an optional ",opacity" from 0 to 1, '
             'e.g. "#1e88e5" or "primary,0.5"')

    def check(self, value, where):
        if isinstance(value, enum.Enum):
            value = value.value
        if not isinstance(value, str):
            raise TypeError(f"{where} must be a color text, not {_describe(value)}")
        text, comma, opacity = value.partition(",")
        text = text.strip()
        if comma:
            try:
                alpha = float(opacity.split(",")[0])
            except ValueError:
                raise ValueError(f"{where}: the opacity in {value!r} is not a number") from None
            if not 0 <= alpha <= 1:
                raise ValueError(f"{where}: the opacity in {value!r} must be from 0 to 1")
        wire = self._base(text)
        if wire is None:
            raise ValueError(f"{where}: {value!r} is not a color; use \"#rrggbb\", \"#aarrggbb\", a theme color "
                             f"(\"primary\", \"on_surface\"), a named color (\"red\", \"blue_grey_100\") or one of "
                             f"these with \",opacity\" (\"red,0.5\")")
        return wire + (comma + opacity if comma else "")

    @staticmethod
    def _base(text: str) -> str | None:
        if _HEX.fullmatch(text):
            return text
        if text.lower() in _PLAIN:
            return _PLAIN[text.lower()]
        m = _NAMED.fullmatch(text)
        if not m:
            return None
        name = _COLOR_NAMES.get(m.group(1).replace("_", "").lower())
        if name is None:
            plain = _PLAIN.get((m.group(1) + m.group(2)).replace("_", "").lower())
            return plain
        return name + m.group(2)


COLOR = _Color()


# ---- geometry ----------------------------------------------------------------------------------

class _Insets(Kind):
    """Edge insets: a number for every side, or a dict of sides; "horizontal" and "vertical"
    stand for both sides of their axis and become "left"/"right" and "top"/"bottom"."""

    description = "edge insets"
    forms = ('a number for all four sides, or a dict of "left", "top", "right", "bottom" (or "horizontal" and '
             '"vertical" for both sides of an axis), e.g. 10 or {"horizontal": 40, "top": 8}')
    _SIDES = ("left", "top", "right", "bottom", "horizontal", "vertical")

    def check(self, value, where):
        if isinstance(value, numbers.Real) and not isinstance(value, bool):
            return NUMBER.check(value, where)
        if not isinstance(value, dict):
            raise TypeError(f"{where} must be a number or a dict of sides, not {_describe(value)}")
        _check_keys(value, self._SIDES, where)
        out = {}
        for axis, sides in (("horizontal", ("left", "right")), ("vertical", ("top", "bottom"))):
            if axis in value:
                for side in sides:
                    if side in value:
                        raise ValueError(f"{where}: give {axis!r} or {side!r}, not both")
                    out[side] = NUMBER.check(value[axis], f"{where}[{axis!r}]")
        for side in ("left", "top", "right", "bottom"):
            if side in value:
                out[side] = NUMBER.check(value[side], f"{where}[{side!r}]")
        return {side: out[side] for side in ("left", "top", "right", "bottom") if side in out}


INSETS = _Insets()


class _Alignment(Kind):
    """An alignment: {"x", "y"} from -1 (left, top) to 1 (right, bottom), or a name."""

    description = "an alignment"
    forms = ('a dict {"x": -1..1, "y": -1..1} (-1: left or top, 1: right or bottom) or a name: "top_left", '
             '"top_center", "top_right", "center_left", "center", "center_right", "bottom_left", "bottom_center", '
             '"bottom_right", e.g. "center_right" or {"x": 1, "y": 0}')

    def check(self, value, where):
        from .enums import ALIGNMENTS

        if isinstance(value, enum.Enum):
            value = value.value
        if isinstance(value, str):
            folded = {_folded(k): v for k, v in ALIGNMENTS.items()}
            xy = folded.get(_folded(value))
            if xy is None:
                names = ", ".join(map(repr, ALIGNMENTS))
                raise ValueError(f"{where}: unknown alignment {value!r}; the names are {names}")
            return {"x": xy[0], "y": xy[1]}
        if not isinstance(value, dict):
            raise TypeError(f"{where} must be an alignment name or a dict with 'x' and 'y', not {_describe(value)}")
        _check_keys(value, ("x", "y"), where)
        return {k: NUMBER.check(v, f"{where}[{k!r}]") for k, v in value.items()}


ALIGNMENT = _Alignment()


# ---- text styles -----------------------------------------------------------------------------------

class _FontWeight(Kind):
    description = "a font weight"
    forms = '"normal", "bold" or "w100" … "w900" (or FontWeight constants), e.g. "bold"'
    _AXIS = re.compile(r"w[0-9]+(\.[0-9]+)?")

    def check(self, value, where):
        if isinstance(value, enum.Enum):
            value = value.value
        if isinstance(value, str):
            if value.lower() in ("normal", "bold"):
                return value.lower()
            if self._AXIS.fullmatch(value.lower()):
                return value.lower()
        raise ValueError(f"{where} must be \"normal\", \"bold\" or \"w100\" … \"w900\", not {_describe(value)}")


FONT_WEIGHT = _FontWeight()


class _Decoration(Kind):
    """Text decorations as the window's bit set; names and lists of names are converted."""

    description = "a text decoration"
    forms = ('"underline", "overline", "line_through" or "none", a list of them, or TextDecoration flags, '
             'e.g. "underline" or ["underline", "line_through"]')

    def check(self, value, where):
        from .enums import TextDecoration

        if isinstance(value, bool):
            raise TypeError(f"{where} must be a decoration, not {_describe(value)}")
        if isinstance(value, numbers.Integral):
            if not 0 <= int(value) <= 7:
                raise ValueError(f"{where}: decoration flags run from 0 to 7, not {value!r}")
            return int(value)
        names = [value] if isinstance(value, str) else value
        if not isinstance(names, (list, tuple)):
            raise TypeError(f"{where} must be {self.forms.split(', e.g.')[0]}, not {_describe(value)}")
        flags = 0
        for name in names:
            member = TextDecoration.__members__.get(snake_case(name).upper()) if isinstance(name, str) else None
            if member is None:
                raise ValueError(f"{where}: unknown decoration {name!r}; the names are 'underline', 'overline', "
                                 "'line_through', 'none'")
            flags |= member.value
        return flags


DECORATION = _Decoration()


class Struct(Kind):
    """A dict with known keys, each of its own kind."""

    def __init__(self, description: str, keys: dict, example: str):
        self.description = description
        self.keys = keys
        self.forms = f"a dict with {', '.join(map(repr, keys))} (each optional), e.g. {example}"

    def check(self, value, where):
        if not isinstance(value, dict):
            raise TypeError(f"{where} must be {self.description} (a dict), not {_describe(value)}")
        _check_keys(value, tuple(self.keys), where)
        return {k: self.keys[k].check(v, f"{where}[{k!r}]") if v is not None else None for k, v in value.items()}


def _text_style() -> Struct:
    from .enums import TextBaseline, TextDecorationStyle, TextOverflow

    return Struct("a text style", {
        "size": NUMBER, "weight": FONT_WEIGHT, "italic": BOOL, "font_family": STR,
        "font_family_fallback": ListOf(STR), "height": NUMBER, "decoration": DECORATION,
        "decoration_style": enumeration(TextDecorationStyle), "decoration_color": COLOR,
        "decoration_thickness": NUMBER, "color": COLOR, "bgcolor": COLOR, "shadow": ANY, "foreground": MAP,
        "letter_spacing": NUMBER, "word_spacing": NUMBER, "overflow": enumeration(TextOverflow),
        "text_baseline": enumeration(TextBaseline),
    }, '{"size": 18, "weight": "bold", "color": "primary", "decoration": "underline"}')


TEXT_STYLE = _text_style()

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


# ---- enumerations many controls share ------------------------------------------------------------

def _shared_enumerations():
    from . import enums

    return (enumeration(enums.MouseCursor), enumeration(enums.BlendMode), enumeration(enums.Curve),
            enumeration(enums.ClipBehavior))


MOUSE_CURSOR, BLEND_MODE, CURVE, CLIP_BEHAVIOR = _shared_enumerations()


# ---- decoration and transform values -------------------------------------------------------------

class _Offset(Kind):
    description = "an offset"
    forms = 'a dict {"x": number, "y": number} or a list [x, y], e.g. {"x": 0.5, "y": 0}'

    def check(self, value, where):
        if isinstance(value, (list, tuple)):
            if len(value) != 2:
                raise ValueError(f"{where}: an offset list has two numbers [x, y], not {len(value)}")
            return [NUMBER.check(v, f"{where}[{i}]") for i, v in enumerate(value)]
        if not isinstance(value, dict):
            raise TypeError(f"{where} must be an offset ({{'x', 'y'}} or [x, y]), not {_describe(value)}")
        _check_keys(value, ("x", "y"), where)
        return {k: NUMBER.check(v, f"{where}[{k!r}]") for k, v in value.items()}


OFFSET = _Offset()


class _NumberOr(Kind):
    """A number, or a dict of known keys."""

    def __init__(self, number_means: str, struct: "Struct"):
        self.struct = struct
        self.description = f"a number or {struct.description}"
        self.forms = f"a number ({number_means}), or {struct.forms}"

    def check(self, value, where):
        if isinstance(value, numbers.Real) and not isinstance(value, bool):
            return NUMBER.check(value, where)
        return self.struct.check(value, where)


def _decoration_kinds():
    from .enums import BlurStyle, FilterQuality

    corners = Struct("corner radii", {"top_left": NUMBER, "top_right": NUMBER, "bottom_left": NUMBER,
                                      "bottom_right": NUMBER}, '{"top_left": 12, "top_right": 12}')
    radius = _NumberOr("the same radius at every corner, e.g. 8", corners)
    side = Struct("a border side", {"width": NUMBER, "color": COLOR, "stroke_align": NUMBER,
                                    "style": OneOf("none", "solid")}, '{"width": 1, "color": "outline"}')
    border = Struct("a border", {"top": side, "right": side, "bottom": side, "left": side},
                    '{"bottom": {"width": 1, "color": "outline"}} (mivo.border_all(1, "outline") gives all four)')
    one_shadow = Struct("a shadow", {"color": COLOR, "offset": OFFSET, "blur_radius": NUMBER, "spread_radius": NUMBER,
                                     "blur_style": enumeration(BlurStyle)},
                        '{"blur_radius": 8, "offset": {"x": 0, "y": 2}, "color": "black26"}')
    shadows = AnyOf(one_shadow, ListOf(one_shadow))
    shadows.forms = f"one shadow or a list of them, each {one_shadow.forms}"
    transform = {"alignment": ALIGNMENT, "origin": OFFSET, "transform_hit_tests": BOOL,
                 "filter_quality": enumeration(FilterQuality)}
    rotate = _NumberOr("the angle in radians, clockwise, e.g. 0.5",
                       Struct("a rotation", {"angle": NUMBER, **transform}, '{"angle": 3.14, "alignment": "top_left"}'))
    scale = _NumberOr("the same factor on both axes, e.g. 1.5",
                      Struct("a scale", {"scale": NUMBER, "scale_x": NUMBER, "scale_y": NUMBER, **transform},
                             '{"scale_x": 2, "scale_y": 1}'))
    return radius, border, shadows, rotate, scale


BORDER_RADIUS, BORDER, SHADOWS, ROTATE, SCALE = _decoration_kinds()
