import QtQuick
import Harbolt

// "GridView": the control's visible "controls" as tiles in rows that scroll, built only in or
// near the viewport (grid_view_layout.h).
GridViewLayout {
    // Makes the grid an item of Qt Quick's accessible tree; what it exposes comes from
    // ListAccessible (list_accessible.h).
    Accessible.role: Accessible.List
}
