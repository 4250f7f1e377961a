import QtQuick
import Harbolt

// "CupertinoListTile": an iOS-style row: leading (28, or 30 when notched) then title (17 pt) over
// subtitle (12 pt, grey), additional info (grey) and trailing at the end; 44 high (58 with a
// subtitle). Clicks as for "ListTile". Without a title the error element takes its place.
ContentBox {
    id: root

    property ControlWidget widget
    property var title
    property var subtitle
    property var additional_info
    property var leading
    property var trailing
    property color bgcolor
    property color bgcolor_activated
    property var content_padding
    property bool notched: false
    property real leading_size: -1
    property real leading_to_title: -1
    property bool toggle_inputs: false
    property bool on_click: false
    property bool disabled: false
    property var url

    readonly property bool __hasSubtitle: subtitle !== undefined && subtitle !== null && subtitle !== ""
    readonly property real __leadingSize: leading_size >= 0 ? leading_size : (notched ? 30 : 28)
    readonly property real __leadingGap: leading_to_title >= 0 ? leading_to_title : (notched ? 12 : 16)
    readonly property var __padding: {
        const p = content_padding;
        if (typeof p === "number")
            return {l: p, r: p};
        if (p && typeof p === "object")
            return {l: p.left || 0, r: p.right || 0};
        return notched ? {l: 14, r: 14} : {l: 20, r: 14};
    }
    readonly property bool __tappable: widget !== null && !disabled && (on_click || toggle_inputs || (url !== undefined && url !== null && url !== ""))
    readonly property color __label: widget && widget.theme.dark ? "#ffffff" : "#000000"
    readonly property color __secondary: widget && widget.theme.dark ? "#99ebebf5" : "#993c3c43"

    fillWidth: true
    minHeight: Math.max(__hasSubtitle ? 58 : 44, texts.height + 16)

    Component.onCompleted: if (!(typeof title === "string" || typeof title === "object") && widget) widget.fail("CupertinoListTile.title must be provided and visible")
    onTitleChanged: if (!(typeof title === "string" || typeof title === "object") && widget) widget.fail("CupertinoListTile.title must be provided and visible")

    Rectangle {
        anchors.fill: parent
        radius: root.notched ? 10 : 0
        color: tap.pressed && root.__tappable ? (root.bgcolor_activated.valid ? root.bgcolor_activated : (root.widget && root.widget.theme.dark ? "#3a3a3c" : "#d1d1d6")) : (root.bgcolor.valid ? root.bgcolor : "transparent")
    }

    component Slot: Item {
        id: slot

        property var value
        property real size: 0
        property color color: root.__secondary
        property real fontSize: 17
        readonly property var glyph: typeof value === "number" && root.widget ? root.widget.icon(value) : ({})

        visible: value !== undefined && value !== null && value !== ""
        width: typeof value === "number" ? (size || 24) : typeof value === "string" ? label.implicitWidth : w.width
        height: typeof value === "number" ? (size || 24) : typeof value === "string" ? label.implicitHeight : w.height

        Text {
            id: label

            visible: typeof slot.value !== "object"
            anchors.fill: parent
            text: typeof slot.value === "number" ? (slot.glyph.text || "") : typeof slot.value === "string" ? slot.value : ""
            font.family: typeof slot.value === "number" ? (slot.glyph.fontFamily || "") : "Roboto"
            font.pixelSize: typeof slot.value === "number" ? height : slot.fontSize
            color: slot.color
            horizontalAlignment: typeof slot.value === "number" ? Text.AlignHCenter : Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        ControlWidget {
            id: w

            control: typeof slot.value === "object" ? slot.value : null
        }
    }

    Slot {
        id: leadingSlot

        value: root.leading
        size: root.__leadingSize
        color: root.widget ? root.widget.theme.primary : "#007aff"
        x: root.__padding.l
        y: (root.height - height) / 2
    }
    Slot {
        id: trailingSlot

        value: root.trailing
        x: root.width - root.__padding.r - width
        y: (root.height - height) / 2
    }
    Slot {
        id: infoSlot

        value: root.additional_info
        x: trailingSlot.x - (trailingSlot.visible ? 6 : 0) - width
        y: (root.height - height) / 2
    }
    Column {
        id: texts

        x: root.__padding.l + (leadingSlot.visible ? root.__leadingSize + root.__leadingGap : 0)
        y: (root.height - height) / 2
        width: Math.max(0, (infoSlot.visible ? infoSlot.x - 6 : trailingSlot.visible ? trailingSlot.x - 6 : root.width - root.__padding.r) - x)
        spacing: 1

        Slot {
            value: root.title
            color: root.__label
        }
        Slot {
            value: root.subtitle
            fontSize: 12
        }
    }

    TapHandler {
        id: tap

        enabled: root.__tappable
        onTapped: {
            if (root.url !== undefined && root.url !== null && root.url !== "")
                Qt.openUrlExternally(typeof root.url === "string" ? root.url : root.url.url);
            root.widget.triggerEvent("click");
        }
    }
}
