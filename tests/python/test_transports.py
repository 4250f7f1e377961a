"""Transport details: web socket handshake, framing rules and control frames."""

import socket
import struct

import pytest
from fake_client import FakeClient, ws_frame
from server_thread import ServerThread

import mivo
from mivo import messages
from mivo.transports.web_socket import accept_key


@pytest.fixture
def ws_server():
    server = ServerThread(lambda page: page.add(mivo.Text("ws")), "web_socket")
    yield server
    server.stop()


def raw_request(url, request: bytes) -> bytes:
    host, port = url[len("http://"):].rstrip("/").split(":")
    with socket.create_connection((host, int(port)), timeout=10) as s:
        s.sendall(request)
        data = b""
        while True:
            chunk = s.recv(4096)
            if not chunk:
                return data
            data += chunk
            if b"\r\n\r\n" in data and not data.startswith(b"HTTP/1.1 101"):
                continue


def test_accept_key_of_the_rfc_example():
    assert accept_key("dGhlIHNhbXBsZSBub25jZQ==") == "s3pPLMBiTxaQ9kYGzzhZRbK+xOo="


@pytest.mark.parametrize("request_line, status", [
    (b"GET / HTTP/1.1", b"404"),
    (b"GET /app/page HTTP/1.1", b"404"),
    (b"GET /ws HTTP/1.1", b"400"),  # no upgrade headers
])
def test_requests_that_are_not_web_socket_upgrades_are_answered_and_closed(ws_server, request_line, status):
    answer = raw_request(ws_server.url, request_line + b"\r\nHost: x\r\n\r\n")
    assert answer.split(b" ")[1] == status


def test_ping_is_answered_and_fragmented_messages_are_joined(ws_server):
    client = FakeClient(ws_server.url)
    try:
        packet = mivo.codec.encode_message(messages.REGISTER_CLIENT, {"page": {"window": {}}})
        # The registration split over a first frame and a continuation, with a ping in between.
        half = len(packet) // 2
        first = ws_frame(0x2, packet[:half])
        client.sock.sendall(bytes([first[0] & 0x7F]) + first[1:])
        client.sock.sendall(ws_frame(0x9, b"hi"))
        client.sock.sendall(ws_frame(0x0, packet[half:]))
        client.expect(messages.REGISTER_CLIENT)
        client.wait_for_control("Text", value="ws")
    finally:
        client.close()


def test_unmasked_client_frames_end_the_connection(ws_server):
    client = FakeClient(ws_server.url)
    try:
        packet = mivo.codec.encode_message(messages.REGISTER_CLIENT, {"page": {}})
        client.sock.sendall(struct.pack("!BB", 0x82, len(packet)) + packet)
        assert client.received.get(timeout=10) == (None, None)
    finally:
        client.close()


def test_oversized_stream_frame_ends_the_connection():
    server = ServerThread(lambda page: None, "tcp")
    try:
        client = FakeClient(server.url)
        client.sock.sendall(struct.pack("<I", 0xFFFFFFFF))
        assert client.received.get(timeout=10) == (None, None)
        client.close()
    finally:
        server.stop()
