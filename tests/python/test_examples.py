"""The example apps run their main without errors, and the counter counts."""

import asyncio
import glob
import os
import runpy

import pytest
from fake_client import FakeClient
from server_thread import ServerThread

from mivo import messages

EXAMPLES = os.path.join(os.path.dirname(__file__), "..", "..", "examples")


def served(path):
    main = runpy.run_path(path, run_name="example")["main"]
    server = ServerThread(main, "unix")
    return server, FakeClient(server.url)


def wait_idle(server, client):
    """Waits until the app's handlers are done and everything they sent has arrived."""
    (session,) = server.sessions()
    asyncio.run_coroutine_threadsafe(session.wait_idle(), server.loop).result(timeout=20)
    server.loop.call_soon_threadsafe(session.send_output, "idle")
    client.expect(messages.PYTHON_OUTPUT, lambda p: p["text"] == "idle")


@pytest.mark.parametrize("path", sorted(glob.glob(os.path.join(EXAMPLES, "*.py"))), ids=os.path.basename)
def test_example_main_runs_cleanly(path):
    server, client = served(path)
    try:
        client.register()
        # The gallery's main builds a list of 100 000 rows before its first patch: on a busy
        # machine that takes longer than a message usually may.
        client.expect(messages.PATCH_CONTROL, timeout=60)
        wait_idle(server, client)
        crashes = [p for a, p in client.history if a == messages.SESSION_CRASHED]
        assert not crashes, crashes[0]["message"]
    finally:
        client.close()
        server.stop()


def test_counter_counts():
    server, client = served(os.path.join(EXAMPLES, "counter.py"))
    try:
        client.register()
        plus = client.wait_for_control("Container", tooltip="+1")
        client.wait_for_control("Text", value="0")
        client.event(plus.id, "click")
        client.event(plus.id, "click")
        client.wait_for_control("Text", value="2")
    finally:
        client.close()
        server.stop()
