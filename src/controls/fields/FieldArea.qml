import QtQuick

// The editor of a multi-line text field (FieldEditor, field_editor.h, drives it).
TextEdit {
    property real __cursorWidth: 2
    property real __cursorHeight: 0 // 0: the line's height
    property real __cursorRadius: 0
    property color __cursorColor: "black"
    property bool __showCursor: true
    property bool __blinks: true
    property bool __fades: false // the caret fades in and out instead of blinking

    selectByMouse: true
    persistentSelection: false
    activeFocusOnPress: true
    activeFocusOnTab: true
    wrapMode: TextEdit.Wrap
    cursorVisible: __showCursor && activeFocus && !readOnly
    cursorDelegate: FieldCursor {}
}
