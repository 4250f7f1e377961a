import Harbolt

// "ListView": the control's visible "controls" in a scrolling list that builds only the rows in
// or near its viewport (list_view_layout.h).
ListViewLayout {
}
