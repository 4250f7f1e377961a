import QtQuick

// A spinner (when its size is above 0) over an optional message in the small body style.
Column {
    id: view

    property int spinnerSize: 0
    property color spinnerColor
    property color textColor
    property string text

    spacing: spinner.visible && label.visible ? 10 : 0

    CircularSpinner {
        id: spinner
        anchors.horizontalCenter: parent.horizontalCenter
        visible: view.spinnerSize > 0
        width: view.spinnerSize
        height: view.spinnerSize
        color: view.spinnerColor
        strokeWidth: 3
    }

    Text {
        id: label
        anchors.horizontalCenter: parent.horizontalCenter
        visible: view.text !== ""
        text: view.text
        color: view.textColor
        font.family: "Roboto"
        font.pixelSize: 12
        font.letterSpacing: 0.4
        lineHeight: 16
        lineHeightMode: Text.FixedHeight
    }
}
