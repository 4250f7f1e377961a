"""Button controls: Material and Cupertino buttons, icon buttons, floating buttons, chips and
segmented buttons."""

from __future__ import annotations

from .. import kinds
from ..common import ConstrainedControl
from ..control import Control, EventProp, Prop
from ..events import Event

__all__: list[str] = [
    "Button",
    "FilledButton",
    "FilledTonalButton",
    "OutlinedButton",
    "TextButton",
    "AdaptiveButton",
    "CupertinoButton",
    "CupertinoFilledButton",
    "CupertinoTintedButton",
    "IconButton",
    "FilledIconButton",
    "FilledTonalIconButton",
    "OutlinedIconButton",
    "FloatingActionButton",
    "Chip",
    "Segment",
    "SegmentedButton",
    "CupertinoSegmentedButton",
    "CupertinoSlidingSegmentedButton",
]

_URL = kinds.AnyOf(kinds.STR, kinds.MAP)
_ICON = kinds.AnyOf(kinds.ICON, kinds.CONTROL)


class _FocusableButton(ConstrainedControl):
    """What the Material, icon and Cupertino buttons share: a press opens "url", then sends
    "click"; Space and Enter press a focused button."""

    url = Prop(_URL, doc='Opened on press, before "click" is sent: an address or {"url", "target"}.')
    autofocus = Prop(kinds.BOOL, False, "Takes the keyboard focus when first shown.")
    adaptive = Prop(kinds.BOOL, doc="On an iOS or macOS page, the button takes its Cupertino form.")

    on_click = EventProp(Event, "Pressed (mouse, Space or Enter).")
    on_long_press = EventProp(Event, "Held down.")
    on_focus = EventProp(Event, "Took the keyboard focus.")
    on_blur = EventProp(Event, "Lost the keyboard focus.")

    def focus(self):
        """Moves the keyboard focus to the button."""
        return self.invoke_method("focus", None)


class Button(_FocusableButton):
    """An elevated Material button: 40 high, a stadium, the label in label large (primary on
    surface-container-low, elevation 1, 3 while hovered).

    Unset style settings come from the theme's "button_theme" style, then from the Material 3
    defaults. A plain "color", "bgcolor" or "elevation" holds in every state but disabled.
    """

    TYPE = "Button"
    POSITIONAL = ("content",)

    content = Prop(kinds.TEXT_OR_CONTROL, doc="The label: a text or a control.")
    icon = Prop(_ICON, doc="Leading icon (18 px): an icon code or a control; needs a content.")
    icon_color = Prop(kinds.COLOR, doc="Color of an icon given by code.")
    clip_behavior = Prop(kinds.CLIP_BEHAVIOR, "none",
                         "How the content is cut to the button's shape.")
    style = Prop(kinds.MAP, doc="Button style: per-state colors, elevation, padding, side, shape, text style, "
                                "icon color and size, mouse cursor, sizes, alignment.")
    color = Prop(kinds.COLOR, doc="Foreground (label and icon) where the style sets none.")
    bgcolor = Prop(kinds.COLOR, doc="Background where the style sets none.")
    elevation = Prop(kinds.NUMBER, doc="Elevation where the style sets none.")

    on_hover = EventProp(Event, "The pointer entered (data true) or left (false).")


class FilledButton(Button):
    """A filled Material button: on-primary on primary ("filled_button_theme")."""

    TYPE = "FilledButton"


class FilledTonalButton(Button):
    """A tonal Material button: on-secondary-container on secondary-container
    ("filled_button_theme")."""

    TYPE = "FilledTonalButton"


class OutlinedButton(Button):
    """An outlined Material button: primary with a 1 px outline side ("outlined_button_theme").
    With an icon it sends no "hover"."""

    TYPE = "OutlinedButton"


class TextButton(Button):
    """A text Material button: primary, no fill, 12 px padding ("text_button_theme")."""

    TYPE = "TextButton"


class AdaptiveButton(Button):
    """An elevated Material button, or a plain Cupertino button on iOS and macOS when adaptive."""

    TYPE = "AdaptiveButton"


class CupertinoButton(_FocusableButton):
    """An iOS-style button: the label in primary, no fill; fades while pressed."""

    TYPE = "CupertinoButton"
    POSITIONAL = ("content",)

    content = Prop(kinds.TEXT_OR_CONTROL, doc="The label: a text or a control.")
    icon = Prop(_ICON, doc="Leading icon, 8 before the label.")
    icon_color = Prop(kinds.COLOR, doc="Color of an icon given by code.")
    color = Prop(kinds.COLOR, doc="Color of the label.")
    bgcolor = Prop(kinds.COLOR, doc="The button's fill.")
    disabled_bgcolor = Prop(kinds.COLOR, doc="The fill while disabled (default the tertiary system fill).")
    focus_color = Prop(kinds.COLOR, doc="Color of the keyboard's focus ring.")
    opacity_on_click = Prop(kinds.NUMBER, 0.4, "Opacity while pressed.")
    min_size = Prop(kinds.AnyOf(kinds.NUMBER, kinds.MAP), doc='Least size: a number or {"width", "height"}.')
    size = Prop(kinds.OneOf("small", "medium", "large"), "large", "Size style: 28, 32 or 44 px high.")
    alignment = Prop(kinds.MAP, doc="Where the content sits (default centre).")
    border_radius = Prop(kinds.BORDER_RADIUS, doc="Corner radii (default 8).")
    padding = Prop(kinds.INSETS, doc="Space around the content (default by size).")
    mouse_cursor = Prop(kinds.MOUSE_CURSOR, doc="Cursor over the button.")


class CupertinoFilledButton(CupertinoButton):
    """An iOS-style filled button: on-primary on primary."""

    TYPE = "CupertinoFilledButton"


class CupertinoTintedButton(CupertinoButton):
    """An iOS-style tinted button: primary on a light primary tint."""

    TYPE = "CupertinoTintedButton"


class IconButton(_FocusableButton):
    """A Material icon button: a 40 px circle with a 24 px icon (on-surface-variant; primary when
    selected). With "selected" set it is a toggle in that state.

    Unset style settings come from the theme's "icon_button_theme" style, then from the Material 3
    defaults.
    """

    TYPE = "IconButton"
    POSITIONAL = ("icon",)

    icon = Prop(_ICON, doc="The icon: an icon code or a control.")
    content = Prop(kinds.CONTROL, doc="Shown when there is no icon.")
    selected_icon = Prop(_ICON, doc="The icon while selected.")
    selected = Prop(kinds.BOOL, doc="Set: the button is a toggle in this state.")
    icon_color = Prop(kinds.COLOR, doc="Color of an icon given by code.")
    selected_icon_color = Prop(kinds.COLOR, doc="Color of an icon given by code while selected.")
    highlight_color = Prop(kinds.COLOR, doc="Overlay while pressed.")
    disabled_color = Prop(kinds.COLOR, doc="Color of the icon while disabled.")
    hover_color = Prop(kinds.COLOR, doc="Overlay while hovered.")
    splash_color = Prop(kinds.COLOR, doc="Color of the ripple.")
    focus_color = Prop(kinds.COLOR, doc="Overlay while focused.")
    splash_radius = Prop(kinds.NUMBER, doc="Radius of the ripple, a disc centred on the button (default: it "
                                           "grows from the press to cover the button).")
    enable_feedback = Prop(kinds.BOOL, True, "Acoustic and haptic feedback on presses (a desktop gives none).")
    icon_size = Prop(kinds.NUMBER, doc="Icon size (default 24).")
    padding = Prop(kinds.INSETS, doc="Space around the icon (default 8).")
    alignment = Prop(kinds.MAP, doc="Where the icon sits (default centre).")
    size_constraints = Prop(kinds.MAP, doc='Size limits: {"min_width", "max_width", "min_height", "max_height"}.')
    mouse_cursor = Prop(kinds.MOUSE_CURSOR, doc="Cursor over the button.")
    style = Prop(kinds.MAP, doc="Button style (as Button's).")

    on_hover = EventProp(Event, "The pointer entered (data true) or left (false).")


class FilledIconButton(IconButton):
    """A filled icon button: on-primary on primary (primary on surface-container-highest as an
    unselected toggle)."""

    TYPE = "FilledIconButton"


class FilledTonalIconButton(IconButton):
    """A tonal icon button: on-secondary-container on secondary-container."""

    TYPE = "FilledTonalIconButton"


class OutlinedIconButton(IconButton):
    """An outlined icon button: a 1 px outline side; selected, on-inverse-surface on
    inverse-surface."""

    TYPE = "OutlinedIconButton"


class FloatingActionButton(ConstrainedControl):
    """A floating action button: 56 px, corner radius 16, on-primary-container on
    primary-container at elevation 6. "mini": 40 px, radius 12. An icon and a content: the
    extended form, 56 high. The view places it ("floating_action_button_location")."""

    TYPE = "FloatingActionButton"
    POSITIONAL = ("content",)

    content = Prop(kinds.TEXT_OR_CONTROL, doc="The label (extended form with an icon) or the only child.")
    icon = Prop(_ICON, doc="The icon.")
    bgcolor = Prop(kinds.COLOR, doc="Fill (default primary-container).")
    foreground_color = Prop(kinds.COLOR, doc="Icon and label (default on-primary-container).")
    splash_color = Prop(kinds.COLOR, doc="Color of the ripple.")
    hover_color = Prop(kinds.COLOR, doc="Overlay while hovered.")
    focus_color = Prop(kinds.COLOR, doc="Overlay while focused.")
    elevation = Prop(kinds.NUMBER, doc="Elevation (default 6).")
    disabled_elevation = Prop(kinds.NUMBER, doc="Elevation while disabled.")
    hover_elevation = Prop(kinds.NUMBER, doc="Elevation while hovered (default 8).")
    highlight_elevation = Prop(kinds.NUMBER, doc="Elevation while pressed.")
    focus_elevation = Prop(kinds.NUMBER, doc="Elevation while focused.")
    shape = Prop(kinds.MAP, doc="Outlined border.")
    clip_behavior = Prop(kinds.CLIP_BEHAVIOR, "none")
    autofocus = Prop(kinds.BOOL, False, "Takes the keyboard focus when first shown.")
    mini = Prop(kinds.BOOL, False, "The small form (40 px).")
    enable_feedback = Prop(kinds.BOOL, doc="Acoustic and haptic feedback on presses (default the theme's, else on; "
                                           "a desktop gives none).")
    mouse_cursor = Prop(kinds.MOUSE_CURSOR, doc="Cursor over the button.")
    url = Prop(_URL, doc='Opened on press, before "click" is sent.')

    on_click = EventProp(Event, "Pressed.")


class Chip(ConstrainedControl):
    """A Material chip: 32 high less 4 px per step of "visual_density" (the theme's platform
    density is compact on a desktop: 24 high), corner radius 8, the label in label large with a
    1 px outline-variant side; selected, on secondary-container with a check mark. Animation
    styles run forwards when the chip is selected or enabled, backwards (their reverse duration
    and curve) when it is deselected or disabled.

    Subscribe to "select" to let the user toggle it (the new state is written to "selected"),
    or to "click" for a plain press, not both. Subscribing to "delete" shows the delete icon.
    Unset settings come from the theme's "chip_theme".
    """

    TYPE = "Chip"
    POSITIONAL = ("label",)

    label = Prop(kinds.TEXT_OR_CONTROL, doc="The label (required).")
    leading = Prop(kinds.CONTROL, doc="Control before the label.")
    selected = Prop(kinds.BOOL, False, "Selected state.")
    show_checkmark = Prop(kinds.BOOL, True, "A check mark shows while selected.")
    check_color = Prop(kinds.COLOR, doc="Color of the check mark.")
    bgcolor = Prop(kinds.COLOR, doc="Fill.")
    color = Prop(kinds.AnyOf(kinds.COLOR, kinds.MAP), doc="Fill per state.")
    selected_color = Prop(kinds.COLOR, doc="Fill while selected (default secondary-container).")
    disabled_color = Prop(kinds.COLOR, doc="Fill while disabled.")
    shadow_color = Prop(kinds.COLOR)
    selected_shadow_color = Prop(kinds.COLOR)
    delete_icon = Prop(kinds.CONTROL, doc="The delete icon (default a close icon).")
    delete_icon_color = Prop(kinds.COLOR)
    delete_button_tooltip = Prop(kinds.STR, doc='Tooltip of the delete icon (default "Delete").')
    elevation = Prop(kinds.NUMBER, doc="Elevation (default 0).")
    elevation_on_click = Prop(kinds.NUMBER, doc="Elevation while pressed.")
    padding = Prop(kinds.INSETS, doc="Space around the parts.")
    label_padding = Prop(kinds.INSETS, doc="Space around the label.")
    label_text_style = Prop(kinds.MAP, doc="Text style of the label.")
    shape = Prop(kinds.MAP, doc="Outlined border.")
    border_side = Prop(kinds.MAP, doc="Side while not selected.")
    clip_behavior = Prop(kinds.CLIP_BEHAVIOR, "none")
    visual_density = Prop(kinds.OneOf("adaptivePlatformDensity", "comfortable", "compact", "standard"),
                          doc="Compactness: each step takes 4 px off the height and 2 off each side.")
    leading_size_constraints = Prop(kinds.MAP, doc="Size limits of the leading part and the check mark.")
    delete_icon_size_constraints = Prop(kinds.MAP, doc="Size limits of the delete icon.")
    enable_animation_style = Prop(kinds.MAP, doc="How the fill changes when the chip is enabled or disabled: "
                                                 "{curve, reverse_curve, duration, reverse_duration}.")
    select_animation_style = Prop(kinds.MAP, doc="How the fill changes when the chip is selected.")
    leading_drawer_animation_style = Prop(kinds.MAP, doc="How the check mark appears.")
    delete_drawer_animation_style = Prop(kinds.MAP, doc="How the delete icon appears.")
    autofocus = Prop(kinds.BOOL, False, "Takes the keyboard focus when first shown.")
    mouse_cursor = Prop(kinds.MOUSE_CURSOR, doc="Cursor over the chip.")

    on_click = EventProp(Event, "Pressed (without a select subscription).")
    on_select = EventProp(Event, "Toggled by the user; data: the new state.")
    on_delete = EventProp(Event, "The delete icon was pressed.")
    on_focus = EventProp(Event)
    on_blur = EventProp(Event)


class Segment(Control):
    """One segment of a SegmentedButton."""

    TYPE = "Segment"
    POSITIONAL = ("value",)

    value = Prop(kinds.STR, doc="The value the selection holds (required).")
    icon = Prop(_ICON, doc="Icon before the label.")
    label = Prop(kinds.TEXT_OR_CONTROL, doc="The label.")
    tooltip = Prop(kinds.STR, doc="Shown while the pointer rests on the segment (not while disabled).")
    visible = Prop(kinds.BOOL, True, "An invisible segment is left out.")
    disabled = Prop(kinds.BOOL, False, "The segment takes no press.")


class SegmentedButton(ConstrainedControl):
    """Material segmented buttons: 40 high, a 1 px outline around and between the segments, the
    ends rounded; selected segments on secondary-container with a check mark.

    A press changes the selection: one value, or with "allow_multiple_selection" a toggled one;
    it can become empty only with "allow_empty_selection". The new list is written to "selected"
    and sent with "change".
    """

    TYPE = "SegmentedButton"

    segments = Prop(kinds.CONTROLS, doc="Segment controls.")
    selected = Prop(kinds.ListOf(kinds.STR), doc="Values of the selected segments.")
    allow_empty_selection = Prop(kinds.BOOL, False, "The selection may be empty.")
    allow_multiple_selection = Prop(kinds.BOOL, False, "Several segments may be selected.")
    show_selected_icon = Prop(kinds.BOOL, True, "Selected segments show the selected icon.")
    selected_icon = Prop(kinds.ICON, doc="Icon of selected segments (default a check mark).")
    direction = Prop(kinds.OneOf("horizontal", "vertical"), "horizontal", "Axis of the segments.")
    padding = Prop(kinds.INSETS, doc="Set: the group expands along its axis to all the room its place allows, "
                                     "the segments inset by this padding.")
    style = Prop(kinds.MAP, doc="Button style of the segments.")

    on_change = EventProp(Event, "The user changed the selection; data: the selected values.")


class CupertinoSegmentedButton(ConstrainedControl):
    """The iOS segmented control with a border: segments of equal width side by side, 28 high, in a
    1 px outline; the selected one filled with "selected_color" and labelled in "unselected_color",
    the others the other way round.

    Each visible control of "controls" is a segment, indexed from 0 in order; at least two must
    be visible. A press (or Space, Enter) on a segment, the selected one included, and the arrow
    keys moving to another segment write "selected_index" and send "change" with the index.
    """

    TYPE = "CupertinoSegmentedButton"
    POSITIONAL = ("controls",)

    controls = Prop(kinds.CONTROLS, doc="The segments' contents (at least two visible).")
    selected_index = Prop(kinds.INT, doc="Index of the selected segment; none selected when not set.")
    border_color = Prop(kinds.COLOR, doc="The outline (default the selected color).")
    selected_color = Prop(kinds.COLOR, doc="Fill of the selected segment and labels of the others "
                                           "(default the theme's primary).")
    unselected_color = Prop(kinds.COLOR, doc="Fill of the other segments and label of the selected one "
                                             "(default the system background).")
    click_color = Prop(kinds.COLOR, doc="Fill of a segment being pressed (default the selected color at 20 %).")
    disabled_color = Prop(kinds.COLOR, doc="Fill of the unselected segments while disabled.")
    disabled_text_color = Prop(kinds.COLOR, doc="Labels while disabled.")
    padding = Prop(kinds.INSETS, doc="Space around the group (default 16 at the sides).")

    on_change = EventProp(Event, "The user selected another segment; data: its index.")


class CupertinoSlidingSegmentedButton(ConstrainedControl):
    """The iOS sliding segmented control: a rounded track with a white (dark gray in the dark
    appearance) thumb that slides under the selected segment.

    Each visible control of "controls" is a segment, indexed from 0 in order; at least two must
    be visible. A press on another segment, the arrow keys, or dragging the thumb onto another
    segment writes "selected_index" and sends "change" with the index.
    """

    TYPE = "CupertinoSlidingSegmentedButton"
    POSITIONAL = ("controls",)

    controls = Prop(kinds.CONTROLS, doc="The segments' contents (at least two visible).")
    selected_index = Prop(kinds.INT, 0, "Index of the selected segment.")
    proportional_width = Prop(kinds.BOOL, False, "Segments as wide as their contents instead of equal.")
    bgcolor = Prop(kinds.COLOR, doc="The track (default the tertiary system fill).")
    thumb_color = Prop(kinds.COLOR, doc="The thumb (default white; 0xFF636366 in the dark appearance).")
    padding = Prop(kinds.INSETS, doc="Between the track and the segments (default 3 at the sides, 2 above "
                                     "and below).")

    on_change = EventProp(Event, "The user selected another segment; data: its index.")
