"""Data channels: byte streams beside the protocol that the client opens for bulk data (for example
the frames of a "RawImage"). The client tells the app a channel's id (in an event); the app then
sends on it and may listen to it.

Over sockets and web sockets a channel's messages travel as data-channel packets (0x01, the id,
the bytes) mixed into the session's stream, in order with its messages; inside a packed app the id
is a port of the host's bridge and the messages go straight to it.
"""

from __future__ import annotations

from typing import Callable


class DataChannel:
    def __init__(self, session, channel_id: int):
        self.session = session
        self.id = channel_id
        self.closed = False
        self._listener: Callable[[bytes], object] | None = None

    def send(self, data: bytes) -> bool:
        """Sends one message; False once the channel or the session is closed."""
        if not isinstance(data, (bytes, bytearray, memoryview)):
            raise TypeError(f"data channel messages are bytes, not {type(data).__name__}")
        if self.closed or self.session.closed:
            return False
        self.session._send_data(self.id, bytes(data))
        return True

    def on_message(self, listener: Callable[[bytes], object] | None) -> None:
        """Calls `listener(data)` (a plain function, on the session's loop) for each message the
        client sends on this channel; None stops listening."""
        if listener is not None and not callable(listener):
            raise TypeError("the listener must be callable")
        self._listener = listener
        self.session._listen_data(self.id, listener is not None)

    def _deliver(self, data: bytes):
        if self._listener is not None and not self.closed:
            try:
                self._listener(data)
            except Exception as e:  # noqa: BLE001 - reported like a handler's failure
                self.session.report_crash(e)

    def close(self) -> None:
        if not self.closed:
            self.closed = True
            self.session._forget_data_channel(self.id)
