import QtQuick

// The editor of a single-line text field (FieldEditor, field_editor.h, drives it).
TextInput {
    property real __cursorWidth: 2
    property real __cursorHeight: 0 // 0: the line's height
    property real __cursorRadius: 0
    property color __cursorColor: "black"
    property bool __showCursor: true
    property bool __blinks: true
    property bool __fades: false // the caret fades in and out instead of blinking

    selectByMouse: true
    verticalAlignment: TextInput.AlignVCenter // inside a line a strut made taller
    persistentSelection: false
    activeFocusOnPress: true
    activeFocusOnTab: true
    cursorVisible: __showCursor && activeFocus && !readOnly
    cursorDelegate: FieldCursor {}
}
