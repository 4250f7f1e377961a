"""In-process sessions for the package's tests: a Session on a private event loop whose
connection is a list, and the client model fed from what the session sends."""

from __future__ import annotations

import asyncio

from client_model import ClientModel

from mivo import codec, messages
from mivo.session import Session
from mivo.tree import Encoder

REGISTRATION = {"session_id": None, "page_name": "", "page": {
    "route": "/", "width": 800.0, "height": 600.0, "platform": "linux", "media": None, "window": {}}}


class MemoryConnection:
    def __init__(self):
        self.sent: list[bytes] = []

    def send(self, packet: bytes):
        self.sent.append(packet)

    def close(self):
        pass


class LocalSession:
    """A registered session and the client model that mirrors it."""

    def __init__(self, registration=REGISTRATION):
        self.loop = asyncio.new_event_loop()
        self.connection = MemoryConnection()
        self.session = Session(self.connection, self.loop, None)
        self.page = self.session.page
        self.model = ClientModel()
        self.session.register(registration)
        self.model.merge(self.model.page, {k: v for k, v in registration["page"].items()
                                           if v is not None and k != "window"})
        self.messages = []
        self.pump()

    def pump(self) -> list[tuple[int, dict]]:
        """Runs the loop until it is idle; applies and returns the messages sent meanwhile."""
        self.loop.run_until_complete(asyncio.sleep(0))
        new = []
        while self.connection.sent:
            action, payload = codec.decode_message(self.connection.sent.pop(0))
            new.append((action, payload))
            if action == messages.REGISTER_CLIENT:
                self.model.merge(self.model.page, payload["page_patch"])
            elif action == messages.PATCH_CONTROL:
                self.model.apply_patch(payload["id"], payload["patch"])
        self.messages.extend(new)
        return new

    def update(self, control=None) -> list[list]:
        """update() and the patches it sent."""
        (control or self.page).update()
        return [p["patch"] for a, p in self.pump() if a == messages.PATCH_CONTROL]

    def python_tree(self) -> dict:
        encoder = Encoder(lambda control, parent: None)
        return encoder.encode(self.page, None)

    def assert_in_step(self):
        assert self.model.page.to_map() == _wire_normalised(self.python_tree())

    def close(self):
        self.session.close()
        self.loop.close()


def _wire_normalised(value):
    # What the client holds after a msgpack round trip (tuples become lists, and so on).
    return codec.unpack(codec.pack(value))
