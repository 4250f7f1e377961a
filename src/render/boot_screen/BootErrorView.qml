import QtQuick
import Harbolt

// The error view: a rounded box in the error-container colour with a title row ("Copy" on the
// right) and the selectable message in a scrolling area. "Copy" shows "Copied to clipboard".
Item {
    id: view

    property var host
    property string title
    property string message
    property color containerColor
    property color contentColor

    Rectangle {
        id: box
        anchors.centerIn: parent
        width: Math.min(600, view.width - 40)
        height: Math.min(view.height - 40, header.height + 8 + body.contentHeight + 24)
        radius: 8
        color: view.containerColor

        Item {
            id: header
            x: 12
            y: 12
            width: box.width - 24
            height: Math.max(24, copyButton.height)

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Text {
                    text: view.host ? view.host.errorIcon : ""
                    font.family: view.host ? view.host.iconFontFamily : ""
                    font.pixelSize: 24
                    color: view.contentColor
                    width: 24
                    height: 24
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: view.title
                    color: view.contentColor
                    font.family: "Roboto"
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    font.letterSpacing: 0.1
                }
            }

            Rectangle {
                id: copyButton
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: copyRow.width + 24
                height: 40
                radius: 20
                // The button's state layer: the content color at the kit's hover and pressed opacities.
                color: copyArea.pressed ? KitTokens.withOpacity(view.contentColor, KitTokens.pressedOpacity)
                       : copyArea.containsMouse ? KitTokens.withOpacity(view.contentColor, KitTokens.hoverOpacity)
                       : "transparent"
                Row {
                    id: copyRow
                    anchors.centerIn: parent
                    spacing: 8
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: view.host ? view.host.copyIcon : ""
                        font.family: view.host ? view.host.iconFontFamily : ""
                        font.pixelSize: 16
                        color: view.contentColor
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Copy"
                        color: view.contentColor
                        font.family: "Roboto"
                        font.pixelSize: 14
                        font.weight: Font.Medium
                        font.letterSpacing: 0.1
                    }
                }
                MouseArea {
                    id: copyArea
                    objectName: "bootCopyButton"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        if (view.host)
                            view.host.copyToClipboard(view.message)
                        notice.show()
                    }
                }
            }
        }

        Flickable {
            id: body
            x: 12
            y: header.y + header.height + 8
            width: box.width - 24
            height: box.height - y - 12
            contentHeight: messageText.contentHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            TextEdit {
                id: messageText
                objectName: "bootErrorMessage"
                width: body.width
                text: view.message
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                color: view.contentColor
                selectionColor: Qt.rgba(view.contentColor.r, view.contentColor.g, view.contentColor.b, 0.3)
                selectedTextColor: view.contentColor
                font.family: "Roboto"
                font.pixelSize: 12
                font.letterSpacing: 0.4
            }
        }
    }

    Rectangle {
        id: notice
        objectName: "bootCopiedNotice"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: Math.min(view.width - 32, noticeText.implicitWidth + 32)
        height: 48
        radius: 4
        color: "#322f35"
        visible: false
        function show() {
            visible = true
            hideTimer.restart()
        }
        Text {
            id: noticeText
            anchors.verticalCenter: parent.verticalCenter
            x: 16
            text: "Copied to clipboard"
            color: "#f5eff7"
            font.family: "Roboto"
            font.pixelSize: 14
            font.letterSpacing: 0.25
        }
        Timer {
            id: hideTimer
            interval: 4000
            onTriggered: notice.visible = false
        }
    }
}
