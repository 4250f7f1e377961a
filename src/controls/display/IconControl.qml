import QtQuick
import Harbolt

// "Icon": a glyph of the icon fonts by icon code. IconStyling resolves it: the static form and
// weight nearest to "fill" and "weight", its size (scaled with text by "apply_text_scaling"), its
// color, shadows beneath it and "blend_mode"; without a size or color the icon takes the default
// look where it is (the icon color and size of an enclosing slot, else the theme's icon theme,
// else on-surface at 24). "grade" and "optical_size" have no static font form and are not read.
// An unknown code draws an empty icon of the same size.
Item {
    id: root

    property ControlWidget widget
    property var icon
    property var size
    property var color_
    property var blend_mode
    property var shadows
    property var apply_text_scaling
    property var fill
    property var weight
    property string semantics_label

    readonly property bool __styled: {
        // Every property the styling reads; a change of any of them styles the icon again.
        icon; size; color_; blend_mode; shadows; apply_text_scaling; fill; weight;
        IconStyling.apply(root, glyph, widget, widget ? widget.theme : null);
        return true;
    }

    Accessible.role: Accessible.Graphic
    Accessible.name: semantics_label

    Text {
        id: glyph
        anchors.centerIn: parent
    }
}
