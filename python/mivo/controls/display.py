"""Display controls: text, icons, avatars, cards, dividers, progress indicators, list tiles,
selection area and semantics."""

from __future__ import annotations

from .. import kinds
from ..enums import BlendMode, StrokeCap, TextAlign, TextOverflow
from ..common import BasicControl, ConstrainedControl
from ..control import Control, EventProp, Prop
from ..events import Event


class Text(ConstrainedControl):
    """A text."""

    TYPE = "Text"
    POSITIONAL = ("value",)

    value = Prop(kinds.AnyOf(kinds.STR, kinds.NUMBER), "", "The text.")
    spans = Prop(kinds.CONTROLS, doc="Span controls appended after the value.")
    style = Prop(kinds.TEXT_STYLE, doc="Text style over the theme's (and theme_style's).")
    theme_style = Prop(
        kinds.OneOf("displayLarge", "displayMedium", "displaySmall", "headlineLarge", "headlineMedium", "headlineSmall",
                    "titleLarge", "titleMedium", "titleSmall", "labelLarge", "labelMedium", "labelSmall",
                    "bodyLarge", "bodyMedium", "bodySmall"),
        doc="A style of the theme's type scale.")
    size = Prop(kinds.NUMBER, doc="Font size.")
    weight = Prop(kinds.FONT_WEIGHT, doc="Font weight.")
    italic = Prop(kinds.BOOL)
    font_family = Prop(kinds.STR)
    font_family_fallback = Prop(kinds.ListOf(kinds.STR), doc="Font families to try, in order, for characters the font lacks.")
    color = Prop(kinds.COLOR)
    bgcolor = Prop(kinds.COLOR)
    overflow = Prop(kinds.enumeration(TextOverflow), doc="How text cut at max_lines ends.")
    text_align = Prop(kinds.enumeration(TextAlign), "start", "Horizontal alignment of the lines.")
    max_lines = Prop(kinds.INT)
    no_wrap = Prop(kinds.BOOL, False)
    semantics_label = Prop(kinds.STR)
    selectable = Prop(kinds.BOOL, False)
    show_selection_cursor = Prop(kinds.BOOL, False, "Selectable text shows a blinking cursor where the selection ends.")
    selection_cursor_width = Prop(kinds.NUMBER, 2.0, "Width of the selection cursor.")
    selection_cursor_height = Prop(kinds.NUMBER, doc="Height of the selection cursor (default: the line's).")
    selection_cursor_color = Prop(kinds.COLOR, doc="Color of the selection cursor (default: the theme's).")
    enable_interactive_selection = Prop(kinds.BOOL, True, "Whether the user can select selectable text.")

    on_tap = EventProp(Event, "Selectable text tapped.")
    on_selection_change = EventProp(Event)


class TextSpan(Control):
    """A piece of a Text's "spans", with its own style and events."""

    TYPE = "TextSpan"
    POSITIONAL = ("text",)
    text = Prop(kinds.STR)
    style = Prop(kinds.TEXT_STYLE, doc="The span's style over the text's.")
    spans = Prop(kinds.CONTROLS)
    spell_out = Prop(kinds.BOOL, False, "Screen readers read the text letter by letter.")
    semantics_label = Prop(kinds.STR, doc="What screen readers read in place of the text.")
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
    blend_mode = Prop(kinds.enumeration(BlendMode), doc="How the glyph blends with what lies behind it.")
    apply_text_scaling = Prop(kinds.BOOL, doc="The size follows the text scale factor (1 on the desktop).")
    fill = Prop(kinds.NUMBER, doc="0 to 1: 0.5 and above draw the filled form, below it the outlined one.")
    weight = Prop(kinds.NUMBER, doc="Stroke weight, 100 to 700; heavier from 700.")
    grade = Prop(kinds.NUMBER, doc="Stroke grade of variable icon fonts; the shipped fonts have no such axis.")
    optical_size = Prop(kinds.NUMBER,
                        doc="Optical size of variable icon fonts; the shipped fonts have no such axis.")
    shadows = Prop(kinds.SHADOWS, doc="Shadows drawn beneath the glyph.")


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
    """A rounded surface holding related content.

    Unset values come from the theme's "card_theme" ("color", "shadow_color", "elevation",
    "margin", "shape", "clip_behavior"), then from the variant.
    """

    TYPE = "Card"
    POSITIONAL = ("content",)
    content = Prop(kinds.CONTROL, doc="The card's content (shown when visible).")
    variant = Prop(
        kinds.OneOf("elevated", "filled", "outlined"),
        "elevated",
        '"elevated" (surface-container-low, raised), "filled" (surface-container-highest) or '
        '"outlined" (surface with an outline-variant border).',
    )
    elevation = Prop(kinds.NUMBER, doc="Height above the page in dp, drawn as shadow (1 when elevated, else 0).")
    shape = Prop(kinds.MAP, doc='An outlined border, e.g. {"_type": "roundedRectangle", "radius": 12, "side": {...}}.')
    margin = Prop(kinds.INSETS, doc="Space around the card (default 4).")
    clip_behavior = Prop(
        kinds.OneOf("none", "hardEdge", "antiAlias", "antiAliasWithSaveLayer"),
        doc="Cuts the content to the card's shape (default none).",
    )
    semantic_container = Prop(kinds.BOOL, True, "The card is one group for assistive technologies.")
    show_border_on_foreground = Prop(kinds.BOOL, True, "The shape's side is drawn over the content.")
    bgcolor = Prop(kinds.COLOR, doc="Surface color (default from the variant).")
    shadow_color = Prop(kinds.COLOR, doc="Color of the elevation shadow (default the theme's shadow).")


class Divider(BasicControl):
    """A thin horizontal line in a band of "height" (its own height, not the common size)."""

    TYPE = "Divider"
    height = Prop(kinds.NUMBER, doc="Height of the band (default 16).")
    thickness = Prop(kinds.NUMBER, doc="Line thickness (default 1).")
    color = Prop(kinds.COLOR)
    leading_indent = Prop(kinds.NUMBER)
    trailing_indent = Prop(kinds.NUMBER)
    radius = Prop(kinds.ANY)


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
    border_radius = Prop(kinds.BORDER_RADIUS, doc="Corner radius of the bar.")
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
    stroke_cap = Prop(kinds.enumeration(StrokeCap), doc="Shape of the arc's ends.")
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
    """A row of a Material list: leading, title over subtitle, trailing.

    Heights: one line 56, two lines 72, three lines 88 (dense 48, 64, 76), each 4 less a step of
    visual density (the theme's default density on a desktop is compact). Unset values come from
    the theme's "list_tile_theme" ("shape", "content_padding", "is_three_line", "visual_density",
    "title_text_style", "subtitle_text_style", "leading_and_trailing_text_style",
    "min_vertical_padding", "enable_feedback", "dense", "horizontal_spacing", "min_leading_width",
    "mouse_cursor", "min_height", "style", "title_alignment"), then from the Material defaults.
    Controls given as leading, title, subtitle or trailing take the tile's styles: an Icon its icon
    color, a Text the title or subtitle style.
    """

    TYPE = "ListTile"
    leading = Prop(
        kinds.AnyOf(kinds.CONTROL, kinds.ICON),
        doc="Icon or control at the start (icons in on-surface-variant, primary when selected).",
    )
    title = Prop(kinds.TEXT_OR_CONTROL, doc="Text or control: body large on-surface (label large in drawer tiles).")
    subtitle = Prop(kinds.TEXT_OR_CONTROL, doc="Text or control under the title: body medium on-surface-variant.")
    trailing = Prop(kinds.AnyOf(kinds.CONTROL, kinds.ICON), doc="Icon or control at the end.")
    is_three_line = Prop(kinds.BOOL, doc="A three-line tile: taller, leading and trailing at the top.")
    dense = Prop(kinds.BOOL, doc="A denser tile with smaller texts.")
    selected = Prop(kinds.BOOL, False, "Texts and icons in the selected color, the tile in selected_tile_color.")
    autofocus = Prop(kinds.BOOL, False, "Takes the keyboard focus when shown (a tile that handles clicks).")
    enable_feedback = Prop(
        kinds.BOOL, doc="Acoustic and haptic feedback on taps where the platform has it (default true)."
    )
    toggle_inputs = Prop(
        kinds.BOOL, False, "A click anywhere on the tile toggles the checkbox, switch or radio inside it."
    )
    url = Prop(kinds.AnyOf(kinds.STR, kinds.MAP), doc='Opened on click: an address or {"url", "target"}.')
    content_padding = Prop(kinds.INSETS, doc="Space around the parts (default 16 at the start, 24 at the end).")
    horizontal_spacing = Prop(kinds.NUMBER, doc="Gap between the leading part and the texts (default 16).")
    min_leading_width = Prop(kinds.NUMBER, doc="Least width of the leading part (default 24).")
    min_vertical_padding = Prop(kinds.NUMBER, doc="Least space above and below the texts (default 8).")
    min_height = Prop(kinds.NUMBER, doc="The tile's height in place of the one its lines give.")
    bgcolor = Prop(kinds.COLOR, doc="The tile's color (default transparent).")
    selected_tile_color = Prop(kinds.COLOR, doc="The tile's color while selected.")
    selected_color = Prop(kinds.COLOR, doc="Texts and icons while selected (default primary).")
    focus_color = Prop(kinds.COLOR, doc="The tile's overlay while it has the keyboard focus.")
    splash_color = Prop(kinds.COLOR, doc="The ripple of a press.")
    hover_color = Prop(kinds.COLOR, doc="The tile's overlay under the pointer.")
    icon_color = Prop(kinds.COLOR, doc="Leading and trailing icons (default on-surface-variant).")
    text_color = Prop(kinds.COLOR, doc="Title, subtitle, leading and trailing texts.")
    mouse_cursor = Prop(
        kinds.AnyOf(kinds.STR, kinds.MAP),
        doc='Cursor over the tile, or a state map of cursors (default "click" where the tile handles taps).',
    )
    visual_density = Prop(
        kinds.OneOf("adaptivePlatformDensity", "comfortable", "compact", "standard"),
        doc="Density: 4 px less height a step (default the theme's).",
    )
    shape = Prop(kinds.MAP, doc='An outlined border; the tile, its state layer and ripple take it.')
    title_text_style = Prop(kinds.TEXT_STYLE, doc="Text style merged over the title's.")
    subtitle_text_style = Prop(kinds.TEXT_STYLE, doc="Text style merged over the subtitle's.")
    leading_and_trailing_text_style = Prop(
        kinds.TEXT_STYLE, doc="Text style of texts in the leading and trailing parts (default label small)."
    )
    title_alignment = Prop(
        kinds.OneOf("threeLine", "titleHeight", "top", "center", "bottom"),
        doc='Where leading and trailing sit vertically (default "threeLine": at the top of three-line tiles).',
    )
    style = Prop(kinds.OneOf("list", "drawer"), doc='"drawer" tiles have label large titles.')

    on_click = EventProp(Event, "The tile was tapped or activated with Space or Enter.")
    on_long_press = EventProp(Event, "The tile was pressed and held.")
    on_focus = EventProp(Event, "The tile took the keyboard focus.")
    on_blur = EventProp(Event, "The tile lost the keyboard focus.")


class CupertinoListTile(ConstrainedControl):
    """An iOS-style list row: leading, title over subtitle, additional information, trailing.

    At least 44 high (with a subtitle 48; notched 50, or 54 with a leading part). Texts in the iOS
    label colors; controls inside take them. While pressed (with a click handler, "toggle_inputs"
    or a "url") the row shows bgcolor_activated.
    """

    TYPE = "CupertinoListTile"
    title = Prop(kinds.TEXT_OR_CONTROL, doc="Text or control (required): the label color at 17 px.")
    subtitle = Prop(kinds.TEXT_OR_CONTROL, doc="Text or control under the title: the secondary label color.")
    additional_info = Prop(kinds.TEXT_OR_CONTROL, doc="Text or control before the trailing part, in secondary label.")
    leading = Prop(kinds.AnyOf(kinds.CONTROL, kinds.ICON), doc="Icon or control in a square at the start.")
    trailing = Prop(kinds.AnyOf(kinds.CONTROL, kinds.ICON), doc="Icon or control at the end.")
    bgcolor = Prop(kinds.COLOR, doc="The row's color (default transparent).")
    bgcolor_activated = Prop(kinds.COLOR, doc="The row's color while pressed (default system gray 4).")
    content_padding = Prop(kinds.INSETS, doc="Space around the parts (default 20 at the start, 14 at the end).")
    notched = Prop(kinds.BOOL, False, "The row of an inset grouped section: other sizes and padding.")
    leading_size = Prop(kinds.NUMBER, doc="Side of the leading square (default 28, notched 30).")
    leading_to_title = Prop(kinds.NUMBER, doc="Gap between the leading square and the title (default 16, notched 12).")
    toggle_inputs = Prop(
        kinds.BOOL, False, "A click anywhere on the row toggles the checkbox, switch or radio inside it."
    )
    url = Prop(kinds.AnyOf(kinds.STR, kinds.MAP), doc='Opened on click: an address or {"url", "target"}.')

    on_click = EventProp(Event, "The row was tapped or activated with Space or Enter.")


class SelectionArea(BasicControl):
    """Makes the texts inside selectable; "change" reports the selected text."""

    TYPE = "SelectionArea"
    POSITIONAL = ("content",)
    content = Prop(kinds.CONTROL, doc="Required.")
    on_change = EventProp(Event)


class Semantics(ConstrainedControl):
    """Annotates its content for assistive technologies (screen readers).

    The texts, role flags and state flags describe the node a screen reader finds; flags left
    unset say nothing (a node without ``checked`` is not an unchecked check box). Accessibility
    actions are offered only for the events with a handler, and each sends its event.
    """

    TYPE = "Semantics"
    POSITIONAL = ("content",)
    content = Prop(kinds.CONTROL, doc="The annotated control (required; without it the error element shows).")

    label = Prop(kinds.STR, doc="What the node is called, read first.")
    value = Prop(kinds.STR, doc='The node\'s value as text ("40%", the text of a field).')
    increased_value = Prop(kinds.STR, doc="The value an increase would give.")
    decreased_value = Prop(kinds.STR, doc="The value a decrease would give.")
    hint = Prop(kinds.STR, doc="What doing the node's action does.")
    on_tap_hint = Prop(kinds.STR, doc="What a tap does: the description of the press action.")
    on_long_press_hint = Prop(kinds.STR, doc="What a long press does: the description of the long-press action.")
    tooltip = Prop(kinds.STR, doc="Tooltip text, read with the hint (also shown as the common tooltip).")

    button = Prop(kinds.BOOL, doc="The node is a button.")
    slider = Prop(kinds.BOOL, doc="The node is a slider: setting its value sends increase or decrease.")
    text_field = Prop(kinds.BOOL, doc="The node is a text field holding value.")
    image = Prop(kinds.BOOL, doc="The node is an image.")
    link = Prop(kinds.BOOL, doc="The node is a link.")
    header = Prop(kinds.BOOL, doc="The node is a heading.")
    checked = Prop(kinds.BOOL, doc="Checked or not: the node is a check box (unset: it has no check state).")
    mixed = Prop(kinds.BOOL, doc="The check state is mixed (neither checked nor unchecked).")
    toggled = Prop(kinds.BOOL, doc="On or off: the node is a switch (unset: it has no toggle state).")
    selected = Prop(kinds.BOOL, doc="Selected or not (unset: the node cannot be selected).")
    expanded = Prop(kinds.BOOL, doc="Expanded or collapsed (unset: the node does not expand).")
    hidden = Prop(kinds.BOOL, doc="The node is there but not shown: screen readers skip it.")
    obscured = Prop(kinds.BOOL, doc="The value is hidden, as in a password field.")
    multiline = Prop(kinds.BOOL, doc="A text field of several lines.")
    read_only = Prop(kinds.BOOL, doc="A text field that cannot be edited.")
    focusable = Prop(kinds.BOOL, doc="The node can take the input focus.")
    focused = Prop(kinds.BOOL, doc="The node has the input focus.")
    live_region = Prop(
        kinds.BOOL, doc="Changes of the node should be announced as they happen (Linux screen readers are not told).")
    container = Prop(kinds.BOOL, False, "The node groups what is inside it.")
    exclude_semantics = Prop(kinds.BOOL, False, "Nothing inside the content is exposed; only this node.")
    # The desktop client reads these three, but Linux screen readers are not told them.
    max_value_length = Prop(kinds.INT, doc="The most characters a text field takes.")
    current_value_length = Prop(kinds.INT, doc="The characters a text field holds now.")
    heading_level = Prop(kinds.INT, doc="The level of a heading, 1 to 6.")

    on_click = EventProp(Event, "The press action (a screen reader activated the node).")
    on_long_press = EventProp(Event, "The long-press action.")
    on_increase = EventProp(Event, "The increase action, or a slider value set higher.")
    on_decrease = EventProp(Event, "The decrease action, or a slider value set lower.")
    on_dismiss = EventProp(Event, "The dismiss action.")
    on_scroll_left = EventProp(Event, "The scroll-left action.")
    on_scroll_right = EventProp(Event, "The scroll-right action.")
    on_scroll_up = EventProp(Event, "The scroll-up action.")
    on_scroll_down = EventProp(Event, "The scroll-down action.")
    on_copy = EventProp(Event, "The copy action.")
    on_cut = EventProp(Event, "The cut action.")
    on_paste = EventProp(Event, "The paste action.")
    on_move_cursor_forward_by_character = EventProp(
        Event, "The caret moved one character forward; data: True when the selection is extended.")
    on_move_cursor_backward_by_character = EventProp(
        Event, "The caret moved one character back; data: True when the selection is extended.")
    on_did_gain_accessibility_focus = EventProp(Event, "The screen reader focused the node.")
    on_did_lose_accessibility_focus = EventProp(Event, "The screen reader's focus left the node.")
    on_set_text = EventProp(Event, "A screen reader edited the text field; data: the new text.")


class MergeSemantics(ConstrainedControl):
    """Merges the accessibility information of everything inside into one node: its name is the
    labels and texts inside, one per line; its role, check state and actions are those of the
    controls inside, which a screen reader does not find on their own."""

    TYPE = "MergeSemantics"
    POSITIONAL = ("content",)
    content = Prop(kinds.CONTROL, doc="The controls to merge.")
