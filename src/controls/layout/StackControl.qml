import Harbolt

// "Stack": the control's visible "controls" on top of each other (stack_layout.h).
StackLayout {
}
