import QtQuick

// The error element: shown in place of a control that cannot be shown. A red box with the
// message and, when there are details, the details below it; both selectable.
Rectangle {
    id: root

    property string message
    property string details

    color: "#f44336"
    radius: 3
    implicitWidth: Math.max(messageText.implicitWidth, detailsText.visible ? detailsText.implicitWidth : 0) + 10
    implicitHeight: column.implicitHeight + 10

    Column {
        id: column

        x: 5
        y: 5
        width: root.width - 10
        spacing: 5

        TextEdit {
            id: messageText

            width: parent.width
            text: root.message
            color: "white"
            font.pixelSize: 12
            wrapMode: TextEdit.Wrap
            readOnly: true
            selectByMouse: true
        }

        TextEdit {
            id: detailsText

            visible: root.details !== ""
            width: parent.width
            text: root.details
            color: "white"
            opacity: 0.7
            font.pixelSize: 11
            wrapMode: TextEdit.Wrap
            readOnly: true
            selectByMouse: true
        }
    }
}
