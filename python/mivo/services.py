"""Service controls: non-visual controls in ``page.services`` that the app talks to through
method calls and events. ``Service("Battery")`` expresses any service type by name; the typed
classes add methods and events.

Every method of a typed service comes in two forms: ``service.name(...)`` waits for the client's
answer (raising MethodCallError when the client answers with an error), and
``await service.name_async(...)`` does the same without blocking an event loop (use it inside
async handlers)."""

from __future__ import annotations

import functools
import inspect
from typing import Any, Callable

from . import kinds
from .control import EventProp, Prop
from .control import Control
from .events import Event, Field


class Service(Control):
    """A service control. Add it with ``page.add_service(service)`` before calling its methods."""


class _Method:
    """A method of a service: `build` takes the Python arguments, checks them and returns the
    argument map sent to the client (or None for none); `convert` turns the answer into its
    Python form. Declaring ``name = _Method(...)`` also declares ``name_async``."""

    def __init__(self, build: Callable[..., dict | None] | None = None, *, wire: str | None = None,
                 convert: Callable[[Any], Any] | None = None, timeout: float = 10):
        self.build = build or (lambda: None)
        self.wire = wire
        self.convert = convert
        self.timeout = timeout

    def __set_name__(self, owner, attr):
        self.attr = attr
        self.wire = self.wire or attr
        setattr(owner, attr + "_async", _AsyncMethod(self))

    def _args(self, obj, args, kwargs):
        built = self.build(*args, **kwargs)
        return built if built is None else {k: v for k, v in built.items() if v is not None}

    def __get__(self, obj, owner=None):
        if obj is None:
            return self
        method = self

        @functools.wraps(self.build)
        def call(*args, **kwargs):
            timeout = kwargs.pop("timeout", method.timeout)
            answer = obj.invoke_method(method.wire, method._args(obj, args, kwargs), timeout)
            return method.convert(answer) if method.convert else answer

        call.__name__ = self.attr
        return call


class _AsyncMethod:
    def __init__(self, method: _Method):
        self.method = method

    def __get__(self, obj, owner=None):
        if obj is None:
            return self
        method = self.method

        @functools.wraps(method.build)
        async def call(*args, **kwargs):
            timeout = kwargs.pop("timeout", method.timeout)
            answer = await obj.invoke_method_async(method.wire, method._args(obj, args, kwargs), timeout)
            return method.convert(answer) if method.convert else answer

        call.__name__ = method.attr + "_async"
        return call


def _no_args() -> None:
    """Takes no arguments."""
    return None


def _bytes(value, what: str) -> bytes:
    if isinstance(value, (bytes, bytearray, memoryview)):
        return bytes(value)
    if isinstance(value, (list, tuple)) and all(isinstance(b, int) and 0 <= b <= 255 for b in value):
        return bytes(value)
    raise TypeError(f"{what} must be bytes or a list of integers 0-255, not {type(value).__name__}")


def _str(value, what: str) -> str:
    return kinds.STR.check(value, what)


def _opt_str(value, what: str) -> str | None:
    return None if value is None else kinds.STR.check(value, what)


# ---- clipboard -----------------------------------------------------------------------------------


def _clip_set(data: str) -> dict:
    """Places text on the clipboard."""
    return {"data": _str(data, "Clipboard.set(data)")}


def _clip_get() -> None:
    """The clipboard's text, or None when it holds none."""


def _clip_set_image(data: bytes) -> dict:
    """Places an image (PNG, JPEG, ... bytes) on the clipboard."""
    return {"data": _bytes(data, "Clipboard.set_image(data)")}


def _clip_get_image() -> None:
    """The clipboard's image as PNG bytes, or None."""


def _clip_set_files(files: list) -> dict:
    """Places files (paths; each element in its string form) on the clipboard, as a file manager
    copies them. Returns True."""
    if not isinstance(files, (list, tuple)):
        raise TypeError("Clipboard.set_files(files) takes a list of paths")
    return {"files": [str(f) for f in files]}


def _clip_get_files() -> None:
    """The paths of the files on the clipboard (an empty list when there are none)."""


class Clipboard(Service):
    """The system clipboard: text, images and file lists."""

    TYPE = "Clipboard"

    set = _Method(_clip_set)
    get = _Method(_clip_get)
    set_image = _Method(_clip_set_image)
    get_image = _Method(_clip_get_image)
    set_files = _Method(_clip_set_files)
    get_files = _Method(_clip_get_files, convert=lambda v: list(v or []))


# ---- file picker ---------------------------------------------------------------------------------

FILE_TYPES = ("any", "media", "image", "video", "audio", "custom")


class PickedFile:
    """A file the user picked: `id` (its index in the pick), `name`, `path`, `size` (bytes) and
    `bytes` (the content when picked with ``with_data=True``, else None)."""

    def __init__(self, data: dict):
        self.id = data.get("id")
        self.name = data.get("name")
        self.path = data.get("path")
        self.size = data.get("size")
        self.bytes = data.get("bytes")

    def __repr__(self):
        return f"PickedFile(id={self.id}, name={self.name!r}, size={self.size})"


class FilePickerUploadEvent(Event):
    """"upload": the progress of one file's upload, or its error."""

    file_name = Field("The file's name.")
    progress = Field("0.0 to 1.0, or None with an error.")
    error = Field("The error text, or None.")

    def _read(self, data):
        d = data if isinstance(data, dict) else {}
        self.file_name = d.get("file_name")
        self.progress = d.get("progress")
        self.error = d.get("error")


def _dialog_args(dialog_title=None, file_type="any", initial_directory=None, allowed_extensions=None,
                 with_data=False, compression_quality=0, src_bytes=None) -> dict:
    if file_type not in FILE_TYPES:
        raise ValueError(f"file_type must be one of {', '.join(FILE_TYPES)}, not {file_type!r}")
    if allowed_extensions is not None and not isinstance(allowed_extensions, (list, tuple)):
        raise TypeError("allowed_extensions takes a list such as ['png', 'jpg']")
    return {
        "dialog_title": _opt_str(dialog_title, "dialog_title"),
        "file_type": file_type,
        "initial_directory": _opt_str(initial_directory, "initial_directory"),
        "allowed_extensions": [str(e) for e in allowed_extensions] if allowed_extensions else None,
        "with_data": kinds.BOOL.check(with_data, "with_data"),
        "compression_quality": kinds.INT.check(compression_quality, "compression_quality"),
        "src_bytes": None if src_bytes is None else _bytes(src_bytes, "src_bytes"),
    }


def _pick_files(allow_multiple: bool = False, *, dialog_title: str | None = None, file_type: str = "any",
                initial_directory: str | None = None, allowed_extensions: list | None = None,
                with_data: bool = False) -> dict:
    """Opens the desktop's file dialog and returns the picked files (PickedFile; empty when the user
    cancels). A non-empty `allowed_extensions` restricts the choice to those extensions."""
    return {"allow_multiple": kinds.BOOL.check(allow_multiple, "allow_multiple"),
            **_dialog_args(dialog_title, file_type, initial_directory, allowed_extensions, with_data)}


def _save_file(file_name: str | None = None, *, dialog_title: str | None = None, file_type: str = "any",
               initial_directory: str | None = None, allowed_extensions: list | None = None,
               src_bytes: bytes | None = None) -> dict:
    """Asks where to save a file and returns the chosen path (None when cancelled). With `src_bytes`
    the client writes them to the chosen file."""
    return {"file_name": _opt_str(file_name, "file_name"),
            **_dialog_args(dialog_title, file_type, initial_directory, allowed_extensions, src_bytes=src_bytes)}


def _get_directory_path(*, dialog_title: str | None = None, initial_directory: str | None = None) -> dict:
    """Asks for a directory and returns its path (None when cancelled)."""
    return _dialog_args(dialog_title, "any", initial_directory)


def _upload(files: list) -> dict:
    """Uploads files of the last pick, one after another, in the background: each element is a
    dict with "upload_url", "method" (such as "PUT") and "id" or "name" naming the picked file.
    Progress and errors arrive as "upload" events (on_upload). A relative URL goes to the page's
    server."""
    if not isinstance(files, (list, tuple)):
        raise TypeError("FilePicker.upload(files) takes a list of upload requests")
    out = []
    for f in files:
        if not isinstance(f, dict) or not isinstance(f.get("upload_url"), str):
            raise ValueError("each upload request is a dict with \"upload_url\" and \"method\"")
        out.append({"id": f.get("id"), "name": f.get("name"), "upload_url": f["upload_url"],
                    "method": f.get("method", "PUT")})
    return {"files": out}


class FilePicker(Service):
    """The desktop's file dialogs (the XDG desktop portal where it runs, otherwise harbolt's own
    dialog) and uploads of picked files."""

    TYPE = "FilePicker"
    EVENTS = {"upload": FilePickerUploadEvent}

    on_upload = EventProp(FilePickerUploadEvent, "An upload's progress or error.")

    pick_files = _Method(_pick_files, convert=lambda v: [PickedFile(f) for f in (v or [])], timeout=3600)
    save_file = _Method(_save_file, timeout=3600)
    get_directory_path = _Method(_get_directory_path, timeout=3600)
    upload = _Method(_upload)


# ---- preferences ---------------------------------------------------------------------------------


def _pref_value(value):
    if isinstance(value, bool) or isinstance(value, (int, float, str)):
        return value
    if isinstance(value, (list, tuple)) and all(isinstance(v, str) for v in value):
        return list(value)
    raise TypeError(f"SharedPreferences stores str, bool, int, float or a list of str, not {type(value).__name__}")


def _pref_set(key: str, value) -> dict:
    """Stores a value (str, bool, int, float or list of str) under `key`; returns True."""
    return {"key": _str(key, "SharedPreferences.set(key)"), "value": _pref_value(value)}


def _pref_key(key: str) -> dict:
    return {"key": _str(key, "key")}


def _pref_get(key: str) -> dict:
    """The value stored under `key` (of the kind it was stored with), or None."""
    return _pref_key(key)


def _pref_contains(key: str) -> dict:
    """Whether a value is stored under `key`."""
    return _pref_key(key)


def _pref_keys(key_prefix: str = "") -> dict:
    """The stored keys that begin with `key_prefix`."""
    return {"key_prefix": _str(key_prefix, "get_keys(key_prefix)")}


def _pref_remove(key: str) -> dict:
    """Removes the value under `key`; returns True."""
    return _pref_key(key)


def _pref_clear() -> None:
    """Removes every value; returns True."""


class SharedPreferences(Service):
    """The app's persistent key-value store, kept on the client machine in the app's data
    directory. Values keep their kind."""

    TYPE = "SharedPreferences"

    set = _Method(_pref_set)
    get = _Method(_pref_get)
    contains_key = _Method(_pref_contains)
    get_keys = _Method(_pref_keys, convert=lambda v: list(v or []))
    remove = _Method(_pref_remove)
    clear = _Method(_pref_clear)


# ---- URL launcher --------------------------------------------------------------------------------

LAUNCH_MODES = ("platformDefault", "inAppWebView", "inAppBrowserView", "externalApplication",
                "externalNonBrowserApplication")


def _mode(mode):
    if mode not in LAUNCH_MODES:
        raise ValueError(f"mode must be one of {', '.join(LAUNCH_MODES)}, not {mode!r}")
    return mode


def _url(url, target=None):
    url = _str(url, "url")
    return {"url": url, "target": target} if target is not None else url


def _launch_url(url: str, *, mode: str = "platformDefault", target: str | None = None,
                web_only_window_name: str | None = None) -> dict:
    """Opens the URL with the desktop's handler (the browser for web addresses). A target
    "_blank" opens it in an external application. In-app modes open in the browser."""
    return {"url": _url(url, target), "mode": _mode(mode),
            "web_only_window_name": _opt_str(web_only_window_name, "web_only_window_name")}


def _can_launch_url(url: str) -> dict:
    """Whether the desktop has a handler for the URL's scheme (or the local file exists)."""
    return {"url": _url(url)}


def _launch_mode(mode: str) -> dict:
    """Whether this client supports the launch mode."""
    return {"mode": _mode(mode)}


def _open_window(url: str, title: str | None = None, width: float | None = None, height: float | None = None) -> dict:
    """Opens a browser window (web clients only; does nothing on a desktop)."""
    return {"url": _url(url), "title": title, "width": width, "height": height}


class UrlLauncher(Service):
    """Opens URLs and files with the desktop's applications."""

    TYPE = "UrlLauncher"

    launch_url = _Method(_launch_url)
    can_launch_url = _Method(_can_launch_url)
    close_in_app_web_view = _Method(_no_args)
    open_window = _Method(_open_window)
    supports_launch_mode = _Method(_launch_mode)
    supports_close_for_launch_mode = _Method(_launch_mode)


# ---- storage paths -------------------------------------------------------------------------------


class StoragePaths(Service):
    """The client machine's standard directories (None where it has no such directory)."""

    TYPE = "StoragePaths"

    get_application_cache_directory = _Method(_no_args)
    get_application_documents_directory = _Method(_no_args)
    get_application_support_directory = _Method(_no_args)
    get_temporary_directory = _Method(_no_args)
    get_downloads_directory = _Method(_no_args)
    get_external_cache_directories = _Method(_no_args)
    get_external_storage_directories = _Method(_no_args)
    get_external_storage_directory = _Method(_no_args)
    get_library_directory = _Method(_no_args)
    get_console_log_filename = _Method(_no_args)


# ---- share ---------------------------------------------------------------------------------------


class ShareResult:
    """The share sheet's answer: `status` ("success", "dismissed" or "unavailable") and `raw`."""

    def __init__(self, data):
        d = data if isinstance(data, dict) else {}
        self.status = d.get("status")
        self.raw = d.get("raw")

    def __repr__(self):
        return f"ShareResult(status={self.status!r})"


def _share_file(f) -> dict:
    if isinstance(f, str):
        return {"path": f}
    if not isinstance(f, dict):
        raise TypeError("a shared file is a path or a dict with \"path\" or \"data\" and \"mime_type\"")
    out = dict(f)
    if "data" in out and out["data"] is not None:
        out["data"] = _bytes(out["data"], "data")
    return out


def _origin(origin):
    if origin is None:
        return None
    if isinstance(origin, (tuple, list)) and len(origin) == 4:
        x, y, w, h = origin
        return {"x": x, "y": y, "width": w, "height": h}
    if isinstance(origin, dict):
        return origin
    raise TypeError("share_position_origin is (x, y, width, height) or a dict")


def _share_text(text: str, *, title: str | None = None, subject: str | None = None,
                share_position_origin=None) -> dict:
    """Shares a text."""
    return {"text": _str(text, "share_text(text)"), "title": title, "subject": subject,
            "share_position_origin": _origin(share_position_origin)}


def _share_uri(uri: str, *, share_position_origin=None) -> dict:
    """Shares a URI."""
    return {"uri": _str(uri, "share_uri(uri)"), "share_position_origin": _origin(share_position_origin)}


def _share_files(files: list, *, title: str | None = None, text: str | None = None, subject: str | None = None,
                 share_position_origin=None) -> dict:
    """Shares files: paths, or dicts with "path", or "data" (bytes) and "mime_type", and an
    optional "name"."""
    if not isinstance(files, (list, tuple)):
        raise TypeError("share_files(files) takes a list")
    return {"files": [_share_file(f) for f in files], "title": title, "text": text, "subject": subject,
            "share_position_origin": _origin(share_position_origin)}


class Share(Service):
    """The host's share sheet. A Linux desktop has none: checked requests answer "unavailable"."""

    TYPE = "Share"

    share_text = _Method(_share_text, convert=ShareResult)
    share_uri = _Method(_share_uri, convert=ShareResult)
    share_files = _Method(_share_files, convert=ShareResult)


# ---- haptics, browser context menu, accessibility ------------------------------------------------


class HapticFeedback(Service):
    """Haptic patterns; hosts without haptics (desktops) ignore them."""

    TYPE = "HapticFeedback"

    heavy_impact = _Method(_no_args)
    light_impact = _Method(_no_args)
    medium_impact = _Method(_no_args)
    vibrate = _Method(_no_args)
    selection_click = _Method(_no_args)


class BrowserContextMenu(Service):
    """Switches a web browser's own context menu off or on (web clients only)."""

    TYPE = "BrowserContextMenu"

    disable_menu = _Method(_no_args)
    enable_menu = _Method(_no_args)


def _announce(message, *, rtl: bool = False, assertiveness: str = "polite") -> dict:
    """Has the screen reader announce the message ("polite" or "assertive")."""
    if assertiveness not in ("polite", "assertive"):
        raise ValueError('assertiveness is "polite" or "assertive"')
    return {"message": str(message), "rtl": kinds.BOOL.check(rtl, "rtl"), "assertiveness": assertiveness}


def _announce_tooltip(message) -> dict:
    """Has the screen reader announce the message as a tooltip."""
    return {"message": str(message)}


class SemanticsService(Service):
    """Screen-reader announcements and the desktop's accessibility settings."""

    TYPE = "SemanticsService"

    announce_message = _Method(_announce)
    announce_tooltip = _Method(_announce_tooltip)
    get_accessibility_features = _Method(_no_args)


# ---- sensors -------------------------------------------------------------------------------------


class SensorReadingEvent(Event):
    """"reading": `x`, `y`, `z` (the barometer: `pressure`) and `timestamp`."""

    x = Field("X axis.")
    y = Field("Y axis.")
    z = Field("Z axis.")
    pressure = Field("The barometer's pressure.")
    timestamp = Field("When it was read.")

    def _read(self, data):
        d = data if isinstance(data, dict) else {}
        self.x, self.y, self.z = d.get("x"), d.get("y"), d.get("z")
        self.pressure = d.get("pressure")
        self.timestamp = d.get("timestamp")


class SensorErrorEvent(Event):
    """"error": `message`."""

    message = Field("The error's text.")

    def _read(self, data):
        self.message = data.get("message") if isinstance(data, dict) else None


class _Sensor(Service):
    enabled = Prop(kinds.BOOL, True, "Streams readings while subscribed.")
    interval = Prop(kinds.DURATION, doc="The sampling period (default 200 ms).")
    cancel_on_error = Prop(kinds.BOOL, True, "The stream ends at its first error.")

    on_reading = EventProp(SensorReadingEvent, "A reading.")
    on_error = EventProp(SensorErrorEvent, "A stream error.")


class Accelerometer(_Sensor):
    """Acceleration with gravity, m/s². Desktops usually have none: the stream then fails."""

    TYPE = "Accelerometer"
    EVENTS = {"reading": SensorReadingEvent, "error": SensorErrorEvent}


class UserAccelerometer(_Sensor):
    """Acceleration without gravity, m/s²; `timestamp` in microseconds since the epoch."""

    TYPE = "UserAccelerometer"
    EVENTS = {"reading": SensorReadingEvent, "error": SensorErrorEvent}


class Gyroscope(_Sensor):
    """Rotation rate around each axis."""

    TYPE = "Gyroscope"
    EVENTS = {"reading": SensorReadingEvent, "error": SensorErrorEvent}


class Magnetometer(_Sensor):
    """The magnetic field."""

    TYPE = "Magnetometer"
    EVENTS = {"reading": SensorReadingEvent, "error": SensorErrorEvent}


class Barometer(_Sensor):
    """Air pressure (`pressure`)."""

    TYPE = "Barometer"
    EVENTS = {"reading": SensorReadingEvent, "error": SensorErrorEvent}


class ShakeDetector(Service):
    """Sends "shake" when the device is shaken (on the accelerometer)."""

    TYPE = "ShakeDetector"

    minimum_shake_count = Prop(kinds.INT, 1, "Peaks needed before the first shake.")
    shake_slop_time_ms = Prop(kinds.INT, 500, "Peaks closer than this belong to one shake.")
    shake_count_reset_time_ms = Prop(kinds.INT, 3000, "The count starts over after this long without a peak.")
    shake_threshold_gravity = Prop(kinds.NUMBER, 2.7, "A peak's acceleration, in multiples of g.")

    on_shake = EventProp(Event, "The device was shaken.")


# ---- device status -------------------------------------------------------------------------------


class BatteryStateEvent(Event):
    """"state_change": `state`."""

    state = Field('"full", "charging", "connectedNotCharging", "discharging" or "unknown".')

    def _read(self, data):
        self.state = data.get("state") if isinstance(data, dict) else None


class Battery(Service):
    """The battery's level and state (UPower or the kernel's files) and battery-save mode."""

    TYPE = "Battery"
    EVENTS = {"state_change": BatteryStateEvent}

    on_state_change = EventProp(BatteryStateEvent, "The charging state changed.")

    get_battery_level = _Method(_no_args)
    get_battery_state = _Method(_no_args)
    is_in_battery_save_mode = _Method(_no_args)


class ConnectivityEvent(Event):
    """"change": `connectivity`, the list of connection kinds."""

    connectivity = Field('Kinds: "bluetooth", "wifi", "ethernet", "mobile", "none", "vpn", "other", "satellite".')

    def _read(self, data):
        self.connectivity = list(data.get("connectivity") or []) if isinstance(data, dict) else []


class Connectivity(Service):
    """The kinds of the active network connections."""

    TYPE = "Connectivity"
    EVENTS = {"change": ConnectivityEvent}

    on_change = EventProp(ConnectivityEvent, "The connections changed.")

    get_connectivity = _Method(_no_args, convert=lambda v: list(v or []))


class Wakelock(Service):
    """Keeps the screen on (the screen saver's inhibit call)."""

    TYPE = "Wakelock"

    enable = _Method(_no_args)
    disable = _Method(_no_args)
    is_enabled = _Method(_no_args)


class ScreenBrightnessEvent(Event):
    """A brightness change: `brightness` (0 to 1)."""

    brightness = Field("The new brightness, 0 to 1.")

    def _read(self, data):
        self.brightness = data.get("brightness") if isinstance(data, dict) else None


def _brightness(value: float) -> dict:
    """Sets the brightness, 0 to 1."""
    return {"value": kinds.NUMBER.check(value, "value")}


def _flag(value: bool) -> dict:
    """Sets the flag."""
    return {"value": kinds.BOOL.check(value, "value")}


class ScreenBrightness(Service):
    """The screen's brightness (0 to 1): the system's backlight where the user may change it, and
    the app's own wish."""

    TYPE = "ScreenBrightness"
    EVENTS = {"system_screen_brightness_change": ScreenBrightnessEvent,
              "application_screen_brightness_change": ScreenBrightnessEvent}

    on_system_screen_brightness_change = EventProp(ScreenBrightnessEvent, "The backlight changed.")
    on_application_screen_brightness_change = EventProp(ScreenBrightnessEvent, "The app's brightness changed.")

    get_system_screen_brightness = _Method(_no_args)
    can_change_system_screen_brightness = _Method(_no_args)
    set_system_screen_brightness = _Method(_brightness)
    get_application_screen_brightness = _Method(_no_args)
    set_application_screen_brightness = _Method(_brightness)
    reset_application_screen_brightness = _Method(_no_args)
    is_animate = _Method(_no_args)
    set_animate = _Method(_flag)
    is_auto_reset = _Method(_no_args)
    set_auto_reset = _Method(_flag)


class Finder:
    """Controls found by the Tester: `count` matches, addressed by the finder's id."""

    def __init__(self, tester: "Tester", data: Any):
        if not isinstance(data, dict) or not isinstance(data.get("id"), int):
            raise ValueError(f"unexpected finder answer {data!r}")
        self.tester = tester
        self.id = data["id"]
        self.count = int(data.get("count", 0))

    def __repr__(self):
        return f"Finder(id={self.id}, count={self.count})"


class Tester(Service):
    """Drives the client's UI like a user: find controls, tap, type, drag, take screenshots.

    Works only when the harbolt window runs with its automation driver switched on
    (the environment variable HARBOLT_TEST_DRIVER=1); otherwise finding fails and pointer
    actions do nothing."""

    TYPE = "Tester"

    def _call(self, name, args=None, timeout=10):
        return self.invoke_method(name, args, timeout)

    async def call_async(self, name: str, args: dict | None = None, timeout: float = 10):
        """Calls a Tester method by its name without blocking the event loop (what
        ``mivo.testing.AsyncUiTester`` builds on)."""
        return await self.invoke_method_async(name, args, timeout)

    def pump(self, duration_ms: int | None = None) -> None:
        """Lets the window run for `duration_ms` milliseconds."""
        self._call("pump", {"duration": duration_ms})

    def pump_and_settle(self, step_ms: int | None = None, timeout: float = 30) -> None:
        """Lets the window run until no frame is wanted any more (animations ended); raises
        MethodCallError when that takes longer than `timeout` seconds."""
        self._call("pump_and_settle", {"duration": step_ms, "timeout": int(timeout * 1000)}, timeout + 5)

    def find_by_text(self, text: str) -> Finder:
        return Finder(self, self._call("find_by_text", {"text": kinds.STR.check(text, "find_by_text(text)")}))

    def find_by_text_containing(self, pattern: str) -> Finder:
        return Finder(self, self._call("find_by_text_containing",
                                       {"pattern": kinds.STR.check(pattern, "find_by_text_containing(pattern)")}))

    def find_by_key(self, key) -> Finder:
        return Finder(self, self._call("find_by_key", {"key": key}))

    def find_by_tooltip(self, value: str) -> Finder:
        return Finder(self, self._call("find_by_tooltip", {"value": kinds.STR.check(value, "find_by_tooltip(value)")}))

    def find_by_icon(self, icon) -> Finder:
        return Finder(self, self._call("find_by_icon", {"icon": kinds.ICON.check(icon, "find_by_icon(icon)")}))

    def take_screenshot(self, name: str = "screenshot") -> bytes:
        return self._call("take_screenshot", {"name": name})

    def _finder_call(self, method, finder: Finder, extra=None):
        if not isinstance(finder, Finder):
            raise TypeError(f"{method}() takes a Finder, not {type(finder).__name__}")
        return self._call(method, {"finder_id": finder.id, **(extra or {})})

    def tap(self, finder: Finder) -> None:
        self._finder_call("tap", finder)

    def long_press(self, finder: Finder) -> None:
        self._finder_call("long_press", finder)

    def mouse_click(self, finder: Finder) -> None:
        self._finder_call("mouse_click", finder)

    def mouse_double_click(self, finder: Finder) -> None:
        self._finder_call("mouse_double_click", finder)

    def right_mouse_click(self, finder: Finder) -> None:
        self._finder_call("right_mouse_click", finder)

    def mouse_hover(self, finder: Finder) -> None:
        self._finder_call("mouse_hover", finder)

    def enter_text(self, finder: Finder, text: str) -> None:
        self._finder_call("enter_text", finder, {"text": kinds.STR.check(text, "enter_text(text)")})

    def drag(self, finder: Finder, dx: float, dy: float) -> None:
        self._finder_call("drag", finder, {"offset": {"x": float(dx), "y": float(dy)}})

    def press_key(self, key: str, *, shift: bool = False, ctrl: bool = False, alt: bool = False,
                  meta: bool = False) -> None:
        """Presses and releases a key, to the window as a keyboard's: the focused control gets it,
        the page's on_keyboard_event sees it. `key` is a label as KeyboardEvent.key reports it,
        any case: "a", "Enter", "Escape", "Tab", "Arrow Down", "Page Up", "F5", " " or "Space".
        Example: ``tester.press_key("s", ctrl=True)``."""
        self._call("press_key", key_press_args(key, shift=shift, ctrl=ctrl, alt=alt, meta=meta))

    def system_back(self) -> None:
        """The system's back action (a Back key): pops the top view, as a user's back would."""
        self._call("system_back")

    def scroll(self, finder: Finder, dx: float = 0, dy: float = 0) -> None:
        """Turns the mouse wheel over the first match: the scrollable under it moves its content
        by `dy` pixels (positive: towards the end) and `dx` (positive: to the right)."""
        self._finder_call("scroll", finder, {"delta": {"x": float(dx), "y": float(dy)}})

    def scroll_at(self, x: float, y: float, dx: float = 0, dy: float = 0) -> None:
        """As scroll(), at a point of the window."""
        self._call("scroll_at", {"offset": {"x": float(x), "y": float(y)}, "delta": {"x": float(dx), "y": float(dy)}})

    def tap_at(self, x: float, y: float) -> None:
        self._call("tap_at", {"offset": {"x": float(x), "y": float(y)}})

    def drag_from(self, x: float, y: float, dx: float, dy: float) -> None:
        self._call("drag_from", {"start": {"x": float(x), "y": float(y)}, "offset": {"x": float(dx), "y": float(dy)}})

    def teardown(self) -> None:
        self._call("teardown")


def key_press_args(key: str, *, shift: bool = False, ctrl: bool = False, alt: bool = False, meta: bool = False) -> dict:
    """The arguments of the Tester's "press_key", checked."""
    key = kinds.STR.check(key, "press_key(key)")
    if not key:
        raise ValueError("press_key(key) must name a key, not ''")
    args = {"key": key}
    for name, value in (("shift", shift), ("ctrl", ctrl), ("alt", alt), ("meta", meta)):
        if kinds.BOOL.check(value, f"press_key({name})"):
            args[name] = True
    return args
