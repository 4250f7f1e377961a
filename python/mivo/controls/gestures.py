"""Gesture controls: pointer and keyboard input, window dragging, drag and drop, dismissal and
pan and zoom."""

from __future__ import annotations

from .. import kinds
from ..common import ConstrainedControl
from ..control import EventProp, Prop
from ..events import (DragEvent, Event, LongPressEvent, Point, PointerEvent, ScaleEvent, TapEvent, _map,
                      _num)

__all__: list[str] = [
    "GestureDetector",
    "ForcePressEvent",
    "MultiTapEvent",
]

_DEVICES = kinds.OneOf("touch", "mouse", "stylus", "invertedStylus", "trackpad", "unknown")


class ForcePressEvent(Event):
    """"force_press_start", "_peak", "_update", "_end": positions and the pressure."""

    def _read(self, data):
        d = _map(data)
        self.local_position = Point.of(d.get("l"))
        self.global_position = Point.of(d.get("g"))
        self.pressure = _num(d.get("p"))


class MultiTapEvent(Event):
    """"multi_tap": `correct_touches` is True when the required number of fingers touched, False
    when a finger lifted or the tap was cancelled."""

    def _read(self, data):
        self.correct_touches = bool(_map(data).get("ct"))


class GestureDetector(ConstrainedControl):
    """Reports what the pointer does over its content. Only subscribed events are listened for: a
    detector that handles no button event lets presses go to what lies beneath it. Without any
    handler and without a mouse_cursor it shows an error in its place."""

    TYPE = "GestureDetector"
    POSITIONAL = ("content",)

    content = Prop(kinds.CONTROL, doc="The area that receives input.")
    drag_interval = Prop(kinds.INT, 0, "Minimum milliseconds between drag, pan and right-pan updates.")
    hover_interval = Prop(kinds.INT, 0, "Minimum milliseconds between hover events.")
    multi_tap_touches = Prop(kinds.INT, 0, "Fingers that make a multi_tap (0: never).")
    mouse_cursor = Prop(kinds.STR, doc="Cursor over the area (unset: the cursor of what lies below).")
    allowed_devices = Prop(kinds.ListOf(_DEVICES), doc="Devices the recognisers accept (unset: all).")
    exclude_from_semantics = Prop(kinds.BOOL, False)
    trackpad_scroll_causes_scale = Prop(kinds.BOOL, False, "A trackpad's two-finger scroll is reported as a scale.")

    on_tap_down = EventProp(TapEvent, "The primary button went down.")
    on_tap_up = EventProp(TapEvent, "The primary button came up where it went down.")
    on_tap_cancel = EventProp(Event, "A primary-button press is no tap after all.")
    on_tap = EventProp(TapEvent, "A tap; the data is where it went down (None when that was not seen).")
    on_tap_move = EventProp(Event, "Listens for taps; this host sends no event of its own for it.")
    on_long_press_down = EventProp(LongPressEvent, "A primary-button press that may become a long press.")
    on_long_press_start = EventProp(LongPressEvent, "Held for half a second: where it is held.")
    on_long_press = EventProp(Event, "Held for half a second (after long_press_start).")
    on_long_press_move_update = EventProp(LongPressEvent, "Moved while held: offsets from the origin.")
    on_long_press_end = EventProp(LongPressEvent, "Released after a long press, with the velocity.")
    on_long_press_up = EventProp(Event, "Released after a long press.")
    on_long_press_cancel = EventProp(Event, "Moved away or released before the hold was long enough.")

    on_secondary_tap_down = EventProp(TapEvent, "The secondary button went down.")
    on_secondary_tap_up = EventProp(TapEvent, "The secondary button came up where it went down.")
    on_secondary_tap_cancel = EventProp(Event, "A secondary-button press is no tap after all.")
    on_secondary_tap = EventProp(Event, "A tap with the secondary button.")
    on_secondary_long_press_down = EventProp(LongPressEvent, "A secondary-button press that may become a long press.")
    on_secondary_long_press_start = EventProp(LongPressEvent, "Held for half a second: where it is held.")
    on_secondary_long_press = EventProp(Event, "Held for half a second (after long_press_start).")
    on_secondary_long_press_move_update = EventProp(LongPressEvent, "Moved while held: offsets from the origin.")
    on_secondary_long_press_end = EventProp(LongPressEvent, "Released after a long press, with the velocity.")
    on_secondary_long_press_up = EventProp(Event, "Released after a long press.")
    on_secondary_long_press_cancel = EventProp(Event, "Moved away or released before the hold was long enough.")

    on_tertiary_tap_down = EventProp(TapEvent, "The tertiary button went down.")
    on_tertiary_tap_up = EventProp(TapEvent, "The tertiary button came up where it went down.")
    on_tertiary_tap_cancel = EventProp(Event, "A tertiary-button press is no tap after all.")
    on_tertiary_long_press_down = EventProp(LongPressEvent, "A tertiary-button press that may become a long press.")
    on_tertiary_long_press_start = EventProp(LongPressEvent, "Held for half a second: where it is held.")
    on_tertiary_long_press = EventProp(Event, "Held for half a second (after long_press_start).")
    on_tertiary_long_press_move_update = EventProp(LongPressEvent, "Moved while held: offsets from the origin.")
    on_tertiary_long_press_end = EventProp(LongPressEvent, "Released after a long press, with the velocity.")
    on_tertiary_long_press_up = EventProp(Event, "Released after a long press.")
    on_tertiary_long_press_cancel = EventProp(Event, "Moved away or released before the hold was long enough.")

    on_horizontal_drag_down = EventProp(LongPressEvent, "A pointer went down that may start a horizontal drag.")
    on_horizontal_drag_start = EventProp(DragEvent, "The horizontal drag started, from where the pointer went down.")
    on_horizontal_drag_update = EventProp(DragEvent, "Moved: deltas since the last sent update "
                                                     "(at most one per drag_interval).")
    on_horizontal_drag_end = EventProp(DragEvent, "The pointer came up, with the velocity.")
    on_horizontal_drag_cancel = EventProp(Event, "The horizontal drag was given up.")
    on_vertical_drag_down = EventProp(LongPressEvent, "A pointer went down that may start a vertical drag.")
    on_vertical_drag_start = EventProp(DragEvent, "The vertical drag started, from where the pointer went down.")
    on_vertical_drag_update = EventProp(DragEvent, "Moved: deltas since the last sent update "
                                                   "(at most one per drag_interval).")
    on_vertical_drag_end = EventProp(DragEvent, "The pointer came up, with the velocity.")
    on_vertical_drag_cancel = EventProp(Event, "The vertical drag was given up.")
    on_pan_down = EventProp(LongPressEvent, "A pointer went down that may start a pan.")
    on_pan_start = EventProp(DragEvent, "The pan started, from where the pointer went down.")
    on_pan_update = EventProp(DragEvent, "Moved: deltas since the last sent update "
                                         "(at most one per drag_interval).")
    on_pan_end = EventProp(DragEvent, "The pointer came up, with the velocity.")
    on_pan_cancel = EventProp(Event, "The pan was given up.")

    on_double_tap_down = EventProp(TapEvent, "The second press of a double tap.")
    on_double_tap = EventProp(Event, "A double tap.")
    on_double_tap_cancel = EventProp(Event, "The second press of a double tap is no tap after all.")
    on_force_press_start = EventProp(ForcePressEvent, "Pressed hard (pressure-sensing devices only).")
    on_force_press_peak = EventProp(ForcePressEvent)
    on_force_press_update = EventProp(ForcePressEvent)
    on_force_press_end = EventProp(ForcePressEvent)
    on_scale_start = EventProp(ScaleEvent, "One or two pointers started a scale.")
    on_scale_update = EventProp(ScaleEvent, "Scale, rotation (radians) and focal point moved.")
    on_scale_end = EventProp(ScaleEvent, "The scale ended, with the velocity.")
    on_hover = EventProp(PointerEvent, "The pointer moved over the area (at most one per hover_interval); "
                                       "local_delta since the last sent one or the entry.")
    on_enter = EventProp(PointerEvent, "The pointer entered.")
    on_exit = EventProp(PointerEvent, "The pointer left.")
    on_scroll = EventProp(PointerEvent, "A wheel or trackpad scroll: scroll_delta.")
    on_right_pan_start = EventProp(PointerEvent, "The secondary mouse button went down alone.")
    on_right_pan_update = EventProp(PointerEvent, "Moved with the secondary button (throttled by drag_interval).")
    on_right_pan_end = EventProp(PointerEvent, "The secondary button came up.")
    on_multi_tap = EventProp(MultiTapEvent, "multi_tap_touches fingers touched, or one lifted.")
    on_multi_long_press = EventProp(Event, "multi_tap_touches fingers held for a second.")


# Keyboard listener and window drag area.

from ..control import Control  # noqa: E402  (the base of the controls without common properties)

__all__ += ["KeyboardListener", "KeyEvent", "WindowDragArea", "WindowDoubleTapEvent"]


class KeyEvent(Event):
    """"key_down", "key_up", "key_repeat": `key` is the key's label, as the page's keyboard events
    name keys ("A", "7", "/", "Enter", "Arrow Left", "F5")."""

    key: str | None

    def _read(self, data):
        key = _map(data).get("key")
        self.key = key if isinstance(key, str) else None


class KeyboardListener(Control):
    """Reports the keys pressed, held and released while the focus is on it or on anything inside
    it (a focused text field inside still gets its keys). Takes none of the common layout
    properties: it is exactly as big as its content. Without visible content it shows an error in
    its place."""

    TYPE = "KeyboardListener"
    POSITIONAL = ("content",)

    content = Prop(kinds.CONTROL, doc="What the listener wraps; required.")
    autofocus = Prop(kinds.BOOL, False, "Takes the keyboard focus when it is first shown.")
    include_semantics = Prop(kinds.BOOL, True, "Whether assistive technology sees the listener as focusable.")
    visible = Prop(kinds.BOOL, True, "An invisible listener has no element and takes no space.")
    key = Prop(kinds.ANY, doc="Element key.")

    on_key_down = EventProp(KeyEvent, "A key went down.")
    on_key_up = EventProp(KeyEvent, "A key came up.")
    on_key_repeat = EventProp(KeyEvent, "A held key repeated.")

    def focus(self):
        """Gives the listener the keyboard focus."""
        return self.invoke_method("focus", None)


class WindowDoubleTapEvent(Event):
    """A WindowDragArea's "double_tap": `action` is what was done to the window, "maximize" or
    "unmaximize"."""

    action: str | None

    def _read(self, data):
        self.action = data if isinstance(data, str) else None


class WindowDragArea(ConstrainedControl):
    """Dragging its content moves the window (for apps that draw their own title bar in a
    frameless window). With `maximizable`, a second click within 300 ms and 100 px of the last
    release maximizes the window, or restores it when it is maximized. Without visible content it
    shows an error in its place."""

    TYPE = "WindowDragArea"
    POSITIONAL = ("content",)

    content = Prop(kinds.CONTROL, doc="The area that moves the window; required.")
    maximizable = Prop(kinds.BOOL, True, "A double click maximizes or restores the window.")

    on_drag_start = EventProp(DragEvent, "The window started moving with the pointer (where it went down).")
    on_drag_end = EventProp(DragEvent, "The pointer let the window go.")
    on_double_tap = EventProp(WindowDoubleTapEvent, "A double click maximized or restored the window.")


# Drag and drop: Draggable and DragTarget.

__all__ += ["Draggable", "DragTarget", "DragCompleteEvent", "DragWillAcceptEvent", "DragTargetEvent",
            "DragTargetLeaveEvent"]

_AXIS = kinds.OneOf("horizontal", "vertical")


class _FromDraggable(Event):
    """Events about a Draggable's drag: `src_id` is the Draggable's id, `src` the Draggable
    itself (None when it is gone)."""

    src_id: int | None

    @property
    def src(self):
        session = self.session
        return session.control(self.src_id) if session is not None and self.src_id is not None else None


class DragWillAcceptEvent(_FromDraggable):
    """"will_accept": a drag entered the target; `accept` tells whether the groups match (only
    then does the target take it)."""

    accept: bool

    def _read(self, data):
        d = _map(data)
        self.accept = bool(d.get("accept"))
        self.src_id = d.get("src_id")


class DragTargetEvent(_FromDraggable):
    """"accept" and "move": where the dragged feedback's top-left corner is, in the window
    (`global_position`) and in the target (`local_position`); `x` and `y` are the local ones."""

    local_position: Point | None
    global_position: Point | None

    def _read(self, data):
        d = _map(data)
        self.src_id = d.get("src_id")
        self.local_position = Point.of(d.get("l"))
        self.global_position = Point.of(d.get("g"))

    @property
    def x(self):
        return self.local_position.x if self.local_position else None

    @property
    def y(self):
        return self.local_position.y if self.local_position else None


class DragTargetLeaveEvent(_FromDraggable):
    """"leave": a drag left the target without being dropped on it (or was given up over it)."""

    def _read(self, data):
        self.src_id = _map(data).get("src_id")


class DragCompleteEvent(Event):
    """A Draggable's "drag_complete": a target of `group` accepted the drop."""

    group: str | None

    def _read(self, data):
        self.group = data if isinstance(data, str) else None


class Draggable(Control):
    """Content that can be picked up and dropped on a DragTarget of the same group. While dragged,
    a feedback follows the pointer above the page, held where the content was grabbed:
    `content_feedback`, or the content itself at half opacity. The content shows the grab cursor.
    Takes none of the common layout properties: it is exactly as big as its content. Works with
    the mouse and with touch; Escape gives a drag up."""

    TYPE = "Draggable"
    POSITIONAL = ("content",)

    content = Prop(kinds.CONTROL, doc="What is dragged; required.")
    group = Prop(kinds.STR, "default", "Only targets of the same group (compared as text) take the drop.")
    axis = Prop(_AXIS, doc="The feedback moves along this axis only (unset: freely).")
    affinity = Prop(_AXIS, doc="Only a movement along this axis starts a drag; one across it is left to a "
                               "scrolling parent (unset: any direction).")
    max_simultaneous_drags = Prop(kinds.INT, doc="How many drags (touch points) may carry it at once; 0 "
                                                 "disables dragging (unset: no limit).")
    content_when_dragging = Prop(kinds.CONTROL, doc="Shown in the content's place while it is dragged "
                                                    "(unset: the content stays).")
    content_feedback = Prop(kinds.CONTROL, doc="What follows the pointer (unset: the content at half opacity).")
    visible = Prop(kinds.BOOL, True, "An invisible draggable has no element and takes no space.")
    key = Prop(kinds.ANY, doc="Element key.")

    on_drag_start = EventProp(Event, "A drag began.")
    on_drag_complete = EventProp(DragCompleteEvent, "A target accepted the drop; the data is the group.")


class DragTarget(Control):
    """A place that Draggables of its group are dropped on. How it looks while something hovers
    it is up to the program: restyle the content in on_will_accept, and back in on_leave and
    on_accept. Takes none of the common layout properties: it is exactly as big as its content."""

    TYPE = "DragTarget"
    POSITIONAL = ("content",)

    content = Prop(kinds.CONTROL, doc="The drop area; required.")
    group = Prop(kinds.STR, "default", "Only draggables of the same group (compared as text) are accepted.")
    visible = Prop(kinds.BOOL, True, "An invisible target has no element and takes no space.")
    key = Prop(kinds.ANY, doc="Element key.")

    on_will_accept = EventProp(DragWillAcceptEvent, "A drag entered: whether it will be accepted.")
    on_accept = EventProp(DragTargetEvent, "An accepted drag was dropped here.")
    on_move = EventProp(DragTargetEvent, "An accepted drag moved over the target.")
    on_leave = EventProp(DragTargetLeaveEvent, "A drag left without being dropped here.")


# Dismissible and its directions.

from ..enums import DismissDirection  # noqa: E402  (the swipe directions, shared with the snack bar)
from ..events import Field  # noqa: E402

__all__ += ["Dismissible", "DismissibleUpdateEvent", "DismissibleDismissEvent"]

_DISMISS_DIRECTION = kinds.enumeration(DismissDirection)


class _DismissThresholds(kinds.Kind):
    """{direction: fraction} for a Dismissible's "dismiss_thresholds"."""

    description = "a dict of dismiss direction to number"
    forms = ("a dict from a dismiss direction (a DismissDirection or its name) to the fraction of the width "
             "(height) a swipe that way must cover before a release dismisses; \"horizontal\" and "
             "\"vertical\" stand for both ways of their axis, e.g. {DismissDirection.START_TO_END: 0.6}")

    def check(self, value, where):
        if not isinstance(value, dict):
            raise TypeError(f"{where} must be {self.description}, not {kinds._describe(value)}")
        out = {}
        for key, fraction in value.items():
            name = _DISMISS_DIRECTION.check(key, f"{where} key")
            out[name] = kinds.NUMBER.check(fraction, f"{where}[{name!r}]")
        return out


class DismissibleUpdateEvent(Event):
    """"update", on every move of a Dismissible's content, by the finger or an animation."""

    direction = Field('The swipe\'s direction, a DismissDirection value ("startToEnd", "endToStart", "up", '
                      '"down"; "none" while it has not moved).')
    progress = Field("The share of the item's width (height) the content has moved, 0.0 to 1.0.")
    reached = Field("Whether the progress is past the direction's threshold: a release now dismisses.")
    previous_reached = Field("The same at the previous update.")

    def _read(self, data):
        d = _map(data)
        direction = d.get("direction")
        self.direction = direction if isinstance(direction, str) else None
        self.progress = _num(d.get("progress"))
        self.reached = bool(d.get("reached"))
        self.previous_reached = bool(d.get("previous_reached"))


class DismissibleDismissEvent(Event):
    """"confirm_dismiss" and "dismiss" of a Dismissible."""

    direction = Field('The direction the item was swiped, a DismissDirection value ("startToEnd", '
                      '"endToStart", "up" or "down").')

    def _read(self, data):
        direction = _map(data).get("direction")
        self.direction = direction if isinstance(direction, str) else None


class Dismissible(ConstrainedControl):
    """An item the user swipes away. Its content follows the swipe along the allowed axis over the
    background ("background" for a swipe towards the end or down, "secondary_background" the
    other way); released past the direction's threshold, or flung the same way, it slides out,
    "dismiss" is sent and the item collapses to nothing ("resize" on each step of the collapse);
    otherwise it slides back. The program removes the item from its parent on "dismiss".

    With an `on_confirm_dismiss` handler a release past the threshold waits where it is until the
    program answers with `confirm_dismiss(True)` (the item goes) or `confirm_dismiss(False)` (it
    slides back); no answer within 300 seconds counts as False. Without content it shows an error
    in its place."""

    TYPE = "Dismissible"
    POSITIONAL = ("content",)

    content = Prop(kinds.CONTROL, doc="The item that is swiped (required).")
    background = Prop(kinds.CONTROL, doc="Shown behind the content where it moved away from.")
    secondary_background = Prop(kinds.CONTROL, doc="Shown instead of background for a swipe towards the start or "
                                                   "up (unset: background both ways).")
    dismiss_direction = Prop(_DISMISS_DIRECTION, DismissDirection.HORIZONTAL.value,
                             'The allowed swipe; "start_to_end" and "end_to_start" follow the reading direction '
                             '(under right-to-left text "start_to_end" is a swipe to the left).')
    dismiss_thresholds = Prop(_DismissThresholds(), doc="How far each direction must be swiped; unset directions "
                                                        "take 0.4, and 1.0 or more is never reached.")
    movement_duration = Prop(kinds.DURATION, 200, "The slide out or back.")
    resize_duration = Prop(kinds.DURATION, 300, "The collapse after the dismissal.")
    cross_axis_end_offset = Prop(kinds.NUMBER, 0.0, "How far the content moves across the swipe's axis by the "
                                                    "time it is out, as a share of its size across.")

    on_update = EventProp(DismissibleUpdateEvent, "The content moved: direction, progress and the threshold.")
    on_confirm_dismiss = EventProp(DismissibleDismissEvent, "Released past the threshold: answer with "
                                                            "confirm_dismiss(True or False).")
    on_dismiss = EventProp(DismissibleDismissEvent, "Slid out: remove the item.")
    on_resize = EventProp(Event, "A step of the collapse after the dismissal.")

    def confirm_dismiss(self, dismiss: bool):
        """Answers a pending "confirm_dismiss": True lets the item go, False slides it back. Does
        nothing when no confirmation is pending."""
        return self.invoke_method("confirm_dismiss", {"dismiss": bool(dismiss)})


# Interactive viewer.

import datetime  # noqa: E402  (event time stamps)

__all__ += ["InteractiveViewer", "ViewerInteractionEvent"]


class ViewerInteractionEvent(ScaleEvent):
    """"interaction_start", "interaction_update" and "interaction_end" of an InteractiveViewer.

    The start has the focal points and the pointer count; an update adds the focal point's
    movement since the previous update that was sent (`focal_point_delta`) and the scale since
    the gesture began (1.0 for a pan; a wheel notch's own factor for the wheel); the end has the
    pointer count and the velocity in logical pixels per second."""

    global_focal_point: Point | None
    local_focal_point: Point | None
    focal_point_delta: Point | None
    pointer_count: int | None
    horizontal_scale: float | None
    vertical_scale: float | None
    scale: float | None
    rotation: float | None
    velocity: Point | None
    timestamp: datetime.timedelta | None

    def _read(self, data):
        super()._read(data)
        ts = _map(data).get("ts")
        self.timestamp = ts if isinstance(ts, datetime.timedelta) else None


class InteractiveViewer(ConstrainedControl):
    """Pans and zooms its content: drag with the mouse or a finger to pan (a fling glides on),
    pinch with two fingers or the touchpad to zoom, turn the mouse wheel to zoom about the pointer;
    a touchpad's two-finger scroll pans. The view never zooms beyond `min_scale` and `max_scale`,
    never shrinks the content (grown by `boundary_margin`) below the viewer's size, and never pans
    past the content's edges plus the margin. The methods below move the view from the program
    under the same rules. Without visible content it shows an error in its place."""

    TYPE = "InteractiveViewer"
    POSITIONAL = ("content",)

    content = Prop(kinds.CONTROL, doc="What is panned and zoomed; required.")
    pan_enabled = Prop(kinds.BOOL, True, "Dragging pans the view.")
    scale_enabled = Prop(kinds.BOOL, True, "Pinching and the mouse wheel zoom the view.")
    trackpad_scroll_causes_scale = Prop(kinds.BOOL, False, "A touchpad's two-finger scroll zooms instead of "
                                                           "panning.")
    constrained = Prop(kinds.BOOL, True, "True: the content is laid out within the viewer's size limits; False: "
                                         "it takes the size it likes, however large, and the viewer fills its "
                                         "room.")
    min_scale = Prop(kinds.NUMBER, 0.8, "The smallest scale, e.g. 0.5.")
    max_scale = Prop(kinds.NUMBER, 2.5, "The largest scale, e.g. 4.")
    interaction_end_friction_coefficient = Prop(
        kinds.NUMBER, 0.0000135,
        "How quickly a flung pan slows down: the share of its speed left after a second, between 0 and 1 "
        "(smaller stops sooner; 0 or 1 and beyond: no glide).")
    scale_factor = Prop(kinds.NUMBER, 200.0, "Mouse-wheel pixels (a notch is 50) per doubling of the scale.")
    boundary_margin = Prop(kinds.INSETS, doc="How far beyond the content's edges the view may go: a number for "
                                             "every side or a dict of sides, e.g. 20 or {\"horizontal\": 100}; "
                                             "float(\"inf\") lifts the limit (default 0).")
    alignment = Prop(kinds.ALIGNMENT, doc="The point of the content the view's matrix scales about, e.g. "
                                          "\"center\" or {\"x\": 0, \"y\": 0} (default the top left).")
    clip_behavior = Prop(kinds.CLIP_BEHAVIOR, "hardEdge", "Cuts the content at the viewer's edges; \"none\" lets "
                                                           "it draw beyond them.")
    interaction_update_interval = Prop(kinds.INT, 200, "Minimum milliseconds between interaction_update events.")

    on_interaction_start = EventProp(ViewerInteractionEvent, "A pan, pinch, wheel turn or touchpad gesture "
                                                             "began.")
    on_interaction_update = EventProp(ViewerInteractionEvent, "It moved on (at most one per "
                                                              "interaction_update_interval).")
    on_interaction_end = EventProp(ViewerInteractionEvent, "It ended, with the velocity.")

    def zoom(self, factor: float):
        """Scales the current view by `factor` (2: twice as big, 0.5: half), within the limits."""
        return self.invoke_method("zoom", {"factor": kinds.NUMBER.check(factor, "InteractiveViewer.zoom factor")})

    def pan(self, dx: float, dy: float = 0, dz: float = 0):
        """Moves the view by `dx`, `dy` content pixels (negative: the content moves left or up), as
        far as the boundary allows; then by `dz` along the z axis when it is not 0."""
        return self.invoke_method("pan", {"dx": kinds.NUMBER.check(dx, "InteractiveViewer.pan dx"),
                                          "dy": kinds.NUMBER.check(dy, "InteractiveViewer.pan dy"),
                                          "dz": kinds.NUMBER.check(dz, "InteractiveViewer.pan dz")})

    def reset(self, animation_duration=None):
        """Back to the unmoved, unscaled view: at once, or animated over `animation_duration` (a
        timedelta or milliseconds)."""
        args = {}
        if animation_duration is not None:
            args["animation_duration"] = kinds.DURATION.check(animation_duration,
                                                              "InteractiveViewer.reset animation_duration")
        return self.invoke_method("reset", args)

    def save_state(self):
        """Remembers the current view."""
        return self.invoke_method("save_state", None)

    def restore_state(self):
        """Goes back to the view save_state remembered; nothing when it was never called."""
        return self.invoke_method("restore_state", None)
