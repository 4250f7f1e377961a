import QtQuick
import Harbolt

// CheckboxView: the checkbox of "Checkbox", "AdaptiveCheckbox" (Material, or the iOS form for an
// adaptive control on an iOS or macOS page) and "CupertinoCheckbox". The value is the declared
// "value": the program's at every build, the user's after a tap (written back to the control,
// then sent with "change"). Tristate cycles false → true → absent → false.
// Material: an 18 px box with radius 2 on a 40 px circular state layer; iOS: a 14 px box with
// radius 4 in a 28 px tap area, and "spacing" between box and label.
ToggleFrame {
    id: root

    property var value
    property bool tristate: false
    property var label
    property var label_style
    property real spacing: 10
    property color active_color
    property color check_color
    property color focus_color
    property color hover_color
    property var fill_color
    property var overlay_color
    property var border_side
    property var shape
    property real splash_radius: -1
    property bool error: false

    property bool __cupertino: false

    readonly property bool __checked: value === true
    readonly property bool __mixed: tristate && (value === undefined || value === null)
    readonly property bool __on: __checked || __mixed
    readonly property var __theme: widget ? widget.theme : null
    readonly property int __states: ToggleStyles.states(__hovered, __focused, __pressed, false, __on, __disabled, error)
    readonly property color __primary: __theme ? (__cupertino ? KitTokens.cupertinoColor(KitTokens.SystemBlue, __theme.dark) : (error ? __theme.error : __theme.primary)) : "#6750a4"
    readonly property color __onSurface: __theme ? __theme.onSurface : "#1d1b20"
    readonly property color __disabledContent: KitTokens.withOpacity(__onSurface, KitTokens.disabledContentOpacity)
    // Fill of a checked or mixed box; the box's border while unchecked.
    readonly property color __fill: {
        __theme;
        const plain = __disabled ? __disabledContent : (active_color.valid ? active_color : __primary);
        return ToggleStyles.stateColor(widget, "fill_color", "checkbox_theme", "fill_color", __states,
                                       __on ? plain : "transparent");
    }
    readonly property color __check: {
        __theme;
        const plain = check_color.valid ? check_color : (__cupertino ? "white" : (__theme ? (error ? __theme.onError : __theme.onPrimary) : "white"));
        return ToggleStyles.stateColor(widget, "check_color", "checkbox_theme", "check_color", __states,
                                       __disabled && !__cupertino ? (__theme ? __theme.surface : "white") : plain);
    }
    readonly property color __border: {
        __theme;
        const plain = __on ? "transparent" : (__disabled ? __disabledContent
                                              : (error ? __primary : (__cupertino ? KitTokens.cupertinoColor(KitTokens.TertiaryLabel, __theme ? __theme.dark : false)
                                                                                  : (__theme ? __theme.onSurfaceVariant : "#49454f"))));
        return ToggleStyles.stateSideColor(widget, "border_side", "checkbox_theme", __states, plain);
    }
    readonly property real __borderWidth: ToggleStyles.stateSideWidth(widget, "border_side", "checkbox_theme", __states, __on ? 0 : (__cupertino ? 1 : 2))
    readonly property color __overlay: {
        __theme;
        const plain = (__pressed ? !__on : __on) ? __primary : __onSurface;
        const hovered = hover_color.valid && __hovered ? hover_color : (focus_color.valid && __focused ? focus_color : plain);
        return ToggleStyles.stateColor(widget, "overlay_color", "checkbox_theme", "overlay_color", __states, hovered);
    }
    readonly property real __area: __cupertino ? 28 : (splash_radius > 0 ? 2 * splash_radius : 40)
    readonly property real __box: __cupertino ? 14 : 18

    __labelValue: label
    __labelStyle: label_style
    __spacing: __cupertino ? spacing : 0
    __scales: true

    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: __checked

    function __setValue(v) {
        root.value = v;
        if (widget) {
            widget.updateProperties({"value": v === undefined ? null : v});
            widget.triggerEvent("change", v === undefined ? null : v);
        }
    }

    onActivated: {
        if (__disabled)
            return;
        if (tristate)
            __setValue(__checked ? undefined : (__mixed ? false : true));
        else
            __setValue(!__checked);
    }

    __indicator: Item {
        implicitWidth: root.__area
        implicitHeight: root.__area

        // The state layer: hover, focus and press, and the ripple, on a circle around the box.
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

        KitCheckbox {
            anchors.centerIn: parent
            width: root.__box
            height: root.__box
            theme: root.__theme
            radius: root.__cupertino ? 4 : 2
            shape: root.shape === undefined ? undefined : root.shape
            on: root.__on
            mixed: root.__mixed
            fill: root.__fill
            checkColor: root.__check
            checkWidth: root.__cupertino ? 1.5 : 2
            borderColor: root.__border
            borderWidth: root.__borderWidth
            focusVisible: root.__focusVisible
            focusRingColor: root.focus_color
            opacity: root.__cupertino && root.__disabled ? KitTokens.cupertinoDisabledOpacity : 1
        }
    }
}
