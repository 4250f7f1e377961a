import QtQuick
import Harbolt

// "MergeSemantics": its content as one node for assistive technologies, which merges everything
// below it (semantics_node.h, semantics_tree.h).
SemanticsNode {
    // Makes the node an item of Qt Quick's accessible tree; the role and everything else come
    // from the node's own interface.
    Accessible.role: Accessible.Grouping
}
