import QtQuick
import Harbolt

// SliderView: the sliders: "Slider" and "AdaptiveSlider" (Material, or the iOS form for an
// adaptive control on an iOS or macOS page), "CupertinoSlider" and "RangeSlider" (`__range`).
// It fills the width it is given. The value is the program's "value" clamped into [min, max]
// whenever the program sets it, else where the user left it; presses and drags move it (snapped
// to "divisions"), each move writing it back and sending "change", a drag sending "change_start"
// and "change_end" around them. Arrow keys move a focused Material slider by a division, or by
// 1 % of the range. A range slider moves the thumb nearest to the press; its start never passes
// its end.
// Material: the current design (16 px track cut around a 4 × 44 px handle, a stop dot at the end,
// the value label above the handle while it moves) or, with "year_2023", the 2023 one (4 px
// track, 20 px round handle with its state layer); iOS: a thin track and a 28 px white thumb.
ContentBox {
    id: root

    property ControlWidget widget
    property var value
    property var start_value
    property var end_value
    property real min: 0
    property real max: 1
    property int divisions: 0
    property string label
    property int round: 0
    property color active_color
    property color inactive_color
    property color secondary_active_color
    property color thumb_color
    property var overlay_color
    property var secondary_track_value
    property string interaction
    property var padding
    property var year_2023
    property bool autofocus: false
    property var mouse_cursor

    property bool __cupertino: false
    property bool __range: false

    // The values shown: [value] or [start, end].
    property real __value: 0
    property real __start: 0
    property real __end: 0
    property int __active: -1 // the thumb being dragged
    property real __dragFrom: 0
    property real __dragOrigin: 0

    readonly property bool __disabled: widget ? widget.disabled : false
    readonly property var __theme: widget ? widget.theme : null
    readonly property bool __dark: __theme ? __theme.dark : false
    readonly property bool __old: {
        if (year_2023 !== undefined && year_2023 !== null)
            return year_2023 === true;
        const themed = widget ? KitStyles.component(widget, "slider_theme", "year_2023") : undefined;
        return themed === true;
    }
    readonly property bool __focusable: !__range && !__cupertino
    readonly property bool __hovered: area.containsMouse
    readonly property bool __pressed: __active >= 0
    readonly property bool __focused: keys.activeFocus
    readonly property int __states: ToggleStyles.states(__hovered, __focused, __pressed, __pressed, false, __disabled)
    readonly property string __mode: interaction.toLowerCase() !== "" ? interaction.toLowerCase()
                                     : String(widget ? (KitStyles.component(widget, "slider_theme", "interaction") || "tapandslide") : "tapandslide").toLowerCase()

    // Geometry.
    readonly property real __trackHeight: {
        const themed = widget ? KitStyles.component(widget, "slider_theme", "track_height") : undefined;
        if (typeof themed === "number")
            return themed;
        return __cupertino ? 4 : (__old ? 4 : 16);
    }
    readonly property real __thumbWidth: __cupertino ? 28 : (__old ? 20 : (__pressed ? 2 : 4))
    readonly property real __thumbHeight: __cupertino ? 28 : (__old ? 20 : 44)
    readonly property var __insets: padding !== undefined && widget ? widget.insets(padding) : {"left": 0, "top": 0, "right": 0, "bottom": 0}
    readonly property real __edge: __cupertino ? 14 : (__old ? 24 : 20) // from the box's side to the track's end
    readonly property real __left: __insets.left + __edge
    readonly property real __span: Math.max(0, width - __insets.left - __insets.right - 2 * __edge)
    readonly property real __centerY: __insets.top + (height - __insets.top - __insets.bottom) / 2

    // Colors.
    readonly property color __onSurface: __theme ? __theme.onSurface : "#1d1b20"
    readonly property color __activeColor: {
        __theme;
        if (__disabled)
            return __cupertino ? KitTokens.cupertinoColor(KitTokens.TertiaryLabel, __dark) : KitTokens.withOpacity(__onSurface, KitTokens.disabledContentOpacity);
        if (active_color.valid)
            return active_color;
        if (__cupertino)
            return KitTokens.cupertinoColor(KitTokens.SystemBlue, __dark);
        return widget && __theme ? KitStyles.componentColor(widget, "slider_theme", "active_track_color", __theme.primary) : "#6750a4";
    }
    readonly property color __inactiveColor: {
        __theme;
        if (__disabled && !__cupertino)
            return KitTokens.withOpacity(__onSurface, KitTokens.disabledContainerOpacity);
        if (inactive_color.valid)
            return inactive_color;
        if (__cupertino)
            return KitTokens.cupertinoColor(KitTokens.TertiarySystemFill, __dark);
        return widget && __theme ? KitStyles.componentColor(widget, "slider_theme", "inactive_track_color",
                                                 __old ? __theme.surfaceContainerHighest : __theme.secondaryContainer) : "#e8def8";
    }
    readonly property color __secondaryColor: {
        __theme;
        if (secondary_active_color.valid)
            return secondary_active_color;
        return widget && __theme ? KitStyles.componentColor(widget, "slider_theme", "secondary_active_track_color",
                                                 __theme.inversePrimary) : "#d0bcff";
    }
    readonly property color __thumbColor: {
        __theme;
        if (thumb_color.valid && !__disabled)
            return thumb_color;
        if (__cupertino)
            return "white";
        if (__disabled)
            return KitTokens.withOpacity(__onSurface, KitTokens.disabledContentOpacity);
        return widget && __theme ? KitStyles.componentColor(widget, "slider_theme", "thumb_color", __activeColor) : "#6750a4";
    }
    readonly property color __overlay: {
        __theme;
        return ToggleStyles.stateColor(widget, "overlay_color", "slider_theme", "overlay_color", __states, __activeColor);
    }

    fillWidth: true
    fallbackWidth: 200
    minHeight: __insets.top + __insets.bottom + (__cupertino ? 44 : (__old ? 40 : 44))

    Accessible.role: Accessible.Slider
    Accessible.name: label

    // ---- values ----

    function __clamp(v) {
        return max > min ? Math.max(min, Math.min(max, v)) : min;
    }
    function __pushed() {
        if (__range) {
            __start = typeof start_value === "number" ? start_value : 0;
            __end = typeof end_value === "number" ? end_value : 0;
        } else {
            __value = __clamp(typeof value === "number" ? value : min);
        }
    }
    function __fraction(v) {
        return max > min ? Math.max(0, Math.min(1, (v - min) / (max - min))) : 0;
    }
    function __xOf(v) {
        return __left + __span * __fraction(v);
    }
    function __valueAt(x) {
        const f = __span > 0 ? (x - __left) / __span : 0;
        return ToggleStyles.snap(min + f * (max - min), min, max, divisions);
    }
    // Moves thumb `index` to `v` (the range slider keeps start ≤ end), writes and sends it.
    function __move(index, v) {
        if (__range) {
            const start = index === 0 ? Math.min(v, __end) : __start;
            const end = index === 1 ? Math.max(v, __start) : __end;
            if (start === __start && end === __end)
                return;
            __start = start;
            __end = end;
            start_value = start;
            end_value = end;
            if (widget) {
                widget.updateProperties({"start_value": start, "end_value": end});
                widget.triggerEvent("change");
            }
            return;
        }
        if (v === __value)
            return;
        __value = v;
        value = v;
        if (widget) {
            widget.updateProperties({"value": v});
            if (__cupertino)
                widget.triggerEvent("change");
            else
                widget.triggerEvent("change", v);
        }
    }
    function __nearest(x) {
        if (!__range)
            return 0;
        const ds = Math.abs(x - __xOf(__start)), de = Math.abs(x - __xOf(__end));
        if (ds === de)
            return x < __xOf(__start) ? 0 : 1;
        return ds < de ? 0 : 1;
    }
    function __edgeEvent(name) {
        if (!widget)
            return;
        if (__range)
            widget.triggerEvent(name);
        else
            widget.triggerEvent(name, __value);
    }
    function __thumbValue(index) {
        return __range ? (index === 0 ? __start : __end) : __value;
    }
    function __labelOf(index) {
        return ToggleStyles.valueLabel(label, __thumbValue(index), round);
    }

    // ---- input ----

    // Keyboard focus and the arrows (the Material slider only); Space and Enter do nothing here.
    Interaction {
        id: keys

        widget: root.widget
        clickable: root.__focusable
        events: Interaction.Click | Interaction.Focus

        Keys.onPressed: event => {
            if (root.__disabled)
                return;
            const step = ToggleStyles.keyStep(root.min, root.max, root.divisions);
            let delta = 0;
            if (event.key === Qt.Key_Right || event.key === Qt.Key_Up)
                delta = step;
            else if (event.key === Qt.Key_Left || event.key === Qt.Key_Down)
                delta = -step;
            else
                return;
            event.accepted = true;
            root.__move(0, ToggleStyles.snap(root.__value + delta, root.min, root.max, root.divisions));
        }
    }

    MouseArea {
        id: area

        anchors.fill: parent
        enabled: !root.__disabled
        hoverEnabled: true
        preventStealing: true
        cursorShape: { root.mouse_cursor; return ToggleStyles.cursorShape(root.widget, "mouse_cursor", root.__states, root.__disabled ? Qt.ArrowCursor : Qt.PointingHandCursor); }

        onPressed: mouse => {
            const index = root.__nearest(mouse.x);
            const thumbX = root.__xOf(root.__thumbValue(index));
            const onThumb = Math.abs(mouse.x - thumbX) <= Math.max(root.__thumbWidth, 20) / 2 + 4;
            if (root.__mode === "slidethumb" && !onThumb) {
                mouse.accepted = false;
                return;
            }
            if (root.__focusable)
                keys.forceActiveFocus(Qt.MouseFocusReason);
            root.__active = index;
            root.__dragFrom = mouse.x;
            root.__dragOrigin = root.__thumbValue(index);
            root.__edgeEvent("change_start");
            if (root.__mode === "tapandslide" || root.__mode === "taponly")
                root.__move(index, root.__valueAt(mouse.x));
        }
        onPositionChanged: mouse => {
            if (root.__active < 0 || root.__mode === "taponly")
                return;
            if (root.__mode === "slideonly" || root.__mode === "slidethumb") {
                const dv = root.__span > 0 ? (mouse.x - root.__dragFrom) / root.__span * (root.max - root.min) : 0;
                root.__move(root.__active, ToggleStyles.snap(root.__dragOrigin + dv, root.min, root.max, root.divisions));
            } else {
                root.__move(root.__active, root.__valueAt(mouse.x));
            }
        }
        onReleased: root.__finish()
        onCanceled: root.__finish()
    }

    function __finish() {
        if (__active < 0)
            return;
        __active = -1;
        __edgeEvent("change_end");
    }

    // ---- drawing ----

    // The track: inactive under everything, the secondary value, the active part, the ticks.
    Item {
        id: track

        x: root.__left
        y: root.__centerY - height / 2
        width: root.__span
        height: root.__trackHeight

        readonly property real a: root.__range ? root.__xOf(root.__start) - root.__left : 0
        readonly property real b: (root.__range ? root.__xOf(root.__end) : root.__xOf(root.__value)) - root.__left
        // The current design cuts the track around each handle.
        readonly property real gap: root.__cupertino || root.__old ? 0 : 6

        Surface {
            // Inactive part after the active one (the whole track in the older designs).
            x: root.__cupertino || root.__old ? 0 : Math.min(track.width, track.b + track.gap)
            width: Math.max(0, (root.__cupertino || root.__old ? track.width : track.width - track.b - track.gap))
            height: track.height
            radius: track.height / 2
            color: root.__inactiveColor
        }
        Surface {
            // Inactive part before the start thumb of a range slider (current design).
            visible: root.__range && !root.__cupertino && !root.__old
            width: Math.max(0, track.a - track.gap)
            height: track.height
            radius: track.height / 2
            color: root.__inactiveColor
        }
        Surface {
            visible: !root.__range && !root.__cupertino && typeof root.secondary_track_value === "number"
                     && root.__xOf(root.secondary_track_value) - root.__left > track.b
            x: track.b + track.gap
            width: Math.max(0, root.__xOf(typeof root.secondary_track_value === "number" ? root.secondary_track_value : root.min) - root.__left - track.b - track.gap)
            height: track.height
            radius: track.height / 2
            color: root.__secondaryColor
        }
        Surface {
            x: track.a + (root.__range ? track.gap : 0)
            width: Math.max(0, track.b - track.a - track.gap - (root.__range ? track.gap : 0))
            height: track.height
            radius: track.height / 2
            color: root.__activeColor
        }
        // The stop dot at the end of the track (current design, continuous).
        Surface {
            visible: !root.__cupertino && !root.__old && root.divisions <= 0
            width: 4
            height: 4
            radius: 2
            x: track.width - track.height / 2 - 2
            y: (track.height - 4) / 2
            color: root.__activeColor
        }
        Repeater {
            model: !root.__cupertino && root.divisions > 0 ? root.divisions + 1 : 0

            Surface {
                required property int index
                readonly property real at: track.width * index / root.divisions
                readonly property bool active: at >= track.a - 0.5 && at <= track.b + 0.5
                width: root.__old ? 2 : 4
                height: width
                radius: width / 2
                x: Math.max(track.height / 2 - width / 2, Math.min(track.width - track.height / 2 - width / 2, at - width / 2))
                y: (track.height - height) / 2
                visible: Math.abs(at - track.b) > track.gap + 2 && (!root.__range || Math.abs(at - track.a) > track.gap + 2)
                color: active ? (root.__theme ? KitTokens.withOpacity(root.__theme.onPrimary, root.__disabled ? KitTokens.disabledContentOpacity : 1) : "white")
                              : (root.__theme ? (root.__old ? root.__theme.onSurfaceVariant : root.__theme.onSecondaryContainer) : "black")
            }
        }
    }

    Repeater {
        model: root.__range ? 2 : 1

        Item {
            id: thumb

            required property int index
            readonly property real cx: root.__xOf(root.__thumbValue(index))
            readonly property bool moving: root.__active === index || (index === 0 && root.__focused && keys.focusVisible)

            x: cx
            y: root.__centerY

            // The state layer around a round handle (2023 design).
            Surface {
                visible: root.__old && !root.__cupertino
                x: -20
                y: -20
                width: 40
                height: 40
                radius: 20
                stateColor: root.__overlay
                hovered: root.__hovered
                pressed: root.__active === thumb.index
                focusVisible: thumb.index === 0 && keys.focusVisible
                disabled: root.__disabled
            }
            Surface {
                x: -width / 2
                y: -height / 2
                width: root.__thumbWidth
                height: root.__thumbHeight
                radius: Math.min(width, height) / 2
                theme: root.__theme
                color: root.__thumbColor
                elevation: root.__cupertino ? KitTokens.elevation(2) : (root.__old && !root.__disabled ? KitTokens.elevation(1) : 0)
                focusVisible: !root.__old && thumb.index === 0 && keys.focusVisible
            }
            // The value label above the handle while it moves.
            Surface {
                visible: !root.__cupertino && root.label !== "" && thumb.moving && !root.__disabled
                x: -width / 2
                y: -root.__thumbHeight / 2 - height - 4
                width: Math.max(28, valueText.implicitWidth + 16)
                height: 28
                radius: 14
                theme: root.__theme
                color: root.__theme ? (root.__old ? root.__activeColor : root.__theme.inverseSurface) : "black"

                KitLabel {
                    id: valueText

                    anchors.centerIn: parent
                    widget: root.widget
                    role: "labelMedium"
                    tint: root.__theme ? (root.__old ? root.__theme.onPrimary : root.__theme.onInverseSurface) : "white"
                    text: root.__labelOf(thumb.index)
                    wrapMode: Text.NoWrap
                }
            }
        }
    }

    Component.onCompleted: {
        __pushed();
        if (autofocus && __focusable)
            Qt.callLater(() => keys.forceActiveFocus(Qt.OtherFocusReason));
    }
}
