"""The exceptions the package raises."""


class MivoError(Exception):
    """Base of the package's own errors."""


class MethodCallError(MivoError):
    """The client answered a method call with an error text."""

    def __init__(self, control, method: str, message: str):
        super().__init__(f"{control!r}.{method}: {message}")
        self.control = control
        self.method = method
        self.message = message


class MethodTimeoutError(MivoError, TimeoutError):
    """The client did not answer a method call in time."""


class SessionClosedError(MivoError, ConnectionError):
    """The session ended (the client disconnected) before the operation finished."""
