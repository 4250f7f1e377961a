import QtQuick
import Harbolt

// "Semantics": its content, annotated for assistive technologies (semantics_node.h); a screen
// reader sees the node through SemanticsAccessible (semantics_accessible.h).
SemanticsNode {
    // Makes the node an item of Qt Quick's accessible tree; the role and everything else come
    // from the node's own interface.
    Accessible.role: Accessible.Grouping
}
