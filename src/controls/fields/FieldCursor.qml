import QtQuick

// The caret of a text field's editor: as tall as the line (or `cursorHeight`), centred on it,
// blinking at the platform's rate (or fading in and out, with the editor's `__fades`) and shown
// at once wherever it moves.
Item {
    id: cursor

    property Item editor: parent
    property bool lit: true

    width: editor ? editor.__cursorWidth : 2
    visible: editor ? editor.cursorVisible : false
    onXChanged: {
        lit = true;
        blink.restart();
    }
    onYChanged: {
        lit = true;
        blink.restart();
    }

    Rectangle {
        opacity: cursor.lit ? 1 : 0
        Behavior on opacity {
            enabled: cursor.editor ? cursor.editor.__fades : false
            NumberAnimation {
                duration: blink.interval / 2
                easing.type: Easing.InOutQuad
            }
        }
        width: parent.width
        height: cursor.editor && cursor.editor.__cursorHeight > 0 ? cursor.editor.__cursorHeight : parent.height
        radius: cursor.editor ? cursor.editor.__cursorRadius : 0
        anchors.verticalCenter: parent.verticalCenter
        color: cursor.editor ? cursor.editor.__cursorColor : "black"
    }
    Timer {
        id: blink
        interval: Qt.styleHints.cursorFlashTime / 2
        running: cursor.visible && interval > 0 && cursor.editor && cursor.editor.__blinks
        repeat: true
        onTriggered: cursor.lit = !cursor.lit
        onRunningChanged: cursor.lit = true
    }
}
