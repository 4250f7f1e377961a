"""The typed service classes: each method sends its wire name and checked arguments and turns the
answer into its Python form, in a blocking and an async form; arguments of the wrong kind fail
in Python before anything is sent; service events arrive as their typed event objects."""

import queue

import pytest
from fake_client import FakeClient
from server_thread import ServerThread

import mivo
from mivo import messages
from mivo import services as s


def test_every_method_has_an_async_twin():
    for cls in (s.Clipboard, s.FilePicker, s.SharedPreferences, s.UrlLauncher, s.StoragePaths, s.Share,
                s.HapticFeedback, s.BrowserContextMenu, s.SemanticsService, s.Battery, s.Connectivity,
                s.Wakelock, s.ScreenBrightness):
        methods = [n for n, v in vars(cls).items() if isinstance(v, s._Method)]
        assert methods, cls
        for name in methods:
            assert callable(getattr(cls(), name + "_async")), f"{cls.__name__}.{name}_async"


CASES = [
    # (service, method, positional and keyword arguments, wire args, client answer, Python result)
    (s.Clipboard, "set", ("hi",), {}, {"data": "hi"}, None, None),
    (s.Clipboard, "set_image", ([1, 2],), {}, {"data": b"\x01\x02"}, None, None),
    (s.Clipboard, "set_files", (["/a", 3],), {}, {"files": ["/a", "3"]}, True, True),
    (s.Clipboard, "get_files", (), {}, None, None, []),
    (s.SharedPreferences, "set", ("k", ["a", "b"]), {}, {"key": "k", "value": ["a", "b"]}, True, True),
    (s.SharedPreferences, "get_keys", ("app.",), {}, {"key_prefix": "app."}, ["app.x"], ["app.x"]),
    (s.UrlLauncher, "launch_url", ("https://x.org",), {"target": "_blank"},
     {"url": {"url": "https://x.org", "target": "_blank"}, "mode": "platformDefault"}, None, None),
    (s.UrlLauncher, "supports_launch_mode", ("inAppWebView",), {}, {"mode": "inAppWebView"}, False, False),
    (s.StoragePaths, "get_console_log_filename", (), {}, None, "/c/console.log", "/c/console.log"),
    (s.Share, "share_files", ([{"data": [1], "mime_type": "x/y"}],), {"share_position_origin": (1, 2, 3, 4)},
     {"files": [{"data": b"\x01", "mime_type": "x/y"}],
      "share_position_origin": {"x": 1, "y": 2, "width": 3, "height": 4}},
     {"status": "unavailable", "raw": "no"}, "unavailable"),
    (s.FilePicker, "pick_files", (True,), {"allowed_extensions": ["png"]},
     {"allow_multiple": True, "file_type": "any", "allowed_extensions": ["png"], "with_data": False,
      "compression_quality": 0},
     [{"id": 0, "name": "a.png", "path": "/a.png", "size": 3, "bytes": None}], ["a.png"]),
    (s.FilePicker, "upload", ([{"id": 0, "upload_url": "/u"}],), {},
     {"files": [{"id": 0, "name": None, "upload_url": "/u", "method": "PUT"}]}, None, None),
    (s.SemanticsService, "announce_message", (5,), {"assertiveness": "assertive"},
     {"message": "5", "rtl": False, "assertiveness": "assertive"}, None, None),
    (s.ScreenBrightness, "set_application_screen_brightness", (0.5,), {}, {"value": 0.5}, None, None),
    (s.Connectivity, "get_connectivity", (), {}, None, ["ethernet"], ["ethernet"]),
    (s.Wakelock, "is_enabled", (), {}, None, True, True),
]


def plain(value):
    """Typed answers in a comparable form."""
    if isinstance(value, s.ShareResult):
        return value.status
    if isinstance(value, list) and value and isinstance(value[0], s.PickedFile):
        return [f.name for f in value]
    return value


def service_app(service, method, args, kwargs, results: queue.Queue):
    def main(page):
        trigger = mivo.Control("Widget")

        def run(e):
            try:
                results.put(("result", getattr(service, method)(*args, **kwargs)))
            except Exception as error:
                results.put((type(error).__name__, str(error)))

        async def run_async(e):
            try:
                results.put(("result", await getattr(service, method + "_async")(*args, **kwargs)))
            except Exception as error:
                results.put((type(error).__name__, str(error)))

        trigger.on_call = run
        trigger.on_call_async = run_async
        page.add_service(service)
        page.add(trigger)

    return main


@pytest.fixture
def serve():
    servers, clients = [], []

    def start(main):
        server = ServerThread(main, "tcp")
        servers.append(server)
        client = FakeClient(server.url)
        clients.append(client)
        return server, client

    yield start
    for c in clients:
        c.close()
    for srv in servers:
        srv.stop()


@pytest.mark.parametrize("event", ["call", "call_async"])
@pytest.mark.parametrize("cls, method, args, kwargs, wire, answer, result", CASES)
def test_methods_send_their_arguments_and_convert_the_answer(serve, cls, method, args, kwargs, wire, answer, result,
                                                             event):
    results = queue.Queue()
    server, client = serve(service_app(cls(), method, args, kwargs, results))
    client.register()
    client.event(client.wait_for_control("Widget").id, event)
    invoked = client.expect(messages.INVOKE_CONTROL_METHOD)
    assert (invoked["name"], invoked["args"]) == (method, wire)
    client.answer(invoked, result=answer)
    kind, value = results.get(timeout=10)
    assert kind == "result", value
    assert plain(value) == result


def test_client_errors_raise_method_call_errors(serve):
    results = queue.Queue()
    server, client = serve(service_app(s.SharedPreferences(), "set", ("k", 1), {}, results))
    client.register()
    client.event(client.wait_for_control("Widget").id, "call")
    client.answer(client.expect(messages.INVOKE_CONTROL_METHOD), error="Unknown SharedPreferences method: set")
    kind, text = results.get(timeout=10)
    assert kind == "MethodCallError" and "Unknown SharedPreferences method: set" in text


@pytest.mark.parametrize("call, error", [
    (lambda: s.SharedPreferences().set("k", ["a", 1]), TypeError),
    (lambda: s.SharedPreferences().set("k", {"a": 1}), TypeError),
    (lambda: s.SharedPreferences().set(5, 1), TypeError),
    (lambda: s.Clipboard().set(5), TypeError),
    (lambda: s.Clipboard().set_image("text"), TypeError),
    (lambda: s.UrlLauncher().launch_url("https://x.org", mode="sideways"), ValueError),
    (lambda: s.FilePicker().pick_files(True, file_type="pictures"), ValueError),
    (lambda: s.FilePicker().upload([{"id": 0}]), ValueError),
    (lambda: s.SemanticsService().announce_message("x", assertiveness="loud"), ValueError),
    (lambda: s.ScreenBrightness().set_animate("yes"), TypeError),
])
def test_wrong_arguments_fail_before_anything_is_sent(call, error):
    with pytest.raises(error):
        call()  # not on a page: it would fail with RuntimeError if it got as far as sending


def test_events_arrive_as_typed_objects():
    picker = s.FilePicker()
    event = picker.event_class("upload")(picker, "upload", {"file_name": "a", "progress": 0.5, "error": None})
    assert (event.file_name, event.progress, event.error) == ("a", 0.5, None)
    sensor = s.Barometer()
    reading = sensor.event_class("reading")(sensor, "reading", {"pressure": 1013.0, "timestamp": 5})
    assert reading.pressure == 1013.0 and reading.x is None
    battery = s.Battery()
    assert battery.event_class("state_change")(battery, "state_change", {"state": "full"}).state == "full"
    net = s.Connectivity()
    assert net.event_class("change")(net, "change", {"connectivity": ["wifi"]}).connectivity == ["wifi"]


def test_sensor_and_shake_properties_go_on_the_wire():
    acc = s.Accelerometer(interval=50, cancel_on_error=False, on_reading=lambda e: None)
    wire = acc.properties()
    assert wire["on_reading"] is True and wire["cancel_on_error"] is False
    shake = s.ShakeDetector(minimum_shake_count=3, on_shake=lambda e: None)
    assert shake.properties()["minimum_shake_count"] == 3
    with pytest.raises(TypeError):
        s.ShakeDetector(minimum_shake_count="three")
