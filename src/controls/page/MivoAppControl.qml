import Harbolt

// "MivoApp": a nested application session in the control's area (nested_app_element.h).
NestedAppElement {
    property ControlWidget widget

    host: widget
}
