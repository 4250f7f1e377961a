"""Toggle controls: checkboxes, radios and radio groups, switches and sliders, in their Material,
Cupertino and adaptive forms.

Each keeps the value the user sets on the client for immediate feedback, writes it back (so the
property reads the user's value here) and sends "change". A value the program sets wins at the
client's next build.
"""

from __future__ import annotations

from .. import kinds
from ..common import ConstrainedControl
from ..control import Control, EventProp, Prop
from ..events import Event

__all__: list[str] = [
    "Checkbox",
    "CupertinoCheckbox",
    "AdaptiveCheckbox",
    "RadioGroup",
    "Radio",
    "CupertinoRadio",
    "AdaptiveRadio",
    "Switch",
    "CupertinoSwitch",
    "AdaptiveSwitch",
    "Slider",
    "CupertinoSlider",
    "AdaptiveSlider",
    "RangeSlider",
]

_LABEL_POSITION = kinds.OneOf("right", "left")
_STATE_COLOR = kinds.AnyOf(kinds.STR, kinds.MAP)
_STATE_NUMBER = kinds.AnyOf(kinds.NUMBER, kinds.MAP)
_STATE_ICON = kinds.AnyOf(kinds.ICON, kinds.MAP)
_INTERACTION = kinds.OneOf("tapAndSlide", "tapOnly", "slideOnly", "slideThumb")


class _Focusable(ConstrainedControl):
    """Takes the keyboard focus with Tab; Space toggles it."""

    autofocus = Prop(kinds.BOOL, False, "Takes the keyboard focus when first shown.")

    on_focus = EventProp(Event, "Took the keyboard focus.")
    on_blur = EventProp(Event, "Lost the keyboard focus.")


# ---- checkboxes ----------------------------------------------------------------------------------


class _CheckboxBase(_Focusable):
    value = Prop(kinds.BOOL, doc="Checked (true), unchecked (false), or mixed (None, with tristate). "
                                 "Reads the user's value after a change.")
    tristate = Prop(kinds.BOOL, False, "Taps cycle unchecked → checked → mixed → unchecked.")
    label = Prop(kinds.TEXT_OR_CONTROL, doc="Label beside the box; a tap on it toggles.")
    label_style = Prop(kinds.MAP, doc="Text style of the label.")
    label_position = Prop(_LABEL_POSITION, "right", "Side of the box the label stands on.")
    active_color = Prop(kinds.COLOR, doc="Fill of a checked box.")
    check_color = Prop(kinds.COLOR, doc="Color of the check mark.")
    focus_color = Prop(kinds.COLOR, doc="Focus ring color.")
    fill_color = Prop(_STATE_COLOR, doc="Per-state fill of the box.")
    border_side = Prop(kinds.MAP, doc="Per-state border side of the box.")
    shape = Prop(kinds.MAP, doc="Outlined border of the box.")
    semantics_label = Prop(kinds.STR, doc="Name for screen readers.")

    on_change = EventProp(Event, "The user toggled it (data: the new value, None when mixed).")


class Checkbox(_CheckboxBase):
    """A Material checkbox: an 18 px box with radius 2 on a 40 px state layer; primary when checked
    ("checkbox_theme"). With "width" or "height" the box and its label scale to fill that size."""

    TYPE = "Checkbox"
    POSITIONAL = ("label",)

    hover_color = Prop(kinds.COLOR, doc="State layer while hovered.")
    overlay_color = Prop(_STATE_COLOR, doc="Per-state state layer color.")
    splash_radius = Prop(kinds.NUMBER, doc="Radius of the state layer (default 20).")
    error = Prop(kinds.BOOL, False, "Draws the box in the error color.")
    adaptive = Prop(kinds.BOOL, doc="On an iOS or macOS page, the checkbox takes its Cupertino form.")


class AdaptiveCheckbox(Checkbox):
    """A Material checkbox, or the iOS one on iOS and macOS pages when adaptive."""

    TYPE = "AdaptiveCheckbox"


class CupertinoCheckbox(_CheckboxBase):
    """An iOS-style checkbox: a 14 px rounded box, blue when checked."""

    TYPE = "CupertinoCheckbox"
    POSITIONAL = ("label",)

    spacing = Prop(kinds.NUMBER, 10, "Gap between the box and its label.")


# ---- radios --------------------------------------------------------------------------------------


class RadioGroup(ConstrainedControl):
    """Holds the value of the radio chosen among the radios inside its content."""

    TYPE = "RadioGroup"
    POSITIONAL = ("content",)

    content = Prop(kinds.CONTROL, doc="The controls with the radios (required).")
    value = Prop(kinds.STR, doc="Value of the selected radio; reads the user's choice after a change.")

    on_change = EventProp(Event, "The user chose a radio (data: its value; None when a toggleable radio "
                                 "was cleared).")


class _RadioBase(_Focusable):
    value = Prop(kinds.STR, "", "The value handed to the group when chosen.")
    label = Prop(kinds.STR, "", "Label beside the radio; a tap on it chooses the radio.")
    label_position = Prop(_LABEL_POSITION, "right", "Side of the radio the label stands on.")
    active_color = Prop(kinds.COLOR, doc="Color of the selected radio.")
    focus_color = Prop(kinds.COLOR, doc="Focus ring color.")
    fill_color = Prop(_STATE_COLOR, doc="Per-state color of the radio.")
    toggleable = Prop(kinds.BOOL, False, "Choosing the selected radio again clears the group's value.")


class Radio(_RadioBase):
    """A Material radio: a 20 px ring with a 10 px dot when selected, on a 40 px state layer
    ("radio_theme"). Must stand inside a RadioGroup."""

    TYPE = "Radio"
    POSITIONAL = ("label",)

    label_style = Prop(kinds.MAP, doc="Text style of the label.")
    hover_color = Prop(kinds.COLOR, doc="State layer while hovered.")
    overlay_color = Prop(_STATE_COLOR, doc="Per-state state layer color.")
    splash_radius = Prop(kinds.NUMBER, doc="Radius of the state layer (default 20).")
    adaptive = Prop(kinds.BOOL, doc="On an iOS or macOS page, the radio takes its Cupertino form.")


class AdaptiveRadio(Radio):
    """A Material radio, or the iOS one on iOS and macOS pages when adaptive."""

    TYPE = "AdaptiveRadio"


class CupertinoRadio(_RadioBase):
    """An iOS-style radio: an 18 px disc filled with the active color when selected. Must stand
    inside a RadioGroup."""

    TYPE = "CupertinoRadio"
    POSITIONAL = ("label",)

    inactive_color = Prop(kinds.COLOR, doc="Fill of an unselected radio.")
    use_checkmark_style = Prop(kinds.BOOL, False, "A check mark instead of the filled disc.")


# ---- switches ------------------------------------------------------------------------------------


class Switch(_Focusable):
    """A Material switch: a 52 × 32 track whose handle grows from 16 px (off) to 24 px (on) and
    28 px while pressed ("switch_theme"). With "width" or "height" it scales to fill that size."""

    TYPE = "Switch"
    POSITIONAL = ("label",)

    value = Prop(kinds.BOOL, False, "On or off; reads the user's value after a change.")
    label = Prop(kinds.TEXT_OR_CONTROL, doc="Label beside the switch; a tap on it toggles.")
    label_text_style = Prop(kinds.MAP, doc="Text style of a text label.")
    label_position = Prop(_LABEL_POSITION, "right", "Side of the switch the label stands on.")
    active_color = Prop(kinds.COLOR, doc="Handle color when on.")
    active_track_color = Prop(kinds.COLOR, doc="Track color when on.")
    inactive_thumb_color = Prop(kinds.COLOR, doc="Handle color when off.")
    inactive_track_color = Prop(kinds.COLOR, doc="Track color when off.")
    focus_color = Prop(kinds.COLOR, doc="Focus ring color.")
    hover_color = Prop(kinds.COLOR, doc="State layer while hovered.")
    thumb_color = Prop(_STATE_COLOR, doc="Per-state handle color.")
    track_color = Prop(_STATE_COLOR, doc="Per-state track color.")
    overlay_color = Prop(_STATE_COLOR, doc="Per-state state layer color.")
    track_outline_color = Prop(_STATE_COLOR, doc="Per-state outline of the track.")
    track_outline_width = Prop(_STATE_NUMBER, doc="Per-state width of the track's outline (default 2).")
    thumb_icon = Prop(_STATE_ICON, doc="Per-state icon inside the handle.")
    splash_radius = Prop(kinds.NUMBER, doc="Radius of the state layer.")
    padding = Prop(kinds.INSETS, doc="Space around the track (default 4 across, 8 up and down).")
    adaptive = Prop(kinds.BOOL, doc="On an iOS or macOS page, the switch takes its Cupertino form.")

    on_change = EventProp(Event, "The user toggled it (data: the new value).")


class AdaptiveSwitch(Switch):
    """A Material switch, or the iOS one on iOS and macOS pages when adaptive."""

    TYPE = "AdaptiveSwitch"


class CupertinoSwitch(_Focusable):
    """An iOS-style switch: a 51 × 31 track, green when on, with a white thumb."""

    TYPE = "CupertinoSwitch"
    POSITIONAL = ("label",)

    value = Prop(kinds.BOOL, False, "On or off; reads the user's value after a change.")
    label = Prop(kinds.STR, doc="Label beside the switch; a tap on it toggles.")
    label_position = Prop(_LABEL_POSITION, "right", "Side of the switch the label stands on.")
    active_track_color = Prop(kinds.COLOR, doc="Track color when on (default the system green).")
    inactive_track_color = Prop(kinds.COLOR, doc="Track color when off.")
    inactive_thumb_color = Prop(kinds.COLOR, doc="Thumb color when off.")
    on_label_color = Prop(kinds.COLOR, doc="Color of the on mark drawn in the track.")
    off_label_color = Prop(kinds.COLOR, doc="Color of the off mark drawn in the track.")
    focus_color = Prop(kinds.COLOR, doc="Focus ring color.")
    thumb_color = Prop(_STATE_COLOR, doc="Thumb color (default white).")
    track_outline_color = Prop(_STATE_COLOR, doc="Per-state outline of the track.")
    track_outline_width = Prop(_STATE_NUMBER, doc="Per-state width of the track's outline.")
    thumb_icon = Prop(_STATE_ICON, doc="Per-state icon inside the thumb.")
    active_thumb_image_src = Prop(kinds.STR, doc="Image inside the thumb when on.")
    inactive_thumb_image_src = Prop(kinds.STR, doc="Image inside the thumb when off.")

    on_change = EventProp(Event, 'The user toggled it (no data: "value" holds the new value).')
    on_image_error = EventProp(Event, "A thumb image did not load (data: the error text).")


# ---- sliders -------------------------------------------------------------------------------------


class _SliderBase(ConstrainedControl):
    min = Prop(kinds.NUMBER, 0, "Lowest value.")
    max = Prop(kinds.NUMBER, 1, "Highest value.")
    divisions = Prop(kinds.INT, doc="Number of steps the range is cut into; the value snaps to them.")
    active_color = Prop(kinds.COLOR, doc="Color of the track up to the value.")

    on_change_start = EventProp(Event, "A drag began.")
    on_change_end = EventProp(Event, "A drag ended.")


class Slider(_SliderBase):
    """A Material slider across the width it is given: the current design (a 16 px track cut around
    a 4 × 44 handle), or the 2023 one with "year_2023" ("slider_theme")."""

    TYPE = "Slider"

    value = Prop(kinds.NUMBER, doc='The value (default "min"), clamped into [min, max]; reads the user\'s '
                                   "value after a change.")
    label = Prop(kinds.STR, doc='Value label shown above the handle while it moves; "{value}" stands for '
                                'the value with "round" decimals.')
    round = Prop(kinds.INT, 0, "Decimals of the value in the label.")
    inactive_color = Prop(kinds.COLOR, doc="Color of the track after the value.")
    secondary_active_color = Prop(kinds.COLOR, doc="Color of the track up to the secondary value.")
    thumb_color = Prop(kinds.COLOR, doc="Color of the handle.")
    overlay_color = Prop(_STATE_COLOR, doc="Per-state state layer around the handle (2023 design).")
    secondary_track_value = Prop(kinds.NUMBER, doc="A second mark along the track (a buffered amount).")
    interaction = Prop(_INTERACTION, doc="How presses move the handle (default tapAndSlide).")
    padding = Prop(kinds.INSETS, doc="Space around the slider.")
    year_2023 = Prop(kinds.BOOL, doc="The 2023 design: a 4 px track and a 20 px round handle.")
    mouse_cursor = Prop(kinds.AnyOf(kinds.MOUSE_CURSOR, kinds.MAP), doc="Cursor over the slider.")
    autofocus = Prop(kinds.BOOL, False, "Takes the keyboard focus when first shown.")
    adaptive = Prop(kinds.BOOL, doc="On an iOS or macOS page, the slider takes its Cupertino form.")

    on_change = EventProp(Event, "The user moved it (data: the new value).")
    on_focus = EventProp(Event, "Took the keyboard focus.")
    on_blur = EventProp(Event, "Lost the keyboard focus.")


class AdaptiveSlider(Slider):
    """A Material slider, or the iOS one on iOS and macOS pages when adaptive."""

    TYPE = "AdaptiveSlider"


class CupertinoSlider(_SliderBase):
    """An iOS-style slider: a thin track and a 28 px white thumb."""

    TYPE = "CupertinoSlider"

    value = Prop(kinds.NUMBER, doc='The value (default "min"), clamped into [min, max]; reads the user\'s '
                                   "value after a change.")
    thumb_color = Prop(kinds.COLOR, doc="Color of the thumb (default white).")

    on_change = EventProp(Event, 'The user moved it (no data: "value" holds the new value).')


class RangeSlider(_SliderBase):
    """A Material slider with two handles; the start never passes the end."""

    TYPE = "RangeSlider"

    start_value = Prop(kinds.NUMBER, 0, "Start of the range; reads the user's value after a change.")
    end_value = Prop(kinds.NUMBER, 0, "End of the range; reads the user's value after a change.")
    label = Prop(kinds.STR, doc='Value labels; "{value}" stands for each handle\'s value with "round" decimals.')
    round = Prop(kinds.INT, 0, "Decimals of the values in the labels.")
    inactive_color = Prop(kinds.COLOR, doc="Color of the track outside the range.")
    overlay_color = Prop(_STATE_COLOR, doc="Per-state state layer around the handles (2023 design).")
    mouse_cursor = Prop(kinds.AnyOf(kinds.MOUSE_CURSOR, kinds.MAP), doc="Per-state cursor over the slider.")

    on_change = EventProp(Event, 'The user moved a handle (no data: "start_value" and "end_value" hold them).')
