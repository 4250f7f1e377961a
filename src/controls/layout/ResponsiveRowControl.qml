import Harbolt

// "ResponsiveRow": a breakpoint grid of the control's visible "controls" (responsive_row_layout.h).
ResponsiveRowLayout {
}
