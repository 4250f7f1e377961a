"""A web socket server on asyncio streams (RFC 6455, server side), standard library only.

The client connects to "<page path>/ws" (for a page address http://host:port/app/ that is
/app/ws); every packet is one binary message. Other requests get a short plain-text answer.
"""

from __future__ import annotations

import asyncio
import base64
import hashlib
import struct

MAX_MESSAGE_BYTES = 128 * 1024 * 1024
MAX_HEADER_BYTES = 16 * 1024
_GUID = b"258EAFA5-E914-47DA-95CA-C5AB0DC85B11"

OP_CONTINUATION, OP_TEXT, OP_BINARY, OP_CLOSE, OP_PING, OP_PONG = 0x0, 0x1, 0x2, 0x8, 0x9, 0xA


def accept_key(key: str) -> str:
    return base64.b64encode(hashlib.sha1(key.encode("ascii") + _GUID).digest()).decode("ascii")


def frame(opcode: int, payload: bytes = b"") -> bytes:
    """One unmasked, final frame (server to client)."""
    n = len(payload)
    if n < 126:
        header = struct.pack("!BB", 0x80 | opcode, n)
    elif n < 1 << 16:
        header = struct.pack("!BBH", 0x80 | opcode, 126, n)
    else:
        header = struct.pack("!BBQ", 0x80 | opcode, 127, n)
    return header + payload


class WebSocketConnection:
    def __init__(self, reader: asyncio.StreamReader, writer: asyncio.StreamWriter):
        self._reader = reader
        self._writer = writer
        self._closing = False

    async def packets(self):
        """Binary messages; text messages are dropped; pings are answered."""
        message = bytearray()
        message_opcode = None
        try:
            while True:
                fin, opcode, payload = await self._read_frame()
                if opcode == OP_PING:
                    self._write(frame(OP_PONG, payload))
                    continue
                if opcode == OP_PONG:
                    continue
                if opcode == OP_CLOSE:
                    if not self._closing:
                        self._closing = True
                        self._write(frame(OP_CLOSE, payload[:2]))
                    return
                if opcode != OP_CONTINUATION:
                    message = bytearray()
                    message_opcode = opcode
                message += payload
                if len(message) > MAX_MESSAGE_BYTES:
                    raise ConnectionError("web socket message too large")
                if fin:
                    if message_opcode == OP_BINARY:
                        yield bytes(message)
                    message = bytearray()
        except (asyncio.IncompleteReadError, ConnectionError, OSError):
            return
        finally:
            self.close()

    async def _read_frame(self):
        b0, b1 = await self._reader.readexactly(2)
        fin = bool(b0 & 0x80)
        opcode = b0 & 0x0F
        masked = bool(b1 & 0x80)
        length = b1 & 0x7F
        if length == 126:
            (length,) = struct.unpack("!H", await self._reader.readexactly(2))
        elif length == 127:
            (length,) = struct.unpack("!Q", await self._reader.readexactly(8))
        if length > MAX_MESSAGE_BYTES:
            raise ConnectionError("web socket frame too large")
        if not masked:
            raise ConnectionError("client frames must be masked")
        mask = await self._reader.readexactly(4)
        data = await self._reader.readexactly(length)
        return fin, opcode, _unmask(data, mask)

    def _write(self, data: bytes):
        if self._writer.is_closing():
            raise ConnectionError("connection closed")
        self._writer.write(data)

    def send(self, packet: bytes) -> None:
        self._write(frame(OP_BINARY, packet))

    def close(self) -> None:
        if not self._writer.is_closing():
            if not self._closing:
                self._closing = True
                try:
                    self._writer.write(frame(OP_CLOSE, struct.pack("!H", 1000)))
                except Exception:  # noqa: BLE001
                    pass
            self._writer.close()


def _unmask(data: bytes, mask: bytes) -> bytes:
    if not data:
        return data
    n = len(data)
    key = int.from_bytes((mask * (n // 4 + 1))[:n], "big")
    return (int.from_bytes(data, "big") ^ key).to_bytes(n, "big")


async def _handshake(reader: asyncio.StreamReader, writer: asyncio.StreamWriter) -> bool:
    try:
        head = await reader.readuntil(b"\r\n\r\n")
    except (asyncio.IncompleteReadError, asyncio.LimitOverrunError, ConnectionError):
        return False
    lines = head.decode("latin-1").split("\r\n")
    parts = lines[0].split(" ")
    headers = {}
    for line in lines[1:]:
        name, sep, value = line.partition(":")
        if sep:
            headers[name.strip().lower()] = value.strip()
    path = parts[1].split("?", 1)[0] if len(parts) >= 3 else ""
    upgrade = headers.get("upgrade", "").lower() == "websocket"
    key = headers.get("sec-websocket-key")
    if parts[0] != "GET" or not (path == "/ws" or path.endswith("/ws")):
        body = b"This is a Mivo app server: open it with the harbolt window.\n"
        writer.write(b"HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: "
                     + str(len(body)).encode() + b"\r\nConnection: close\r\n\r\n" + body)
        return False
    if not upgrade or not key:
        writer.write(b"HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
        return False
    writer.write(("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                  f"Sec-WebSocket-Accept: {accept_key(key)}\r\n\r\n").encode("ascii"))
    return True


async def serve_web_socket(host: str, port: int, on_connection):
    """Listens on host:port; returns (server, the port actually bound)."""

    async def accept(reader, writer):
        if await _handshake(reader, writer):
            await on_connection(WebSocketConnection(reader, writer))
        else:
            try:
                await writer.drain()
            finally:
                writer.close()

    server = await asyncio.start_server(accept, host, port, limit=MAX_HEADER_BYTES)
    bound = server.sockets[0].getsockname()[1]
    return server, bound
