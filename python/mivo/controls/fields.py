"""Text input controls: text fields, the search bar and autocomplete."""

from __future__ import annotations

from .. import kinds
from ..common import ConstrainedControl
from ..control import EventProp, Prop
from ..events import Event

__all__: list[str] = [
    "TextField",
    "AdaptiveTextField",
    "CupertinoTextField",
    "AutofillGroup",
    "SearchBar",
    "AutoComplete",
]

_ICON = kinds.AnyOf(kinds.ICON, kinds.CONTROL)
_CAPITALIZATION = kinds.OneOf("none", "words", "sentences", "characters")
_VISIBILITY = kinds.OneOf("never", "editing", "notEditing", "always")
_CLIP = kinds.CLIP_BEHAVIOR
_STATE_COLOR = kinds.AnyOf(kinds.STR, kinds.MAP)
_STATE_NUMBER = kinds.AnyOf(kinds.NUMBER, kinds.MAP)
_STATE_INSETS = kinds.AnyOf(kinds.NUMBER, kinds.MAP, kinds.ListOf(kinds.NUMBER))


class _TextFieldBase(ConstrainedControl):
    """What the Material and Cupertino text fields share.

    ``value`` is the text: set it at any time; the user's edits write it back (read it in a
    handler or after an event) and send "change". A value the program sets that is the text the
    user already has moves nothing, so echoing an edit never disturbs the caret.

    Settings for phone and tablet keyboards and platform services (``smart_dashes_type``,
    ``smart_quotes_type``, ``enable_stylus_handwriting``, ``keyboard_brightness``,
    ``autofill_hints``) may be set on any control and are accepted; this desktop has no on-screen
    keyboard with smart punctuation, stylus handwriting or autofill service to give them to, so
    they change nothing here. ``keyboard_type``,
    ``autocorrect``, ``enable_suggestions`` and ``enable_ime_personalized_learning`` are passed
    to the input method (IBus, Fcitx, an on-screen keyboard) as hints; a plain keyboard ignores
    them."""

    POSITIONAL = ("value",)

    value = Prop(kinds.STR, "", "The text; written back by the user's edits.")
    selection = Prop(kinds.MAP, doc='Selection to apply: {"base_offset", "extent_offset"}, clamped to the text; '
                                    'written back with "selection_change".')
    multiline = Prop(kinds.BOOL, False, "Several lines; Enter inserts a newline.")
    shift_enter = Prop(kinds.BOOL, False, "Several lines; Enter submits and Shift+Enter inserts a newline.")
    min_lines = Prop(kinds.INT, 1, "Lines the field is at least high.")
    max_lines = Prop(kinds.INT, doc="Lines the field grows to (then scrolls); 1 for single-line fields, "
                                    "unlimited for multi-line ones.")
    fit_parent_size = Prop(kinds.BOOL, False, "Fill the parent's height; min and max lines are then ignored.")
    max_length = Prop(kinds.INT, doc="The most characters (as the user sees them: an emoji counts once).")
    password = Prop(kinds.BOOL, False, "Obscure the text.")
    can_reveal_password = Prop(kinds.BOOL, False, "An eye icon toggles obscuring.")
    obscuring_character = Prop(kinds.STR, "•", "The character shown for each obscured one.")
    read_only = Prop(kinds.BOOL, False, "The text can be selected and copied but not changed.")
    autofocus = Prop(kinds.BOOL, False, "Takes the keyboard focus when first shown.")
    text_size = Prop(kinds.NUMBER, doc="Font size of the text.")
    color = Prop(kinds.COLOR, doc="Text color.")
    focused_color = Prop(kinds.COLOR, doc="Text color while focused.")
    text_style = Prop(kinds.MAP, doc="Text style of the text.")
    text_align = Prop(kinds.OneOf("left", "right", "center", "justify", "start", "end"), "start")
    capitalization = Prop(_CAPITALIZATION, "none",
                          '"characters" upper-cases everything; "words" makes runs of spaces one and upper-cases '
                          'each word\'s first character; "sentences" the first character after each ".".')
    input_filter = Prop(kinds.MAP, doc='{"regex_string", "multiline", "unicode", "case_sensitive", "dot_all"}: an edit '
                                       'is kept only when the new text contains a match.')
    cursor_color = Prop(kinds.COLOR, doc="Color of the caret.")
    cursor_error_color = Prop(kinds.COLOR, doc="Color of the caret while the field shows an error.")
    selection_color = Prop(kinds.COLOR, doc="Color of the selection.")
    cursor_width = Prop(kinds.NUMBER, 2.0, "Width of the caret.")
    cursor_height = Prop(kinds.NUMBER, doc="Height of the caret (default: the line's).")
    cursor_radius = Prop(kinds.NUMBER, doc="Corner radius of the caret.")
    show_cursor = Prop(kinds.BOOL, True, "Show the caret while focused.")
    enable_interactive_selection = Prop(kinds.BOOL, True, "The user can select with the pointer.")
    ignore_up_down_keys = Prop(kinds.BOOL, False, "Swallow the up and down arrow keys.")
    scroll_padding = Prop(kinds.INSETS, 20, "Room kept around the caret when the scroll views around the field "
                                            "bring it into view (on focus and as it moves).")
    keyboard_type = Prop(kinds.STR, "text",
                         'The keyboard kind the input method is asked for: "datetime", "email", "multiline", '
                         '"name", "none", "number", "phone", "streetaddress", "text", "url", "visiblepassword", '
                         '"websearch", "twitter". Multi-line fields are always "multiline".')
    autocorrect = Prop(kinds.BOOL, True, "Let the input method correct words (off: no prediction).")
    enable_suggestions = Prop(kinds.BOOL, True, "Let the input method offer words (off: no prediction).")
    enable_ime_personalized_learning = Prop(kinds.BOOL, True,
                                            "Let the input method learn from what is typed (off: sensitive data).")
    animate_cursor_opacity = Prop(kinds.BOOL, doc="The caret fades in and out instead of blinking "
                                                  "(default: Material fields on iOS pages only).")
    text_vertical_align = Prop(kinds.NUMBER, doc="Where the text sits in a container taller than its line: "
                                                 "-1 top, 0 centre, 1 bottom.")
    strut_style = Prop(kinds.MAP, doc='{"size", "height", "leading", "force_strut_height"}: the least line height '
                                      'of a single-line field (its exact height when forced).')
    clip_behavior = Prop(_CLIP, "hardEdge", 'Cut the text at the field\'s edges; "none" lets it overflow.')
    adaptive = Prop(kinds.BOOL, doc="On an iOS or macOS page, the field takes its Cupertino form.")

    on_change = EventProp(Event, "The user changed the text (data: the text).")
    on_submit = EventProp(Event, "Enter in a single-line field (data: the text), or in a shift-enter field "
                                 "(no data).")
    on_selection_change = EventProp(Event, 'The selection moved (data: {"selected_text", "selection"}).')
    on_focus = EventProp(Event, "Took the keyboard focus.")
    on_blur = EventProp(Event, "Lost the keyboard focus.")
    on_click = EventProp(Event, "Clicked or tapped.")
    on_tap_outside = EventProp(Event, "A press outside the field while it has the focus.")

    def focus(self):
        """Moves the keyboard focus to the field."""
        return self.invoke_method("focus", None)


class TextField(_TextFieldBase):
    """A Material 3 text field: body-large text in a 56 px container (48 dense), 300 wide unless it
    has a ``width`` or ``expand``s, with a floating label, hint, helper or error and counter.

    The default outline (and underline) is 1 px in the scheme's on-surface color (near black on a
    light theme, light on a dark one) until ``border_color`` or ``border_width`` is set; focused, it
    is the theme's primary at 2 px (or ``focused_border_color`` / ``focused_border_width``)."""

    TYPE = "TextField"

    label = Prop(kinds.TEXT_OR_CONTROL, doc="Label: rests where the text goes, floats while focused or filled.")
    label_style = Prop(kinds.MAP)
    icon = Prop(_ICON, doc="Icon before the container.")
    hint_text = Prop(kinds.STR, doc="Shown while the field is empty.")
    hint_style = Prop(kinds.MAP)
    hint_max_lines = Prop(kinds.INT)
    helper = Prop(kinds.TEXT_OR_CONTROL, doc="Under the container.")
    helper_style = Prop(kinds.MAP)
    helper_max_lines = Prop(kinds.INT)
    error = Prop(kinds.TEXT_OR_CONTROL, doc="Under the container in place of the helper; colors the field.")
    error_style = Prop(kinds.MAP)
    error_max_lines = Prop(kinds.INT)
    counter = Prop(kinds.TEXT_OR_CONTROL,
                   doc='A control, or a template with "{value_length}", "{max_length}" and "{symbols_left}" '
                       '("None" without max_length). Without it, max_length shows "length/max".')
    counter_style = Prop(kinds.MAP)
    prefix = Prop(kinds.TEXT_OR_CONTROL, doc="Before the text, while the label floats (or there is none).")
    suffix = Prop(kinds.TEXT_OR_CONTROL, doc="After the text, likewise.")
    prefix_style = Prop(kinds.MAP)
    suffix_style = Prop(kinds.MAP)
    prefix_icon = Prop(_ICON, doc="Icon inside the container at the start.")
    suffix_icon = Prop(_ICON, doc="Icon inside the container at the end; replaces the reveal eye.")
    content_padding = Prop(kinds.INSETS, doc="Space around the text inside the container.")
    dense = Prop(kinds.BOOL, False, "A 48 px container.")
    collapsed = Prop(kinds.BOOL, False, "No container, no padding: the bare text.")
    filled = Prop(kinds.BOOL, False, "Fill the container.")
    fill_color = Prop(kinds.COLOR, doc="Fill of a filled field.")
    bgcolor = Prop(kinds.COLOR, doc="Fill of a filled field without fill_color.")
    focused_bgcolor = Prop(kinds.COLOR, doc="Fill of a filled field while focused.")
    hover_color = Prop(kinds.COLOR, doc="Layer over the fill of a filled field while hovered.")
    focus_color = Prop(kinds.COLOR, doc="Layer over the fill of a filled field while focused.")
    border = Prop(kinds.OneOf("outline", "underline", "none"), "outline")
    border_color = Prop(kinds.COLOR)
    border_width = Prop(kinds.NUMBER)
    border_radius = Prop(kinds.ANY, doc="Corner radius of the outline.")
    focused_border_color = Prop(kinds.COLOR)
    focused_border_width = Prop(kinds.NUMBER)
    hint_fade_duration = Prop(kinds.DURATION, doc="How long the hint fades in or out (default 20 ms).")
    prefix_icon_constraints = Prop(kinds.MAP, doc="Box constraints of the prefix icon's box (default 48 x 48).")
    suffix_icon_constraints = Prop(kinds.MAP, doc="Box constraints of the suffix icon's box (default 48 x 48).")
    size_constraints = Prop(kinds.MAP, doc='{"min_width", "max_width", "min_height", "max_height"} of the field '
                                           '(the container\'s height).')
    align_label_with_hint = Prop(kinds.BOOL, False,
                                 "A multi-line field's resting label sits on the first line, with the hint, "
                                 "instead of in the middle.")
    always_call_on_tap = Prop(kinds.BOOL, False, "Every tap sends click, also the second of a double tap.")
    can_request_focus = Prop(kinds.BOOL, True, "False: the field never takes the keyboard focus.")
    ignore_pointers = Prop(kinds.BOOL, False, "Presses and hovering go through the field to what lies below.")
    mouse_cursor = Prop(kinds.MOUSE_CURSOR, doc="The pointer's shape over the field (default: the text cursor).")


class AdaptiveTextField(TextField):
    """A text field that takes its Cupertino form on an iOS or macOS page when ``adaptive``."""

    TYPE = "AdaptiveTextField"


class CupertinoTextField(_TextFieldBase):
    """An iOS-style text field: 17 px text in a box of ``padding`` (7), with a placeholder."""

    TYPE = "CupertinoTextField"

    placeholder_text = Prop(kinds.STR, doc="Shown while empty (else a text label).")
    placeholder_style = Prop(kinds.MAP)
    label = Prop(kinds.STR, doc="The placeholder when placeholder_text is not set.")
    label_style = Prop(kinds.MAP, doc="The placeholder's style when placeholder_style is not set.")
    prefix = Prop(kinds.STR)
    suffix = Prop(kinds.STR)
    prefix_visibility_mode = Prop(_VISIBILITY, "always", '"editing": while it holds text.')
    suffix_visibility_mode = Prop(_VISIBILITY, "always")
    clear_button_visibility_mode = Prop(_VISIBILITY, "never", "A clear button at the end.")
    clear_button_semantics_label = Prop(kinds.STR, "Clear", "The clear button's name for screen readers.")
    padding = Prop(kinds.INSETS, 7)
    rtl = Prop(kinds.BOOL, False, "Right-to-left text.")
    bgcolor = Prop(kinds.COLOR)
    gradient = Prop(kinds.MAP, doc="A gradient filling the box.")
    image = Prop(kinds.MAP, doc="A decoration image in the box.")
    blend_mode = Prop(kinds.BLEND_MODE, doc="How the image blends with bgcolor or the gradient.")
    shadows = Prop(kinds.ANY, doc="A box shadow or a list of them.")
    border = Prop(kinds.ANY, doc='A border map, or "outline", "underline", "none".')
    border_width = Prop(kinds.NUMBER, 1)
    border_color = Prop(kinds.COLOR, doc="Color of the border (default: black on a light page, white on a dark "
                                         "one).")
    border_radius = Prop(kinds.ANY)


class AutofillGroup(ConstrainedControl):
    """Groups the text fields inside ``content`` for the platform's autofill (this desktop has none:
    nothing is filled)."""

    TYPE = "AutofillGroup"
    POSITIONAL = ("content",)

    content = Prop(kinds.CONTROL, doc="The fields.")
    dispose_action = Prop(kinds.OneOf("commit", "cancel"), "commit",
                          "What happens to the autofill context when the group goes away.")


class SearchBar(ConstrainedControl):
    """A Material search bar; tapping it (or ``open_view()``) opens the search view, which lists
    ``controls`` as suggestions under a header with the same text.

    The ``bar_*`` styles take a value or a map of states ("hovered", "focused", "pressed",
    "disabled", "default") to values. The view is two thirds of the window high (within
    ``view_size_constraints``), or as high as its suggestions with ``shrink_wrap``; longer
    suggestions scroll. ``bar_scroll_padding`` is accepted and changes nothing: the bar shows its
    text and the view's header is where it is edited."""

    TYPE = "SearchBar"
    POSITIONAL = ("controls",)

    controls = Prop(kinds.CONTROLS, doc="Suggestions shown in the open view.")
    value = Prop(kinds.STR, "", "The text; written back by the user's edits.")
    bar_hint_text = Prop(kinds.STR, doc="Shown in the bar while empty.")
    bar_leading = Prop(kinds.CONTROL)
    bar_trailing = Prop(kinds.CONTROLS)
    bar_bgcolor = Prop(_STATE_COLOR, doc="Fill of the bar (default: surface-container-high).")
    bar_overlay_color = Prop(_STATE_COLOR, doc="Layer over the fill while hovered, focused or pressed.")
    bar_shadow_color = Prop(_STATE_COLOR)
    bar_elevation = Prop(_STATE_NUMBER, doc="Elevation of the bar (default 6).")
    bar_border_side = Prop(kinds.MAP, doc='A border side {"width", "color"}, or a map of states to them.')
    bar_shape = Prop(kinds.MAP, doc="An outlined shape, or a map of states to them (default: a stadium).")
    bar_padding = Prop(_STATE_INSETS, doc="Space inside the bar (default 8 at the sides).")
    bar_text_style = Prop(kinds.MAP, doc="Style of the text, or a map of states to styles.")
    bar_hint_text_style = Prop(kinds.MAP, doc="Style of the hint, or a map of states to styles.")
    bar_size_constraints = Prop(kinds.MAP, doc="Box constraints of the bar (default 360 to 800 wide, 56 high).")
    view_hint_text = Prop(kinds.STR, doc="Shown in the view's header while empty.")
    view_leading = Prop(kinds.CONTROL, doc="Replaces the back arrow of the view's header.")
    view_trailing = Prop(kinds.CONTROLS)
    view_bgcolor = Prop(kinds.COLOR, doc="Fill of the view (default: surface-container-high).")
    view_elevation = Prop(kinds.NUMBER, 6)
    view_side = Prop(kinds.MAP, doc='Border side of the view {"width", "color"}.')
    view_shape = Prop(kinds.MAP, doc="Shape of the view (default: rounded by 28; full-screen: square).")
    view_header_height = Prop(kinds.NUMBER, doc="Height of the header (default 56; full-screen 72).")
    view_header_text_style = Prop(kinds.MAP, doc="Style of the text in the header.")
    view_hint_text_style = Prop(kinds.MAP, doc="Style of the hint in the header.")
    view_size_constraints = Prop(kinds.MAP, doc="Box constraints of the view (default at least 360 wide, 240 high).")
    view_bar_padding = Prop(kinds.INSETS, doc="Space around the header's parts (default 8 at the sides).")
    view_padding = Prop(kinds.INSETS, doc="Space inside the view, not full-screen.")
    shrink_wrap = Prop(kinds.BOOL, False, "The view is as high as its content.")
    keyboard_type = Prop(kinds.STR, "text", "The keyboard kind the input method is asked for.")
    full_screen = Prop(kinds.BOOL, False, "The view fills the page.")
    divider_color = Prop(kinds.COLOR)
    capitalization = Prop(_CAPITALIZATION, doc="Applied to the text as typed.")
    autofocus = Prop(kinds.BOOL, False)

    on_change = EventProp(Event, "The text changed (data: the text).")
    on_submit = EventProp(Event, "Enter (data: the text).")
    on_tap = EventProp(Event, "The bar was tapped.")
    on_tap_outside_bar = EventProp(Event)
    on_tap_outside_view = EventProp(Event)
    on_focus = EventProp(Event)
    on_blur = EventProp(Event)

    def open_view(self):
        """Opens the search view."""
        return self.invoke_method("open_view", None)

    def close_view(self, text: str | None = None):
        """Closes the search view, leaving `text` in the bar (the current text when None)."""
        return self.invoke_method("close_view", {"text": text if text is not None else self.value})

    def focus(self):
        return self.invoke_method("focus", None)


class AutoComplete(ConstrainedControl):
    """A text field that offers the ``suggestions`` whose key contains the typed text."""

    TYPE = "AutoComplete"

    value = Prop(kinds.STR, "", "The text; written back by the user's edits.")
    suggestions = Prop(kinds.ListOf(kinds.MAP), doc='[{"key", "value"}]: a missing key takes the value and '
                                                    'the other way round.')
    suggestions_max_height = Prop(kinds.NUMBER, 200, "Height of the options list at most.")

    on_change = EventProp(Event, "The user changed the text (data: the text).")
    on_select = EventProp(Event, 'An option was chosen (data: {"index", "selection": {"key", "value"}}).')

    @property
    def selected_index(self):
        """The index in ``suggestions`` of the last option chosen."""
        return self._props.get("_selected_index")
