import Harbolt

// "Column": the control's visible "controls" one below the other (flex_layout.h).
FlexLayout {
    horizontal: false
}
