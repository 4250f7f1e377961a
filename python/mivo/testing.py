"""A small test API over the "Tester" service: find what the window shows and act on it.

    def main(page):
        ...
        ui = UiTester(page)            # adds the page's Tester service
        ui.tap(text="+")
        ui.wait_for(text="1")
        ui.press_key("s", ctrl=True)   # a key by its label, with modifiers
        ui.scroll(dy=300, key="list")  # the mouse wheel over a control
        ui.back()                      # the system's back action
        png = ui.screenshot()

The window must run with HARBOLT_TEST_DRIVER=1 (``python -m mivo run --test-driver``).
`UiTester`'s methods block: call them from a plain (not async) main or handler. From an async
main or handler use `AsyncUiTester`, whose methods are the same, awaited:

    async def main(page):
        ui = AsyncUiTester(page)
        await ui.tap(text="+")
        await ui.wait_for(text="1")
"""

from __future__ import annotations

import asyncio
import time

from .services import Finder, Tester, key_press_args

_CRITERIA = ("text", "containing", "key", "tooltip", "icon")
_FINDERS = {"text": ("find_by_text", "text"), "containing": ("find_by_text_containing", "pattern"),
            "key": ("find_by_key", "key"), "tooltip": ("find_by_tooltip", "value"), "icon": ("find_by_icon", "icon")}


def _one_criterion(criterion: dict) -> tuple[str, object]:
    unknown = sorted(set(criterion) - set(_CRITERIA))
    if unknown:
        raise TypeError(f"unknown finder criterion {', '.join(unknown)}; use one of {', '.join(_CRITERIA)}")
    given = {k: v for k, v in criterion.items() if v is not None}
    if len(given) != 1:
        raise TypeError(f"find() takes exactly one of {', '.join(_CRITERIA)}; got {sorted(given) or 'none'}")
    (how, value), = given.items()
    return how, value


def _tester_of(page) -> Tester:
    existing = [s for s in page.services if isinstance(s, Tester)]
    if existing:
        return existing[0]
    tester = Tester()
    page.add_service(tester)
    return tester


class UiTester:
    """Blocking automation of the window; see the module's documentation."""

    def __init__(self, page, timeout: float = 10):
        try:
            asyncio.get_running_loop()
        except RuntimeError:
            pass  # a plain function: blocking is fine
        else:
            raise RuntimeError("UiTester blocks, which would stop the event loop of an async main or handler: "
                               "use mivo.testing.AsyncUiTester there and await its methods")
        self.page = page
        self.timeout = timeout
        self.tester = _tester_of(page)

    def find(self, *, text: str | None = None, containing: str | None = None, key=None, tooltip: str | None = None,
             icon=None) -> Finder:
        """A finder by exactly one criterion."""
        how, value = _one_criterion(dict(text=text, containing=containing, key=key, tooltip=tooltip, icon=icon))
        t = self.tester
        return {"text": t.find_by_text, "containing": t.find_by_text_containing, "key": t.find_by_key,
                "tooltip": t.find_by_tooltip, "icon": t.find_by_icon}[how](value)

    def wait_for(self, timeout: float | None = None, **criterion) -> Finder:
        """Pumps the window until the criterion finds something; AssertionError after `timeout`."""
        deadline = time.monotonic() + (self.timeout if timeout is None else timeout)
        while True:
            finder = self.find(**criterion)
            if finder.count:
                return finder
            if time.monotonic() >= deadline:
                raise AssertionError(f"nothing found by {criterion} within {timeout or self.timeout} s")
            self.tester.pump(50)

    def tap(self, **criterion) -> None:
        self.tester.tap(self.wait_for(**criterion))

    def enter_text(self, text: str, **criterion) -> None:
        self.tester.enter_text(self.wait_for(**criterion), text)

    def press_key(self, key: str, *, shift: bool = False, ctrl: bool = False, alt: bool = False,
                  meta: bool = False) -> None:
        """A key by its label ("Enter", "a", "Arrow Down", "F5"), with modifiers; see Tester.press_key."""
        self.tester.press_key(key, shift=shift, ctrl=ctrl, alt=alt, meta=meta)

    def back(self) -> None:
        """The system's back action."""
        self.tester.system_back()

    def scroll(self, dy: float = 0, dx: float = 0, **criterion) -> None:
        """The mouse wheel over what the criterion finds: its scrollable moves by `dy` pixels
        (positive: towards the end) and `dx`. Example: ``ui.scroll(dy=400, key="results")``."""
        self.tester.scroll(self.wait_for(**criterion), dx=dx, dy=dy)

    def settle(self, timeout: float = 30) -> None:
        self.tester.pump_and_settle(timeout=timeout)

    def screenshot(self, name: str = "screenshot") -> bytes:
        return self.tester.take_screenshot(name)


class AsyncUiTester:
    """The awaitable twin of `UiTester` for async mains and handlers: nothing blocks the loop.

        async def main(page):
            page.add(...)
            ui = AsyncUiTester(page)
            await ui.tap(key="save")
            await ui.wait_for(text="Saved")
    """

    def __init__(self, page, timeout: float = 10):
        self.page = page
        self.timeout = timeout
        self.tester = _tester_of(page)

    async def _call(self, name, args=None, timeout=10):
        return await self.tester.call_async(name, args, timeout)

    async def find(self, *, text: str | None = None, containing: str | None = None, key=None,
                   tooltip: str | None = None, icon=None) -> Finder:
        """A finder by exactly one criterion."""
        how, value = _one_criterion(dict(text=text, containing=containing, key=key, tooltip=tooltip, icon=icon))
        method, arg = _FINDERS[how]
        if how == "icon":
            from . import kinds

            value = kinds.ICON.check(value, "find(icon)")
        return Finder(self.tester, await self._call(method, {arg: value}))

    async def wait_for(self, timeout: float | None = None, **criterion) -> Finder:
        """Pumps the window until the criterion finds something; AssertionError after `timeout`."""
        loop = asyncio.get_running_loop()
        deadline = loop.time() + (self.timeout if timeout is None else timeout)
        while True:
            finder = await self.find(**criterion)
            if finder.count:
                return finder
            if loop.time() >= deadline:
                raise AssertionError(f"nothing found by {criterion} within {timeout or self.timeout} s")
            await self._call("pump", {"duration": 50})

    async def _act(self, method, criterion, extra=None):
        finder = await self.wait_for(**criterion)
        await self._call(method, {"finder_id": finder.id, **(extra or {})})

    async def tap(self, **criterion) -> None:
        await self._act("tap", criterion)

    async def enter_text(self, text: str, **criterion) -> None:
        from . import kinds

        await self._act("enter_text", criterion, {"text": kinds.STR.check(text, "enter_text(text)")})

    async def press_key(self, key: str, *, shift: bool = False, ctrl: bool = False, alt: bool = False,
                        meta: bool = False) -> None:
        """A key by its label, with modifiers; see Tester.press_key."""
        await self._call("press_key", key_press_args(key, shift=shift, ctrl=ctrl, alt=alt, meta=meta))

    async def back(self) -> None:
        """The system's back action."""
        await self._call("system_back")

    async def scroll(self, dy: float = 0, dx: float = 0, **criterion) -> None:
        """The mouse wheel over what the criterion finds; see UiTester.scroll."""
        await self._act("scroll", criterion, {"delta": {"x": float(dx), "y": float(dy)}})

    async def settle(self, timeout: float = 30) -> None:
        await self._call("pump_and_settle", {"duration": None, "timeout": int(timeout * 1000)}, timeout + 5)

    async def screenshot(self, name: str = "screenshot") -> bytes:
        return await self._call("take_screenshot", {"name": name})
