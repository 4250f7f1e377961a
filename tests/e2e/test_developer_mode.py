"""Developer mode: an app served by ``python -m mivo run`` over each transport and the real
harbolt window (offscreen) connected to it."""

import os
import socket

import pytest
from conftest import APPS, python

TRANSPORT_FLAGS = {"tcp": "--tcp", "unix": "--unix", "web_socket": "--web-socket"}


def serve(spawn, env, transport, *extra):
    server = spawn([python(), "-m", "mivo", "run", os.path.join(APPS, "probe.py"), TRANSPORT_FLAGS[transport],
                    "--no-window", *extra], env)
    url = server.wait_line(r"^mivo: serving at (\S+)$", stream="stderr").group(1)
    return server, url


def check_session(server, window):
    """What every session shows: registration, patches applied, method answers, output."""
    session = server.report("session")
    assert session["width"] in (1280.0, 900.0) and session["height"] == 720.0, "the window's page size was merged"
    assert session["platform"] == "linux" and session["route"] == "/"
    methods = server.report("methods")
    assert methods["page"] == {"error": "Unknown Page method: no_such_method"}
    kept, dropped = methods["kept_id"], methods["dropped_id"]
    assert methods["kept"] == {"error": f"Timeout waiting for invoke method listener for Text({kept}).no_such_method"}
    assert methods["dropped"] == {"error": f"Calling no_such_method method of inexistent control: {dropped}"}
    window_report = server.report("window")
    assert window_report["ready"] == {"result": None}, "the window service answered"
    target = window_report["target"]
    assert (window_report["width"], window_report["merged_width"]) == (target, target)
    window.wait_line(r"^python says hello$")
    window.wait_line(r"^\[stderr\] python says oops$")


@pytest.mark.parametrize("transport", sorted(TRANSPORT_FLAGS))
def test_session_over_each_transport(spawn, env, harbolt, tmp_path, transport):
    server, url = serve(spawn, env, transport)
    pid_file = tmp_path / "harbolt.pid"
    window = spawn([harbolt, url, pid_file, tmp_path], env)
    check_session(server, window)
    assert pid_file.read_text() == str(window.pid)


def free_port() -> int:
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


@pytest.mark.parametrize("transport", sorted(TRANSPORT_FLAGS))
def test_window_reconnects_when_the_python_side_restarts(spawn, env, harbolt, tmp_path, transport):
    where = ["--path", str(tmp_path / "app.sock")] if transport == "unix" else ["--port", str(free_port())]
    first, url = serve(spawn, env, transport, *where)
    window = spawn([harbolt, url], env)
    first.report("session")
    first.stop()  # the Python side goes away...
    second, second_url = serve(spawn, env, transport, *where)
    assert second_url == url
    check_session(second, window)  # ...and the window registers with its successor


def test_run_opens_the_window_and_closes_it_on_interrupt(spawn, env):
    runner = spawn([python(), "-m", "mivo", "run", os.path.join(APPS, "probe.py"), "--unix"], env)
    runner.report("session")
    children = open(f"/proc/{runner.pid}/task/{runner.pid}/children").read().split()
    assert len(children) == 1 and "harbolt" in open(f"/proc/{children[0]}/cmdline").read()
    runner.signal()
    assert runner.wait_exit() == 0
    assert not os.path.exists(f"/proc/{children[0]}"), "the window ended with the runner"


def test_run_without_a_display_explains_what_to_do(spawn, env):
    for key in ("QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"):
        env.pop(key, None)
    runner = spawn([python(), "-m", "mivo", "run", os.path.join(APPS, "probe.py")], env)
    assert runner.wait_exit() == 1
    runner.wait_line(r"xvfb-run -a .*QT_QPA_PLATFORM=offscreen", stream="stderr")


@pytest.mark.parametrize("transport", sorted(TRANSPORT_FLAGS))
def test_taps_reach_handlers_and_their_updates_reach_the_screen(spawn, env, harbolt, tmp_path, transport):
    server = spawn([python(), "-m", "mivo", "run", os.path.join(APPS, "interact.py"), TRANSPORT_FLAGS[transport],
                    "--no-window"], env)
    url = server.wait_line(r"^mivo: serving at (\S+)$", stream="stderr").group(1)
    spawn([harbolt, url], dict(env, HARBOLT_TEST_DRIVER="1"))
    done = server.report("done", timeout=60)
    assert done["clicks"] == 2, "each tap on the Container ran its handler once"
    assert done["spans"] == ["the link"], "the span's click reached its handler"
    assert done["png_signature"] == "89504e470d0a1a0a" and done["png_size"] > 1000
