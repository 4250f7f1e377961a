"""The in-process bridge of the harbolt host (production mode).

The host's built-in module "lumo_bridge" moves whole packets: ``send_bytes(port, data)`` to the
host, and a receive handler that the host calls on a delivery thread of its own for each packet
sent to the port. When the host starts a new session with the running program it announces new
ports; the connection then moves to the new protocol port.
"""

from __future__ import annotations

import asyncio


class BridgeConnection:
    def __init__(self, bridge_module, port: int, loop: asyncio.AbstractEventLoop):
        self._bridge = bridge_module
        self._loop = loop
        self._queue: asyncio.Queue[bytes] = asyncio.Queue()
        self._port = None
        self._closed = False
        self._listen(port)
        if hasattr(bridge_module, "add_session_restart_handler"):
            bridge_module.add_session_restart_handler(self._on_restart)

    @property
    def port(self):
        return self._port

    def _listen(self, port: int):
        if self._port is not None:
            self._bridge.set_receive_handler(self._port, None)
        self._port = port
        self._bridge.set_receive_handler(port, self._receive)

    def _receive(self, data: bytes):
        # A host thread: hand the packet to the loop.
        self._loop.call_soon_threadsafe(self._queue.put_nowait, bytes(data))

    def _on_restart(self, ports: dict):
        port = ports.get("protocol")
        if isinstance(port, int):
            self._loop.call_soon_threadsafe(self._listen, port)

    async def packets(self):
        while not self._closed:
            packet = await self._queue.get()
            if packet is None:
                return
            yield packet

    def send(self, packet: bytes) -> None:
        if not self._bridge.send_bytes(self._port, packet):
            raise ConnectionError(f"the host has no bridge {self._port}")

    def send_data(self, port: int, data: bytes) -> None:
        """A data channel's message: straight to the channel's own bridge."""
        self._bridge.send_bytes(port, data)

    def listen_data(self, port: int, listener) -> None:
        """Hands the messages sent to a data channel's bridge to `listener` on the loop."""
        if listener is None:
            self._bridge.set_receive_handler(port, None)
        else:
            self._bridge.set_receive_handler(
                port, lambda data: self._loop.call_soon_threadsafe(listener, bytes(data)))

    def close(self) -> None:
        if not self._closed:
            self._closed = True
            self._bridge.set_receive_handler(self._port, None)
            self._queue.put_nowait(None)
