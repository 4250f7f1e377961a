"""Menu bars, popup menus and context menus.

A ``MenuBar`` holds ``SubmenuButton``s (which cascade) and ``MenuItemButton``s. A
``PopupMenuButton`` and a ``ContextMenu`` show ``PopupMenuItem`` entries; choosing one raises
"click" on the item, then "select" on the menu. A ``CupertinoContextMenu`` lifts its content on a
long press and lists ``CupertinoContextMenuAction``s under it.
"""

from __future__ import annotations

from .. import kinds
from ..common import BasicControl, ConstrainedControl
from ..control import Control, EventProp, Prop
from ..events import Event, Field, Point, _map

__all__: list[str] = [
    "MenuBar",
    "SubmenuButton",
    "MenuItemButton",
    "PopupMenuButton",
    "PopupMenuItem",
    "ContextMenu",
    "ContextMenuEvent",
    "CupertinoContextMenu",
    "CupertinoContextMenuAction",
]

_ICON = kinds.AnyOf(kinds.ICON, kinds.CONTROL)
_TRIGGER = kinds.OneOf("disabled", "down", "longPress")
_CLIP = kinds.OneOf("none", "hardEdge", "antiAlias", "antiAliasWithSaveLayer")


class HoverEvent(Event):
    """"hover": `entered` is True as the pointer enters, False as it leaves."""

    entered = Field("True on entering, False on leaving.")

    def _read(self, data):
        self.entered = bool(data)


class _MenuButton(ConstrainedControl):
    """What menu entries share: a label with a leading part and a trailing part, a button style
    over the menu defaults (primary text, no fill, 48 px high with 12 px at the sides)."""

    content = Prop(kinds.TEXT_OR_CONTROL, doc="The label.")
    leading = Prop(_ICON, doc="Before the label (an icon or a control).")
    style = Prop(kinds.MAP, doc="Button style (per-state colors, padding, shape, text style...).")
    focus_request = Prop(kinds.STR, doc="Set a new token to highlight (focus) the entry once.", name="focus")

    on_hover = EventProp(HoverEvent, "The pointer entered (True) or left (False).")
    on_focus = EventProp(Event, "Highlighted by the keyboard or the pointer.")
    on_blur = EventProp(Event, "No longer highlighted.")


class MenuItemButton(_MenuButton):
    """An entry of a menu bar or submenu (or a button anywhere). It acts only when it has an
    ``on_click`` handler; without one it is shown disabled. Activating it closes the menu unless
    ``close_on_click`` is False."""

    TYPE = "MenuItemButton"
    POSITIONAL = ("content",)

    trailing_icon = Prop(_ICON, doc="After the label, at the end: an icon or a control such as the "
                                    "shortcut's Text.")
    clip_behavior = Prop(_CLIP, "none", "Cuts the entry's content to its shape.")
    close_on_click = Prop(kinds.BOOL, True, "Activating the entry closes the whole menu.")
    focus_on_hover = Prop(kinds.BOOL, True, "The pointer highlights the entry.")
    semantics_label = Prop(kinds.STR, doc="Name for screen readers.")
    autofocus = Prop(kinds.BOOL, False, "Highlighted (focused) when first shown.")
    overflow_axis = Prop(kinds.OneOf("horizontal", "vertical"), "horizontal", "The axis the label may overflow.")

    on_click = EventProp(Event, "Activated by a click, Enter or Space.")


class SubmenuButton(_MenuButton):
    """An entry that opens its ``controls`` in a cascading menu: on a click, on Right or Enter,
    when the pointer rests on it in a menu, or at once along a menu bar that has a menu open."""

    TYPE = "SubmenuButton"
    POSITIONAL = ("content", "controls")

    controls = Prop(kinds.CONTROLS, doc="The submenu's entries (MenuItemButton, SubmenuButton).")
    trailing = Prop(_ICON, doc="At the end (inside a menu: an arrow when not set).")
    menu_style = Prop(kinds.MAP, doc="Menu style of the submenu: bgcolor, shadow_color, elevation, padding, "
                                     "side, shape, min_size, max_size, fixed_size.")
    alignment_offset = Prop(kinds.OFFSET, doc="Moves the submenu from where it opens.")
    clip_behavior = Prop(_CLIP, "hardEdge", "Cuts the entry's content to its shape.")

    on_open = EventProp(Event, "The submenu opened.")
    on_close = EventProp(Event, "The submenu closed.")


class MenuBar(ConstrainedControl):
    """A desktop menu bar: its controls in a row on the menu surface. F10 or Alt takes it to the
    keyboard; the arrows move along it and into its menus, Escape goes back one level."""

    TYPE = "MenuBar"
    POSITIONAL = ("controls",)

    controls = Prop(kinds.CONTROLS, doc="SubmenuButton and MenuItemButton controls (at least one visible).")
    style = Prop(kinds.MAP, doc="Menu style of the bar: bgcolor, shadow_color, elevation, padding, side, shape, "
                                "min_size, max_size, fixed_size.")
    clip_behavior = Prop(_CLIP, "none", "Cuts the entries to the bar's shape.")


class PopupMenuItem(Control):
    """An entry of a popup or context menu. With neither ``content`` nor ``icon`` it is a
    divider. With ``checked`` set it is checkable: a click sends "click" with the new state (not
    ``checked``), which the program stores."""

    TYPE = "PopupMenuItem"
    POSITIONAL = ("content",)

    content = Prop(kinds.TEXT_OR_CONTROL, doc="The entry's label.")
    icon = Prop(_ICON, doc="Before the label.")
    checked = Prop(kinds.BOOL, doc="Set: a checkable entry showing a check mark while True.")
    height = Prop(kinds.NUMBER, 48.0, "The entry's height.")
    padding = Prop(kinds.INSETS, doc="Space around the label (12 at the sides when unset).")
    mouse_cursor = Prop(kinds.STR, doc="Cursor over the entry.")
    label_text_style = Prop(kinds.MAP, doc="Per-state text style of the label.")
    visible = Prop(kinds.BOOL, True, "An invisible item is left out of the menu.")
    disabled = Prop(kinds.BOOL, False, "A disabled entry is faded and cannot be chosen.")

    on_click = EventProp(Event, "Chosen; data: None, or the new checked state of a checkable item.")


class PopupMenuButton(ConstrainedControl):
    """A button (``content``, else ``icon``, else the overflow icon) whose click opens its
    ``items`` in a menu. Choosing one raises the item's "click" and this control's "select"
    (data: the item's id as text); closing without a choice sends "cancel"."""

    TYPE = "PopupMenuButton"
    POSITIONAL = ("items",)

    items = Prop(kinds.CONTROLS, doc="PopupMenuItem controls.")
    content = Prop(kinds.TEXT_OR_CONTROL, doc="The button's face instead of the icon.")
    icon = Prop(_ICON, doc="The button's icon (default: the overflow dots).")
    icon_size = Prop(kinds.NUMBER, doc="Size of the icon (default 24).")
    icon_color = Prop(kinds.COLOR, doc="Color of the icon.")
    splash_radius = Prop(kinds.NUMBER, doc="Radius of the press ripple.")
    elevation = Prop(kinds.NUMBER, doc="Elevation of the menu.")
    shadow_color = Prop(kinds.COLOR, doc="Shadow color of the menu.")
    bgcolor = Prop(kinds.COLOR, doc="Color of the menu.")
    enable_feedback = Prop(kinds.BOOL, doc="Acoustic and haptic feedback (none on a desktop).")
    padding = Prop(kinds.INSETS, doc="Space around the button's face (8 when unset).")
    menu_padding = Prop(kinds.INSETS, doc="Space around the menu's entries.")
    clip_behavior = Prop(_CLIP, "none")
    shape = Prop(kinds.MAP, doc="Outlined border of the menu.")
    size_constraints = Prop(kinds.MAP, doc="Box constraints of the button.")
    style = Prop(kinds.MAP, doc="Button style of the button.")
    popup_animation_style = Prop(kinds.ANIMATION, doc="How the menu appears.")
    menu_position = Prop(kinds.OneOf("over", "under"), doc="The menu over the button (default) or under it.")

    on_open = EventProp(Event, "The menu opened.")
    on_select = EventProp(Event, "An item was chosen; data: its id as text.")
    on_cancel = EventProp(Event, "The menu closed without a choice.")


class ContextMenuEvent(Event):
    """"select" and "dismiss" of a ContextMenu."""

    button = Field('The mouse button that opened the menu: "primary", "secondary", "tertiary", or None '
                   'when opened by open().')
    trigger = Field('That button\'s trigger ("down", "longPress"), or None.')
    item_id = Field("The chosen item's id (int; None for dismiss).")
    item_index = Field("The chosen item's index in the item list (None for dismiss, or when it left the list).")
    item_count = Field("How many entries the menu had.")
    global_position = Field("Where the menu opened, in the window's coordinates (a Point).")
    local_position = Field("Where the menu opened, in the control's coordinates (a Point).")

    def _read(self, data):
        d = _map(data)
        self.button = d.get("b")
        self.trigger = d.get("tr")
        self.item_id = d.get("id")
        self.item_index = d.get("idx")
        self.item_count = d.get("ic")
        self.global_position = Point.of(d.get("g"))
        self.local_position = Point.of(d.get("l"))


class ContextMenu(ConstrainedControl):
    """Opens a menu of PopupMenuItems over its content: by default on a right (secondary) or
    middle (tertiary) press of the mouse; "longPress" triggers open on a long press of that
    button (a finger counts as the primary button)."""

    TYPE = "ContextMenu"
    POSITIONAL = ("content",)

    content = Prop(kinds.CONTROL, doc="The area the menu belongs to (required).")
    items = Prop(kinds.CONTROLS, doc="The entries of the menu that open() shows.")
    primary_items = Prop(kinds.CONTROLS, doc="The entries of the primary button's menu.")
    secondary_items = Prop(kinds.CONTROLS, doc="The entries of the secondary button's menu.")
    tertiary_items = Prop(kinds.CONTROLS, doc="The entries of the tertiary button's menu.")
    primary_trigger = Prop(_TRIGGER, "disabled", "When the primary button opens its menu.")
    secondary_trigger = Prop(_TRIGGER, "down", "When the secondary button opens its menu.")
    tertiary_trigger = Prop(_TRIGGER, "down", "When the tertiary button opens its menu.")

    on_select = EventProp(ContextMenuEvent, "An entry was chosen.")
    on_dismiss = EventProp(ContextMenuEvent, "The menu closed without a choice (or had no entries).")

    def open(self, global_position=None, local_position=None):
        """Opens the menu of ``items`` at a point (x, y offsets; a missing one is derived from the
        other, neither: the centre). Fails before the control is laid out."""
        args = {}
        if global_position is not None:
            args["global_position"] = kinds.OFFSET.check(global_position, "ContextMenu.open(global_position)")
        if local_position is not None:
            args["local_position"] = kinds.OFFSET.check(local_position, "ContextMenu.open(local_position)")
        return self.invoke_method("open", args)


class CupertinoContextMenu(BasicControl):
    """An iOS-style context menu: a long press lifts ``content`` over the dimmed page and lists
    the ``actions`` under it; a tap outside puts it back."""

    TYPE = "CupertinoContextMenu"
    POSITIONAL = ("content", "actions")

    content = Prop(kinds.CONTROL, doc="The content that lifts (required).")
    actions = Prop(kinds.CONTROLS, doc="CupertinoContextMenuAction controls (at least one visible).")
    enable_haptic_feedback = Prop(kinds.BOOL, False, "Haptic feedback on opening (none on a desktop).")


class CupertinoContextMenuAction(BasicControl):
    """An action of a CupertinoContextMenu: a press sends "click" and closes the menu."""

    TYPE = "CupertinoContextMenuAction"
    POSITIONAL = ("content",)

    content = Prop(kinds.TEXT_OR_CONTROL, doc="The action's label (required).")
    default = Prop(kinds.BOOL, False, "The default action, in bold.")
    destructive = Prop(kinds.BOOL, False, "A destructive action, in red.")
    trailing_icon = Prop(kinds.ICON, doc="An icon at the end.")

    on_click = EventProp(Event, "Pressed.")
