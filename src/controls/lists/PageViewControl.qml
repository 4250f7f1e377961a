import QtQuick
import Harbolt

// "PageView": the control's visible "controls" as pages scrolled one at a time
// (page_view_layout.h).
PageViewLayout {
    // Assistive technologies see it as a list of its pages (list_accessible.h).
    Accessible.role: Accessible.List
}
