import QtQuick

// A spinner (when its size is above 0) over an optional message in the small body style.
Column {
    id: view

    property int spinnerSize: 0
    property color spinnerColor
    property color textColor
    property string text

    spacing: spinner.active && label.visible ? 10 : 0

    // Made only when it shows: the boot screen without a spinner loads no shape module.
    Loader {
        id: spinner
        anchors.horizontalCenter: parent.horizontalCenter
        active: view.spinnerSize > 0
        width: view.spinnerSize
        height: view.spinnerSize
        source: "CircularSpinner.qml"
        // The loader sizes the spinner to its own size.
        onLoaded: {
            item.color = Qt.binding(() => view.spinnerColor)
            item.strokeWidth = 3
        }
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
