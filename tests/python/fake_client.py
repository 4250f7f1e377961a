"""A stand-in for the harbolt client, for tests of the server side: it connects over a real
TCP, Unix-domain or web socket connection, registers, and reads what the server sends on a
thread of its own. Every wait has a deadline."""

from __future__ import annotations

import base64
import os
import queue
import socket
import struct
import threading
import time
from urllib.parse import urlparse

from client_model import ClientModel

from mivo import codec, messages

DEFAULT_PAGE = {"route": "/", "pwa": False, "web": False, "debug": False, "wasm": False, "test": False,
                "multi_view": False, "pyodide": False, "platform_brightness": None, "width": 640.0,
                "height": 480.0, "platform": "linux", "media": None, "window": {}}


class FakeClient:
    def __init__(self, address: str, timeout: float = 10):
        self.timeout = timeout
        self.received: "queue.Queue[tuple[int, dict]]" = queue.Queue()
        self.history: list[tuple[int, dict]] = []  # every message received, in order
        self.data: "queue.Queue[tuple[int, bytes]]" = queue.Queue()  # data-channel frames
        self.model = ClientModel()
        self._ws = address.startswith("http://")
        if address.startswith("tcp://"):
            u = urlparse(address)
            self.sock = socket.create_connection((u.hostname, u.port), timeout=timeout)
        elif self._ws:
            u = urlparse(address)
            self.sock = socket.create_connection((u.hostname, u.port), timeout=timeout)
            self._handshake(u.path.rstrip("/") + "/ws")
        else:
            self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            self.sock.settimeout(timeout)
            self.sock.connect(address)
        self.sock.settimeout(None)
        self._reader = threading.Thread(target=self._read_loop, daemon=True)
        self._reader.start()

    # ---- wire ---------------------------------------------------------------------------------

    def _handshake(self, path):
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET {path} HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                           f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n").encode())
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = self.sock.recv(1)
            if not chunk:
                raise ConnectionError("handshake refused")
            head += chunk
        assert head.startswith(b"HTTP/1.1 101"), head

    def _recv_exact(self, n):
        data = b""
        while len(data) < n:
            chunk = self.sock.recv(n - len(data))
            if not chunk:
                raise ConnectionError("closed")
            data += chunk
        return data

    def _read_packet(self):
        if not self._ws:
            (length,) = struct.unpack("<I", self._recv_exact(4))
            return self._recv_exact(length)
        while True:
            b0, b1 = self._recv_exact(2)
            length = b1 & 0x7F
            if length == 126:
                (length,) = struct.unpack("!H", self._recv_exact(2))
            elif length == 127:
                (length,) = struct.unpack("!Q", self._recv_exact(8))
            payload = self._recv_exact(length)
            opcode = b0 & 0x0F
            if opcode == 0x8:
                raise ConnectionError("closed")
            if opcode == 0x2:
                return payload

    def _read_loop(self):
        try:
            while True:
                packet = self._read_packet()
                if packet[:1] == b"\x01":
                    channel, data = codec.decode_data_frame(packet)
                    self.data.put((channel, data))
                    continue
                action, payload = codec.decode_message(packet)
                if action == messages.REGISTER_CLIENT:
                    self.model.merge(self.model.page, payload["page_patch"])
                elif action == messages.PATCH_CONTROL:
                    self.model.apply_patch(payload["id"], payload["patch"])
                self.history.append((action, payload))
                self.received.put((action, payload))
        except (ConnectionError, OSError):
            self.received.put((None, None))

    def send_packet(self, packet: bytes):
        if self._ws:
            self.sock.sendall(ws_frame(0x2, packet))
        else:
            self.sock.sendall(struct.pack("<I", len(packet)) + packet)

    def send(self, action: int, payload: dict):
        self.send_packet(codec.encode_message(action, payload))

    # ---- protocol -----------------------------------------------------------------------------

    def register(self, **page) -> dict:
        self.send(messages.REGISTER_CLIENT, {"session_id": None, "page_name": "", "page": {**DEFAULT_PAGE, **page}})
        return self.expect(messages.REGISTER_CLIENT)

    def event(self, target: int, name: str, data=None):
        self.send(messages.CONTROL_EVENT, {"target": target, "name": name, "data": data})

    def update(self, control_id: int, props: dict):
        self.send(messages.UPDATE_CONTROL, {"id": control_id, "props": props})

    def answer(self, call: dict, result=None, error=None):
        self.send(messages.INVOKE_CONTROL_METHOD, {"control_id": call["control_id"], "call_id": call["call_id"],
                                                   "result": result, "error": error})

    def expect(self, action: int, predicate=lambda payload: True, timeout: float | None = None) -> dict:
        """The next message of `action` that satisfies `predicate` (others are skipped)."""
        deadline = time.monotonic() + (timeout or self.timeout)
        while True:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise AssertionError(f"no {messages.ACTION_NAMES[action]} message arrived in time")
            try:
                got, payload = self.received.get(timeout=remaining)
            except queue.Empty:
                continue
            if got is None:
                raise AssertionError(f"the server closed the connection while waiting for {messages.ACTION_NAMES[action]}")
            if got == action and predicate(payload):
                return payload

    def find(self, type_name: str, **props):
        """The model control of `type_name` whose properties include `props`."""
        for c in self.model.controls.values():
            if c.type == type_name and all(c.props.get(k) == v for k, v in props.items()):
                return c
        return None

    def wait_for_control(self, type_name: str, timeout: float | None = None, **props):
        deadline = time.monotonic() + (timeout or self.timeout)
        while time.monotonic() < deadline:
            found = self.find(type_name, **props)
            if found is not None:
                return found
            try:
                got, _ = self.received.get(timeout=0.05)
                if got is None:
                    break
            except queue.Empty:
                pass
        raise AssertionError(f"no {type_name} with {props} reached the client")

    def close(self):
        try:
            self.sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.sock.close()


def ws_frame(opcode: int, payload: bytes) -> bytes:
    """One masked client frame."""
    mask = os.urandom(4)
    n = len(payload)
    if n < 126:
        header = struct.pack("!BB", 0x80 | opcode, 0x80 | n)
    elif n < 1 << 16:
        header = struct.pack("!BBH", 0x80 | opcode, 0x80 | 126, n)
    else:
        header = struct.pack("!BBQ", 0x80 | opcode, 0x80 | 127, n)
    masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
    return header + mask + masked
