"""Sessions over real connections: registration, events, crashes, method calls, client updates
and output, with a stand-in client on TCP, a Unix-domain socket and a web socket."""

import asyncio
import queue
import sys

import pytest
from fake_client import FakeClient
from server_thread import ServerThread

import mivo
from mivo import messages, session as session_module

TRANSPORTS = ["tcp", "unix", "web_socket"]


@pytest.fixture
def serve():
    servers, clients = [], []

    def start(main, transport="tcp", **options):
        server = ServerThread(main, transport, **options)
        servers.append(server)
        client = FakeClient(server.url)
        clients.append(client)
        return server, client

    yield start
    for c in clients:
        c.close()
    for s in servers:
        s.stop()


def counter_app(handler_kind):
    """A text and a clickable container; the click handler increments the text."""

    def main(page):
        count = mivo.Text("0")

        def clicked(e):
            assert isinstance(e, mivo.Event) and e.control is box and e.name == "click"
            count.value = str(int(count.value) + 1)
            count.update()

        async def clicked_async(e):
            await asyncio.sleep(0)
            clicked(e)

        box = mivo.Container(mivo.Text("+"), on_click=clicked if handler_kind == "sync" else clicked_async)
        page.add(count, box)

    return main


@pytest.mark.parametrize("transport", TRANSPORTS)
@pytest.mark.parametrize("handler_kind", ["sync", "async"])
def test_event_round_trip(serve, transport, handler_kind):
    server, client = serve(counter_app(handler_kind), transport)
    response = client.register()
    assert response["error"] is None and response["session_id"]
    box = client.wait_for_control("Container", on_click=True)
    client.wait_for_control("Text", value="0")
    client.event(box.id, "click")
    client.wait_for_control("Text", value="1")
    client.event(box.id, "click")
    client.wait_for_control("Text", value="2")


def test_async_main_and_two_clients_get_their_own_pages(serve):
    async def main(page):
        await asyncio.sleep(0)
        page.add(mivo.Text(f"{page.width:.0f}"))

    server, first = serve(main)
    second = FakeClient(server.url)
    try:
        first.register(width=100.0)
        second.register(width=200.0)
        first.wait_for_control("Text", value="100")
        second.wait_for_control("Text", value="200")
        assert len(server.sessions()) == 2
    finally:
        second.close()


def test_a_raising_handler_reports_the_crash_and_the_session_goes_on(serve, capsys):
    def main(page):
        state = mivo.Text("calm")

        def boom(e):
            raise ZeroDivisionError("handler went wrong")

        def calm(e):
            state.value = "still here"
            state.update()

        page.add(state, mivo.Container(on_click=boom, key="boom"), mivo.Container(on_click=calm, key="calm"))

    server, client = serve(main)
    client.register()
    boom = client.wait_for_control("Container", key="boom")
    calm = client.wait_for_control("Container", key="calm")
    client.event(boom.id, "click")
    crash = client.expect(messages.SESSION_CRASHED)
    first_line, details = crash["message"].split("\n", 1)
    assert first_line == "ZeroDivisionError: handler went wrong"
    assert "Traceback" in details and "in boom" in details
    client.event(calm.id, "click")
    client.wait_for_control("Text", value="still here")


def test_client_updates_are_merged_and_not_echoed(serve):
    seen = queue.Queue()

    def main(page):
        field = mivo.Control("TextField", value="")

        def changed(e):
            seen.put(field.value)
            field.label = "typed"
            field.update()

        field.on_change = changed
        page.add(field)

    server, client = serve(main)
    client.register()
    field = client.wait_for_control("TextField")
    client.update(field.id, {"value": "hello"})
    client.event(field.id, "change", "hello")
    assert seen.get(timeout=10) == "hello"
    patch = client.expect(messages.PATCH_CONTROL, lambda p: p["id"] == field.id)
    ops = patch["patch"][1:]
    assert ops == [[0, 0, "label", "typed"]], "the merged value is not sent back"


def test_page_properties_reported_by_the_client(serve):
    seen = queue.Queue()

    def main(page):
        def resized(e):
            seen.put((e.width, e.height, page.width, page.height, page.window.width))

        page.on_resize = resized
        page.update()

    server, client = serve(main)
    client.register()
    client.expect(messages.PATCH_CONTROL)  # on_resize
    client.update(1, {"width": 300.0, "height": 200.0})
    client.update(1, {"window": {"_i": 2, "width": 310.0}})
    client.event(1, "resize", {"width": 300.0, "height": 200.0})
    assert seen.get(timeout=10) == (300.0, 200.0, 300.0, 200.0, 310.0)


@pytest.fixture
def short_grace(monkeypatch):
    monkeypatch.setattr(session_module, "ANSWER_GRACE_SECONDS", 0.05)


def method_app(results: queue.Queue, timeout=10):
    def main(page):
        target = mivo.Control("Widget")

        def call(e):
            try:
                results.put(("result", target.invoke_method("ping", {"n": e.data}, timeout=timeout)))
            except mivo.MivoError as error:
                results.put((type(error).__name__, str(error)))

        async def call_async(e):
            try:
                results.put(("result", await target.invoke_method_async("ping", {"n": e.data}, timeout=timeout)))
            except mivo.MivoError as error:
                results.put((type(error).__name__, str(error)))

        target.on_call = call
        target.on_call_async = call_async
        page.add(target)

    return main


@pytest.mark.parametrize("event", ["call", "call_async"])
def test_method_call_answered_with_a_result(serve, event):
    results = queue.Queue()
    server, client = serve(method_app(results))
    client.register()
    target = client.wait_for_control("Widget")
    client.event(target.id, event, 7)
    call = client.expect(messages.INVOKE_CONTROL_METHOD)
    assert (call["control_id"], call["name"], call["args"], call["timeout"]) == (target.id, "ping", {"n": 7}, 10)
    client.answer(call, result={"pong": 7})
    assert results.get(timeout=10) == ("result", {"pong": 7})


def test_concurrent_calls_are_told_apart_by_call_id(serve):
    results = queue.Queue()
    server, client = serve(method_app(results))
    client.register()
    target = client.wait_for_control("Widget")
    client.event(target.id, "call", 1)
    client.event(target.id, "call", 2)
    calls = [client.expect(messages.INVOKE_CONTROL_METHOD) for _ in range(2)]
    assert calls[0]["call_id"] != calls[1]["call_id"]
    for call in reversed(calls):
        client.answer(call, result=call["args"]["n"] * 10)
    assert sorted(results.get(timeout=10)[1] for _ in range(2)) == [10, 20]


def test_method_call_error_raises_in_the_app(serve):
    results = queue.Queue()
    server, client = serve(method_app(results))
    client.register()
    target = client.wait_for_control("Widget")
    client.event(target.id, "call", 1)
    client.answer(client.expect(messages.INVOKE_CONTROL_METHOD), error="Unknown Widget method: ping")
    kind, text = results.get(timeout=10)
    assert kind == "MethodCallError" and text.endswith("ping: Unknown Widget method: ping")


def test_unanswered_method_call_times_out(serve, short_grace):
    results = queue.Queue()
    server, client = serve(method_app(results, timeout=0.2))
    client.register()
    target = client.wait_for_control("Widget")
    client.event(target.id, "call", 1)
    call = client.expect(messages.INVOKE_CONTROL_METHOD)
    assert call["timeout"] == 1, "the client gets whole seconds, at least one"
    kind, text = results.get(timeout=10)
    assert kind == "MethodTimeoutError" and "not answered within 0.2 s" in text


def test_disconnect_fails_pending_calls(serve):
    results = queue.Queue()
    server, client = serve(method_app(results))
    client.register()
    target = client.wait_for_control("Widget")
    client.event(target.id, "call", 1)
    client.expect(messages.INVOKE_CONTROL_METHOD)
    client.close()
    kind, text = results.get(timeout=10)
    assert kind == "SessionClosedError" and "disconnected before answering" in text


def test_blocking_call_in_an_async_handler_is_refused_with_advice(serve):
    def main(page):
        async def wrong(e):
            page.invoke_method("x")

        page.on_resize = wrong
        page.update()

    server, client = serve(main)
    client.register()
    client.expect(messages.PATCH_CONTROL)
    client.event(1, "resize")
    crash = client.expect(messages.SESSION_CRASHED)
    assert "invoke_method_async" in crash["message"]


def test_print_is_forwarded_as_python_output(serve):
    saved = sys.stdout, sys.stderr

    def main(page):
        def talk(e):
            print("to the window")
            print("problem", file=sys.stderr)

        page.on_resize = talk
        page.update()

    try:
        server, client = serve(main, forward_output=True)
        client.register()
        client.expect(messages.PATCH_CONTROL)
        client.event(1, "resize")
        out = client.expect(messages.PYTHON_OUTPUT)
        err = client.expect(messages.PYTHON_OUTPUT)
        assert out == {"text": "to the window\n", "is_stderr": False}
        assert err == {"text": "problem\n", "is_stderr": True}
    finally:
        sys.stdout, sys.stderr = saved


def test_malformed_packets_are_dropped_and_the_connection_stays(serve):
    server, client = serve(counter_app("sync"))
    client.send_packet(b"\x00\xc1")  # not MessagePack
    client.send_packet(b"\x00" + mivo.codec.pack("not a message"))
    client.send_packet(b"\x01\x01\x00\x00\x00data")  # a data frame nobody opened
    client.send_packet(b"")
    client.register()
    client.wait_for_control("Container")


def test_events_for_unknown_controls_and_events_without_handler_are_ignored(serve):
    server, client = serve(counter_app("sync"))
    client.register()
    box = client.wait_for_control("Container")
    client.event(999, "click")
    client.event(box.id, "hover", True)
    client.event(box.id, "click")
    client.wait_for_control("Text", value="1")


def test_data_channel_messages_both_ways(serve):
    received = queue.Queue()

    def main(page):
        def opened(e):
            channel = e.page.session.data_channel(e.data["channel_id"])
            channel.on_message(lambda data: (received.put(data), channel.send(data.upper())))
            channel.send(b"frame 1")

        page.add(mivo.Control("RawImage", on_data_channel_open=opened))

    server, client = serve(main)
    client.register()
    image = client.wait_for_control("RawImage")
    client.event(image.id, "data_channel_open", {"channel_name": "frames", "channel_id": 7})
    assert client.data.get(timeout=10) == (7, b"frame 1")
    client.send_packet(mivo.codec.encode_data_frame(7, b"ack"))
    client.send_packet(mivo.codec.encode_data_frame(8, b"nobody listens"))
    assert received.get(timeout=10) == b"ack"
    assert client.data.get(timeout=10) == (7, b"ACK")
