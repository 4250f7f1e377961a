"""Forwarding of the app's console output to its clients as "python_output" messages."""

from __future__ import annotations

import io
import sys
import threading


class OutputForwarder(io.TextIOBase):
    """A text stream that writes through to `stream` and sends every whole line to the sessions
    that `sessions()` returns."""

    def __init__(self, stream, sessions, is_stderr: bool):
        self._stream = stream
        self._sessions = sessions
        self._is_stderr = is_stderr
        self._pending = ""
        self._lock = threading.Lock()

    @property
    def encoding(self):
        return getattr(self._stream, "encoding", "utf-8")

    def writable(self):
        return True

    def isatty(self):
        return False

    def fileno(self):
        return self._stream.fileno()

    def write(self, text):
        if not isinstance(text, str):
            raise TypeError(f"write() argument must be str, not {type(text).__name__}")
        self._stream.write(text)
        with self._lock:
            self._pending += text
            *lines, self._pending = self._pending.split("\n")
        for line in lines:
            self._forward(line + "\n")
        return len(text)

    def flush(self):
        self._stream.flush()

    def _forward(self, text):
        for session in list(self._sessions()):
            try:
                session.send_output(text, self._is_stderr)
            except Exception:  # noqa: BLE001 - output must never fail the writer
                pass


def install(sessions) -> None:
    """Wraps sys.stdout and sys.stderr once."""
    if not isinstance(sys.stdout, OutputForwarder):
        sys.stdout = OutputForwarder(sys.stdout, sessions, False)
    if not isinstance(sys.stderr, OutputForwarder):
        sys.stderr = OutputForwarder(sys.stderr, sessions, True)
