import QtQuick
import Harbolt

// RadioView: the radio of "Radio", "AdaptiveRadio" (Material, or the iOS form for an adaptive
// control on an iOS or macOS page) and "CupertinoRadio". It belongs to the nearest RadioGroup
// above it (the error element takes its place without one): it is selected while its "value"
// equals the group's, and a tap (on it, its label or an enclosing list tile with
// "toggle_inputs") hands its value to the group; a "toggleable" radio tapped while selected
// clears the group's value.
// Material: a 20 px ring (a 10 px dot inside when selected) on a 40 px state layer; iOS: an 18 px
// disc filled with "active_color" when selected, or a check mark with "use_checkmark_style".
ToggleFrame {
    id: root

    property string value
    property string label
    property var label_style
    property color active_color
    property color inactive_color
    property color focus_color
    property color hover_color
    property var fill_color
    property var overlay_color
    property real splash_radius: -1
    property bool toggleable: false
    property bool use_checkmark_style: false

    property bool __cupertino: false
    property Item __group: null
    property bool __settled: false // animate changes only after the group was found

    readonly property bool __selected: __group !== null && __group.value !== undefined && __group.value !== null
                                       && String(__group.value) === value
    readonly property var __theme: widget ? widget.theme : null
    readonly property int __states: ToggleStyles.states(__hovered, __focused, __pressed, false, __selected, __disabled)
    readonly property color __active: {
        __theme;
        const disabledColor = KitTokens.withOpacity(__theme ? __theme.onSurface : "black", KitTokens.disabledContentOpacity);
        const selected = active_color.valid ? active_color : (__theme ? __theme.primary : "#6750a4");
        const unselected = __cupertino ? KitTokens.cupertinoColor(KitTokens.TertiaryLabel, __theme ? __theme.dark : false)
                                       : (__theme ? __theme.onSurfaceVariant : "#49454f");
        return ToggleStyles.stateColor(widget, "fill_color", __cupertino ? "" : "radio_theme", "fill_color", __states,
                                       __disabled ? disabledColor : (__selected ? selected : unselected));
    }
    readonly property color __overlay: {
        __theme;
        const plain = (__pressed ? !__selected : __selected) ? (__theme ? __theme.primary : "#6750a4") : (__theme ? __theme.onSurface : "black");
        const own = hover_color.valid && __hovered ? hover_color : (focus_color.valid && __focused ? focus_color : plain);
        return ToggleStyles.stateColor(widget, "overlay_color", "radio_theme", "overlay_color", __states, own);
    }

    __labelValue: label
    __labelStyle: __cupertino ? undefined : label_style
    __spacing: __cupertino ? 8 : 0
    __blocked: __group !== null && __group.__disabled
    __listensToTile: !__cupertino

    Accessible.role: Accessible.RadioButton
    Accessible.checkable: true
    Accessible.checked: __selected

    function __findGroup() {
        for (let p = widget ? widget.parent : null; p; p = p.parent)
            if (p.__isRadioGroup === true)
                return p;
        return null;
    }

    onActivated: {
        if (__disabled || !__group)
            return;
        if (__selected) {
            if (toggleable)
                __group.choose(undefined);
        } else {
            __group.choose(value);
        }
    }

    Component.onCompleted: {
        __group = __findGroup();
        __settled = true;
        if (!__group && widget)
            widget.fail((__cupertino ? "CupertinoRadio" : "Radio") + " must be enclosed within RadioGroup");
    }

    __indicator: Item {
        implicitWidth: root.__cupertino ? 28 : (root.splash_radius > 0 ? 2 * root.splash_radius : 40)
        implicitHeight: implicitWidth

        Surface {
            anchors.fill: parent
            visible: !root.__cupertino
            theme: root.__theme
            radius: width / 2
            stateColor: root.__overlay
            rippleColor: root.__disabled ? "transparent" : root.__overlay
            hovered: root.__hovered
            pressed: root.__pressed
            pressPosition: Qt.point(width / 2, height / 2)
            disabled: root.__disabled
        }

        // Material: the ring, and the dot that grows in when selected.
        Surface {
            id: ring

            visible: !root.__cupertino
            anchors.centerIn: parent
            width: 20
            height: 20
            radius: 10
            theme: root.__theme
            borderColor: root.__active
            borderWidth: 2
            focusVisible: root.__focusVisible

            Surface {
                anchors.centerIn: parent
                width: root.__selected ? 10 : 0
                height: width
                radius: width / 2
                color: root.__active

                Behavior on width { enabled: root.__settled; NumberAnimation { duration: KitTokens.shortDuration; easing.type: Easing.OutCubic } }
            }
        }

        // iOS: a disc (filled with the active color when selected, a white dot inside) or a
        // check mark.
        Surface {
            visible: root.__cupertino
            anchors.centerIn: parent
            width: 18
            height: 18
            radius: 9
            theme: root.__theme
            color: root.use_checkmark_style ? "transparent"
                   : (root.__selected ? root.__active
                                      : (root.inactive_color.valid ? root.inactive_color : (root.__theme ? root.__theme.surface : "white")))
            borderColor: root.__selected || root.use_checkmark_style ? "transparent" : root.__active
            borderWidth: 1
            focusVisible: root.__focusVisible
            opacity: root.__disabled ? KitTokens.cupertinoDisabledOpacity : 1

            Behavior on color { enabled: root.__settled; ColorAnimation { duration: KitTokens.shortDuration } }

            Surface {
                visible: !root.use_checkmark_style
                anchors.centerIn: parent
                width: root.__selected ? 7 : 0
                height: width
                radius: width / 2
                color: "white"
            }
            KitCheckMark {
                visible: root.use_checkmark_style
                anchors.fill: parent
                color: root.__active
                progress: root.__selected ? 1 : 0
            }
        }
    }
}
