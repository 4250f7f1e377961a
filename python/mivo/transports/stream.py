"""Stream sockets (TCP, Unix-domain): every packet is preceded by its length as an unsigned
32-bit little-endian integer."""

from __future__ import annotations

import asyncio
import os
import struct

MAX_PACKET_BYTES = 128 * 1024 * 1024


class StreamConnection:
    def __init__(self, reader: asyncio.StreamReader, writer: asyncio.StreamWriter):
        self._reader = reader
        self._writer = writer

    @property
    def peer(self):
        return self._writer.get_extra_info("peername")

    async def packets(self):
        try:
            while True:
                header = await self._reader.readexactly(4)
                (length,) = struct.unpack("<I", header)
                if length > MAX_PACKET_BYTES:
                    raise ConnectionError(f"packet of {length} bytes exceeds the limit")
                yield await self._reader.readexactly(length)
        except (asyncio.IncompleteReadError, ConnectionError, OSError):
            return

    def send(self, packet: bytes) -> None:
        if self._writer.is_closing():
            raise ConnectionError("connection closed")
        self._writer.write(struct.pack("<I", len(packet)) + packet)

    def close(self) -> None:
        if not self._writer.is_closing():
            self._writer.close()


async def serve_tcp(host: str, port: int, on_connection):
    """Listens on host:port; returns (server, the port actually bound)."""

    async def accept(reader, writer):
        await on_connection(StreamConnection(reader, writer))

    server = await asyncio.start_server(accept, host, port, limit=2**16)
    bound = server.sockets[0].getsockname()[1]
    return server, bound


async def serve_unix(path: str, on_connection):
    """Listens on a Unix-domain socket at `path` (a stale socket file there is replaced)."""

    async def accept(reader, writer):
        await on_connection(StreamConnection(reader, writer))

    if os.path.exists(path):
        import stat

        if stat.S_ISSOCK(os.stat(path).st_mode):
            os.unlink(path)
        else:
            raise FileExistsError(f"{path} exists and is not a socket")
    return await asyncio.start_unix_server(accept, path)
