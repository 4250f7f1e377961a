import QtQuick
import Harbolt

// The edit over a selectable text: draws the same text in the same style and lets the user
// select it. TextStyling writes the style and the cursor ("show_selection_cursor",
// "selection_cursor_width", "selection_cursor_height", "selection_cursor_color") and whether the
// user may select. Reports "tap" and the selection changes.
TextEdit {
    id: edit

    property ControlWidget widget
    property string __cause: "unknown"
    property bool __showCursor: false
    property real __cursorWidth: 2
    property real __cursorHeight: 0 // 0: the line's height
    property color __cursorColor: "black"

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    readOnly: true
    selectByMouse: true
    persistentSelection: false
    activeFocusOnPress: true
    cursorVisible: __showCursor && activeFocus
    // The edit makes the delegate as tall as the line; the cursor is centred on it and blinks at
    // the platform's rate, shown at once wherever it moves.
    cursorDelegate: Item {
        id: cursor

        property bool lit: true

        width: edit.__cursorWidth
        visible: edit.cursorVisible
        onXChanged: {
            lit = true;
            blink.restart();
        }
        onYChanged: {
            lit = true;
            blink.restart();
        }

        Rectangle {
            visible: cursor.lit
            width: parent.width
            height: edit.__cursorHeight > 0 ? edit.__cursorHeight : parent.height
            anchors.verticalCenter: parent.verticalCenter
            color: edit.__cursorColor
        }
        Timer {
            id: blink
            interval: Qt.styleHints.cursorFlashTime / 2
            running: cursor.visible && interval > 0
            repeat: true
            onTriggered: cursor.lit = !cursor.lit
            onRunningChanged: cursor.lit = true
        }
    }

    function report() {
        TextStyling.selectionChanged(widget, edit, __cause);
    }

    onSelectionStartChanged: Qt.callLater(report)
    onSelectionEndChanged: Qt.callLater(report)
    Keys.onPressed: __cause = "keyboard"

    PointHandler {
        onActiveChanged: if (active) edit.__cause = "drag"
    }
    TapHandler {
        onTapped: {
            edit.__cause = "tap";
            if (edit.widget)
                edit.widget.triggerEvent("tap");
        }
    }
}
