"""The test API over the Tester service, against a stand-in client that answers its calls."""

import queue

import pytest
from fake_client import FakeClient
from server_thread import ServerThread

import mivo
from mivo import messages
from mivo.testing import UiTester


def test_tap_waits_until_the_text_is_found_then_taps_it():
    outcome = queue.Queue()

    def main(page):
        try:
            ui = UiTester(page, timeout=5)
            ui.tap(text="+")
            outcome.put("tapped")
        except Exception as e:  # noqa: BLE001
            outcome.put(e)

    server = ServerThread(main)
    client = FakeClient(server.url)
    try:
        client.register()
        tester = client.wait_for_control("Tester")
        assert client.model.page.props["_services"].props["_services"] == [tester], "added as a page service"
        calls = []
        answers = {"find_by_text": iter([{"id": 1, "count": 0}, {"id": 2, "count": 1}])}
        while True:
            call = client.expect(messages.INVOKE_CONTROL_METHOD)
            calls.append((call["name"], call["args"]))
            assert call["control_id"] == tester.id
            answer = answers.get(call["name"])
            client.answer(call, result=next(answer) if answer else None)
            if call["name"] == "tap":
                break
        assert calls == [("find_by_text", {"text": "+"}), ("pump", {"duration": 50}),
                         ("find_by_text", {"text": "+"}), ("tap", {"finder_id": 2})]
        assert outcome.get(timeout=10) == "tapped"
    finally:
        client.close()
        server.stop()


def test_find_takes_exactly_one_criterion():
    ui = UiTester.__new__(UiTester)
    with pytest.raises(TypeError, match="exactly one"):
        ui.find(text="a", key="b")
    with pytest.raises(TypeError, match="exactly one"):
        ui.find()


def test_tester_checks_its_arguments_at_the_call_site():
    t = mivo.Tester()
    with pytest.raises(TypeError, match="takes a Finder"):
        t.tap("not a finder")
    with pytest.raises(TypeError, match="find_by_text\\(text\\) must be a str"):
        t.find_by_text(3)


def test_an_async_main_drives_keys_back_and_scrolling_without_blocking_the_loop():
    outcome = queue.Queue()

    async def main(page):
        from mivo.testing import AsyncUiTester

        try:
            ui = AsyncUiTester(page, timeout=5)
            await ui.tap(key="save")
            await ui.press_key("s", ctrl=True)
            await ui.press_key("Arrow Down", shift=True, alt=True)
            await ui.back()
            await ui.scroll(dy=300, text="Results")
            outcome.put("done")
        except Exception as e:  # noqa: BLE001
            outcome.put(e)

    server = ServerThread(main)
    client = FakeClient(server.url)
    try:
        client.register()
        tester = client.wait_for_control("Tester")
        calls = []
        finders = iter([{"id": 1, "count": 1}, {"id": 2, "count": 1}])
        while len(calls) < 7:
            call = client.expect(messages.INVOKE_CONTROL_METHOD)
            assert call["control_id"] == tester.id
            calls.append((call["name"], call["args"]))
            client.answer(call, result=next(finders) if call["name"].startswith("find_by_") else None)
        assert outcome.get(timeout=10) == "done"
        assert calls == [
            ("find_by_key", {"key": "save"}), ("tap", {"finder_id": 1}),
            ("press_key", {"key": "s", "ctrl": True}),
            ("press_key", {"key": "Arrow Down", "shift": True, "alt": True}),
            ("system_back", None),
            ("find_by_text", {"text": "Results"}), ("scroll", {"finder_id": 2, "delta": {"x": 0.0, "y": 300.0}}),
        ]
    finally:
        client.close()
        server.stop()


@pytest.mark.parametrize("key, flags, message", [
    ("", {}, "must name a key"),
    (3, {}, r"press_key\(key\) must be a str"),
    ("a", {"ctrl": "yes"}, r"press_key\(ctrl\) must be a bool"),
])
def test_key_presses_are_checked_at_the_call_site(key, flags, message):
    with pytest.raises((TypeError, ValueError), match=message):
        mivo.Tester().press_key(key, **flags)


def test_the_blocking_tester_in_an_async_main_points_to_the_awaitable_one():
    outcome = queue.Queue()

    async def main(page):
        try:
            UiTester(page)
            outcome.put("made")
        except RuntimeError as e:
            outcome.put(str(e))

    server = ServerThread(main)
    client = FakeClient(server.url)
    try:
        client.register()
        assert "use mivo.testing.AsyncUiTester" in outcome.get(timeout=10)
    finally:
        client.close()
        server.stop()
