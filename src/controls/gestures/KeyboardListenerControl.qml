import QtQuick
import Harbolt

// "KeyboardListener" (keyboard_listener_item.h): with "include_semantics", a focusable node of the
// accessible tree that says when it has the focus.
KeyboardListenerItem {
    Accessible.ignored: !includeSemantics
    Accessible.focusable: includeSemantics
    Accessible.focused: includeSemantics && activeFocus
}
