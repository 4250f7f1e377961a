"""The canvas, its shapes and the paint format.

A `Canvas` draws its `shapes` in list order, later shapes over earlier ones. Each shape is a small
control (`Line`, `Circle`, `Arc`, `Oval`, `Rect`, `Path`, `Points`, `Shadow`, `Color`, `Fill`,
`CanvasText`, `CanvasImage`) drawn with a `Paint`: a colour or a gradient, filled or stroked,
optionally dashed, blurred and blended. Changing a shape and calling ``update()`` repaints the
canvas. ``capture()`` flattens what is drawn into a picture that stays under later drawing, so a
program can draw, capture, clear its shapes and keep drawing; ``get_capture()`` returns it as
PNG bytes.
"""

from __future__ import annotations

import math
from typing import Any

from .. import kinds
from ..common import ConstrainedControl
from ..control import Control, EventProp, Prop
from ..enums import BlendMode, PaintStyle, PointMode, StrokeCap, StrokeJoin, TextAlign, TileMode
from ..events import Event, Field, _map, _num

__all__: list[str] = [
    "Canvas", "CanvasResizeEvent", "Paint", "PaintLinearGradient", "PaintRadialGradient",
    "PaintSweepGradient", "Shape", "Line", "Circle", "Arc", "Oval", "Rect", "Path", "PathElement", "Points",
    "Shadow", "Color", "Fill", "CanvasText", "CanvasImage",
]


def _wire(value: Any) -> Any:
    """Enumeration members as their wire text; lists and dicts item by item."""
    if hasattr(value, "value") and isinstance(getattr(value, "value"), str):
        return value.value
    if isinstance(value, (list, tuple)):
        return [_wire(v) for v in value]
    if isinstance(value, dict):
        return {k: _wire(v) for k, v in value.items()}
    return value


class _WireMap(dict):
    """A value sent as a map: the keyword arguments that are not None, enumerations as text."""

    def __init__(self, **fields):
        super().__init__({k: _wire(v) for k, v in fields.items() if v is not None})


class PaintLinearGradient(_WireMap):
    """A linear gradient from `begin` to `end` (canvas coordinates, ``(x, y)``). `color_stops`
    (0.0 … 1.0, one per colour) place the colours; without them they are spread evenly.
    `tile_mode` says what lies beyond the ends: "clamp" (the end colours), "repeated", "mirror" or
    "decal" (nothing)."""

    def __init__(self, begin, end, colors: list, color_stops: list | None = None,
                 tile_mode: TileMode | str = "clamp"):
        super().__init__(_type="linear", begin=list(begin), end=list(end), colors=list(colors),
                         color_stops=color_stops, tile_mode=tile_mode)


class PaintRadialGradient(_WireMap):
    """A radial gradient around `center` out to `radius`, optionally from a `focal` point with a
    `focal_radius`."""

    def __init__(self, center, radius: float, colors: list, color_stops: list | None = None,
                 tile_mode: TileMode | str = "clamp", focal=None, focal_radius: float = 0.0):
        super().__init__(_type="radial", center=list(center), radius=radius, colors=list(colors),
                         color_stops=color_stops, tile_mode=tile_mode,
                         focal=list(focal) if focal is not None else None, focal_radius=focal_radius or None)


class PaintSweepGradient(_WireMap):
    """A sweep gradient around `center`, clockwise from `start_angle` to `end_angle` (radians;
    a part of the circle is fine, the tile mode fills the rest), turned by `rotation`."""

    def __init__(self, center, colors: list, color_stops: list | None = None, tile_mode: TileMode | str = "clamp",
                 start_angle: float = 0.0, end_angle: float = 2 * math.pi, rotation: float | None = None):
        super().__init__(_type="sweep", center=list(center), colors=list(colors), color_stops=color_stops,
                         tile_mode=tile_mode, start_angle=start_angle, end_angle=end_angle, rotation=rotation)


class Paint(_WireMap):
    """How a shape is drawn. Without a paint a shape is filled opaque black.

    `color` (a colour text; theme roles work) or `gradient` (one of the Paint*Gradient classes,
    which then replaces the colour); `style` "fill" or "stroke"; `stroke_width` (0: a hairline),
    `stroke_cap` ("butt", "round", "square"), `stroke_join` ("miter", "round", "bevel"),
    `stroke_miter_limit` (longest miter against the width, 4 by default); `stroke_dash_pattern`
    (lengths drawn and skipped in turn, e.g. ``[10, 5]``; the pattern runs on from one outline to
    the next); `blur_image` (a blur: a number or ``{"sigma_x", "sigma_y"}``); `blend_mode`
    (any blend mode, "hue" … "luminosity" and "modulate" included); `anti_alias`."""

    def __init__(self, color: str | None = None, *, style: PaintStyle | str | None = None, stroke_width: float | None = None,
                 stroke_cap: StrokeCap | str | None = None, stroke_join: StrokeJoin | str | None = None,
                 stroke_miter_limit: float | None = None, stroke_dash_pattern: list | None = None,
                 blur_image: Any = None, gradient: dict | None = None, blend_mode: BlendMode | str | None = None,
                 anti_alias: bool | None = None):
        if style is not None and _wire(style) not in ("fill", "stroke"):
            raise ValueError(f'Paint.style must be "fill" or "stroke", not {style!r}')
        if stroke_dash_pattern is not None:
            stroke_dash_pattern = [float(v) for v in stroke_dash_pattern]
        super().__init__(color=color, style=style, stroke_width=stroke_width, stroke_cap=stroke_cap,
                         stroke_join=stroke_join, stroke_miter_limit=stroke_miter_limit,
                         stroke_dash_pattern=stroke_dash_pattern, blur_image=blur_image, gradient=gradient,
                         blend_mode=blend_mode, anti_alias=anti_alias)


class PathElement(_WireMap):
    """One step of a `Path`. Build them with the class methods: ``PathElement.move_to(0, 0)``,
    ``line_to``, ``arc`` (an arc of the ellipse in a box, as a new outline), ``arc_to`` (a circular
    arc to a point), ``oval``, ``rect``, ``quadratic_to`` (weight `w` 1 is a quadratic Bézier,
    other weights conic curves), ``cubic_to``, ``sub_path`` (other elements shifted by x, y) and
    ``close``."""

    def __init__(self, _type: str, **fields):
        super().__init__(_type=_type, **fields)

    @classmethod
    def move_to(cls, x, y):
        return cls("MoveTo", x=x, y=y)

    @classmethod
    def line_to(cls, x, y):
        return cls("LineTo", x=x, y=y)

    @classmethod
    def arc(cls, x, y, width, height, start_angle, sweep_angle):
        return cls("Arc", x=x, y=y, width=width, height=height, start_angle=start_angle, sweep_angle=sweep_angle)

    @classmethod
    def arc_to(cls, x, y, radius=0.0, rotation=0.0, large_arc=False, clockwise=True):
        return cls("ArcTo", x=x, y=y, radius=radius, rotation=rotation, large_arc=large_arc, clockwise=clockwise)

    @classmethod
    def oval(cls, x, y, width, height):
        return cls("Oval", x=x, y=y, width=width, height=height)

    @classmethod
    def rect(cls, x, y, width, height, border_radius=None):
        return cls("Rect", x=x, y=y, width=width, height=height, border_radius=border_radius)

    @classmethod
    def quadratic_to(cls, cp1x, cp1y, x, y, w=1.0):
        return cls("QuadraticTo", cp1x=cp1x, cp1y=cp1y, x=x, y=y, w=w)

    @classmethod
    def cubic_to(cls, cp1x, cp1y, cp2x, cp2y, x, y):
        return cls("CubicTo", cp1x=cp1x, cp1y=cp1y, cp2x=cp2x, cp2y=cp2y, x=x, y=y)

    @classmethod
    def sub_path(cls, elements: list, x=0.0, y=0.0):
        return cls("SubPath", elements=list(elements), x=x, y=y)

    @classmethod
    def close(cls):
        return cls("Close")


_PAINT = kinds.MAP
_ELEMENTS = kinds.ListOf(kinds.MAP)


class Shape(Control):
    """Base of the canvas shapes."""

    visible = Prop(kinds.BOOL, True, "An invisible shape is not drawn.")


class Line(Shape):
    """A straight line from (x1, y1) to (x2, y2); always stroked, whatever the paint's style."""

    TYPE = "Line"
    POSITIONAL = ("x1", "y1", "x2", "y2", "paint")
    x1 = Prop(kinds.NUMBER, 0)
    y1 = Prop(kinds.NUMBER, 0)
    x2 = Prop(kinds.NUMBER, 0)
    y2 = Prop(kinds.NUMBER, 0)
    paint = Prop(_PAINT, doc="A Paint.")


class Circle(Shape):
    """A circle around (x, y)."""

    TYPE = "Circle"
    POSITIONAL = ("x", "y", "radius", "paint")
    x = Prop(kinds.NUMBER, 0)
    y = Prop(kinds.NUMBER, 0)
    radius = Prop(kinds.NUMBER, 0.0)
    paint = Prop(_PAINT, doc="A Paint.")


class Arc(Shape):
    """An arc of the ellipse inscribed in the box at (x, y), clockwise from `start_angle` through
    `sweep_angle` (radians); with `use_center`, closed through the centre (a pie slice)."""

    TYPE = "Arc"
    POSITIONAL = ("x", "y", "width", "height", "start_angle", "sweep_angle", "paint")
    x = Prop(kinds.NUMBER, 0)
    y = Prop(kinds.NUMBER, 0)
    width = Prop(kinds.NUMBER, 0.0)
    height = Prop(kinds.NUMBER, 0.0)
    start_angle = Prop(kinds.NUMBER, 0.0)
    sweep_angle = Prop(kinds.NUMBER, 0.0)
    use_center = Prop(kinds.BOOL, False)
    paint = Prop(_PAINT, doc="A Paint.")


class Oval(Shape):
    """The ellipse inscribed in the box at (x, y)."""

    TYPE = "Oval"
    POSITIONAL = ("x", "y", "width", "height", "paint")
    x = Prop(kinds.NUMBER, 0)
    y = Prop(kinds.NUMBER, 0)
    width = Prop(kinds.NUMBER, 0.0)
    height = Prop(kinds.NUMBER, 0.0)
    paint = Prop(_PAINT, doc="A Paint.")


class Rect(Shape):
    """A rectangle at (x, y), its corners rounded by `border_radius` (a number, or a dict of
    "top_left", "top_right", "bottom_left", "bottom_right")."""

    TYPE = "Rect"
    POSITIONAL = ("x", "y", "width", "height", "paint")
    x = Prop(kinds.NUMBER, 0)
    y = Prop(kinds.NUMBER, 0)
    width = Prop(kinds.NUMBER, 0.0)
    height = Prop(kinds.NUMBER, 0.0)
    border_radius = Prop(kinds.BORDER_RADIUS)
    paint = Prop(_PAINT, doc="A Paint.")


class Path(Shape):
    """The path of `elements` (PathElement values); unknown element types are skipped."""

    TYPE = "Path"
    POSITIONAL = ("elements", "paint")
    elements = Prop(_ELEMENTS, doc="PathElement values, in order.")
    paint = Prop(_PAINT, doc="A Paint.")

    MoveTo = staticmethod(PathElement.move_to)
    LineTo = staticmethod(PathElement.line_to)
    Arc = staticmethod(PathElement.arc)
    ArcTo = staticmethod(PathElement.arc_to)
    Oval = staticmethod(PathElement.oval)
    Rect = staticmethod(PathElement.rect)
    QuadraticTo = staticmethod(PathElement.quadratic_to)
    CubicTo = staticmethod(PathElement.cubic_to)
    SubPath = staticmethod(PathElement.sub_path)
    Close = staticmethod(PathElement.close)


class Points(Shape):
    """`points` (a list of (x, y)) as dots ("points"), as separate lines between pairs ("lines"),
    or as one connected line ("polygon")."""

    TYPE = "Points"
    POSITIONAL = ("points", "point_mode", "paint")
    points = Prop(kinds.ListOf(kinds.OFFSET), doc="Offsets [x, y] or {'x', 'y'}.")
    point_mode = Prop(kinds.enumeration(PointMode), "points")
    paint = Prop(_PAINT, doc="A Paint.")


class Shadow(Shape):
    """The Material shadow that the outline `path` (PathElement values) casts at `elevation`."""

    TYPE = "Shadow"
    POSITIONAL = ("path", "color", "elevation")
    path = Prop(_ELEMENTS, doc="PathElement values.")
    color = Prop(kinds.COLOR, "black")
    elevation = Prop(kinds.NUMBER, 0.0)
    transparent_occluder = Prop(kinds.BOOL, False)


class Color(Shape):
    """Fills the whole canvas with `color`, composed by `blend_mode`."""

    TYPE = "Color"
    POSITIONAL = ("color", "blend_mode")
    color = Prop(kinds.COLOR, "black")
    blend_mode = Prop(kinds.enumeration(BlendMode), "srcOver")


class Fill(Shape):
    """Fills the whole canvas with `paint`."""

    TYPE = "Fill"
    POSITIONAL = ("paint",)
    paint = Prop(_PAINT, doc="A Paint.")


class CanvasText(Shape):
    """Text at the anchor (x, y). `alignment` ([-1…1, -1…1]) says which point of the text box lies
    on the anchor (top left by default, [0, 0] centres it); `rotate` turns it about the anchor
    (radians). Wraps at `max_width`, stops after `max_lines` (ending in `ellipsis` when given).
    The style's "foreground" (a Paint) draws the glyphs instead of its colour."""

    TYPE = "Text"
    POSITIONAL = ("x", "y", "value", "style")
    x = Prop(kinds.NUMBER, 0)
    y = Prop(kinds.NUMBER, 0)
    value = Prop(kinds.STR, "")
    spans = Prop(kinds.CONTROLS, doc="Span controls after the value.")
    style = Prop(kinds.TEXT_STYLE, doc="Text style over the theme's medium body style.")
    alignment = Prop(kinds.ALIGNMENT)
    text_align = Prop(kinds.enumeration(TextAlign), "start")
    max_lines = Prop(kinds.INT)
    max_width = Prop(kinds.NUMBER)
    ellipsis = Prop(kinds.STR)
    rotate = Prop(kinds.NUMBER, 0.0)


class CanvasImage(Shape):
    """A picture at (x, y), stretched to `width` × `height` when both are given, else at its own
    pixel size. `src` is bytes, base64 text (a data URL works too), a path or a URL. A picture
    that fails to load draws nothing."""

    TYPE = "Image"
    POSITIONAL = ("src", "x", "y")
    src = Prop(kinds.ANY, doc="Bytes, base64 text, an asset path or a URL.")
    x = Prop(kinds.NUMBER, 0)
    y = Prop(kinds.NUMBER, 0)
    width = Prop(kinds.NUMBER)
    height = Prop(kinds.NUMBER)
    paint = Prop(_PAINT, doc="A Paint: its colour's opacity and blend mode apply.")


class CanvasResizeEvent(Event):
    """"resize": the canvas's size in logical pixels."""

    width = Field("The canvas's width (float).")
    height = Field("The canvas's height (float).")

    def _read(self, data):
        d = _map(data)
        self.width = _num(d.get("w"))
        self.height = _num(d.get("h"))


class Canvas(ConstrainedControl):
    """A drawing surface: `shapes` painted in order, `content` (a control) drawn above them; the
    canvas takes the content's size, or the size it is given (width, height, expand)."""

    TYPE = "Canvas"
    POSITIONAL = ("shapes",)
    shapes = Prop(kinds.CONTROLS, doc="The shapes, drawn in order.")
    content = Prop(kinds.CONTROL, doc="A control drawn above the shapes.")
    resize_interval = Prop(kinds.INT, 10, "Minimum milliseconds between resize events.")
    on_resize = EventProp(CanvasResizeEvent, "The canvas's size: on the first paint and when it changes.")

    def capture(self, pixel_ratio: float | None = None) -> None:
        """Flattens what is drawn into a picture that lies under everything drawn afterwards (the
        picture of an earlier capture included), at `pixel_ratio` (default: the screen's)."""
        self.invoke_method("capture", {"pixel_ratio": pixel_ratio} if pixel_ratio is not None else None)

    def get_capture(self) -> bytes | None:
        """The captured picture as PNG bytes; None without one."""
        return self.invoke_method("get_capture")

    def clear_capture(self) -> None:
        """Drops the captured picture."""
        self.invoke_method("clear_capture")

    async def capture_async(self, pixel_ratio: float | None = None) -> None:
        """The awaitable form of `capture`."""
        await self.invoke_method_async("capture", {"pixel_ratio": pixel_ratio} if pixel_ratio is not None else None)

    async def get_capture_async(self) -> bytes | None:
        """The awaitable form of `get_capture`."""
        return await self.invoke_method_async("get_capture")

    async def clear_capture_async(self) -> None:
        """The awaitable form of `clear_capture`."""
        await self.invoke_method_async("clear_capture")
