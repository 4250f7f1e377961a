"""App bars, navigation bars, rails, drawers and tabs.

The navigation bar, its iOS form, the rail and the drawer keep the selected destination on the
client: a user's choice is written back into ``selected_index`` (so the property reads the
user's choice here) and sent as "change" with the index. A ``selected_index`` the program sets
wins at the client's next build. A tab set ("Tabs") owns the selection of the "TabBar" and
"TabBarView" controls inside its content, and reports each change of tab once.
"""

from __future__ import annotations

from .. import kinds
from ..common import BasicControl, ConstrainedControl
from ..enums import NavigationDestinationLabelBehavior, NavigationRailLabelType, TabAlignment
from ..control import Control, EventProp, Prop
from ..events import Event, Field

__all__: list[str] = [
    "AppBar",
    "CupertinoAppBar",
    "BottomAppBar",
    "NavigationBar",
    "NavigationBarDestination",
    "CupertinoNavigationBar",
    "NavigationRail",
    "NavigationRailDestination",
    "NavigationDrawer",
    "NavigationDrawerDestination",
    "Tabs",
    "TabBar",
    "TabBarView",
    "Tab",
    "TabBarHoverEvent",
]

_ICON = kinds.AnyOf(kinds.ICON, kinds.CONTROL)
_STATE_COLOR = kinds.AnyOf(kinds.COLOR, kinds.MAP)
_LABEL_BEHAVIOR = kinds.enumeration(NavigationDestinationLabelBehavior)


# ---- top and bottom bars -------------------------------------------------------------------------


class AppBar(BasicControl):
    """A Material top app bar, ``toolbar_height`` high (56): leading part, title (title-large) and
    actions. Without ``leading`` it shows a menu button when its view has a drawer, or a back
    button when the view can be left. It rises to ``elevation_on_scroll`` on surface-container
    while the view's content scrolls under it. Put it in ``View.appbar`` or anywhere else."""

    TYPE = "AppBar"
    POSITIONAL = ("title",)

    leading = Prop(kinds.CONTROL, doc="Control at the start (replaces the automatic menu or back button).")
    leading_width = Prop(kinds.NUMBER, doc="Width of the leading part (default 56).")
    automatically_imply_leading = Prop(kinds.BOOL, True, "Show the menu or back button when there is no leading.")
    title = Prop(kinds.TEXT_OR_CONTROL, doc="Title text or control.")
    center_title = Prop(kinds.BOOL, doc="Centre the title (default: only on iOS and macOS with fewer than two actions).")
    toolbar_height = Prop(kinds.NUMBER, 56, "Height of the bar.")
    color = Prop(kinds.COLOR, doc="Color of the title and icons (default on-surface).")
    bgcolor = Prop(kinds.COLOR, doc="Background (default the surface; surface-container while scrolled under).")
    elevation = Prop(kinds.NUMBER, doc="Elevation at rest (default 0).")
    elevation_on_scroll = Prop(kinds.NUMBER, doc="Elevation while content scrolls under the bar (default 3).")
    shadow_color = Prop(kinds.COLOR, doc="Shadow color (default none: Material 3 bars rise by tone).")
    force_material_transparency = Prop(kinds.BOOL, False, "A transparent bar without elevation.")
    secondary = Prop(kinds.BOOL, False, "A secondary bar does not pad itself by the top system inset.")
    title_spacing = Prop(kinds.NUMBER, doc="Space between the leading part and the title (default 16).")
    exclude_header_semantics = Prop(kinds.BOOL, False, "Do not mark the title as a header for screen readers.")
    clip_behavior = Prop(kinds.CLIP_BEHAVIOR, doc="How the bar cuts its content.")
    title_text_style = Prop(kinds.TEXT_STYLE, doc="Style of the title over title-large.")
    toolbar_text_style = Prop(kinds.TEXT_STYLE, doc="Style of the bar's texts.")
    toolbar_opacity = Prop(kinds.NUMBER, 1.0, "Opacity of the bar's content.")
    shape = Prop(kinds.MAP, doc="Outlined border of the bar.")
    actions = Prop(kinds.CONTROLS, doc="Controls in a row at the end, usually icon buttons.")
    actions_padding = Prop(kinds.INSETS, doc="Padding around the actions.")


class CupertinoAppBar(BasicControl):
    """An iOS navigation bar, 44 high: a back chevron when the view can be left, the title in the
    middle (or a large title below the bar with ``large``), and ``trailing`` or ``actions``."""

    TYPE = "CupertinoAppBar"
    POSITIONAL = ("title",)

    large = Prop(kinds.BOOL, False, "The large-title form: the title in large type below the bar.")
    title = Prop(kinds.TEXT_OR_CONTROL, doc="Middle (or large) title.")
    leading = Prop(kinds.CONTROL, doc="Control at the start (replaces the back chevron).")
    automatically_imply_leading = Prop(kinds.BOOL, True, "Show the back chevron when the view can be left.")
    automatically_imply_title = Prop(kinds.BOOL, True, "Take the title from the route when none is given.")
    previous_page_title = Prop(kinds.STR, doc="Text beside the back chevron.")
    trailing = Prop(kinds.CONTROL, doc="Control at the end (replaces the actions).")
    actions = Prop(kinds.CONTROLS, doc="Controls in a row at the end, used without trailing.")
    transition_between_routes = Prop(kinds.BOOL, True, "Animate the bar between views.")
    border = Prop(kinds.BORDER, doc="Border (default a hairline at the bottom).")
    padding = Prop(kinds.INSETS, doc="Padding at the start and end (default 16).")
    bgcolor = Prop(kinds.COLOR, doc="Background (default the iOS bar background). Only an opaque color hides "
                                    "what lies behind the bar.")
    automatic_background_visibility = Prop(kinds.BOOL, True, "Hide the background while nothing scrolls under.")
    background_filter_blur = Prop(kinds.BOOL, True, "Blur what lies behind a translucent bar.")
    brightness = Prop(kinds.OneOf("light", "dark"), doc="Brightness of the bar's content.")


class BottomAppBar(ConstrainedControl):
    """A Material bottom app bar, 80 high on surface-container, holding ``content``. With a
    ``shape`` it cuts a notch for the view's floating action button."""

    TYPE = "BottomAppBar"
    POSITIONAL = ("content",)

    content = Prop(kinds.CONTROL, doc="The bar's content, usually a Row of icon buttons.")
    bgcolor = Prop(kinds.COLOR, doc="Background (default surface-container).")
    shadow_color = Prop(kinds.COLOR, doc="Shadow color.")
    elevation = Prop(kinds.NUMBER, doc="Elevation.")
    height = Prop(kinds.NUMBER, doc="Height (default 80).")
    padding = Prop(kinds.INSETS, doc="Padding around the content (default 16 at the sides, 12 above and below).")
    notch_margin = Prop(kinds.NUMBER, 4.0, "Gap between the floating action button and the notch.")
    shape = Prop(kinds.MAP, doc='Notch: {"_type": "circular", "inverted": bool} or {"_type": "auto", "host": '
                                'outlined border, "guest": outlined border}.')
    border_radius = Prop(kinds.BORDER_RADIUS, doc="Rounds the bar's corners.")
    clip_behavior = Prop(kinds.CLIP_BEHAVIOR, doc='How the content is cut ("none" without border_radius, '
                                                  'else "antiAlias").')


# ---- navigation bar --------------------------------------------------------------------------------


class NavigationBarDestination(BasicControl):
    """One destination of a NavigationBar (or its iOS form)."""

    TYPE = "NavigationBarDestination"
    POSITIONAL = ("label",)

    icon = Prop(_ICON, doc="Icon (required).")
    selected_icon = Prop(_ICON, doc="Icon while selected (default the icon).")
    label = Prop(kinds.STR, "", "Label below the icon.")


class NavigationBar(ConstrainedControl):
    """A Material navigation bar, 80 high on surface-container, with a 64 x 32 pill in
    secondary-container behind the selected destination's icon. With ``adaptive`` on an iOS or
    macOS page it is the iOS tab bar."""

    TYPE = "NavigationBar"
    POSITIONAL = ("destinations",)

    destinations = Prop(kinds.CONTROLS, doc="The NavigationBarDestination controls.")
    selected_index = Prop(kinds.INT, 0, "The selected destination; reads the user's choice after a change.")
    label_behavior = Prop(_LABEL_BEHAVIOR, doc='Which labels show (default "alwaysShow").')
    height = Prop(kinds.NUMBER, doc="Height (default 80).")
    animation_duration = Prop(kinds.DURATION, doc="Duration of the indicator's animation.")
    elevation = Prop(kinds.NUMBER, doc="Elevation (default 3).")
    label_padding = Prop(kinds.INSETS, doc="Padding around the labels (default 4 above).")
    shadow_color = Prop(kinds.COLOR, doc="Shadow color (default none).")
    indicator_color = Prop(kinds.COLOR, doc="Color of the selection pill (default secondary-container).")
    bgcolor = Prop(kinds.COLOR, doc="Background (default surface-container).")
    overlay_color = Prop(_STATE_COLOR, doc="Per-state color of the destinations' state layer.")
    indicator_shape = Prop(kinds.MAP, doc="Outlined border of the selection pill (default a stadium).")
    adaptive = Prop(kinds.BOOL, doc="On an iOS or macOS page, the bar takes its iOS tab bar form.")

    on_change = EventProp(Event, "The user chose a destination; e.data is its index.")


class CupertinoNavigationBar(ConstrainedControl):
    """An iOS tab bar: icons over small labels, the selected one in ``active_color``."""

    TYPE = "CupertinoNavigationBar"
    POSITIONAL = ("destinations",)

    destinations = Prop(kinds.CONTROLS, doc="The NavigationBarDestination controls.")
    selected_index = Prop(kinds.INT, 0, "The selected tab; reads the user's choice after a change.")
    bgcolor = Prop(kinds.COLOR, doc="Background (default the iOS bar background).")
    active_color = Prop(kinds.COLOR, doc="Color of the selected tab (default indicator_color, else the primary).")
    indicator_color = Prop(kinds.COLOR, doc="Used as the active color when none is given.")
    inactive_color = Prop(kinds.COLOR, doc="Color of the other tabs (default iOS inactive grey).")
    icon_size = Prop(kinds.NUMBER, 30.0, "Size of the icons.")
    border = Prop(kinds.BORDER, doc="Border (default a hairline on top).")

    on_change = EventProp(Event, "The user chose a tab; e.data is its index.")


# ---- rail -------------------------------------------------------------------------------------------


class NavigationRailDestination(Control):
    """One destination of a NavigationRail (read by the rail)."""

    TYPE = "NavigationRailDestination"
    POSITIONAL = ("label",)

    visible = Prop(kinds.BOOL, True, "An invisible destination is left out.")
    disabled = Prop(kinds.BOOL, False, "A disabled destination does not react.")
    icon = Prop(_ICON, doc="Icon (required).")
    selected_icon = Prop(_ICON, doc="Icon while selected (default the icon).")
    label = Prop(kinds.TEXT_OR_CONTROL, doc="Label (required).")
    padding = Prop(kinds.INSETS, doc="Padding around the destination.")


class NavigationRail(ConstrainedControl):
    """A Material navigation rail, 80 wide (256 extended), as high as its place allows: put it in a
    Row with a bounded height, or give it a ``height``."""

    TYPE = "NavigationRail"
    POSITIONAL = ("destinations",)

    destinations = Prop(kinds.CONTROLS, doc="The NavigationRailDestination controls.")
    selected_index = Prop(kinds.INT, doc="The selected destination (none when unset); reads the user's choice.")
    extended = Prop(kinds.BOOL, False, "The wide form with labels beside the icons.")
    label_type = Prop(kinds.enumeration(NavigationRailLabelType), "all", "Which labels show below the icons.")
    elevation = Prop(kinds.NUMBER, doc="Elevation.")
    selected_label_text_style = Prop(kinds.TEXT_STYLE, doc="Style of the selected label.")
    unselected_label_text_style = Prop(kinds.TEXT_STYLE, doc="Style of the other labels.")
    indicator_shape = Prop(kinds.MAP, doc="Outlined border of the selection pill.")
    min_width = Prop(kinds.NUMBER, doc="Width (default 80).")
    min_extended_width = Prop(kinds.NUMBER, doc="Width when extended (default 256).")
    group_alignment = Prop(kinds.NUMBER, doc="Where the destinations stand: -1 top (default), 0 centre, 1 bottom.")
    bgcolor = Prop(kinds.COLOR, doc="Background (default the surface).")
    indicator_color = Prop(kinds.COLOR, doc="Color of the selection pill (default secondary-container).")
    use_indicator = Prop(kinds.BOOL, doc="Show the selection pill (default true).")
    leading = Prop(kinds.CONTROL, doc="Control above the destinations.")
    trailing = Prop(kinds.CONTROL, doc="Control below the destinations.")
    pin_leading_to_top = Prop(kinds.BOOL, True, "Keep the leading control at the top.")
    pin_trailing_to_bottom = Prop(kinds.BOOL, False, "Keep the trailing control at the bottom.")
    scrollable = Prop(kinds.BOOL, False, "Scroll the destinations when they do not fit.")

    on_change = EventProp(Event, "The user chose a destination; e.data is its index.")


# ---- drawer -----------------------------------------------------------------------------------------


class NavigationDrawerDestination(Control):
    """One destination of a NavigationDrawer (read by the drawer)."""

    TYPE = "NavigationDrawerDestination"
    POSITIONAL = ("label",)

    visible = Prop(kinds.BOOL, True, "An invisible destination is left out.")
    disabled = Prop(kinds.BOOL, False, "A disabled destination does not react.")
    label = Prop(kinds.TEXT_OR_CONTROL, doc="Label.")
    icon = Prop(_ICON, doc="Icon (required).")
    selected_icon = Prop(_ICON, doc="Icon while selected.")
    bgcolor = Prop(kinds.COLOR, doc="Background of the destination.")


class NavigationDrawer(BasicControl):
    """A Material navigation drawer, 360 wide on surface-container-low with 16 px end corners:
    destinations (56 high, the selected one on a pill) and other controls (headings, dividers) in
    order. Put it in ``View.drawer`` / ``View.end_drawer`` or anywhere else."""

    TYPE = "NavigationDrawer"
    POSITIONAL = ("controls",)

    controls = Prop(kinds.CONTROLS, doc="Destinations and other controls, top down.")
    selected_index = Prop(kinds.INT, 0, "The selected destination, counting destinations only.")
    width = Prop(kinds.NUMBER, doc="Width (default 360).")
    elevation = Prop(kinds.NUMBER, doc="Elevation (default 1).")
    indicator_color = Prop(kinds.COLOR, doc="Color of the selection pill (default secondary-container).")
    indicator_shape = Prop(kinds.MAP, doc="Outlined border of the selection pill.")
    bgcolor = Prop(kinds.COLOR, doc="Background (default surface-container-low).")
    shadow_color = Prop(kinds.COLOR, doc="Shadow color.")
    tile_padding = Prop(kinds.INSETS, doc="Padding around each destination (default 12 at the sides).")

    on_change = EventProp(Event, "The user chose a destination; e.data is its index.")
    on_dismiss = EventProp(Event, "The drawer was closed.")


# ---- tabs -------------------------------------------------------------------------------------------


class TabBarHoverEvent(Event):
    """"hover" of a TabBar: whether the pointer is over a tab, and which."""

    hovering = Field("True when the pointer entered the tab, false when it left.")
    index = Field("The tab's index (None outside the tabs).")

    def _read(self, data):
        d = data if isinstance(data, dict) else {}
        self.hovering = bool(d.get("hovering"))
        self.index = d.get("index")


class Tabs(ConstrainedControl):
    """A tab set: the selection shared by the TabBar and TabBarView controls inside ``content``."""

    TYPE = "Tabs"
    POSITIONAL = ("content",)

    content = Prop(kinds.CONTROL, doc="The controls holding the TabBar and TabBarView (required).")
    length = Prop(kinds.INT, 0, "The number of tabs.")
    selected_index = Prop(kinds.INT, 0, "The selected tab (negative counts from the end); reads the user's choice.")
    animation_duration = Prop(kinds.DURATION, doc="Duration of a change of tab (default 100 ms).")

    on_change = EventProp(Event, "The selected tab changed; e.data is its index.")

    def move_to(self, index: int, curve: str = "ease", duration=None):
        """Animates to tab `index` (the "change" event then reports it)."""
        args = {"index": index, "curve": curve}
        if duration is not None:
            args["duration"] = duration
        return self.invoke_method("move_to", args)


class Tab(BasicControl):
    """A tab of a TabBar: an icon over a label (46 high; 72 with both)."""

    TYPE = "Tab"
    POSITIONAL = ("label",)

    label = Prop(kinds.TEXT_OR_CONTROL, doc="Label.")
    icon = Prop(_ICON, doc="Icon above the label.")
    icon_margin = Prop(kinds.INSETS, doc="Space around the icon (default 10 below it with a label).")
    height = Prop(kinds.NUMBER, doc="Height of the tab.")


class TabBar(BasicControl):
    """The tabs of the enclosing Tabs, with an indicator under the selected one."""

    TYPE = "TabBar"
    POSITIONAL = ("tabs",)

    tabs = Prop(kinds.CONTROLS, doc="Tab controls (any other control is a tab's content).")
    scrollable = Prop(kinds.BOOL, True, "Tabs at their own widths from the start; false: equal shares.")
    secondary = Prop(kinds.BOOL, False, "The secondary tab bar's look.")
    tab_alignment = Prop(kinds.enumeration(TabAlignment),
                         doc='Where the tabs stand (default "start" when scrollable, else "fill").')
    indicator_color = Prop(kinds.COLOR, doc="Color of the indicator (default the primary).")
    indicator_thickness = Prop(kinds.NUMBER, 2.0, "Thickness of the indicator.")
    indicator_padding = Prop(kinds.INSETS, doc="Padding around the indicator.")
    indicator = Prop(kinds.MAP, doc='Underline indicator: {"border_side", "insets", "border_radius"}.')
    indicator_size = Prop(kinds.OneOf("tab", "label"), doc="The indicator spans the label or the whole tab.")
    indicator_animation = Prop(kinds.OneOf("linear", "elastic"), doc="How the indicator moves.")
    label_color = Prop(kinds.COLOR, doc="Color of the selected tab (default the primary).")
    unselected_label_color = Prop(kinds.COLOR, doc="Color of the other tabs (default on-surface-variant).")
    divider_color = Prop(kinds.COLOR, doc="Color of the divider under the tabs (default outline-variant).")
    divider_height = Prop(kinds.NUMBER, doc="Height of the divider (default 1).")
    label_padding = Prop(kinds.INSETS, doc="Padding around each tab (default 16 at the sides).")
    label_text_style = Prop(kinds.TEXT_STYLE, doc="Style of the selected label (default title-small).")
    unselected_label_text_style = Prop(kinds.TEXT_STYLE, doc="Style of the other labels.")
    overlay_color = Prop(_STATE_COLOR, doc="Per-state color of the tabs' state layer.")
    splash_border_radius = Prop(kinds.BORDER_RADIUS, doc="Corners of the tabs' ripple.")
    enable_feedback = Prop(kinds.BOOL, doc="Acoustic or haptic feedback on taps.")
    mouse_cursor = Prop(kinds.MOUSE_CURSOR, doc="Cursor over the tabs.")

    on_click = EventProp(Event, "A tab was tapped; e.data is its index.")
    on_hover = EventProp(TabBarHoverEvent, "The pointer entered or left a tab (hovering, index).")


class TabBarView(ConstrainedControl):
    """The pages of the enclosing Tabs, one per tab; a swipe turns to the next tab. Needs a bounded
    height: a ``height``, a non-zero ``expand`` or a parent with a bounded height."""

    TYPE = "TabBarView"
    POSITIONAL = ("controls",)

    controls = Prop(kinds.CONTROLS, doc="One page per tab, in order.")
    clip_behavior = Prop(kinds.CLIP_BEHAVIOR, "hardEdge", "How the pages are cut at the view's edges.")
    viewport_fraction = Prop(kinds.NUMBER, 1.0, "A page's width as a share of the view's.")
