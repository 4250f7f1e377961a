"""A small test API over the "Tester" service: find what the window shows and act on it.

    def main(page):
        ...
        ui = UiTester(page)            # adds the page's Tester service
        ui.tap(text="+")
        ui.wait_for(text="1")
        png = ui.screenshot()

The window must run with HARBOLT_TEST_DRIVER=1. Methods block: call them from plain (not
async) handlers or from main.
"""

from __future__ import annotations

import time

from .services import Finder, Tester


class UiTester:
    def __init__(self, page, timeout: float = 10):
        self.page = page
        self.timeout = timeout
        existing = [s for s in page.services if isinstance(s, Tester)]
        if existing:
            self.tester = existing[0]
        else:
            self.tester = Tester()
            page.add_service(self.tester)

    def find(self, *, text: str | None = None, containing: str | None = None, key=None, tooltip: str | None = None,
             icon=None) -> Finder:
        """A finder by exactly one criterion."""
        given = {k: v for k, v in dict(text=text, containing=containing, key=key, tooltip=tooltip, icon=icon).items()
                 if v is not None}
        if len(given) != 1:
            raise TypeError(f"find() takes exactly one of text, containing, key, tooltip, icon; got {sorted(given) or 'none'}")
        (how, value), = given.items()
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

    def settle(self, timeout: float = 30) -> None:
        self.tester.pump_and_settle(timeout=timeout)

    def screenshot(self, name: str = "screenshot") -> bytes:
        return self.tester.take_screenshot(name)
