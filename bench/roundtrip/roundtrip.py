"""Event round trip through the mivo server, against a raw ping-pong, over each transport.

    PYTHONPATH=python /usr/bin/python3 bench/roundtrip/roundtrip.py [iterations]

Session round trip: a client sends a "click" control event; the app's handler (plain, on the
thread pool, or async, on the loop) changes a text and calls update(); the client waits for the
patch. Baseline: the same client sends a packet of the event's size to a raw echo server on the
same transport, which answers with a packet of the patch's size. Both are measured in the same
run, one after the other, and reported as median and 95th percentile with the ratio of medians.

The first table's client is a small Python stand-in for the window: the server side's share of a
round trip. The second table drives the real window (harbolt, offscreen, with the UI automation
driver): the app taps the Container through the Tester service, the click reaches the handler, its
patch reaches the window, and the app polls the window until the new text is shown. That is the
whole user-visible round trip, measured from the app's side; it includes the Tester's own calls
(the tap and each poll are method calls over the same transport).

    PYTHONPATH=python /usr/bin/python3 bench/roundtrip/roundtrip.py [iterations] [--window-only]
"""

from __future__ import annotations

import asyncio
import os
import socket
import statistics
import struct
import sys
import tempfile
import threading
import time
from urllib.parse import urlparse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "python"))

import mivo  # noqa: E402
from mivo import codec, messages  # noqa: E402
from mivo.runtime import AppServer, ServeOptions, start_server  # noqa: E402
from mivo.transports import serve_tcp, serve_unix, serve_web_socket  # noqa: E402


class Client:
    """Blocking client with the socket framing or the web socket framing."""

    def __init__(self, address: str):
        self.ws = address.startswith("http://")
        if address.startswith(("tcp://", "http://")):
            u = urlparse(address)
            self.sock = socket.create_connection((u.hostname, u.port))
            self.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        else:
            self.sock = socket.socket(socket.AF_UNIX)
            self.sock.connect(address)
        self.buffer = b""
        if self.ws:
            self.sock.sendall(b"GET /ws HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                              b"Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n")
            while b"\r\n\r\n" not in self.buffer:
                self.buffer += self.sock.recv(4096)
            self.buffer = self.buffer.split(b"\r\n\r\n", 1)[1]

    def _exact(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise ConnectionError("closed")
            self.buffer += chunk
        data, self.buffer = self.buffer[:n], self.buffer[n:]
        return data

    def send(self, packet: bytes):
        if self.ws:
            n = len(packet)
            header = struct.pack("!BB", 0x82, 0x80 | n) if n < 126 else struct.pack("!BBH", 0x82, 0x80 | 126, n)
            self.sock.sendall(header + b"\0\0\0\0" + packet)  # a zero mask leaves the bytes as they are
        else:
            self.sock.sendall(struct.pack("<I", len(packet)) + packet)

    def receive(self) -> bytes:
        if not self.ws:
            return self._exact(struct.unpack("<I", self._exact(4))[0])
        b0, b1 = self._exact(2)
        n = b1 & 0x7F
        if n == 126:
            n = struct.unpack("!H", self._exact(2))[0]
        elif n == 127:
            n = struct.unpack("!Q", self._exact(8))[0]
        return self._exact(n)

    def close(self):
        self.sock.close()


class LoopThread:
    def __init__(self):
        self.loop = asyncio.new_event_loop()
        self.thread = threading.Thread(target=self.loop.run_forever, daemon=True)
        self.thread.start()

    def run(self, coro):
        return asyncio.run_coroutine_threadsafe(coro, self.loop).result()

    def stop(self):
        async def cancel_all():
            tasks = [t for t in asyncio.all_tasks() if t is not asyncio.current_task()]
            for t in tasks:
                t.cancel()
            await asyncio.gather(*tasks, return_exceptions=True)

        self.run(cancel_all())
        self.loop.call_soon_threadsafe(self.loop.stop)
        self.thread.join()
        self.loop.close()


def counter_app(kind):
    def main(page):
        text = mivo.Text("0")

        def click(e):
            text.value = str(int(text.value) + 1)
            text.update()

        async def click_async(e):
            click(e)

        page.add(text, mivo.Container(on_click=click if kind == "sync" else click_async, key="button"))
    return main


def measure(client: Client, request: bytes, wait_for, iterations: int) -> list[float]:
    times = []
    for i in range(iterations + iterations // 10):
        start = time.perf_counter()
        client.send(request)
        while not wait_for(client.receive()):
            pass
        if i >= iterations // 10:  # the first tenth warms up
            times.append(time.perf_counter() - start)
    return times


def session_round_trip(transport, kind, iterations, path):
    runner = LoopThread()
    server = AppServer(counter_app(kind))
    options = ServeOptions(transport=transport, path=path, window=False)
    listener, url, cleanup = runner.run(start_server(server, options))
    client = Client(url)
    client.send(codec.encode_message(messages.REGISTER_CLIENT, {"page": {"width": 800.0, "height": 600.0}}))
    button = None
    while button is None:  # the registration answer, then main's patch
        action, payload = codec.decode_message(client.receive())
        if action == messages.PATCH_CONTROL:
            ops = payload["patch"][1:]
            button = next(op[3]["_i"] for op in ops if op[0] == 1 and op[3].get("key") == "button")
    event = codec.encode_message(messages.CONTROL_EVENT, {"target": button, "name": "click", "data": None})
    sizes = []

    def is_patch(packet):
        if codec.decode_message(packet)[0] == messages.PATCH_CONTROL:
            sizes.append(len(packet))
            return True
        return False

    times = measure(client, event, is_patch, iterations)
    client.close()
    listener.close()
    server.close()
    runner.stop()
    for fn in cleanup:
        fn()
    return times, len(event), sizes[-1]


def raw_round_trip(transport, request_size, reply_size, iterations, path):
    runner = LoopThread()
    reply = b"\0" * reply_size

    async def echo(connection):
        async for _ in connection.packets():
            connection.send(reply)

    async def start():
        if transport == "tcp":
            server, port = await serve_tcp("127.0.0.1", 0, echo)
            return server, f"tcp://127.0.0.1:{port}"
        if transport == "web_socket":
            server, port = await serve_web_socket("127.0.0.1", 0, echo)
            return server, f"http://127.0.0.1:{port}/"
        return await serve_unix(path, echo), path

    listener, url = runner.run(start())
    client = Client(url)
    times = measure(client, b"\0" * request_size, lambda packet: True, iterations)
    client.close()
    listener.close()
    runner.stop()
    return times


def window_app(iterations, results, done):
    from mivo.testing import UiTester

    def main(page):
        try:
            text = mivo.Text("0")

            def click(e):
                text.value = str(int(text.value) + 1)
                text.update()

            page.add(mivo.Container(text, padding=20, on_click=click))
            ui = UiTester(page)
            tester = ui.tester
            ui.wait_for(text="0")
            for i in range(iterations + iterations // 10):
                finder = tester.find_by_text(str(i))
                start = time.perf_counter()
                tester.tap(finder)
                while not tester.find_by_text(str(i + 1)).count:
                    pass
                if i >= iterations // 10:
                    results.append(time.perf_counter() - start)
        finally:
            done.set()
    return main


def window_round_trip(transport, iterations, path):
    import subprocess

    from mivo.runner import find_harbolt

    runner = LoopThread()
    results, done = [], threading.Event()
    server = AppServer(window_app(iterations, results, done))
    options = ServeOptions(transport=transport, path=path, window=False)
    listener, url, cleanup = runner.run(start_server(server, options))
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HARBOLT_TEST_DRIVER="1")
    window = subprocess.Popen([find_harbolt(), url], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        done.wait(timeout=600)
    finally:
        window.terminate()
        window.wait(timeout=10)
        listener.close()
        server.close()
        runner.stop()
        for fn in cleanup:
            fn()
    return results


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    iterations = int(args[0]) if args else 2000
    directory = tempfile.mkdtemp(prefix="mivo-bench-")
    if "--window-only" not in sys.argv:
        server_side(iterations, directory)
    window_iterations = max(20, iterations // 10)
    print(f"\n{'transport':<11} {'window tap->frame median':>24} {'p95':>9} {'raw median':>11} {'ratio':>6}")
    for transport in ("tcp", "unix", "web_socket"):
        path = os.path.join(directory, f"{transport}-window.sock")
        times = window_round_trip(transport, window_iterations, path)
        if len(times) < 2:
            print(f"{transport:<11} failed (no round trips measured)")
            continue
        raw = raw_round_trip(transport, 60, 120, window_iterations, path + ".raw")
        wm, rm = statistics.median(times), statistics.median(raw)
        wp = statistics.quantiles(times, n=20)[-1]
        print(f"{transport:<11} {wm * 1e6:21.0f} µs {wp * 1e6:6.0f} µs {rm * 1e6:8.0f} µs {wm / rm:6.1f}")
    print(f"({window_iterations} taps each)")


def server_side(iterations, directory):
    print(f"{'transport':<11} {'handler':<6} {'session median':>15} {'p95':>9} {'raw median':>11} {'p95':>9} {'ratio':>6}")
    for transport in ("tcp", "unix", "web_socket"):
        for kind in ("async", "sync"):
            path = os.path.join(directory, f"{transport}-{kind}.sock")
            session, request, reply = session_round_trip(transport, kind, iterations, path)
            raw = raw_round_trip(transport, request, reply, iterations, path + ".raw")
            sm, rm = statistics.median(session), statistics.median(raw)
            sp = statistics.quantiles(session, n=20)[-1]
            rp = statistics.quantiles(raw, n=20)[-1]
            print(f"{transport:<11} {kind:<6} {sm * 1e6:12.0f} µs {sp * 1e6:6.0f} µs {rm * 1e6:8.0f} µs "
                  f"{rp * 1e6:6.0f} µs {sm / rm:6.1f}")
    print(f"({iterations} round trips each; event {request} bytes, patch {reply} bytes)")


if __name__ == "__main__":
    main()
