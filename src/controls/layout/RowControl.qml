import Harbolt

// "Row": the control's visible "controls" side by side (flex_layout.h).
FlexLayout {
    horizontal: true
}
