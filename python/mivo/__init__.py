"""mivo: write apps whose UI the harbolt window shows.

    import mivo

    def main(page):
        count = mivo.Text("0")

        def clicked(e):
            count.value = str(int(count.value) + 1)
            count.update()

        page.add(count, mivo.Container(mivo.Text("+1"), on_click=clicked, padding=10))

    mivo.app(main)

Run it in a window with ``python -m mivo run app.py``; pack it for production with
``python -m mivo pack app.py --out DIR``.
"""

from .common import ConstrainedControl
from .control import Control, EventProp, Prop
from .controls.display import (Card, CircleAvatar, CupertinoActivityIndicator, CupertinoListTile, Divider, Icon, ListTile,
                      MergeSemantics, Placeholder, ProgressBar, ProgressRing, SelectionArea, Semantics, Text,
                      TextSpan, VerticalDivider)
from .errors import MethodCallError, MethodTimeoutError, MivoError, SessionClosedError
from .events import (BrightnessEvent, DragEvent, Event, HoverEvent, KeyboardEvent, LifecycleEvent,
                     LocaleChangeEvent, LongPressEvent, Point, PointerEvent, ResizeEvent, RouteEvent, ScaleEvent,
                     ReorderEvent, SizeChangeEvent, TapEvent, UploadEvent, WindowEvent)
from .icons import CupertinoIcons, Icons
from .enums import *  # noqa: F401,F403  (the enumerations properties take, by the window's names)
from . import enums as _enums
from .controls.layout import Column, Container, border_all, ResponsiveRow, RotatedBox, Row, SafeArea, Stack, TransparentPointer
from .controls.lists import GridView, ListView, PageView, ReorderableDragHandle, ReorderableListView
from .controls import buttons as _buttons, fields as _fields, gestures as _gestures, toggles as _toggles
from .controls import canvas as _canvas, dialogs as _dialogs, menus as _menus, navigation as _navigation, tables as _tables
from .controls.buttons import *  # noqa: F401,F403  (each family module lists its classes in __all__)
from .controls.fields import *  # noqa: F401,F403
from .controls.toggles import *  # noqa: F401,F403
from .controls.gestures import *  # noqa: F401,F403
from .controls.dialogs import *  # noqa: F401,F403
from .controls.navigation import *  # noqa: F401,F403
from .controls.menus import *  # noqa: F401,F403
from .controls.tables import *  # noqa: F401,F403
from .controls.canvas import *  # noqa: F401,F403
from .controls.page import MivoApp, Page, Pagelet, View, Window
from .runtime import app
from .services import (Accelerometer, Barometer, Battery, BatteryStateEvent, BrowserContextMenu, Clipboard,
                       Connectivity, ConnectivityEvent, FilePicker, FilePickerUploadEvent, Finder, Gyroscope,
                       HapticFeedback, Magnetometer, PickedFile, ScreenBrightness, ScreenBrightnessEvent,
                       SemanticsService, SensorErrorEvent, SensorReadingEvent, Service, ShakeDetector, Share,
                       SharedPreferences, ShareResult, StoragePaths, Tester, UrlLauncher, UserAccelerometer, Wakelock)
from .session import Session
from .type_names import CONTROL_TYPES, SERVICE_TYPES

__version__ = "0.1.0"

__all__ = [
    "app", "Control", "ConstrainedControl", "Prop", "EventProp", "Page", "View", "Pagelet", "MivoApp", "Window",
    "Session",
    "Container", "border_all", "Row", "Column", "Stack", "ResponsiveRow", "SafeArea", "RotatedBox", "TransparentPointer",
    "Text", "TextSpan", "Icon", "CircleAvatar", "Card", "Divider", "VerticalDivider", "ProgressBar",
    "ProgressRing", "CupertinoActivityIndicator", "Placeholder", "ListTile", "CupertinoListTile", "SelectionArea",
    "Semantics", "MergeSemantics", "ListView", "Icons", "CupertinoIcons", "Service", "Clipboard", "Tester", "Finder",
    "ReorderableListView", "ReorderableDragHandle", "ReorderEvent",
    "GridView", "PageView",
    "Event", "Point", "TapEvent", "LongPressEvent", "DragEvent", "ScaleEvent", "PointerEvent", "SizeChangeEvent",
    "ResizeEvent", "RouteEvent", "KeyboardEvent", "BrightnessEvent", "LifecycleEvent", "LocaleChangeEvent",
    "WindowEvent", "HoverEvent", "UploadEvent", "MivoError", "MethodCallError", "MethodTimeoutError",
    "SessionClosedError", "CONTROL_TYPES", "SERVICE_TYPES",
] + [n for n in _enums.__all__ if n not in _gestures.__all__] + _buttons.__all__ + _fields.__all__ + _toggles.__all__ + _gestures.__all__
__all__ += [
    "FilePicker", "PickedFile", "FilePickerUploadEvent", "SharedPreferences", "UrlLauncher", "StoragePaths", "Share",
    "ShareResult", "HapticFeedback", "BrowserContextMenu", "SemanticsService", "Accelerometer", "UserAccelerometer",
    "Gyroscope", "Magnetometer", "Barometer", "ShakeDetector", "SensorReadingEvent", "SensorErrorEvent", "Battery",
    "BatteryStateEvent", "Connectivity", "ConnectivityEvent", "Wakelock", "ScreenBrightness", "ScreenBrightnessEvent",
]
__all__ += _dialogs.__all__ + _navigation.__all__ + _menus.__all__ + _tables.__all__ + _canvas.__all__
