"""Display controls: Text and Icon."""

from __future__ import annotations

from . import kinds
from .common import ConstrainedControl
from .control import Control, EventProp, Prop
from .events import Event


class Text(ConstrainedControl):
    """A text."""

    TYPE = "Text"
    POSITIONAL = ("value",)

    value = Prop(kinds.AnyOf(kinds.STR, kinds.NUMBER), "", "The text.")
    spans = Prop(kinds.CONTROLS, doc="Span controls appended after the value.")
    style = Prop(kinds.MAP, doc="Text style.")
    theme_style = Prop(kinds.STR, doc="Name of a theme text style.")
    size = Prop(kinds.NUMBER, doc="Font size.")
    weight = Prop(kinds.STR, doc='Font weight: "normal", "bold", "w100" ... "w900".')
    italic = Prop(kinds.BOOL)
    font_family = Prop(kinds.STR)
    color = Prop(kinds.COLOR)
    bgcolor = Prop(kinds.COLOR)
    overflow = Prop(kinds.STR)
    text_align = Prop(kinds.STR, "start")
    max_lines = Prop(kinds.INT)
    no_wrap = Prop(kinds.BOOL, False)
    semantics_label = Prop(kinds.STR)
    selectable = Prop(kinds.BOOL, False)

    on_tap = EventProp(Event, "Selectable text tapped.")
    on_selection_change = EventProp(Event)


class TextSpan(Control):
    """A piece of a Text's "spans", with its own style and events."""

    TYPE = "TextSpan"
    POSITIONAL = ("text",)
    text = Prop(kinds.STR)
    style = Prop(kinds.MAP)
    spans = Prop(kinds.CONTROLS)
    url = Prop(kinds.AnyOf(kinds.STR, kinds.MAP))
    on_click = EventProp(Event)
    on_enter = EventProp(Event)
    on_exit = EventProp(Event)


class Icon(ConstrainedControl):
    """An icon from the Material or iOS-style table: ``Icon(Icons.HOME)`` or ``Icon("home")``."""

    TYPE = "Icon"
    POSITIONAL = ("icon",)
    icon = Prop(kinds.ICON, doc="Icon code.")
    size = Prop(kinds.NUMBER)
    color = Prop(kinds.COLOR)
    semantics_label = Prop(kinds.STR)
