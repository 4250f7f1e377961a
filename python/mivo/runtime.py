"""Serving an app: ``mivo.app(main)``.

Where the app is served depends on how it was started:
- inside a packed harbolt app (the host set "MIVO_LUMO_BRIDGE_PORT"): through the host's bridge;
- by ``python -m mivo run`` (options in "MIVO_RUN_OPTIONS") or directly (``python app.py``): as
  a server on a TCP port, a Unix-domain socket or a web socket, and, unless told otherwise, with
  a harbolt window opened on it. The call returns when that window closes.

Every client that registers gets a session with a fresh page, and ``main(page)`` runs for it.
"""

from __future__ import annotations

import asyncio
import concurrent.futures
import json
import logging
import os
import signal
import sys
import tempfile
import weakref
from dataclasses import dataclass, fields
from typing import Any, Callable

from . import codec, messages, output
from .session import Session

log = logging.getLogger("mivo")

TRANSPORTS = ("tcp", "unix", "web_socket")


@dataclass
class ServeOptions:
    transport: str = "tcp"
    host: str = "127.0.0.1"
    port: int = 0
    path: str | None = None  # Unix-domain socket path
    window: bool = True
    harbolt: str | None = None
    assets_dir: str | None = None
    debug: bool = False
    forward_output: bool = False
    screenshot: str | None = None  # save what the window shows once main has run, then stop
    test_driver: bool = False  # the window's UI automation driver (the Tester service) on

    def check(self):
        if self.transport not in TRANSPORTS:
            raise ValueError(f"transport must be one of {', '.join(TRANSPORTS)}, not {self.transport!r}")
        if not isinstance(self.host, str) or not self.host:
            raise ValueError(f"host must be a non-empty str, not {self.host!r}")
        if isinstance(self.port, bool) or not isinstance(self.port, int) or not 0 <= self.port <= 65535:
            raise ValueError(f"port must be an int from 0 to 65535, not {self.port!r}")
        if self.path is not None and not isinstance(self.path, str):
            raise TypeError(f"path must be a str, not {self.path!r}")
        if self.assets_dir is not None and not os.path.isdir(self.assets_dir):
            raise ValueError(f"assets_dir {self.assets_dir!r} is not a directory")
        if self.screenshot is not None and not self.window:
            raise ValueError("screenshot needs the window")


def options_from_environment() -> dict:
    text = os.environ.get("MIVO_RUN_OPTIONS")
    if not text:
        return {}
    values = json.loads(text)
    if not isinstance(values, dict):
        raise ValueError("MIVO_RUN_OPTIONS must be a JSON object")
    return values


class AppServer:
    """Accepts connections and runs one session per registration."""

    def __init__(self, main: Callable, *, forward_output: bool = False, on_session: Callable | None = None):
        if not callable(main):
            raise TypeError(f"the app's main must be a function taking the page, not {type(main).__name__}")
        self.main = main
        self.sessions: "weakref.WeakSet[Session]" = weakref.WeakSet()
        self.executor = concurrent.futures.ThreadPoolExecutor(max_workers=32, thread_name_prefix="mivo-handler")
        self._on_session = on_session
        if forward_output:
            output.install(lambda: [s for s in list(self.sessions) if not s.closed])

    async def serve_connection(self, connection) -> None:
        loop = asyncio.get_running_loop()
        session: Session | None = None
        try:
            async for packet in connection.packets():
                if not packet:
                    continue
                if packet[0] == codec.PACKET_DATA:
                    if session is not None and len(packet) >= 5:
                        session.deliver_data(*codec.decode_data_frame(packet))
                    continue
                if packet[0] != codec.PACKET_MESSAGE:
                    continue
                try:
                    action, payload = codec.decode_message(packet)
                except codec.ProtocolError as e:
                    log.warning("dropping a packet: %s", e)
                    continue
                if action == messages.REGISTER_CLIENT:
                    if session is not None:
                        session.close()
                    page_name = payload.get("page_name")
                    session = Session(connection, loop, self.executor,
                                      page_name=page_name if isinstance(page_name, str) else "")
                    self.sessions.add(session)
                    session.register(payload)
                    if self._on_session is not None:
                        self._on_session(session)
                    session.run(self.main, session.page)
                elif session is not None:
                    session.handle(action, payload)
        finally:
            if session is not None:
                session.close()
            connection.close()

    def close(self):
        for session in list(self.sessions):
            session.close()
        self.executor.shutdown(wait=False, cancel_futures=True)


def page_url(options: ServeOptions, port: int, path: str | None) -> str:
    """The address the window is given for a server."""
    host = options.host
    if host in ("0.0.0.0", ""):
        host = "127.0.0.1"
    elif host == "::":
        host = "::1"
    if ":" in host:
        host = f"[{host}]"
    if options.transport == "tcp":
        return f"tcp://{host}:{port}"
    if options.transport == "web_socket":
        return f"http://{host}:{port}/"
    return path


async def start_server(server: AppServer, options: ServeOptions):
    """Starts listening; returns (asyncio server, page address, cleanup function)."""
    from .transports import serve_tcp, serve_unix, serve_web_socket

    cleanup = []
    if options.transport == "tcp":
        listener, port = await serve_tcp(options.host, options.port, server.serve_connection)
        return listener, page_url(options, port, None), cleanup
    if options.transport == "web_socket":
        listener, port = await serve_web_socket(options.host, options.port, server.serve_connection)
        return listener, page_url(options, port, None), cleanup
    path = options.path
    if path is None:
        directory = tempfile.mkdtemp(prefix="mivo-")
        path = os.path.join(directory, "app.sock")
        cleanup.append(lambda: _remove(path, directory))
    else:
        cleanup.append(lambda: _remove(path, None))
    listener = await serve_unix(path, server.serve_connection)
    return listener, path, cleanup


def _remove(path, directory):
    for fn, target in ((os.unlink, path), (os.rmdir, directory)):
        if target:
            try:
                fn(target)
            except OSError:
                pass


def app(main: Callable, **kwargs: Any):
    """Runs the app: ``main(page)`` is called for every session (it may be async).

    Keyword options (developer mode; ``python -m mivo run`` sets them from its command line):
    transport ("tcp", "unix" or "web_socket"), host (default "127.0.0.1"), port (0: any free
    one), path (the Unix socket), window (open a harbolt window; default True), harbolt (path of
    the executable), assets_dir, debug, forward_output (send print() output to the clients).

    Returns the window's exit code in developer mode; in a packed app it serves until the host
    process ends.
    """
    bridge_port = os.environ.get("MIVO_LUMO_BRIDGE_PORT")
    if bridge_port:
        try:
            import lumo_bridge  # the host's built-in module
        except ImportError:
            lumo_bridge = None
        if lumo_bridge is not None:
            return asyncio.run(_serve_bridge(main, lumo_bridge, int(bridge_port), kwargs.get("forward_output", False)))
    known = {f.name for f in fields(ServeOptions)}
    values = options_from_environment()
    for key, value in kwargs.items():
        if key not in known:
            raise TypeError(f"app() got an unknown option {key!r}")
        values[key] = value
    options = ServeOptions(**{k: v for k, v in values.items() if k in known})
    options.check()
    code = asyncio.run(_serve_developer(main, options))
    if options.screenshot is not None and code:
        # A screenshot run is a command: one that saved nothing fails, whatever the script does
        # with the result.
        raise SystemExit(code)
    return code


async def _serve_bridge(main, bridge_module, port: int, forward_output: bool):
    from .transports.bridge import BridgeConnection

    server = AppServer(main, forward_output=forward_output)
    connection = BridgeConnection(bridge_module, port, asyncio.get_running_loop())
    try:
        await server.serve_connection(connection)
    finally:
        server.close()


async def _serve_developer(main, options: ServeOptions):
    from .runner import launch_window

    loop = asyncio.get_running_loop()
    stop = loop.create_future()
    on_session = None
    if options.screenshot:
        def on_session(session):
            loop.create_task(_screenshot_then_stop(session, options.screenshot, stop))

    server = AppServer(main, forward_output=options.forward_output, on_session=on_session)
    listener, url, cleanup = await start_server(server, options)
    for sig in (signal.SIGINT, signal.SIGTERM):
        try:
            loop.add_signal_handler(sig, lambda: stop.done() or stop.set_result(None))
        except (NotImplementedError, RuntimeError):
            pass
    print(f"mivo: serving at {url}", file=sys.stderr, flush=True)
    window = None
    try:
        if options.window:
            window = await launch_window(url, options)
            waiter = asyncio.ensure_future(window.wait())
            await asyncio.wait([waiter, stop], return_when=asyncio.FIRST_COMPLETED)
            if waiter.done():
                return waiter.result()
        else:
            await stop
        # With a screenshot, `stop` carries whether it was saved.
        if options.screenshot is None:
            return None
        return stop.result() if stop.done() and stop.result() is not None else 1
    finally:
        if window is not None and window.returncode is None:
            window.terminate()
            try:
                await asyncio.wait_for(window.wait(), 5)
            except asyncio.TimeoutError:
                window.kill()
        listener.close()
        server.close()
        for fn in cleanup:
            fn()


async def _screenshot_then_stop(session: Session, path: str, stop: asyncio.Future):
    """Once main has run: the page's screenshot into `path`, then the end of the run. The run's
    result is 0 when the picture was saved, 1 when it was not: a main that raised (its traceback
    is already printed) saves nothing, since the page it left is not the app's."""
    code = 1
    try:
        await session.wait_idle(timeout=60)
        if session.first_crash is not None:
            first_line = session.first_crash.splitlines()[0]
            raise RuntimeError(f"the app raised before the screenshot ({first_line})")
        page = session.page
        page.enable_screenshots = True
        page.update()
        png = await page.invoke_method_async("take_screenshot", {}, timeout=10)
        if not isinstance(png, (bytes, bytearray)) or not png:
            raise RuntimeError(f"the window answered {type(png).__name__} instead of PNG bytes")
        with open(path, "wb") as f:
            f.write(png)
        print(f"mivo: saved the window to {path}", file=sys.stderr, flush=True)
        code = 0
    except Exception as e:  # noqa: BLE001 - reported, and the run ends either way
        print(f"mivo: no screenshot: {e}", file=sys.stderr, flush=True)
    finally:
        if not stop.done():
            stop.set_result(code)
