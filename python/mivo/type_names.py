"""The client's control and service type names, and the internal marks each type carries.

"_internals" is a map the client reads for its own layout work; the package sets it from this
table so that app code never writes it:
- "host_expanded": the control lays its children out along an axis, so their "expand" applies;
- "host_positioned": its children may be positioned with "left", "top", "right", "bottom";
- "skip_properties": common properties the element applies itself (the wrapper skips them).
"""

from __future__ import annotations

CONTROL_TYPES = frozenset("""
AdaptiveAlertDialog AlertDialog AdaptiveButton Button FilledButton FilledTonalButton OutlinedButton
TextButton AdaptiveCheckbox Checkbox AdaptiveRadio Radio AdaptiveSlider Slider AdaptiveSwitch Switch
AdaptiveTextField TextField AnimatedSwitcher AppBar AutoComplete AutofillGroup Banner BottomAppBar
BottomSheet Canvas Card Chip CircleAvatar Column Container ContextMenu CupertinoActionSheet
CupertinoActionSheetAction CupertinoActivityIndicator CupertinoAlertDialog CupertinoAppBar
CupertinoBottomSheet CupertinoButton CupertinoFilledButton CupertinoTintedButton CupertinoCheckbox
CupertinoContextMenu CupertinoContextMenuAction CupertinoDatePicker CupertinoDialogAction
CupertinoListTile CupertinoNavigationBar CupertinoPicker CupertinoRadio CupertinoSegmentedButton
CupertinoSlider CupertinoSlidingSegmentedButton CupertinoSwitch CupertinoTextField
CupertinoTimerPicker DataTable DatePicker DateRangePicker Dismissible Divider DragTarget Draggable
Dropdown DropdownM2 ExpansionPanelList ExpansionTile MivoApp FloatingActionButton GestureDetector
GridView Hero Icon IconButton FilledIconButton FilledTonalIconButton OutlinedIconButton Image
InteractiveViewer KeyboardListener ListTile ListView Markdown MenuBar MenuItemButton MergeSemantics
NavigationBar NavigationBarDestination NavigationDrawer NavigationRail Page Pagelet PageView
Placeholder PopupMenuButton ProgressBar ProgressRing RadioGroup RangeSlider RawImage
ReorderableDragHandle ReorderableListView ResponsiveRow RotatedBox Row SafeArea Screenshot SearchBar
SegmentedButton SelectionArea Semantics ShaderMask Shimmer SnackBar Stack SubmenuButton Tab TabBar
TabBarView Tabs Text TimePicker TransparentPointer VerticalDivider View WindowDragArea
""".split())

SERVICE_TYPES = frozenset("""
Accelerometer Barometer Battery BrowserContextMenu Clipboard Connectivity FilePicker Gyroscope
HapticFeedback Magnetometer ScreenBrightness SemanticsService ShakeDetector Share SharedPreferences
StoragePaths Tester UrlLauncher UserAccelerometer Wakelock Window
""".split())

# The page's own holders: "_overlay" and "_dialogs" hold controls in "controls", "_services" holds
# service controls in "_services". The client reads them by property name, never by type.
HOLDER_TYPES = frozenset({"Overlay", "Dialogs", "ServiceRegistry"})

_INTERNALS: dict[str, dict] = {
    "Row": {"host_expanded": True},
    "Column": {"host_expanded": True},
    "View": {"host_expanded": True},
    "Stack": {"host_positioned": True},
    "Overlay": {"host_positioned": True},
    "Container": {"skip_properties": ["width", "height", "margin"]},
    "Card": {"skip_properties": ["margin"]},
}


def internals_for(type_name: str) -> dict | None:
    """A fresh copy of the internal marks of a type, or None."""
    marks = _INTERNALS.get(type_name)
    if marks is None:
        return None
    return {k: (list(v) if isinstance(v, list) else v) for k, v in marks.items()}


def is_known_type(type_name: str) -> bool:
    return type_name in CONTROL_TYPES or type_name in SERVICE_TYPES or type_name in HOLDER_TYPES
