"""The page (id 1), its window (id 2), views and the holders of overlay, dialog and service controls."""

from __future__ import annotations

import uuid

from .. import kinds
from ..enums import CrossAxisAlignment, MainAxisAlignment
from ..common import ConstrainedControl, ScrollableMixin
from ..control import Control, EventProp, Prop
from ..events import (BrightnessEvent, Event, KeyboardEvent, LifecycleEvent, LocaleChangeEvent, ResizeEvent,
                     RouteEvent, WindowEvent)

PAGE_ID = 1
WINDOW_ID = 2


class _Drawers:
    """The drawer methods of views and pagelets."""

    def show_drawer(self):
        self.invoke_method("show_drawer")

    def close_drawer(self):
        self.invoke_method("close_drawer")

    def show_end_drawer(self):
        self.invoke_method("show_end_drawer")

    def close_end_drawer(self):
        self.invoke_method("close_end_drawer")


class View(_Drawers, ScrollableMixin, Control):
    """One screen of the page's view stack: a column of controls with optional bars."""

    TYPE = "View"
    POSITIONAL = ("route", "controls")

    route = Prop(kinds.STR, doc="The view's route; the page keys its navigator pages by it.")
    controls = Prop(kinds.CONTROLS, doc="Body content, laid out as a column.")
    vertical_alignment = Prop(kinds.enumeration(MainAxisAlignment), "start", "Main-axis alignment of the body column.")
    horizontal_alignment = Prop(kinds.enumeration(CrossAxisAlignment), "start", "Cross-axis alignment of the body column.")
    spacing = Prop(kinds.NUMBER, 10, "Gap between body controls.")
    padding = Prop(kinds.INSETS, 10, "Padding around the body.")
    bgcolor = Prop(kinds.COLOR, doc="Background color.")
    appbar = Prop(kinds.CONTROL, doc="Top bar (AppBar or CupertinoAppBar).")
    drawer = Prop(kinds.CONTROL, doc="Start drawer.")
    end_drawer = Prop(kinds.CONTROL, doc="End drawer.")
    navigation_bar = Prop(kinds.CONTROL, doc="Bottom navigation bar.")
    bottom_appbar = Prop(kinds.CONTROL, doc="Bottom bar, used without a navigation bar.")
    floating_action_button = Prop(kinds.CONTROL, doc="Floating button.")
    floating_action_button_location = Prop(kinds.ANY, doc="Where the floating button sits.")
    decoration = Prop(kinds.MAP, doc="Box decoration painted behind the view.")
    foreground_decoration = Prop(kinds.MAP, doc="Box decoration painted in front of the view.")
    can_pop = Prop(kinds.BOOL, True, "Whether back navigation may leave the view.")
    fullscreen_dialog = Prop(kinds.BOOL, False, "Pushed as a full-screen dialog.")

    on_confirm_pop = EventProp(Event, "Back navigation on a view with can_pop=False: answer with confirm_pop().")

    def __init__(self, *args, **props):
        super().__init__(*args, **props)
        if self.__dict__["_props"].get("controls") is None:
            self.controls = []

    def confirm_pop(self, should_pop: bool):
        """Answers the pending "confirm_pop": True leaves the view."""
        self.invoke_method("confirm_pop", {"should_pop": bool(should_pop)})


class Pagelet(_Drawers, ConstrainedControl):
    """A screen-like frame (app bar, content, bars, drawers, floating button) anywhere in the
    page. Needs a bounded height: give it "height" or put it where its parent sizes it."""

    TYPE = "Pagelet"
    POSITIONAL = ("content",)

    content = Prop(kinds.CONTROL, doc="The body (required).")
    appbar = Prop(kinds.CONTROL, doc="Top bar (AppBar or CupertinoAppBar).")
    navigation_bar = Prop(kinds.CONTROL, doc="Bottom navigation bar.")
    bottom_appbar = Prop(kinds.CONTROL, doc="Bottom bar, used without a navigation bar.")
    bottom_sheet = Prop(kinds.CONTROL, doc="Sheet above the bottom bar.")
    drawer = Prop(kinds.CONTROL, doc="Start drawer.")
    end_drawer = Prop(kinds.CONTROL, doc="End drawer.")
    floating_action_button = Prop(kinds.CONTROL, doc="Floating button.")
    floating_action_button_location = Prop(kinds.ANY)
    bgcolor = Prop(kinds.COLOR, doc="Background color.")



class MivoApp(ConstrainedControl):
    """A second, independent app session shown in this control's area, with its own Python
    side at "url" (its page inherits this page's theme mode). Its console output and errors
    arrive here as the events "python_output" and "error"."""

    TYPE = "MivoApp"

    url = Prop(kinds.STR, "", "Where the nested app is served (tcp://, a socket path, http://.../ws).")
    assets_dir = Prop(kinds.STR)
    boot_screen_name = Prop(kinds.STR)
    boot_screen_options = Prop(kinds.MAP)
    app_error_message = Prop(kinds.STR)
    reconnect_interval_ms = Prop(kinds.INT)
    reconnect_timeout_ms = Prop(kinds.INT)
    args = Prop(kinds.MAP)
    force_pyodide = Prop(
        kinds.BOOL, False, "Talk to the nested app as to one running in a web page (on the desktop nothing travels).")

    on_connect = EventProp(Event, "A bridge was opened for the nested app; the data is its port.")
    on_python_output = EventProp(Event, "Console output of the nested app.")
    on_error = EventProp(Event, "An error of the nested session.")


class Overlay(Control):
    """Holds the page's overlay controls (drawn over the top view; children may be positioned)."""

    TYPE = "Overlay"
    controls = Prop(kinds.CONTROLS)


class Dialogs(Control):
    """Holds the page's dialogs, sheets and notices."""

    TYPE = "Dialogs"
    controls = Prop(kinds.CONTROLS)


class ServiceRegistry(Control):
    """Holds the page's service controls under "_services"; its "_internals" "uid" tells the
    client when a registry is a new one."""

    TYPE = "ServiceRegistry"


class Window(Control):
    """The host window (the page's "window", id 2). Setting a property and updating changes the
    window; the client reports the window's state back into the same properties. The window's
    title is the page's "title"."""

    TYPE = "Window"

    bgcolor = Prop(kinds.COLOR, doc="Window background color.")
    width = Prop(kinds.NUMBER, doc="Window width.")
    height = Prop(kinds.NUMBER, doc="Window height.")
    min_width = Prop(kinds.NUMBER)
    min_height = Prop(kinds.NUMBER)
    max_width = Prop(kinds.NUMBER)
    max_height = Prop(kinds.NUMBER)
    top = Prop(kinds.NUMBER)
    left = Prop(kinds.NUMBER)
    opacity = Prop(kinds.NUMBER)
    aspect_ratio = Prop(kinds.NUMBER)
    brightness = Prop(kinds.OneOf("light", "dark"))
    minimizable = Prop(kinds.BOOL)
    minimized = Prop(kinds.BOOL)
    maximizable = Prop(kinds.BOOL)
    maximized = Prop(kinds.BOOL)
    alignment = Prop(kinds.ANY)
    badge_label = Prop(kinds.STR)
    icon = Prop(kinds.STR, doc="Window icon (an asset reference).")
    shadow = Prop(kinds.BOOL)
    resizable = Prop(kinds.BOOL)
    movable = Prop(kinds.BOOL)
    full_screen = Prop(kinds.BOOL)
    always_on_top = Prop(kinds.BOOL)
    always_on_bottom = Prop(kinds.BOOL)
    prevent_close = Prop(kinds.BOOL)
    title_bar_hidden = Prop(kinds.BOOL)
    title_bar_buttons_hidden = Prop(kinds.BOOL)
    visible = Prop(kinds.BOOL)
    focused = Prop(kinds.BOOL)
    frameless = Prop(kinds.BOOL)
    progress_bar = Prop(kinds.NUMBER)
    skip_task_bar = Prop(kinds.BOOL)
    ignore_mouse_events = Prop(kinds.BOOL)

    on_event = EventProp(WindowEvent, "Window events: {'type': 'close' | 'focus' | 'blur' | ...}.")

    def wait_until_ready_to_show(self):
        return self.invoke_method("wait_until_ready_to_show")

    def to_front(self):
        return self.invoke_method("to_front")

    def center(self):
        return self.invoke_method("center")

    def close(self):
        return self.invoke_method("close")

    def destroy(self):
        return self.invoke_method("destroy")


class Page(Control):
    """The root of a session's tree. ``page.controls`` are the controls of the first view;
    ``page.add(...)`` appends and updates."""

    TYPE = "Page"

    title = Prop(kinds.STR, "", "Application title.")
    theme = Prop(kinds.MAP, doc="Light theme.")
    dark_theme = Prop(kinds.MAP, doc="Dark theme.")
    theme_mode = Prop(kinds.OneOf("system", "light", "dark"), doc="Which theme applies.")
    theme_animation_style = Prop(
        kinds.MAP, doc='Animation of theme changes: {"duration", "reverse_duration", "curve", "reverse_curve"}.')
    locale_configuration = Prop(kinds.MAP)
    show_semantics_debugger = Prop(kinds.BOOL, False)
    enable_screenshots = Prop(kinds.BOOL, False, "Needed by take_screenshot().")
    adaptive = Prop(kinds.BOOL)
    fonts = Prop(kinds.MAP, doc="User fonts: family name -> source.")
    rtl = Prop(kinds.BOOL, False)
    views = Prop(kinds.CONTROLS, doc="The view stack; the last one is on top.")
    # Written by the client.
    width = Prop(kinds.NUMBER, doc="Width of the page (reported by the client).")
    height = Prop(kinds.NUMBER, doc="Height of the page (reported by the client).")
    route = Prop(kinds.STR, doc="The current route (reported by the client).")
    platform = Prop(kinds.STR, doc="The client's platform name.")
    platform_brightness = Prop(kinds.STR, doc='"light" or "dark" (reported by the client).')
    media = Prop(kinds.MAP, doc="Paddings, pixel ratio, orientation (reported by the client).")

    on_resize = EventProp(ResizeEvent)
    on_route_change = EventProp(RouteEvent)
    on_view_pop = EventProp(RouteEvent)
    on_keyboard_event = EventProp(KeyboardEvent)
    on_platform_brightness_change = EventProp(BrightnessEvent)
    on_app_lifecycle_state_change = EventProp(LifecycleEvent)
    on_locale_change = EventProp(LocaleChangeEvent)
    on_media_change = EventProp(Event)
    on_error = EventProp(Event)

    def __init__(self, **props):
        super().__init__(**props)
        d = self.__dict__
        d["_window"] = Window()
        d["_overlay"] = Overlay(controls=[])
        d["_dialogs"] = Dialogs(controls=[])
        d["_services_holder"] = ServiceRegistry()
        self._services_holder["_internals"] = {"uid": uuid.uuid4().hex}
        self._services_holder["_services"] = []
        self.views = [View("/")]
        self._props["_overlay"] = self._overlay
        self._props["_dialogs"] = self._dialogs
        self._props["_services"] = self._services_holder
        self._props["window"] = self._window

    @property
    def window(self) -> Window:
        return self._window

    @property
    def controls(self) -> list:
        """The controls of the first (root) view."""
        return self.views[0].controls

    @controls.setter
    def controls(self, value):
        self.views[0].controls = value

    @property
    def overlay(self) -> list:
        """Controls drawn over the top view (they may use "left", "top", "right", "bottom")."""
        return self._overlay.controls

    @property
    def dialogs(self) -> list:
        return self._dialogs.controls

    @property
    def services(self) -> list:
        """The page's service controls (Clipboard, Tester, ...); add one and update() before
        calling its methods."""
        return self._services_holder["_services"]

    def add(self, *controls: Control) -> None:
        """Appends controls to the root view and updates the page."""
        for c in controls:
            kinds.CONTROL.check(c, "Page.add()")
        self.controls.extend(controls)
        self.update()

    def add_service(self, *services: Control) -> None:
        for s in services:
            kinds.CONTROL.check(s, "Page.add_service()")
        self.services.extend(services)
        self.update()

    def open(self, control: Control) -> None:
        """Shows a dialog, sheet, snack bar or banner: puts it in the page's dialog list (once) and
        sets its ``open``. Its ``open`` reads False again once it has closed. Notices that have
        closed are taken out of the list."""
        kinds.CONTROL.check(control, "Page.open()")
        # Snack bars and banners that have closed never show again: they leave the list here.
        self.dialogs[:] = [c for c in self.dialogs if c is control or not c._props.get("_dismissed")]
        if not any(c is control for c in self.dialogs):
            self.dialogs.append(control)
        control.open = True
        self.update()

    def close(self, control: Control) -> None:
        """Closes a dialog, sheet, snack bar or banner that ``open()`` showed."""
        kinds.CONTROL.check(control, "Page.close()")
        control.open = False
        self.update()

    # ---- page methods ---------------------------------------------------------------------------

    def push_route(self, route: str) -> None:
        kinds.STR.check(route, "Page.push_route(route)")
        self.invoke_method("push_route", {"route": route})

    def take_screenshot(self, timeout: float = 10) -> bytes | None:
        """PNG bytes of the window (needs enable_screenshots)."""
        return self.invoke_method("take_screenshot", {}, timeout)

    def get_device_info(self) -> dict:
        return self.invoke_method("get_device_info")
