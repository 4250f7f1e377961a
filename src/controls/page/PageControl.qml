import Harbolt

// "Page": the root of the session's controls (page_element.h).
PageElement {
    property ControlWidget widget

    host: widget
}
