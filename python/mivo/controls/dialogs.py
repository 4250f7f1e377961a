"""Dialogs, bottom sheets, snack bars, banners and action sheets.

The dialog-like controls live in the page's dialog list (``page.open(control)`` puts them there
and opens them). None draws anything where it stands: setting ``open`` shows it over the page,
and ``open`` reads False again once it has closed, whoever closed it (the program or the user:
a barrier tap, Escape or back, a swipe, a time-out). Every close sends ``dismiss`` once.

Snack bars and banners are shown once: after their first close the client marks them
dismissed, and they never open again; make a new one to show another notice.
"""

from __future__ import annotations

from .. import kinds
from ..common import BasicControl, ConstrainedControl
from ..control import Control, EventProp, Prop
from ..enums import ClipBehavior, DismissDirection, MainAxisAlignment
from ..events import Event

__all__: list[str] = [
    "AlertDialog",
    "CupertinoAlertDialog",
    "AdaptiveAlertDialog",
    "CupertinoDialogAction",
    "BottomSheet",
    "CupertinoBottomSheet",
    "SnackBar",
    "SnackBarAction",
    "Banner",
    "CupertinoActionSheet",
    "CupertinoActionSheetAction",
]

_CLIP = kinds.enumeration(ClipBehavior)
_ICON = kinds.AnyOf(kinds.ICON, kinds.CONTROL)


class _Overlay(BasicControl):
    """What every dialog-like control shares: the open state, kept in step with the screen."""

    open = Prop(kinds.BOOL, False, "Shown over the page while True; reads False again once it has closed.")

    on_dismiss = EventProp(Event, "Closed, for whatever reason (the program or the user).")


# ---- alert dialogs --------------------------------------------------------------------------------


class _AlertBase(_Overlay):
    modal = Prop(kinds.BOOL, False, "Taps on the barrier, Escape and back do not close it.")
    title = Prop(kinds.TEXT_OR_CONTROL, doc="Title: a text or a control.")
    content = Prop(kinds.TEXT_OR_CONTROL, doc="The dialog's body, below the title.")
    actions = Prop(kinds.CONTROLS, doc="Buttons at the bottom.")
    barrier_color = Prop(kinds.COLOR, doc="Color over the page behind the dialog (default black at 54 %).")


class AlertDialog(_AlertBase):
    """A Material 3 dialog: radius 28, 280 to 560 wide, an optional icon, a headline-small title,
    the content and end-aligned actions. Needs a title, a content or an action."""

    TYPE = "AlertDialog"
    POSITIONAL = ("title", "content")

    title_padding = Prop(kinds.INSETS, doc="Space around the title.")
    title_text_style = Prop(kinds.TEXT_STYLE, doc="Text style of a text title.")
    content_padding = Prop(kinds.INSETS, doc="Space around the content (default left 24, top 20, right 24, bottom 24).")
    content_text_style = Prop(kinds.TEXT_STYLE, doc="Text style of a text content.")
    actions_padding = Prop(kinds.INSETS, doc="Space around the actions.")
    actions_alignment = Prop(kinds.enumeration(MainAxisAlignment), doc="Alignment of the actions' row (default end).")
    actions_overflow_button_spacing = Prop(kinds.NUMBER, doc="Space between actions stacked when they do not fit a row.")
    action_button_padding = Prop(kinds.INSETS, doc="Space around each action.")
    icon = Prop(_ICON, doc="An icon above the title (which is then centred).")
    icon_padding = Prop(kinds.INSETS, doc="Space around the icon.")
    icon_color = Prop(kinds.COLOR, doc="Color of an icon code.")
    bgcolor = Prop(kinds.COLOR, doc="Dialog color (default surface container high).")
    elevation = Prop(kinds.NUMBER, doc="Shadow depth (default 6).")
    shadow_color = Prop(kinds.COLOR)
    shape = Prop(kinds.MAP, doc="Outlined border of the dialog.")
    clip_behavior = Prop(_CLIP, "none", "Clipping of the content to the shape.")
    alignment = Prop(kinds.ALIGNMENT, doc="Where the dialog sits in the window (default the centre).")
    inset_padding = Prop(kinds.INSETS, doc="Space kept free around the dialog (default 40 across, 24 down).")
    scrollable = Prop(kinds.BOOL, False, "The content may be taller than the window (it is cut to fit).")
    semantics_label = Prop(kinds.STR, doc="Name for screen readers.")


class CupertinoAlertDialog(_AlertBase):
    """An iOS alert: 270 wide, centred title and content, actions (usually CupertinoDialogAction)
    side by side when two fit, else one above the other."""

    TYPE = "CupertinoAlertDialog"
    POSITIONAL = ("title", "content")

    inset_animation = Prop(kinds.ANIMATION, doc="Animation of the insets (default 100 ms, decelerating).")


class AdaptiveAlertDialog(AlertDialog):
    """An AlertDialog that is a CupertinoAlertDialog when ``adaptive`` (its own or inherited) is
    True on an iOS or macOS page."""

    TYPE = "AdaptiveAlertDialog"

    adaptive = Prop(kinds.BOOL, doc="Take the iOS form on Apple platforms.")
    inset_animation = Prop(kinds.ANIMATION, doc="Inset animation of the iOS form.")


class CupertinoDialogAction(BasicControl):
    """A button of an iOS alert: the content in the system blue, bold when ``default``, red when
    ``destructive``."""

    TYPE = "CupertinoDialogAction"
    POSITIONAL = ("content",)

    content = Prop(kinds.TEXT_OR_CONTROL, doc="Label: a text or a control (required).")
    default = Prop(kinds.BOOL, False, "The emphasised default action.")
    destructive = Prop(kinds.BOOL, False, "An action that destroys something (red).")
    text_style = Prop(kinds.TEXT_STYLE, doc="Text style of a text label.")

    on_click = EventProp(Event, "Pressed while not disabled.")


# ---- sheets -----------------------------------------------------------------------------------------


class BottomSheet(_Overlay):
    """A Material 3 modal bottom sheet: 28 px top corners, at most 640 wide, an optional drag
    handle; up to 9/16 of the window high, or all of it when scrollable."""

    TYPE = "BottomSheet"
    POSITIONAL = ("content",)

    content = Prop(kinds.CONTROL, doc="What the sheet shows (required).")
    dismissible = Prop(kinds.BOOL, True, "Barrier taps, Escape and back close the sheet.")
    draggable = Prop(kinds.BOOL, False, "The sheet can be dragged down to close it.")
    scrollable = Prop(kinds.BOOL, False, "The sheet may take the full height.")
    fullscreen = Prop(kinds.BOOL, False, "The sheet fills the window (size constraints are ignored).")
    show_drag_handle = Prop(kinds.BOOL, False, "A 32 x 4 handle at the top.")
    use_safe_area = Prop(kinds.BOOL, True, "Keep the sheet out of the system's insets.")
    bgcolor = Prop(kinds.COLOR, doc="Sheet color (default surface container low).")
    barrier_color = Prop(kinds.COLOR, doc="Color over the page behind the sheet.")
    elevation = Prop(kinds.NUMBER)
    shape = Prop(kinds.MAP, doc="Outlined border of the sheet.")
    clip_behavior = Prop(_CLIP)
    size_constraints = Prop(kinds.MAP, doc="Box constraints of the sheet.")
    animation_style = Prop(kinds.MAP, doc='Enter and exit: {"duration", "reverse_duration", "curve", "reverse_curve"}.')
    maintain_bottom_view_insets_padding = Prop(kinds.BOOL, True, "Keep the content above the on-screen keyboard.")


class CupertinoBottomSheet(_Overlay):
    """An iOS modal popup from the bottom, usually holding a CupertinoActionSheet or a picker
    (which gets a full-width box ``height`` high)."""

    TYPE = "CupertinoBottomSheet"
    POSITIONAL = ("content",)

    content = Prop(kinds.CONTROL, doc="What the sheet shows (required).")
    modal = Prop(kinds.BOOL, False, "Barrier taps, Escape and back do not close it.")
    height = Prop(kinds.NUMBER, 220.0, "Height of the box around a picker.")
    padding = Prop(kinds.INSETS, doc="Space around a picker.")
    bgcolor = Prop(kinds.COLOR, doc="Background of a picker's box (default the system background).")


# ---- notices ----------------------------------------------------------------------------------------


class SnackBarAction(Control):
    """The action button of a snack bar, when it needs more than a label."""

    TYPE = "SnackBarAction"
    POSITIONAL = ("label",)

    label = Prop(kinds.STR, "Action", "The button's text.")
    bgcolor = Prop(kinds.COLOR)
    text_color = Prop(kinds.COLOR)
    disabled_bgcolor = Prop(kinds.COLOR)
    disabled_text_color = Prop(kinds.COLOR)
    disabled = Prop(kinds.BOOL, False)

    on_click = EventProp(Event, "Pressed (the snack bar then closes).")


class SnackBar(_Overlay):
    """A brief message at the bottom of the view, on the inverse surface. One at a time: opening
    one closes the one shown. Without an action it closes after ``duration``."""

    TYPE = "SnackBar"
    POSITIONAL = ("content",)

    content = Prop(kinds.TEXT_OR_CONTROL, doc="The message (required).")
    action = Prop(kinds.AnyOf(kinds.STR, kinds.CONTROL),
                  doc='A label (pressing it sends "action") or a SnackBarAction (which gets "click").')
    behavior = Prop(kinds.OneOf("fixed", "floating"), doc="Across the bottom edge, or floating above it.")
    width = Prop(kinds.NUMBER, doc="Width of a floating snack bar (wins over margin).")
    margin = Prop(kinds.INSETS, doc="Space around a floating snack bar.")
    padding = Prop(kinds.INSETS)
    persist = Prop(kinds.BOOL, doc="Never times out (default: True when there is an action).")
    duration = Prop(kinds.DURATION, doc="Time shown (default 4 s).")
    show_close_icon = Prop(kinds.BOOL, False, "A close button at the end.")
    close_icon_color = Prop(kinds.COLOR)
    bgcolor = Prop(kinds.COLOR)
    elevation = Prop(kinds.NUMBER)
    shape = Prop(kinds.MAP)
    clip_behavior = Prop(_CLIP, "hardEdge")
    action_overflow_threshold = Prop(kinds.NUMBER, doc="Share of the width beyond which the action goes below.")
    dismiss_direction = Prop(kinds.enumeration(DismissDirection), doc="Swipe that closes it (default down).")

    on_visible = EventProp(Event, "Became visible.")
    on_action = EventProp(Event, "The text action was pressed.")


class Banner(_Overlay):
    """A Material banner across the top of the view, with actions (at least one visible)."""

    TYPE = "Banner"
    POSITIONAL = ("content", "actions")

    content = Prop(kinds.TEXT_OR_CONTROL, doc="The message (required).")
    actions = Prop(kinds.CONTROLS, doc="Buttons (at least one visible).")
    leading = Prop(_ICON, doc="An icon or control before the message.")
    leading_padding = Prop(kinds.INSETS)
    content_padding = Prop(kinds.INSETS)
    content_text_style = Prop(kinds.TEXT_STYLE)
    force_actions_below = Prop(kinds.BOOL, False, "Actions in a bar below even when there is one.")
    bgcolor = Prop(kinds.COLOR)
    shadow_color = Prop(kinds.COLOR)
    divider_color = Prop(kinds.COLOR)
    elevation = Prop(kinds.NUMBER)
    margin = Prop(kinds.INSETS)
    min_action_bar_height = Prop(kinds.NUMBER, 52.0)

    on_visible = EventProp(Event, "Became visible.")


# ---- action sheets ----------------------------------------------------------------------------------


class CupertinoActionSheet(ConstrainedControl):
    """An iOS action sheet: title, message, actions and a separate cancel button."""

    TYPE = "CupertinoActionSheet"

    title = Prop(kinds.TEXT_OR_CONTROL)
    message = Prop(kinds.TEXT_OR_CONTROL)
    actions = Prop(kinds.CONTROLS)
    cancel = Prop(kinds.CONTROL, doc="The cancel button, below the others.")


class CupertinoActionSheetAction(ConstrainedControl):
    """A button of an iOS action sheet."""

    TYPE = "CupertinoActionSheetAction"
    POSITIONAL = ("content",)

    content = Prop(kinds.TEXT_OR_CONTROL, doc="Label: a text or a control (required).")
    default = Prop(kinds.BOOL, False, "The emphasised default action.")
    destructive = Prop(kinds.BOOL, False, "An action that destroys something (red).")
    mouse_cursor = Prop(kinds.STR, doc="Cursor over the action.")

    on_click = EventProp(Event, "Pressed while not disabled.")
