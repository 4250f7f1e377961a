"""One session: the server side of one registered client.

A session owns the page (id 1) and its window (id 2), gives every control that reaches the
client an id, turns ``update()`` into patches, routes the client's events to handlers, merges the
client's property updates into the tree and makes method calls to the client.

Threads: the session lives on the event loop of its server. Plain (non-async) handlers and a plain
``main`` run on worker threads so that they may block (``invoke_method`` waits for the client's
answer); async ones run on the loop. The tree is guarded by one lock per session; outgoing
packets go through one queue, so that patches leave in the order they were computed, whichever
thread computed them.
"""

from __future__ import annotations

import asyncio
import collections
import inspect
import itertools
import logging
import math
import sys
import threading
import traceback
import uuid
import weakref
from typing import Any, Callable

from . import codec, messages
from .control import Control
from .data_channel import DataChannel
from .errors import MethodCallError, MethodTimeoutError, SessionClosedError
from .controls.page import PAGE_ID, WINDOW_ID, Page
from .tree import Encoder, collector_paused, state_of

log = logging.getLogger("mivo")

# Seconds the Python side waits beyond a call's time-out, so that the client's own time-out
# answer (sent when no element took the call) arrives first.
ANSWER_GRACE_SECONDS = 2.0


class Session:
    def __init__(self, connection, loop: asyncio.AbstractEventLoop, executor, *, page_name: str = "",
                 on_crash: Callable[[str], None] | None = None):
        self.id = uuid.uuid4().hex
        self.loop = loop
        self.page_name = page_name
        self.closed = False
        self._connection = connection
        self._executor = executor
        self._loop_thread = threading.get_ident()
        self._lock = threading.RLock()
        self._outbox: collections.deque[bytes] = collections.deque()
        self._outbox_lock = threading.Lock()
        self._flush_scheduled = False
        self._controls: weakref.WeakValueDictionary[int, Control] = weakref.WeakValueDictionary()
        self._next_id = itertools.count(WINDOW_ID + 1)
        self._call_ids = itertools.count(1)
        self._pending: dict[str, tuple[asyncio.Future, Control, str]] = {}
        self._tasks: set = set()
        self._close_callbacks: list[Callable[[], Any]] = []
        self._on_crash = on_crash
        # The first crash report of app code in this session (None while nothing has raised).
        self.first_crash: str | None = None
        self._data_channels: dict[int, DataChannel] = {}
        self.page = Page()

    # ---- ids and the control table -------------------------------------------------------------

    def _attach(self, control: Control, parent: Control | None):
        d = control.__dict__
        session = d["_session"]
        if session is not self:
            if session is not None:
                raise RuntimeError(f"{control!r} belongs to another session; a control can be shown in one session only")
            if d["_id"] is None:
                page = self.page
                if control is page:
                    d["_id"] = PAGE_ID
                elif control is page.window:
                    d["_id"] = WINDOW_ID
                else:
                    d["_id"] = next(self._next_id)
            d["_session"] = self
            # The table holds a control from its first attachment for as long as it lives.
            self._controls[d["_id"]] = control
        if parent is not None:
            d["_parent"] = parent

    def control(self, control_id: int) -> Control | None:
        """The control with this id, if it is still alive."""
        return self._controls.get(control_id)

    # ---- registration -------------------------------------------------------------------------

    def register(self, payload: dict) -> None:
        """Answers the client's registration with the page's properties and merges what the
        client reported about itself (size, route, platform, media, window state)."""
        with self._lock, collector_paused():
            encoder = Encoder(self._attach)
            wire = encoder.encode(self.page, None)
            encoder.commit()
            page_patch = {k: v for k, v in wire.items() if k not in ("_c", "_i")}
            reported = payload.get("page")
            if isinstance(reported, dict):
                self._merge(self.page, {k: v for k, v in reported.items() if v is not None})
            self._send(messages.REGISTER_CLIENT, messages.register_response(self.id, page_patch))

    # ---- incoming -----------------------------------------------------------------------------

    def handle(self, action: int, payload: dict) -> None:
        if action == messages.CONTROL_EVENT:
            self._on_event(payload)
        elif action == messages.UPDATE_CONTROL:
            self._on_update(payload)
        elif action == messages.INVOKE_CONTROL_METHOD:
            self._on_method_answer(payload)
        else:
            log.debug("ignoring message %s", messages.ACTION_NAMES.get(action, action))

    def _on_update(self, payload: dict):
        control = self._controls.get(payload.get("id"))
        props = payload.get("props")
        if control is None or not isinstance(props, dict):
            return
        with self._lock:
            self._merge(control, props)

    def _merge(self, control: Control, props: dict):
        """Merges values written by the client; they become what the client has, so they are not
        sent back."""
        sent = control._sent if control._sent is not None else {}
        for key, value in props.items():
            if key in ("_i", "_c") or not isinstance(key, str):
                continue
            current = control._props.get(key)
            if isinstance(current, Control) and isinstance(value, dict) and value.get("_i", current._id) == current._id:
                self._merge(current, value)
                continue
            if isinstance(current, dict) and isinstance(value, dict):
                value = _deep_merge(current, value)
            if value is None:
                control._props.pop(key, None)
                sent.pop(key, None)
            else:
                control._props[key] = value
                sent[key] = state_of(value)
        control.__dict__["_sent"] = sent
        control._touch()  # a value the client wrote may be a list or map the program then edits

    def _on_event(self, payload: dict):
        control = self._controls.get(payload.get("target"))
        name = payload.get("name")
        if control is None or not isinstance(name, str):
            return
        handler = control._handlers.get(name)
        if handler is None:
            return
        event = control.event_class(name)(control, name, payload.get("data"))
        self.run(handler, event)

    def _on_method_answer(self, payload: dict):
        entry = self._pending.pop(str(payload.get("call_id")), None)
        if entry is None:
            return
        future, control, name = entry
        if future.done():
            return
        error = payload.get("error")
        if error:
            future.set_exception(MethodCallError(control, name, str(error)))
        else:
            future.set_result(payload.get("result"))

    # ---- running app code ---------------------------------------------------------------------

    def run(self, fn: Callable, *args) -> None:
        """Runs app code (a handler, or main): async functions as tasks on the loop, plain ones on
        a worker thread. An exception is reported to the client and the session goes on."""
        if self.closed:
            return
        if inspect.iscoroutinefunction(fn) or inspect.iscoroutinefunction(getattr(fn, "__call__", None)):
            task = self.loop.create_task(self._guard_async(fn(*args)))
        else:
            task = self.loop.run_in_executor(self._executor, self._guard_sync, fn, args)
        self._tasks.add(task)
        task.add_done_callback(self._tasks.discard)

    async def _guard_async(self, coro):
        try:
            await coro
        except SessionClosedError:
            pass
        except asyncio.CancelledError:
            raise
        except BaseException as e:  # noqa: BLE001 - app code may raise anything
            self.report_crash(e)

    def _guard_sync(self, fn, args):
        try:
            result = fn(*args)
            if inspect.iscoroutine(result):
                asyncio.run_coroutine_threadsafe(self._guard_async(result), self.loop).result()
        except SessionClosedError:
            pass
        except BaseException as e:  # noqa: BLE001
            self.report_crash(e)

    async def wait_idle(self, timeout: float = 10) -> None:
        """Waits until no handler started by this session runs (tests use it)."""
        deadline = self.loop.time() + timeout
        while self._tasks:
            remaining = deadline - self.loop.time()
            if remaining <= 0:
                raise TimeoutError("handlers still running")
            await asyncio.wait(list(self._tasks), timeout=remaining)

    def report_crash(self, error: BaseException) -> None:
        """Prints the traceback and sends it to the client as "sessionCrashed"."""
        details = "".join(traceback.format_exception(error)).rstrip()
        message = f"{type(error).__name__}: {error}".splitlines()[0] if str(error) else type(error).__name__
        text = f"{message}\n{details}"
        print(details, file=sys.stderr, flush=True)
        if self.first_crash is None:
            self.first_crash = text
        if self._on_crash is not None:
            self._on_crash(text)
        if not self.closed:
            self._send(messages.SESSION_CRASHED, messages.session_crashed(text))

    # ---- outgoing -----------------------------------------------------------------------------

    def update(self, control: Control) -> None:
        """Sends the changes of `control`'s subtree as one patch."""
        with self._lock, collector_paused():
            if self.closed or not control._attached or control._session is not self:
                return
            encoder = Encoder(self._attach)
            patch = encoder.diff(control)
            encoder.commit()
            if patch is not None:
                self._send(messages.PATCH_CONTROL, messages.patch_control(control._id, patch))

    def send_output(self, text: str, is_stderr: bool = False) -> None:
        """Sends console text to the client, which prints it (or hands it to its host app)."""
        if not isinstance(text, str):
            raise TypeError(f"output text must be a str, not {type(text).__name__}")
        if not self.closed:
            self._send(messages.PYTHON_OUTPUT, messages.python_output(text, is_stderr))

    def send_packet(self, packet: bytes) -> None:
        """Queues a raw packet (for example a data-channel frame)."""
        self._enqueue(bytes(packet))

    def _send(self, action: int, payload: dict) -> None:
        self._enqueue(codec.encode_message(action, payload))

    def _enqueue(self, packet: bytes) -> None:
        with self._outbox_lock:
            self._outbox.append(packet)
            if self._flush_scheduled:
                return
            self._flush_scheduled = True
        if threading.get_ident() == self._loop_thread:
            self.loop.call_soon(self._flush)
        else:
            try:
                self.loop.call_soon_threadsafe(self._flush)
            except RuntimeError:  # the loop has stopped
                pass

    def _flush(self):
        with self._outbox_lock:
            packets = list(self._outbox)
            self._outbox.clear()
            self._flush_scheduled = False
        if self.closed:
            return
        for packet in packets:
            try:
                self._connection.send(packet)
            except Exception as e:  # noqa: BLE001 - a broken connection ends the session elsewhere
                log.debug("send failed: %s", e)
                return

    # ---- data channels ------------------------------------------------------------------------

    def data_channel(self, channel_id: int) -> DataChannel:
        """The data channel with the id the client announced."""
        if isinstance(channel_id, bool) or not isinstance(channel_id, int) or not 0 < channel_id < 2**32:
            raise ValueError(f"a data channel id is a positive 32-bit int, not {channel_id!r}")
        channel = self._data_channels.get(channel_id)
        if channel is None:
            channel = self._data_channels[channel_id] = DataChannel(self, channel_id)
        return channel

    def deliver_data(self, channel_id: int, data: bytes) -> None:
        channel = self._data_channels.get(channel_id)
        if channel is not None:
            channel._deliver(data)

    def _send_data(self, channel_id: int, data: bytes):
        send_direct = getattr(self._connection, "send_data", None)
        if send_direct is not None:  # the host's bridge: the id is a port of its own
            send_direct(channel_id, data)
        else:
            self._enqueue(codec.encode_data_frame(channel_id, data))

    def _listen_data(self, channel_id: int, on: bool):
        listen = getattr(self._connection, "listen_data", None)
        if listen is not None:
            listen(channel_id, (lambda data: self.deliver_data(channel_id, data)) if on else None)

    def _forget_data_channel(self, channel_id: int):
        self._listen_data(channel_id, False)
        self._data_channels.pop(channel_id, None)

    # ---- method calls -------------------------------------------------------------------------

    async def call_method_async(self, control: Control, name: str, args: dict | None, timeout: float) -> Any:
        if not isinstance(name, str) or not name:
            raise TypeError(f"a method name must be a non-empty str, not {name!r}")
        if args is not None and not isinstance(args, dict):
            raise TypeError(f"method arguments must be a dict or None, not {type(args).__name__}")
        if isinstance(timeout, bool) or not isinstance(timeout, (int, float)) or not timeout > 0:
            raise ValueError(f"the time-out must be a positive number of seconds, not {timeout!r}")
        if self.closed:
            raise SessionClosedError(f"{control!r}.{name}: the session has ended")
        call_id = str(next(self._call_ids))
        future = self.loop.create_future()
        self._pending[call_id] = (future, control, name)
        self._send(messages.INVOKE_CONTROL_METHOD,
                   messages.invoke_method(control._id, call_id, name, args, max(1, math.ceil(timeout))))
        try:
            return await asyncio.wait_for(future, timeout + ANSWER_GRACE_SECONDS)
        except asyncio.TimeoutError:
            raise MethodTimeoutError(f"{control!r}.{name} was not answered within {timeout} s") from None
        finally:
            self._pending.pop(call_id, None)

    def call_method(self, control: Control, name: str, args: dict | None, timeout: float) -> Any:
        if threading.get_ident() == self._loop_thread:
            raise RuntimeError(f"{control!r}.invoke_method() would block the event loop; "
                               "in async handlers use await ...invoke_method_async()")
        return asyncio.run_coroutine_threadsafe(self.call_method_async(control, name, args, timeout),
                                                self.loop).result()

    # ---- end ----------------------------------------------------------------------------------

    def on_close(self, callback: Callable[[], Any]) -> None:
        """Registers a function called once when the session ends."""
        self._close_callbacks.append(callback)

    def close(self) -> None:
        """Ends the session: pending method calls fail, later updates do nothing."""
        if self.closed:
            return
        self.closed = True
        for channel in list(self._data_channels.values()):
            channel.close()
        for future, control, name in self._pending.values():
            if not future.done():
                future.set_exception(SessionClosedError(
                    f"The client disconnected before answering {control!r}.{name}"))
        self._pending.clear()
        for callback in self._close_callbacks:
            try:
                callback()
            except Exception as e:  # noqa: BLE001
                self.report_crash(e)


def _deep_merge(current: dict, new: dict) -> dict:
    merged = dict(current)
    for key, value in new.items():
        if isinstance(merged.get(key), dict) and isinstance(value, dict):
            merged[key] = _deep_merge(merged[key], value)
        elif value is None:
            merged.pop(key, None)
        else:
            merged[key] = value
    return merged
