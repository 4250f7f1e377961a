"""Layout controls: Container, Row, Column, Stack, ResponsiveRow and the single-child wrappers."""

from __future__ import annotations

from .. import kinds
from ..enums import BlendMode, ClipBehavior, CrossAxisAlignment, MainAxisAlignment, StackFit, WrapAlignment
from ..common import ConstrainedControl, ScrollableMixin
from ..control import Control, EventProp, Prop
from ..events import Event, HoverEvent, TapEvent


class Container(ConstrainedControl):
    """A box: size, padding, decoration, click and hover handling."""

    TYPE = "Container"
    POSITIONAL = ("content",)

    content = Prop(kinds.CONTROL, doc="The child.")
    padding = Prop(kinds.INSETS, doc="Inner padding.")
    alignment = Prop(kinds.ALIGNMENT, doc="Alignment of the content inside the padding.")
    bgcolor = Prop(kinds.COLOR, doc="Background color.")
    gradient = Prop(kinds.MAP, doc="Background gradient.")
    image = Prop(kinds.MAP, doc="Background image (a decoration image).")
    border = Prop(kinds.BORDER, doc="Border: top, right, bottom and left sides.")
    border_radius = Prop(kinds.BORDER_RADIUS, doc="Corner radius: a number, or one per corner.")
    shape = Prop(kinds.OneOf("rectangle", "circle"), "rectangle", "A circle ignores border_radius.")
    shadow = Prop(kinds.SHADOWS, doc="Box shadows beneath the box.")
    blend_mode = Prop(kinds.enumeration(BlendMode), doc="Blend mode of bgcolor or gradient.")
    foreground_decoration = Prop(kinds.MAP, doc="A box decoration painted in front of the content.")
    clip_behavior = Prop(
        kinds.enumeration(ClipBehavior),
        doc="Cuts the content to the box's shape (default anti-aliased with a border radius or a circle, else none).",
    )
    blur = Prop(kinds.ANY, doc='Backdrop blur: a deviation, [x, y] or {"sigma_x", "sigma_y", "tile_mode"}.')
    color_filter = Prop(kinds.MAP, doc='Filter over the whole container: {"color": ..., "blend_mode": ...}.')
    animate = Prop(kinds.ANIMATION, doc="Animates changes of size, padding, margin, alignment and background color.")
    ink = Prop(kinds.BOOL, False, "Material ink effect on tap.")
    ink_color = Prop(kinds.COLOR, doc="Color of the ink splash.")
    url = Prop(kinds.AnyOf(kinds.STR, kinds.MAP), doc="Opened on click.")
    ignore_interactions = Prop(kinds.BOOL, False, "Pointer events pass through the container and its content.")

    on_click = EventProp(Event)
    on_tap_down = EventProp(TapEvent)
    on_long_press = EventProp(Event)
    on_hover = EventProp(HoverEvent)


class _Flex(ScrollableMixin, ConstrainedControl):
    POSITIONAL = ("controls",)

    controls = Prop(kinds.CONTROLS, doc="The children, in order.")
    spacing = Prop(kinds.NUMBER, 10, "Gap between children.")
    alignment = Prop(kinds.enumeration(MainAxisAlignment), "start", "Main-axis alignment (with wrap: of each run).")
    tight = Prop(kinds.BOOL, False, "Shrink along the main axis.")
    wrap = Prop(kinds.BOOL, False, "Flow into several runs.")
    run_spacing = Prop(kinds.NUMBER, 10)
    run_alignment = Prop(kinds.enumeration(WrapAlignment), "start", "With wrap: how the runs share the cross axis.")

    def __init__(self, *args, **props):
        super().__init__(*args, **props)
        if self._props.get("controls") is None:
            self.controls = []


class Row(_Flex):
    """Children side by side."""

    TYPE = "Row"
    vertical_alignment = Prop(kinds.enumeration(CrossAxisAlignment), "center", "Cross-axis alignment.")
    intrinsic_height = Prop(kinds.BOOL, False)


class Column(_Flex):
    """Children one below the other."""

    TYPE = "Column"
    horizontal_alignment = Prop(kinds.enumeration(CrossAxisAlignment), "start", "Cross-axis alignment.")
    intrinsic_width = Prop(kinds.BOOL, False)


class Stack(ConstrainedControl):
    """Children on top of each other (bottom first); they may be positioned."""

    TYPE = "Stack"
    POSITIONAL = ("controls",)
    controls = Prop(kinds.CONTROLS)
    alignment = Prop(kinds.ALIGNMENT, doc="Where children that are not positioned sit.")
    fit = Prop(kinds.enumeration(StackFit), "loose", "The size given to children that are not positioned.")
    clip_behavior = Prop(kinds.enumeration(ClipBehavior), doc="Cuts children to the stack's box.")

    def __init__(self, *args, **props):
        super().__init__(*args, **props)
        if self._props.get("controls") is None:
            self.controls = []


class ResponsiveRow(ScrollableMixin, ConstrainedControl):
    """A breakpoint grid: each child takes "col" of "columns"."""

    TYPE = "ResponsiveRow"
    POSITIONAL = ("controls",)
    controls = Prop(kinds.CONTROLS)
    columns = Prop(kinds.AnyOf(kinds.NUMBER, kinds.MAP), 12)
    spacing = Prop(kinds.AnyOf(kinds.NUMBER, kinds.MAP), 10)
    run_spacing = Prop(kinds.AnyOf(kinds.NUMBER, kinds.MAP), 10)
    breakpoints = Prop(kinds.MAP)
    alignment = Prop(kinds.enumeration(MainAxisAlignment), "start", "How a run's children share its width.")
    vertical_alignment = Prop(kinds.enumeration(CrossAxisAlignment), "start", "Cross-axis alignment in a run.")

    def __init__(self, *args, **props):
        super().__init__(*args, **props)
        if self._props.get("controls") is None:
            self.controls = []


class SafeArea(ConstrainedControl):
    TYPE = "SafeArea"
    POSITIONAL = ("content",)
    content = Prop(kinds.CONTROL)
    avoid_intrusions_left = Prop(kinds.BOOL, True)
    avoid_intrusions_top = Prop(kinds.BOOL, True)
    avoid_intrusions_right = Prop(kinds.BOOL, True)
    avoid_intrusions_bottom = Prop(kinds.BOOL, True)
    maintain_bottom_view_padding = Prop(kinds.BOOL, False)
    minimum_padding = Prop(kinds.INSETS)


class RotatedBox(ConstrainedControl):
    TYPE = "RotatedBox"
    POSITIONAL = ("content",)
    content = Prop(kinds.CONTROL)
    quarter_turns = Prop(kinds.INT, 0, "Clockwise quarter turns.")


class TransparentPointer(ConstrainedControl):
    TYPE = "TransparentPointer"
    POSITIONAL = ("content",)
    content = Prop(kinds.CONTROL)


__all__ = ["Container", "Row", "Column", "Stack", "ResponsiveRow", "SafeArea", "RotatedBox",
           "TransparentPointer", "ScrollableMixin", "Control"]


def border_all(width: float = 1, color: str | None = None) -> dict:
    """A border with the same side on all four edges, for Container.border:
    ``Container(border=mivo.border_all(1, "outline"))``."""
    side = {"width": width} if color is None else {"width": width, "color": color}
    return {edge: dict(side) for edge in ("top", "right", "bottom", "left")}
