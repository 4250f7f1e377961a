import QtQuick
import Harbolt

// "ListTile": a row of leading, title over subtitle, and trailing, across the width given, at
// the Material list heights (one line 56, two lines 72, three lines 88; dense 48, 64, 76).
// Title in body-large on-surface, subtitle in body-medium on-surface-variant, icons 24 in
// on-surface-variant; selected tiles use the primary color. A state layer shows hover and press.
ContentBox {
    id: root

    property ControlWidget widget
    property var leading
    property var trailing
    property var title
    property var subtitle
    property bool is_three_line: false
    property bool dense: false
    property bool selected: false
    property bool disabled: false
    property bool toggle_inputs: false
    property bool on_click: false
    property bool on_long_press: false
    property var url
    property var content_padding
    property real horizontal_spacing: -1
    property real min_leading_width: -1
    property real min_vertical_padding: -1
    property real min_height: -1
    property color bgcolor
    property color selected_tile_color
    property color selected_color
    property color hover_color
    property color splash_color
    property color icon_color
    property color text_color
    property var title_text_style
    property var subtitle_text_style
    property var leading_and_trailing_text_style
    property string title_alignment

    function themed(key, fallback) {
        const v = widget ? KitStyles.component(widget, "list_tile_theme", key) : undefined;
        return v === undefined || v === null ? fallback : v;
    }

    readonly property bool __dense: dense || themed("dense", false) === true
    readonly property bool __threeLine: is_three_line || themed("is_three_line", false) === true
    readonly property bool __hasSubtitle: subtitle !== undefined && subtitle !== null && subtitle !== ""
    readonly property var __padding: {
        const p = content_padding !== undefined ? content_padding : themed("content_padding", undefined);
        if (typeof p === "number")
            return {l: p, t: 0, r: p, b: 0};
        if (p && typeof p === "object")
            return {l: p.left || 0, t: p.top || 0, r: p.right || 0, b: p.bottom || 0};
        return {l: 16, t: 0, r: 24, b: 0};
    }
    readonly property real __gap: horizontal_spacing >= 0 ? horizontal_spacing : Number(themed("horizontal_spacing", 16))
    readonly property real __minLeading: min_leading_width >= 0 ? min_leading_width : Number(themed("min_leading_width", 24))
    readonly property real __vpad: min_vertical_padding >= 0 ? min_vertical_padding : Number(themed("min_vertical_padding", 8))
    readonly property real __baseHeight: __threeLine ? (__dense ? 76 : 88) : __hasSubtitle ? (__dense ? 64 : 72) : (__dense ? 48 : 56)
    readonly property bool __tappable: widget !== null && !disabled && (on_click || toggle_inputs || (url !== undefined && url !== null && url !== ""))
    readonly property bool __topAligned: title_alignment === "top" || (__threeLine && title_alignment !== "center" && title_alignment !== "bottom")
    readonly property color __accent: selected_color.valid ? selected_color : (widget ? widget.theme.primary : "#6750a4")
    readonly property color __iconColor: disabled ? __disabledColor : selected ? __accent : icon_color.valid ? icon_color : (widget ? widget.theme.onSurfaceVariant : "#49454f")
    readonly property color __disabledColor: widget ? Qt.rgba(widget.theme.onSurface.r, widget.theme.onSurface.g, widget.theme.onSurface.b, 0.38) : "#61000000"
    readonly property var __titleStyle: KitStyles.style(widget, __dense ? "bodyMedium" : "bodyLarge", title_text_style !== undefined ? title_text_style : themed("title_text_style", undefined))
    readonly property var __subtitleStyle: KitStyles.style(widget, "bodyMedium", subtitle_text_style !== undefined ? subtitle_text_style : themed("subtitle_text_style", undefined))
    readonly property var __sideStyle: KitStyles.style(widget, "labelSmall", leading_and_trailing_text_style !== undefined ? leading_and_trailing_text_style : themed("leading_and_trailing_text_style", undefined))

    readonly property real __textX: __padding.l + (leadingSlot.visible ? Math.max(__minLeading, leadingSlot.width) + __gap : 0)
    readonly property real __textWidth: Math.max(0, width - __textX - __padding.r - (trailingSlot.visible ? trailingSlot.width + __gap : 0))
    readonly property real __textHeight: titleSlot.height + (subtitleSlot.visible ? subtitleSlot.height : 0)

    fillWidth: true
    minHeight: Math.max(__baseHeight, min_height >= 0 ? min_height : Number(themed("min_height", 0)), __textHeight + 2 * __vpad + __padding.t + __padding.b)
    activeFocusOnTab: __tappable
    onActiveFocusChanged: if (widget) widget.triggerEvent(activeFocus ? "focus" : "blur")

    Accessible.role: Accessible.ListItem
    Accessible.name: typeof title === "string" ? title : ""
    Accessible.selected: selected

    Rectangle {
        anchors.fill: parent
        color: root.selected && root.selected_tile_color.valid ? root.selected_tile_color : root.bgcolor.valid ? root.bgcolor : "transparent"
    }
    // The state layer: on-surface at 8 % under the pointer, 10 % while pressed.
    Rectangle {
        anchors.fill: parent
        visible: root.__tappable && (hover.hovered || tap.pressed)
        color: tap.pressed && root.splash_color.valid ? root.splash_color : !tap.pressed && root.hover_color.valid ? root.hover_color : (root.widget ? root.widget.theme.onSurface : "black")
        opacity: (tap.pressed && root.splash_color.valid) || (!tap.pressed && root.hover_color.valid) ? 1 : tap.pressed ? 0.1 : 0.08
    }

    // Leading and trailing: an icon code or a control.
    component Side: Item {
        id: side

        property var value
        readonly property bool isIcon: typeof value === "number"
        readonly property var glyph: isIcon && root.widget ? root.widget.icon(value) : ({})

        visible: value !== undefined && value !== null && value !== ""
        width: isIcon ? 24 : sideWidget.width
        height: isIcon ? 24 : sideWidget.height

        Text {
            visible: side.isIcon
            anchors.fill: parent
            text: side.glyph.text || ""
            font.family: side.glyph.fontFamily || ""
            font.pixelSize: 24
            color: root.__iconColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        ControlWidget {
            id: sideWidget

            control: side.isIcon || typeof side.value !== "object" ? null : side.value
        }
    }

    Side {
        id: leadingSlot

        value: root.leading
        x: root.__padding.l
        y: root.__topAligned ? root.__vpad + root.__padding.t : (root.height - height) / 2
    }
    Side {
        id: trailingSlot

        value: root.trailing
        x: root.width - root.__padding.r - width
        y: root.__topAligned ? root.__vpad + root.__padding.t : (root.height - height) / 2
    }

    // Title and subtitle: a text or a control.
    component Line: Item {
        id: line

        property var value
        property var style
        property color color
        readonly property bool isText: typeof value === "string"

        visible: value !== undefined && value !== null && value !== ""
        width: root.__textWidth
        height: visible ? (isText ? label.implicitHeight : lineWidget.height) : 0

        Text {
            id: label

            visible: line.isText
            width: parent.width
            text: line.isText ? line.value : ""
            font: line.style.font
            color: line.color
            wrapMode: Text.Wrap
            lineHeightMode: line.style.lineHeight > 0 ? Text.FixedHeight : Text.ProportionalHeight
            lineHeight: line.style.lineHeight > 0 ? line.style.lineHeight : 1
        }
        ControlWidget {
            id: lineWidget

            control: line.isText || typeof line.value !== "object" ? null : line.value
        }
    }

    Line {
        id: titleSlot

        value: root.title
        style: root.__titleStyle
        color: root.disabled ? root.__disabledColor : root.selected ? root.__accent : root.text_color.valid ? root.text_color : root.__titleStyle.color
        x: root.__textX
        y: root.__topAligned ? root.__vpad + root.__padding.t : (root.height - root.__textHeight) / 2
    }
    Line {
        id: subtitleSlot

        value: root.subtitle
        style: root.__subtitleStyle
        color: root.disabled ? root.__disabledColor : root.widget ? root.widget.theme.onSurfaceVariant : "#49454f"
        x: root.__textX
        y: titleSlot.y + titleSlot.height
    }

    HoverHandler {
        id: hover

        cursorShape: root.__tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
    TapHandler {
        id: tap

        enabled: root.__tappable || (root.on_long_press && !root.disabled)
        onTapped: {
            if (!root.__tappable)
                return;
            if (root.url !== undefined && root.url !== null && root.url !== "")
                Qt.openUrlExternally(typeof root.url === "string" ? root.url : root.url.url);
            root.widget.triggerEvent("click");
        }
        onLongPressed: if (!root.disabled) root.widget.triggerEvent("long_press")
    }
}
