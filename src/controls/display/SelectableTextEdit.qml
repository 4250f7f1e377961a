import QtQuick
import Harbolt

// The edit over a selectable text: draws the same text in the same style (written by
// TextStyling) and lets the user select it. Reports "tap" and the selection changes.
TextEdit {
    id: edit

    property ControlWidget widget
    property string __cause: "unknown"

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    readOnly: true
    selectByMouse: true
    persistentSelection: false
    activeFocusOnPress: true
    cursorVisible: widget ? widget.getBool("show_selection_cursor", false) && activeFocus : false
    cursorDelegate: Rectangle {
        width: edit.widget ? edit.widget.getDouble("selection_cursor_width", 2) : 2
        color: edit.widget ? edit.widget.color(edit.widget.get("selection_cursor_color"), edit.widget.theme.primary) : "black"
        visible: edit.cursorVisible
    }
    enabled: widget ? widget.getBool("enable_interactive_selection", true) : true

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
