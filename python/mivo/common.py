"""The common properties every visual control shares (size, margin, opacity, transforms,
position, tooltip, badge, expansion, implicit animations, its own theme), its two common events,
and the scroll properties of the controls that scroll their content."""

from __future__ import annotations

from . import kinds
from .control import Control, EventProp, Prop
from .events import Event, SizeChangeEvent


class BasicControl(Control):
    """Base of the typed visual controls: what every element honours. The dividers and the
    selection area take only these; the others take all of ConstrainedControl."""

    visible = Prop(kinds.BOOL, True, "An invisible control has no element and takes no space.")
    disabled = Prop(kinds.BOOL, False, "Disables the control and everything below it.")
    key = Prop(kinds.ANY, doc="Element key: a value, or {'_type': 'scroll', 'value': ...} for a scroll key.")
    theme = Prop(kinds.MAP, doc="Theme of this control and everything below it while the brightness is light.")
    dark_theme = Prop(kinds.MAP, doc="Theme of this control and everything below it while the brightness is dark.")
    theme_mode = Prop(
        kinds.OneOf("system", "light", "dark"),
        doc='Brightness below this control ("system": the platform\'s). Unset: the enclosing brightness, and '
            "what the themes leave unset comes from the enclosing theme; set: from the defaults.",
    )
    col = Prop(kinds.AnyOf(kinds.NUMBER, kinds.MAP), 12,
               'Columns taken in a ResponsiveRow (0: left out): a number, or {breakpoint name: number}.')
    tooltip = Prop(kinds.ANY, doc="Tooltip text or map.")
    opacity = Prop(kinds.NUMBER, doc="0.0 (transparent) to 1.0 (opaque).")
    animate_opacity = Prop(kinds.ANIMATION)
    rtl = Prop(kinds.BOOL, doc="Right-to-left text direction below.")
    expand = Prop(kinds.AnyOf(kinds.BOOL, kinds.INT), doc="Share of the free space in a Row, Column or View.")
    expand_loose = Prop(kinds.BOOL, doc="The control may be smaller than its share.")

    on_animation_end = EventProp(Event, "An implicit animation ended; data names the step.")


class ConstrainedControl(BasicControl):
    """Base of the typed visual controls that take every common property."""

    badge = Prop(kinds.ANY, doc="Badge text or map.")
    width = Prop(kinds.NUMBER, doc="Fixed width.")
    height = Prop(kinds.NUMBER, doc="Fixed height.")
    rotate = Prop(kinds.ROTATE, doc="Rotation about the alignment point (default the centre).")
    scale = Prop(kinds.SCALE, doc="Scale about the alignment point (default the centre).")
    offset = Prop(kinds.OFFSET, doc="Translation as a fraction of the control's own size.")
    flip = Prop(kinds.ANY, doc="Mirroring about the axes.")
    transform = Prop(kinds.ANY, doc="A general 4x4 transform.")
    aspect_ratio = Prop(kinds.NUMBER, doc="Width-to-height ratio.")
    align = Prop(kinds.ALIGNMENT, doc="Alignment within the space given.")
    margin = Prop(kinds.INSETS, doc="Outer spacing.")
    left = Prop(kinds.NUMBER, doc="Absolute position (inside a Stack or the page overlay).")
    top = Prop(kinds.NUMBER)
    right = Prop(kinds.NUMBER)
    bottom = Prop(kinds.NUMBER)
    animate_size = Prop(kinds.ANIMATION)
    animate_rotation = Prop(kinds.ANIMATION)
    animate_scale = Prop(kinds.ANIMATION)
    animate_offset = Prop(kinds.ANIMATION)
    animate_align = Prop(kinds.ANIMATION)
    animate_margin = Prop(kinds.ANIMATION)
    animate_position = Prop(kinds.ANIMATION)
    size_change_interval = Prop(kinds.INT, 10, "Minimum milliseconds between two size_change events.")

    on_size_change = EventProp(SizeChangeEvent, "The element's size changed.")


class ScrollableMixin:
    """Scroll properties of the controls that can scroll their content."""

    scroll = Prop(kinds.AnyOf(kinds.OneOf("auto", "adaptive", "always", "hidden"), kinds.MAP),
                  doc="Turns scrolling on: a mode, or a scrollbar map.")
    auto_scroll = Prop(kinds.BOOL, False, "Keep the view at the end while the content grows.")
    auto_scroll_animation = Prop(kinds.ANIMATION)
    scroll_interval = Prop(kinds.INT, 10, "Minimum milliseconds between two scroll events of one kind.")
    on_scroll = EventProp(Event, 'Scroll notifications: "start", "update", "end", "user" and "overscroll" (a '
                                 'drag, fling or wheel beyond an end, with "overscroll" and "velocity").')

    def scroll_to(self, offset: float | None = None, delta: float | None = None, scroll_key=None,
                  duration=None, curve: str | None = None):
        args = {"offset": offset, "delta": delta, "scroll_key": scroll_key, "duration": duration, "curve": curve}
        return self.invoke_method("scroll_to", {k: v for k, v in args.items() if v is not None})
