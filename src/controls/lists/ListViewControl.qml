import QtQuick
import Harbolt

// "ListView": the control's visible "controls" in a scrolling list that builds only the rows in
// or near its viewport (list_view_layout.h).
ListViewLayout {
    // Makes the list an item of Qt Quick's accessible tree; what it exposes comes from
    // ListAccessible (list_accessible.h).
    Accessible.role: Accessible.List
}
