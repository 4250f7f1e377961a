"""Display controls: text, icons, avatars, cards, dividers, progress indicators, list tiles,
selection area and semantics."""

from __future__ import annotations

from .. import kinds
from ..common import ConstrainedControl
from ..control import Control, EventProp, Prop
from ..events import Event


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


class CircleAvatar(ConstrainedControl):
    """A circle with a text, a control or an image: initials or a picture of a person."""

    TYPE = "CircleAvatar"
    POSITIONAL = ("content",)
    content = Prop(kinds.TEXT_OR_CONTROL, doc="Text or control in the middle.")
    bgcolor = Prop(kinds.COLOR, doc="Circle color (default primary container).")
    color = Prop(kinds.COLOR, doc="Foreground color of a text content.")
    radius = Prop(kinds.NUMBER, doc="Radius (default 20).")
    min_radius = Prop(kinds.NUMBER)
    max_radius = Prop(kinds.NUMBER)
    background_image_src = Prop(kinds.STR, doc="Image file or URL filling the circle.")
    foreground_image_src = Prop(kinds.STR)
    on_image_error = EventProp(Event, 'An image failed: data "background" or "foreground".')


class Card(ConstrainedControl):
    """A rounded surface holding related content."""

    TYPE = "Card"
    POSITIONAL = ("content",)
    content = Prop(kinds.CONTROL)
    variant = Prop(kinds.STR, "elevated", '"elevated", "filled" or "outlined".')
    elevation = Prop(kinds.NUMBER)
    shape = Prop(kinds.MAP)
    margin = Prop(kinds.INSETS, doc="Space around the card (default 4).")
    clip_behavior = Prop(kinds.STR)
    semantic_container = Prop(kinds.BOOL, True)
    show_border_on_foreground = Prop(kinds.BOOL, True)
    bgcolor = Prop(kinds.COLOR)
    shadow_color = Prop(kinds.COLOR)


class Divider(Control):
    """A thin horizontal line in a band of "height"."""

    TYPE = "Divider"
    height = Prop(kinds.NUMBER, doc="Height of the band (default 16).")
    thickness = Prop(kinds.NUMBER, doc="Line thickness (default 1).")
    color = Prop(kinds.COLOR)
    leading_indent = Prop(kinds.NUMBER)
    trailing_indent = Prop(kinds.NUMBER)
    radius = Prop(kinds.ANY)
    opacity = Prop(kinds.NUMBER)
    tooltip = Prop(kinds.ANY)
    expand = Prop(kinds.ANY)


class VerticalDivider(Divider):
    """A thin vertical line in a band of "width"."""

    TYPE = "VerticalDivider"
    height = None
    width = Prop(kinds.NUMBER, doc="Width of the band (default 16).")


class ProgressBar(ConstrainedControl):
    """A linear progress indicator; without "value" it runs indeterminately."""

    TYPE = "ProgressBar"
    value = Prop(kinds.NUMBER, doc="0.0 to 1.0; not set: indeterminate.")
    bar_height = Prop(kinds.NUMBER)
    color = Prop(kinds.COLOR)
    bgcolor = Prop(kinds.COLOR)
    border_radius = Prop(kinds.ANY)
    stop_indicator_color = Prop(kinds.COLOR)
    stop_indicator_radius = Prop(kinds.NUMBER)
    track_gap = Prop(kinds.NUMBER)
    year_2023 = Prop(kinds.BOOL)
    semantics_label = Prop(kinds.STR)
    semantics_value = Prop(kinds.NUMBER)


class ProgressRing(ConstrainedControl):
    """A circular progress indicator; without "value" it turns indeterminately."""

    TYPE = "ProgressRing"
    value = Prop(kinds.NUMBER, doc="0.0 to 1.0; not set: indeterminate.")
    stroke_width = Prop(kinds.NUMBER)
    color = Prop(kinds.COLOR)
    bgcolor = Prop(kinds.COLOR)
    stroke_cap = Prop(kinds.STR)
    stroke_align = Prop(kinds.NUMBER)
    track_gap = Prop(kinds.NUMBER)
    size_constraints = Prop(kinds.MAP)
    padding = Prop(kinds.INSETS)
    year_2023 = Prop(kinds.BOOL)
    semantics_label = Prop(kinds.STR)
    semantics_value = Prop(kinds.NUMBER)


class CupertinoActivityIndicator(ConstrainedControl):
    """The iOS-style spinner; with "progress" a still, partial indicator."""

    TYPE = "CupertinoActivityIndicator"
    radius = Prop(kinds.NUMBER, 10.0)
    color = Prop(kinds.COLOR)
    progress = Prop(kinds.NUMBER)
    animating = Prop(kinds.BOOL, True)


class Placeholder(ConstrainedControl):
    """A crossed box standing for content still to come."""

    TYPE = "Placeholder"
    POSITIONAL = ("content",)
    content = Prop(kinds.CONTROL)
    color = Prop(kinds.COLOR, "#455a64")
    stroke_width = Prop(kinds.NUMBER, 2.0)
    fallback_width = Prop(kinds.NUMBER, 400.0)
    fallback_height = Prop(kinds.NUMBER, 400.0)


class ListTile(ConstrainedControl):
    """A row of a list: leading, title over subtitle, trailing."""

    TYPE = "ListTile"
    leading = Prop(kinds.AnyOf(kinds.CONTROL, kinds.ICON), doc="Icon or control at the start.")
    title = Prop(kinds.TEXT_OR_CONTROL)
    subtitle = Prop(kinds.TEXT_OR_CONTROL)
    trailing = Prop(kinds.AnyOf(kinds.CONTROL, kinds.ICON), doc="Icon or control at the end.")
    is_three_line = Prop(kinds.BOOL)
    dense = Prop(kinds.BOOL)
    selected = Prop(kinds.BOOL, False)
    autofocus = Prop(kinds.BOOL, False)
    enable_feedback = Prop(kinds.BOOL)
    toggle_inputs = Prop(kinds.BOOL, False, "A click toggles the checkbox, switch or radio inside.")
    url = Prop(kinds.AnyOf(kinds.STR, kinds.MAP), doc="Opened on click.")
    content_padding = Prop(kinds.INSETS)
    horizontal_spacing = Prop(kinds.NUMBER)
    min_leading_width = Prop(kinds.NUMBER)
    min_vertical_padding = Prop(kinds.NUMBER)
    min_height = Prop(kinds.NUMBER)
    bgcolor = Prop(kinds.COLOR)
    selected_tile_color = Prop(kinds.COLOR)
    selected_color = Prop(kinds.COLOR)
    focus_color = Prop(kinds.COLOR)
    splash_color = Prop(kinds.COLOR)
    hover_color = Prop(kinds.COLOR)
    icon_color = Prop(kinds.COLOR)
    text_color = Prop(kinds.COLOR)
    mouse_cursor = Prop(kinds.STR)
    visual_density = Prop(kinds.STR)
    shape = Prop(kinds.MAP)
    title_text_style = Prop(kinds.MAP)
    subtitle_text_style = Prop(kinds.MAP)
    leading_and_trailing_text_style = Prop(kinds.MAP)
    title_alignment = Prop(kinds.STR)
    style = Prop(kinds.STR)

    on_click = EventProp(Event)
    on_long_press = EventProp(Event)
    on_focus = EventProp(Event)
    on_blur = EventProp(Event)


class CupertinoListTile(ConstrainedControl):
    """An iOS-style list row."""

    TYPE = "CupertinoListTile"
    title = Prop(kinds.TEXT_OR_CONTROL, doc="Required.")
    subtitle = Prop(kinds.TEXT_OR_CONTROL)
    additional_info = Prop(kinds.TEXT_OR_CONTROL)
    leading = Prop(kinds.AnyOf(kinds.CONTROL, kinds.ICON))
    trailing = Prop(kinds.AnyOf(kinds.CONTROL, kinds.ICON))
    bgcolor = Prop(kinds.COLOR)
    bgcolor_activated = Prop(kinds.COLOR)
    content_padding = Prop(kinds.INSETS)
    notched = Prop(kinds.BOOL, False)
    leading_size = Prop(kinds.NUMBER)
    leading_to_title = Prop(kinds.NUMBER)
    toggle_inputs = Prop(kinds.BOOL, False)
    url = Prop(kinds.AnyOf(kinds.STR, kinds.MAP))

    on_click = EventProp(Event)


class SelectionArea(Control):
    """Makes the texts inside selectable; "change" reports the selected text."""

    TYPE = "SelectionArea"
    POSITIONAL = ("content",)
    content = Prop(kinds.CONTROL, doc="Required.")
    on_change = EventProp(Event)


class Semantics(ConstrainedControl):
    """Annotates its content for assistive technologies."""

    TYPE = "Semantics"
    POSITIONAL = ("content",)
    content = Prop(kinds.CONTROL)
    label = Prop(kinds.STR)
    value = Prop(kinds.STR)
    hint = Prop(kinds.STR)
    tooltip = Prop(kinds.STR)
    button = Prop(kinds.BOOL)
    header = Prop(kinds.BOOL)
    image = Prop(kinds.BOOL)
    link = Prop(kinds.BOOL)
    slider = Prop(kinds.BOOL)
    text_field = Prop(kinds.BOOL)
    checked = Prop(kinds.BOOL)
    selected = Prop(kinds.BOOL)
    hidden = Prop(kinds.BOOL)
    focusable = Prop(kinds.BOOL)
    container = Prop(kinds.BOOL, False)
    exclude_semantics = Prop(kinds.BOOL, False)

    on_click = EventProp(Event)
    on_increase = EventProp(Event)
    on_decrease = EventProp(Event)


class MergeSemantics(ConstrainedControl):
    """Merges the accessibility information of its content into one node."""

    TYPE = "MergeSemantics"
    POSITIONAL = ("content",)
    content = Prop(kinds.CONTROL)
