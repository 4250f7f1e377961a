"""The enumerations control properties take, with the names the window reads.

Each is a ``str`` enumeration whose values are the wire names (``MainAxisAlignment.SPACE_BETWEEN
== "spaceBetween"``). A property of an enumeration also takes the name as text, in any letter
case, camel case or snake case: ``"spaceBetween"``, ``"space_between"`` and ``"SPACE_BETWEEN"``
all send ``"spaceBetween"``; a name the enumeration lacks raises, naming the property and the
names there are.
"""

from __future__ import annotations

import enum

__all__ = [
    "WireEnum", "ALIGNMENTS", "Assertiveness", "Axis", "BlendMode", "BlurStyle", "BorderStyle", "BoxFit",
    "BoxShape", "Brightness", "CardVariant", "ClipBehavior", "CrossAxisAlignment", "CupertinoButtonSize",
    "CupertinoDatePickerMode", "CupertinoTimerPickerMode", "Curve", "DatePickerDateOrder",
    "DatePickerEntryMode", "DatePickerMode", "DismissDirection", "FabLocation", "FilterQuality",
    "ImageRepeat", "LabelPosition", "ListTileControlAffinity", "ListTileStyle", "ListTileTitleAlignment",
    "MainAxisAlignment", "MouseCursor", "NavigationDestinationLabelBehavior", "NavigationRailLabelType",
    "Orientation", "PageTransition", "PaintStyle", "PointMode", "PointerDeviceKind", "PopupMenuPosition", "ScrollMode",
    "ScrollbarOrientation", "SliderInteraction", "SnackBarBehavior", "StackFit", "StrokeCap",
    "StrokeJoin", "TabAlignment", "TargetPlatform", "TextAffinity", "TextAlign", "TextBaseline",
    "TextCapitalization", "TextDecorationStyle", "TextOverflow", "ThemeMode", "TileMode",
    "TimePickerEntryMode", "TooltipTriggerMode", "VisualDensity", "WrapAlignment", "WrapCrossAlignment",
    "FontWeight", "TextDecoration",
]


class WireEnum(str, enum.Enum):
    """A str enumeration whose values are wire names."""

    def __str__(self):
        return self.value


class Assertiveness(WireEnum):
    POLITE = "polite"
    ASSERTIVE = "assertive"


class Axis(WireEnum):
    HORIZONTAL = "horizontal"
    VERTICAL = "vertical"


class BlendMode(WireEnum):
    CLEAR = "clear"
    SRC = "src"
    DST = "dst"
    SRC_OVER = "srcOver"
    DST_OVER = "dstOver"
    SRC_IN = "srcIn"
    DST_IN = "dstIn"
    SRC_OUT = "srcOut"
    DST_OUT = "dstOut"
    SRC_A_TOP = "srcATop"
    DST_A_TOP = "dstATop"
    XOR = "xor"
    PLUS = "plus"
    MODULATE = "modulate"
    SCREEN = "screen"
    OVERLAY = "overlay"
    DARKEN = "darken"
    LIGHTEN = "lighten"
    COLOR_DODGE = "colorDodge"
    COLOR_BURN = "colorBurn"
    HARD_LIGHT = "hardLight"
    SOFT_LIGHT = "softLight"
    DIFFERENCE = "difference"
    EXCLUSION = "exclusion"
    MULTIPLY = "multiply"
    HUE = "hue"
    SATURATION = "saturation"
    COLOR = "color"
    LUMINOSITY = "luminosity"


class BlurStyle(WireEnum):
    NORMAL = "normal"
    SOLID = "solid"
    OUTER = "outer"
    INNER = "inner"


class BorderStyle(WireEnum):
    NONE = "none"
    SOLID = "solid"


class BoxFit(WireEnum):
    FILL = "fill"
    CONTAIN = "contain"
    COVER = "cover"
    FIT_WIDTH = "fitWidth"
    FIT_HEIGHT = "fitHeight"
    NONE = "none"
    SCALE_DOWN = "scaleDown"


class BoxShape(WireEnum):
    RECTANGLE = "rectangle"
    CIRCLE = "circle"


class Brightness(WireEnum):
    DARK = "dark"
    LIGHT = "light"


class CardVariant(WireEnum):
    ELEVATED = "elevated"
    FILLED = "filled"
    OUTLINED = "outlined"


class ClipBehavior(WireEnum):
    NONE = "none"
    HARD_EDGE = "hardEdge"
    ANTI_ALIAS = "antiAlias"
    ANTI_ALIAS_WITH_SAVE_LAYER = "antiAliasWithSaveLayer"


class CrossAxisAlignment(WireEnum):
    START = "start"
    END = "end"
    CENTER = "center"
    STRETCH = "stretch"
    BASELINE = "baseline"


class CupertinoButtonSize(WireEnum):
    SMALL = "small"
    MEDIUM = "medium"
    LARGE = "large"


class CupertinoDatePickerMode(WireEnum):
    TIME = "time"
    DATE = "date"
    DATE_AND_TIME = "dateAndTime"
    MONTH_YEAR = "monthYear"


class CupertinoTimerPickerMode(WireEnum):
    HM = "hm"
    MS = "ms"
    HMS = "hms"


class Curve(WireEnum):
    LINEAR = "linear"
    BOUNCE_IN = "bounceIn"
    BOUNCE_IN_OUT = "bounceInOut"
    BOUNCE_OUT = "bounceOut"
    DECELERATE = "decelerate"
    EASE = "ease"
    EASE_IN = "easeIn"
    EASE_IN_BACK = "easeInBack"
    EASE_IN_CIRC = "easeInCirc"
    EASE_IN_CUBIC = "easeInCubic"
    EASE_IN_EXPO = "easeInExpo"
    EASE_IN_OUT = "easeInOut"
    EASE_IN_OUT_BACK = "easeInOutBack"
    EASE_IN_OUT_CIRC = "easeInOutCirc"
    EASE_IN_OUT_CUBIC = "easeInOutCubic"
    EASE_IN_OUT_CUBIC_EMPHASIZED = "easeInOutCubicEmphasized"
    EASE_IN_OUT_EXPO = "easeInOutExpo"
    EASE_IN_OUT_QUAD = "easeInOutQuad"
    EASE_IN_OUT_QUART = "easeInOutQuart"
    EASE_IN_OUT_QUINT = "easeInOutQuint"
    EASE_IN_OUT_SINE = "easeInOutSine"
    EASE_IN_QUAD = "easeInQuad"
    EASE_IN_QUART = "easeInQuart"
    EASE_IN_QUINT = "easeInQuint"
    EASE_IN_SINE = "easeInSine"
    EASE_IN_TO_LINEAR = "easeInToLinear"
    EASE_OUT = "easeOut"
    EASE_OUT_BACK = "easeOutBack"
    EASE_OUT_CIRC = "easeOutCirc"
    EASE_OUT_CUBIC = "easeOutCubic"
    EASE_OUT_EXPO = "easeOutExpo"
    EASE_OUT_QUAD = "easeOutQuad"
    EASE_OUT_QUART = "easeOutQuart"
    EASE_OUT_QUINT = "easeOutQuint"
    EASE_OUT_SINE = "easeOutSine"
    ELASTIC_IN = "elasticIn"
    ELASTIC_IN_OUT = "elasticInOut"
    ELASTIC_OUT = "elasticOut"
    FAST_LINEAR_TO_SLOW_EASE_IN = "fastLinearToSlowEaseIn"
    FAST_OUT_SLOW_IN = "fastOutSlowIn"
    LINEAR_TO_EASE_OUT = "linearToEaseOut"
    SLOW_MIDDLE = "slowMiddle"


class DatePickerDateOrder(WireEnum):
    DMY = "dmy"
    MDY = "mdy"
    YMD = "ymd"
    YDM = "ydm"


class DatePickerEntryMode(WireEnum):
    CALENDAR = "calendar"
    INPUT = "input"
    CALENDAR_ONLY = "calendarOnly"
    INPUT_ONLY = "inputOnly"


class DatePickerMode(WireEnum):
    DAY = "day"
    YEAR = "year"


class DismissDirection(WireEnum):
    VERTICAL = "vertical"
    HORIZONTAL = "horizontal"
    END_TO_START = "endToStart"
    START_TO_END = "startToEnd"
    UP = "up"
    DOWN = "down"
    NONE = "none"


class FabLocation(WireEnum):
    CENTER_DOCKED = "centerDocked"
    CENTER_FLOAT = "centerFloat"
    CENTER_TOP = "centerTop"
    END_CONTAINED = "endContained"
    END_DOCKED = "endDocked"
    END_FLOAT = "endFloat"
    END_TOP = "endTop"
    MINI_CENTER_DOCKED = "miniCenterDocked"
    MINI_CENTER_FLOAT = "miniCenterFloat"
    MINI_CENTER_TOP = "miniCenterTop"
    MINI_END_FLOAT = "miniEndFloat"
    MINI_END_TOP = "miniEndTop"
    MINI_START_DOCKED = "miniStartDocked"
    MINI_START_FLOAT = "miniStartFloat"
    MINI_START_TOP = "miniStartTop"
    START_DOCKED = "startDocked"
    START_FLOAT = "startFloat"
    START_TOP = "startTop"


class FilterQuality(WireEnum):
    NONE = "none"
    LOW = "low"
    MEDIUM = "medium"
    HIGH = "high"


class ImageRepeat(WireEnum):
    REPEAT = "repeat"
    REPEAT_X = "repeatX"
    REPEAT_Y = "repeatY"
    NO_REPEAT = "noRepeat"


class LabelPosition(WireEnum):
    RIGHT = "right"
    LEFT = "left"


class ListTileControlAffinity(WireEnum):
    LEADING = "leading"
    TRAILING = "trailing"
    PLATFORM = "platform"


class ListTileStyle(WireEnum):
    LIST = "list"
    DRAWER = "drawer"


class ListTileTitleAlignment(WireEnum):
    THREE_LINE = "threeLine"
    TITLE_HEIGHT = "titleHeight"
    TOP = "top"
    CENTER = "center"
    BOTTOM = "bottom"


class MainAxisAlignment(WireEnum):
    START = "start"
    END = "end"
    CENTER = "center"
    SPACE_BETWEEN = "spaceBetween"
    SPACE_AROUND = "spaceAround"
    SPACE_EVENLY = "spaceEvenly"


class MouseCursor(WireEnum):
    ALIAS = "alias"
    ALL_SCROLL = "allScroll"
    BASIC = "basic"
    CELL = "cell"
    CLICK = "click"
    CONTEXT_MENU = "contextMenu"
    COPY = "copy"
    DISAPPEARING = "disappearing"
    FORBIDDEN = "forbidden"
    GRAB = "grab"
    GRABBING = "grabbing"
    HELP = "help"
    MOVE = "move"
    NO_DROP = "noDrop"
    NONE = "none"
    PRECISE = "precise"
    PROGRESS = "progress"
    RESIZE_COLUMN = "resizeColumn"
    RESIZE_DOWN = "resizeDown"
    RESIZE_DOWN_LEFT = "resizeDownLeft"
    RESIZE_DOWN_RIGHT = "resizeDownRight"
    RESIZE_LEFT = "resizeLeft"
    RESIZE_LEFT_RIGHT = "resizeLeftRight"
    RESIZE_RIGHT = "resizeRight"
    RESIZE_ROW = "resizeRow"
    RESIZE_UP = "resizeUp"
    RESIZE_UP_DOWN = "resizeUpDown"
    RESIZE_UP_LEFT = "resizeUpLeft"
    RESIZE_UP_LEFT_DOWN_RIGHT = "resizeUpLeftDownRight"
    RESIZE_UP_RIGHT = "resizeUpRight"
    RESIZE_UP_RIGHT_DOWN_LEFT = "resizeUpRightDownLeft"
    TEXT = "text"
    VERTICAL_TEXT = "verticalText"
    WAIT = "wait"
    ZOOM_IN = "zoomIn"
    ZOOM_OUT = "zoomOut"


class NavigationDestinationLabelBehavior(WireEnum):
    ALWAYS_SHOW = "alwaysShow"
    ALWAYS_HIDE = "alwaysHide"
    ONLY_SHOW_SELECTED = "onlyShowSelected"


class NavigationRailLabelType(WireEnum):
    NONE = "none"
    SELECTED = "selected"
    ALL = "all"


class Orientation(WireEnum):
    PORTRAIT = "portrait"
    LANDSCAPE = "landscape"


class PageTransition(WireEnum):
    FADE_UPWARDS = "fadeUpwards"
    OPEN_UPWARDS = "openUpwards"
    CUPERTINO = "cupertino"
    ZOOM = "zoom"
    NONE = "none"
    PREDICTIVE = "predictive"
    FADE_FORWARDS = "fadeForwards"


class PaintStyle(WireEnum):
    FILL = "fill"
    STROKE = "stroke"


class PointMode(WireEnum):
    POINTS = "points"
    LINES = "lines"
    POLYGON = "polygon"


class PointerDeviceKind(WireEnum):
    TOUCH = "touch"
    MOUSE = "mouse"
    STYLUS = "stylus"
    INVERTED_STYLUS = "invertedStylus"
    TRACKPAD = "trackpad"
    UNKNOWN = "unknown"


class PopupMenuPosition(WireEnum):
    OVER = "over"
    UNDER = "under"


class ScrollMode(WireEnum):
    AUTO = "auto"
    ADAPTIVE = "adaptive"
    ALWAYS = "always"
    HIDDEN = "hidden"


class ScrollbarOrientation(WireEnum):
    LEFT = "left"
    RIGHT = "right"
    TOP = "top"
    BOTTOM = "bottom"


class SliderInteraction(WireEnum):
    TAP_AND_SLIDE = "tapAndSlide"
    TAP_ONLY = "tapOnly"
    SLIDE_ONLY = "slideOnly"
    SLIDE_THUMB = "slideThumb"


class SnackBarBehavior(WireEnum):
    FIXED = "fixed"
    FLOATING = "floating"


class StackFit(WireEnum):
    LOOSE = "loose"
    EXPAND = "expand"
    PASSTHROUGH = "passthrough"


class StrokeCap(WireEnum):
    BUTT = "butt"
    ROUND = "round"
    SQUARE = "square"


class StrokeJoin(WireEnum):
    MITER = "miter"
    ROUND = "round"
    BEVEL = "bevel"


class TabAlignment(WireEnum):
    START = "start"
    START_OFFSET = "startOffset"
    FILL = "fill"
    CENTER = "center"


class TargetPlatform(WireEnum):
    ANDROID = "android"
    FUCHSIA = "fuchsia"
    IOS = "iOS"
    LINUX = "linux"
    MACOS = "macOS"
    WINDOWS = "windows"


class TextAffinity(WireEnum):
    UPSTREAM = "upstream"
    DOWNSTREAM = "downstream"


class TextAlign(WireEnum):
    LEFT = "left"
    RIGHT = "right"
    CENTER = "center"
    JUSTIFY = "justify"
    START = "start"
    END = "end"


class TextBaseline(WireEnum):
    ALPHABETIC = "alphabetic"
    IDEOGRAPHIC = "ideographic"


class TextCapitalization(WireEnum):
    WORDS = "words"
    SENTENCES = "sentences"
    CHARACTERS = "characters"
    NONE = "none"


class TextDecorationStyle(WireEnum):
    SOLID = "solid"
    DOUBLE = "double"
    DOTTED = "dotted"
    DASHED = "dashed"
    WAVY = "wavy"


class TextOverflow(WireEnum):
    CLIP = "clip"
    FADE = "fade"
    ELLIPSIS = "ellipsis"
    VISIBLE = "visible"


class ThemeMode(WireEnum):
    SYSTEM = "system"
    LIGHT = "light"
    DARK = "dark"


class TileMode(WireEnum):
    CLAMP = "clamp"
    REPEATED = "repeated"
    MIRROR = "mirror"
    DECAL = "decal"


class TimePickerEntryMode(WireEnum):
    DIAL = "dial"
    INPUT = "input"
    DIAL_ONLY = "dialOnly"
    INPUT_ONLY = "inputOnly"


class TooltipTriggerMode(WireEnum):
    MANUAL = "manual"
    LONG_PRESS = "longPress"
    TAP = "tap"


class VisualDensity(WireEnum):
    ADAPTIVE_PLATFORM_DENSITY = "adaptivePlatformDensity"
    COMFORTABLE = "comfortable"
    COMPACT = "compact"
    STANDARD = "standard"


class WrapAlignment(WireEnum):
    START = "start"
    END = "end"
    CENTER = "center"
    SPACE_BETWEEN = "spaceBetween"
    SPACE_AROUND = "spaceAround"
    SPACE_EVENLY = "spaceEvenly"


class WrapCrossAlignment(WireEnum):
    START = "start"
    END = "end"
    CENTER = "center"


class FontWeight(WireEnum):
    NORMAL = "normal"
    BOLD = "bold"
    W100 = "w100"
    W200 = "w200"
    W300 = "w300"
    W400 = "w400"
    W500 = "w500"
    W600 = "w600"
    W700 = "w700"
    W800 = "w800"
    W900 = "w900"


class TextDecoration(enum.IntFlag):
    """Text decorations: combine with ``|`` (``TextDecoration.UNDERLINE | TextDecoration.LINE_THROUGH``);
    a text style's "decoration" also takes their names ("underline", ["underline", "overline"])."""

    NONE = 0
    UNDERLINE = 1
    OVERLINE = 2
    LINE_THROUGH = 4


# The named alignments an alignment property also takes, as the {"x", "y"} map the window reads
# (x and y from -1, the left or top edge, to 1, the right or bottom edge).
ALIGNMENTS = {
    "top_left": (-1.0, -1.0), "top_center": (0.0, -1.0), "top_right": (1.0, -1.0),
    "center_left": (-1.0, 0.0), "center": (0.0, 0.0), "center_right": (1.0, 0.0),
    "bottom_left": (-1.0, 1.0), "bottom_center": (0.0, 1.0), "bottom_right": (1.0, 1.0),
}
