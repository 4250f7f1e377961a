import HarboltTest
import Harbolt

// "TestRow", "TestColumn" and "TestStack": the test host over the control's "controls".
TestLineHost {
    property ControlWidget widget
    property real spacing_: 0

    model: widget ? widget.childList("controls") : null
    axis: !widget ? 2 : widget.type === "TestRow" ? 1 : widget.type === "TestColumn" ? 2 : 0
    spacing: spacing_
}
