import QtQuick
import Harbolt

// SwitchView: the switch of "Switch", "AdaptiveSwitch" (Material, or the iOS form for an adaptive
// control on an iOS or macOS page) and "CupertinoSwitch". A tap (on it, its label or an
// enclosing list tile with "toggle_inputs") flips "value", writes it back and sends "change"
// (with the value from the Material switch, without data from the iOS one).
// Material: a 52 × 32 track whose handle grows from 16 px (off) to 24 px (on, or off with an icon)
// and to 28 px while pressed, sliding across with the kit's motion; "thumb_icon" inside the
// handle. iOS: a 51 × 31 track with a 27 px white thumb lifted by a shadow.
ToggleFrame {
    id: root

    property bool value: false
    property var label
    property var label_text_style
    property color active_color
    property color active_track_color
    property color inactive_thumb_color
    property color inactive_track_color
    property color focus_color
    property color focusColor
    property color hover_color
    property color on_label_color
    property color off_label_color
    property var thumb_color
    property var track_color
    property var overlay_color
    property var track_outline_color
    property var track_outline_width
    property var thumb_icon
    property real splash_radius: -1
    property var padding
    property string active_thumb_image_src
    property string inactive_thumb_image_src

    property bool __cupertino: false

    readonly property var __theme: widget ? widget.theme : null
    readonly property bool __dark: __theme ? __theme.dark : false
    readonly property int __states: ToggleStyles.states(__hovered, __focused, __pressed, false, value, __disabled)
    readonly property color __onSurface: __theme ? __theme.onSurface : "#1d1b20"
    readonly property color __primary: __theme ? __theme.primary : "#6750a4"
    readonly property color __highest: __theme ? __theme.surfaceContainerHighest : "#e6e0e9"
    readonly property bool __busy: __hovered || __pressed || __focused
    readonly property var __icon: {
        __states;
        const code = ToggleStyles.stateIcon(widget, "thumb_icon", __cupertino ? "" : "switch_theme", "thumb_icon", __states);
        return code === undefined || !widget ? null : widget.icon(code);
    }
    readonly property bool __hasIcon: __icon !== null && __icon.text !== undefined

    // A per-state color: the control's state map, then its plain color (not while disabled),
    // then the switch theme's, then the default.
    function __layered(key, plain, fallback) {
        const themed = __cupertino ? fallback : ToggleStyles.stateColor(widget, "", "switch_theme", key, __states, fallback);
        return ToggleStyles.stateColor(widget, key, "", key, __states, plain.valid && !__disabled ? plain : themed);
    }

    readonly property color __trackColor: {
        __theme;
        if (__cupertino) {
            const on = active_track_color.valid ? active_track_color : KitTokens.cupertinoColor(KitTokens.SystemGreen, __dark);
            const off = inactive_track_color.valid ? inactive_track_color : KitTokens.cupertinoColor(KitTokens.TertiarySystemFill, __dark);
            return value ? on : off;
        }
        const fallback = __disabled ? (value ? KitTokens.withOpacity(__onSurface, KitTokens.disabledContainerOpacity)
                                             : KitTokens.withOpacity(__highest, KitTokens.disabledContainerOpacity))
                                    : (value ? __primary : __highest);
        return __layered("track_color", value ? active_track_color : inactive_track_color, fallback);
    }
    readonly property color __thumbColor: {
        __theme;
        if (__cupertino) {
            const plain = ToggleStyles.stateColor(widget, "thumb_color", "", "", 0, "white");
            return !value && inactive_thumb_color.valid ? inactive_thumb_color : plain;
        }
        let fallback;
        if (__disabled)
            fallback = value ? (__theme ? __theme.surface : "white") : KitTokens.withOpacity(__onSurface, KitTokens.disabledContentOpacity);
        else if (value)
            fallback = __busy ? (__theme ? __theme.primaryContainer : "#eaddff") : (__theme ? __theme.onPrimary : "white");
        else
            fallback = __busy ? (__theme ? __theme.onSurfaceVariant : "#49454f") : (__theme ? __theme.outline : "#79747e");
        return __layered("thumb_color", value ? active_color : inactive_thumb_color, fallback);
    }
    readonly property color __outlineColor: {
        __theme;
        const fallback = value ? "transparent"
                               : (__cupertino ? "transparent"
                                              : (__disabled ? KitTokens.withOpacity(__onSurface, KitTokens.disabledContainerOpacity)
                                                            : (__theme ? __theme.outline : "#79747e")));
        return ToggleStyles.stateColor(widget, "track_outline_color", __cupertino ? "" : "switch_theme",
                                       "track_outline_color", __states, fallback);
    }
    readonly property real __outlineWidth: ToggleStyles.stateNumber(widget, "track_outline_width", __cupertino ? "" : "switch_theme",
                                                                    "track_outline_width", __states, __cupertino ? 0 : 2)
    readonly property color __iconColor: {
        __theme;
        if (__disabled)
            return KitTokens.withOpacity(value ? __onSurface : __highest, KitTokens.disabledContentOpacity);
        return value ? (__theme ? __theme.onPrimaryContainer : "#21005d") : __highest;
    }
    readonly property color __overlay: {
        __theme;
        const plain = value ? __primary : __onSurface;
        const own = hover_color.valid && __hovered ? hover_color : (focus_color.valid && __focused ? focus_color : plain);
        return ToggleStyles.stateColor(widget, "overlay_color", "switch_theme", "overlay_color", __states, own);
    }
    readonly property real __handle: __cupertino ? 27 : (__pressed && !__disabled ? 28 : (value || __hasIcon ? 24 : 16))
    readonly property var __insets: {
        if (padding !== undefined && widget)
            return widget.insets(padding);
        const themed = widget ? KitStyles.component(widget, "switch_theme", "padding") : undefined;
        if (themed !== undefined && themed !== null && widget)
            return widget.insets(themed);
        return __cupertino ? {"left": 0, "top": 0, "right": 0, "bottom": 0} : {"left": 4, "top": 8, "right": 4, "bottom": 8};
    }

    __labelValue: __cupertino && typeof label !== "string" ? undefined : label
    __labelStyle: __cupertino ? undefined : label_text_style
    __spacing: 8
    __scales: !__cupertino

    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: value

    onActivated: {
        if (__disabled)
            return;
        root.value = !root.value;
        if (widget) {
            widget.updateProperties({"value": root.value});
            if (__cupertino)
                widget.triggerEvent("change");
            else
                widget.triggerEvent("change", root.value);
        }
    }

    __indicator: Item {
        implicitWidth: track.width + root.__insets.left + root.__insets.right
        implicitHeight: Math.max(track.height, 40) + root.__insets.top + root.__insets.bottom - (root.__cupertino ? 9 : 8)

        Surface {
            id: track

            x: root.__insets.left
            anchors.verticalCenter: parent.verticalCenter
            width: root.__cupertino ? 51 : 52
            height: root.__cupertino ? 31 : 32
            radius: height / 2
            theme: root.__theme
            color: root.__trackColor
            borderColor: root.__outlineColor
            borderWidth: root.__outlineWidth
            focusVisible: root.__focusVisible
            focusRingColor: root.focusColor.valid ? root.focusColor : root.focus_color
            opacity: root.__cupertino && root.__disabled ? KitTokens.cupertinoDisabledOpacity : 1

            Behavior on color { ColorAnimation { duration: KitTokens.shortDuration } }

            // iOS on/off marks, drawn when their colors are given.
            Rectangle {
                visible: root.__cupertino && root.on_label_color.valid && root.value
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                width: 1.5
                height: 10
                color: root.on_label_color
            }
            Rectangle {
                visible: root.__cupertino && root.off_label_color.valid && !root.value
                x: parent.width - 22
                anchors.verticalCenter: parent.verticalCenter
                width: 9
                height: 9
                radius: 4.5
                color: "transparent"
                border.width: 1.5
                border.color: root.off_label_color
            }

            // The state layer around the handle (Material).
            Surface {
                visible: !root.__cupertino
                width: 40
                height: 40
                radius: 20
                x: handle.x + handle.width / 2 - 20
                y: (parent.height - 40) / 2
                stateColor: root.__overlay
                hovered: root.__hovered
                pressed: root.__pressed
                disabled: root.__disabled
            }

            Surface {
                id: handle

                readonly property real inset: root.__cupertino ? 2 : (parent.height - width) / 2
                width: root.__handle
                height: root.__handle
                radius: width / 2
                x: root.value ? parent.width - width - (root.__cupertino ? 2 : (parent.height - width) / 2)
                              : (root.__cupertino ? 2 : (parent.height - width) / 2)
                y: (parent.height - height) / 2
                theme: root.__theme
                color: root.__thumbColor
                elevation: root.__cupertino ? KitTokens.elevation(2) : 0

                Behavior on x { NumberAnimation { duration: KitTokens.shortDuration; easing.type: Easing.OutCubic } }
                Behavior on width { NumberAnimation { duration: KitTokens.shortDuration / 2 } }
                Behavior on color { ColorAnimation { duration: KitTokens.shortDuration } }

                KitGlyph {
                    visible: root.__hasIcon
                    anchors.fill: parent
                    text: root.__hasIcon ? root.__icon.text : ""
                    font.family: root.__hasIcon ? root.__icon.fontFamily : ""
                    font.pixelSize: 16
                    color: root.__iconColor
                }
                CircleImage {
                    anchors.fill: parent
                    visible: root.__cupertino && root.value
                    source: root.__cupertino ? root.__imageSource(root.active_thumb_image_src) : ""
                    onFailed: error => { if (root.widget) root.widget.triggerEvent("image_error", error); }
                }
                CircleImage {
                    anchors.fill: parent
                    visible: root.__cupertino && !root.value
                    source: root.__cupertino ? root.__imageSource(root.inactive_thumb_image_src) : ""
                    onFailed: error => { if (root.widget) root.widget.triggerEvent("image_error", error); }
                }
            }
        }
    }

    function __imageSource(src) {
        if (src === "")
            return "";
        if (src.indexOf("://") > 0)
            return src;
        return src.startsWith("/") ? "file://" + src : src;
    }
}
