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
