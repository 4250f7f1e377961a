"""Service controls: non-visual controls in ``page.services`` that the app talks to through
method calls and events. ``Service("Battery")`` expresses any service type by name; the typed
classes add methods."""

from __future__ import annotations

from typing import Any

from . import kinds
from .control import Control


class Service(Control):
    """A service control. Add it with ``page.add_service(service)`` before calling its methods."""


class Clipboard(Service):
    TYPE = "Clipboard"

    def set(self, data: str) -> None:
        """Places text on the clipboard."""
        self.invoke_method("set", {"data": kinds.STR.check(data, "Clipboard.set(data)")})

    def get(self) -> str | None:
        return self.invoke_method("get")

    async def set_async(self, data: str) -> None:
        await self.invoke_method_async("set", {"data": kinds.STR.check(data, "Clipboard.set(data)")})

    async def get_async(self) -> str | None:
        return await self.invoke_method_async("get")


class Finder:
    """Controls found by the Tester: `count` matches, addressed by the finder's id."""

    def __init__(self, tester: "Tester", data: Any):
        if not isinstance(data, dict) or not isinstance(data.get("id"), int):
            raise ValueError(f"unexpected finder answer {data!r}")
        self.tester = tester
        self.id = data["id"]
        self.count = int(data.get("count", 0))

    def __repr__(self):
        return f"Finder(id={self.id}, count={self.count})"


class Tester(Service):
    """Drives the client's UI like a user: find controls, tap, type, drag, take screenshots.

    Works only when the harbolt window runs with its automation driver switched on
    (the environment variable HARBOLT_TEST_DRIVER=1); otherwise finding fails and pointer
    actions do nothing."""

    TYPE = "Tester"

    def _call(self, name, args=None, timeout=10):
        return self.invoke_method(name, args, timeout)

    async def call_async(self, name: str, args: dict | None = None, timeout: float = 10):
        """Calls a Tester method by its name without blocking the event loop (what
        ``mivo.testing.AsyncUiTester`` builds on)."""
        return await self.invoke_method_async(name, args, timeout)

    def pump(self, duration_ms: int | None = None) -> None:
        """Lets the window run for `duration_ms` milliseconds."""
        self._call("pump", {"duration": duration_ms})

    def pump_and_settle(self, step_ms: int | None = None, timeout: float = 30) -> None:
        """Lets the window run until no frame is wanted any more (animations ended); raises
        MethodCallError when that takes longer than `timeout` seconds."""
        self._call("pump_and_settle", {"duration": step_ms, "timeout": int(timeout * 1000)}, timeout + 5)

    def find_by_text(self, text: str) -> Finder:
        return Finder(self, self._call("find_by_text", {"text": kinds.STR.check(text, "find_by_text(text)")}))

    def find_by_text_containing(self, pattern: str) -> Finder:
        return Finder(self, self._call("find_by_text_containing",
                                       {"pattern": kinds.STR.check(pattern, "find_by_text_containing(pattern)")}))

    def find_by_key(self, key) -> Finder:
        return Finder(self, self._call("find_by_key", {"key": key}))

    def find_by_tooltip(self, value: str) -> Finder:
        return Finder(self, self._call("find_by_tooltip", {"value": kinds.STR.check(value, "find_by_tooltip(value)")}))

    def find_by_icon(self, icon) -> Finder:
        return Finder(self, self._call("find_by_icon", {"icon": kinds.ICON.check(icon, "find_by_icon(icon)")}))

    def take_screenshot(self, name: str = "screenshot") -> bytes:
        return self._call("take_screenshot", {"name": name})

    def _finder_call(self, method, finder: Finder, extra=None):
        if not isinstance(finder, Finder):
            raise TypeError(f"{method}() takes a Finder, not {type(finder).__name__}")
        return self._call(method, {"finder_id": finder.id, **(extra or {})})

    def tap(self, finder: Finder) -> None:
        self._finder_call("tap", finder)

    def long_press(self, finder: Finder) -> None:
        self._finder_call("long_press", finder)

    def mouse_click(self, finder: Finder) -> None:
        self._finder_call("mouse_click", finder)

    def mouse_double_click(self, finder: Finder) -> None:
        self._finder_call("mouse_double_click", finder)

    def right_mouse_click(self, finder: Finder) -> None:
        self._finder_call("right_mouse_click", finder)

    def mouse_hover(self, finder: Finder) -> None:
        self._finder_call("mouse_hover", finder)

    def enter_text(self, finder: Finder, text: str) -> None:
        self._finder_call("enter_text", finder, {"text": kinds.STR.check(text, "enter_text(text)")})

    def drag(self, finder: Finder, dx: float, dy: float) -> None:
        self._finder_call("drag", finder, {"offset": {"x": float(dx), "y": float(dy)}})

    def press_key(self, key: str, *, shift: bool = False, ctrl: bool = False, alt: bool = False,
                  meta: bool = False) -> None:
        """Presses and releases a key, to the window as a keyboard's: the focused control gets it,
        the page's on_keyboard_event sees it. `key` is a label as KeyboardEvent.key reports it,
        any case: "a", "Enter", "Escape", "Tab", "Arrow Down", "Page Up", "F5", " " or "Space".
        Example: ``tester.press_key("s", ctrl=True)``."""
        self._call("press_key", key_press_args(key, shift=shift, ctrl=ctrl, alt=alt, meta=meta))

    def system_back(self) -> None:
        """The system's back action (a Back key): pops the top view, as a user's back would."""
        self._call("system_back")

    def scroll(self, finder: Finder, dx: float = 0, dy: float = 0) -> None:
        """Turns the mouse wheel over the first match: the scrollable under it moves its content
        by `dy` pixels (positive: towards the end) and `dx` (positive: to the right)."""
        self._finder_call("scroll", finder, {"delta": {"x": float(dx), "y": float(dy)}})

    def scroll_at(self, x: float, y: float, dx: float = 0, dy: float = 0) -> None:
        """As scroll(), at a point of the window."""
        self._call("scroll_at", {"offset": {"x": float(x), "y": float(y)}, "delta": {"x": float(dx), "y": float(dy)}})

    def tap_at(self, x: float, y: float) -> None:
        self._call("tap_at", {"offset": {"x": float(x), "y": float(y)}})

    def drag_from(self, x: float, y: float, dx: float, dy: float) -> None:
        self._call("drag_from", {"start": {"x": float(x), "y": float(y)}, "offset": {"x": float(dx), "y": float(dy)}})

    def teardown(self) -> None:
        self._call("teardown")


def key_press_args(key: str, *, shift: bool = False, ctrl: bool = False, alt: bool = False, meta: bool = False) -> dict:
    """The arguments of the Tester's "press_key", checked."""
    key = kinds.STR.check(key, "press_key(key)")
    if not key:
        raise ValueError("press_key(key) must name a key, not ''")
    args = {"key": key}
    for name, value in (("shift", shift), ("ctrl", ctrl), ("alt", alt), ("meta", meta)):
        if kinds.BOOL.check(value, f"press_key({name})"):
            args[name] = True
    return args
