"""Developer mode: harbolt connects to a Python program over TCP, registers, and mirrors the
page's title and the "window" control onto the host window."""
import os
import socket
import struct
import subprocess
import threading
import time

import msgpack
import pytest

from harbolt_process import DEADLINE, HARBOLT, wait_for_line



class Peer:
    """A minimal server side: answers the registration, then sends what the test asks."""

    def __init__(self, page_patch):
        self.server = socket.create_server(("127.0.0.1", 0))
        self.port = self.server.getsockname()[1]
        self.page_patch = page_patch
        self.conn = None
        self.registered = threading.Event()
        threading.Thread(target=self._serve, daemon=True).start()

    def _read_packet(self, f):
        head = f.read(4)
        if len(head) < 4:
            return None
        return f.read(struct.unpack("<I", head)[0])

    def send(self, action, payload):
        packet = b"\x00" + msgpack.packb([action, payload], use_bin_type=True)
        self.conn.sendall(struct.pack("<I", len(packet)) + packet)

    def _serve(self):
        try:
            self._answer()
        except OSError:
            pass  # the window went away: the test killed it

    def _answer(self):
        self.conn, _ = self.server.accept()
        f = self.conn.makefile("rb")
        while (packet := self._read_packet(f)) is not None:
            action, payload = msgpack.unpackb(packet[1:], raw=False, strict_map_key=False)
            if action == 1:
                self.send(1, {"session_id": "s1", "page_patch": self.page_patch, "error": ""})
                self.registered.set()




def test_the_page_title_and_window_size_reach_the_window(tmp_path):
    peer = Peer({"title": "Hello from Python"})
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=str(tmp_path))
    proc = subprocess.Popen([HARBOLT, f"tcp://127.0.0.1:{peer.port}", "--debug"], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        wait_for_line(proc.stderr, "setWindowTitle(Hello from Python)")
        assert peer.registered.wait(DEADLINE)
        # Replace "width" on the window control (id 2): the window takes the new width and keeps
        # its height.
        peer.send(2, {"id": 2, "patch": [[0], [0, 0, "width", 500]]})
        wait_for_line(proc.stderr, "setWindowSize(500, 720)")
    finally:
        proc.kill()
        proc.wait()


@pytest.mark.parametrize("hide, shown", [(None, True), ("false", False), ("1", False)])
def test_the_window_shows_at_start_unless_asked_to_stay_hidden(tmp_path, hide, shown):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=str(tmp_path))
    env.pop("MIVO_HIDE_WINDOW_ON_START", None)
    if hide is not None:
        env["MIVO_HIDE_WINDOW_ON_START"] = hide  # any value, even "false", keeps it hidden
    peer = Peer({})
    proc = subprocess.Popen([HARBOLT, f"tcp://127.0.0.1:{peer.port}", "--debug"], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        seen = []
        end = time.monotonic() + DEADLINE
        # The start-up sequence logs the mode after deciding about the window.
        while time.monotonic() < end and not any("Developer mode" in line for line in seen):
            seen.append(proc.stderr.readline().decode("utf-8", "replace"))
        assert any("Developer mode" in line for line in seen), "".join(seen)
        assert any("showWindow()" in line for line in seen) == shown, "".join(seen)
        # Hidden or not, the window has its size, so the session registers (and the program can
        # show the window later).
        assert peer.registered.wait(DEADLINE)
    finally:
        proc.kill()
        proc.wait()
