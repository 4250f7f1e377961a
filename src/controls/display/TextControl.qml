import QtQuick
import Harbolt

// "Text": the value and its spans in the resolved style (the theme's body style, "theme_style",
// "style" and the per-control overrides), with alignment, line limit, overflow and selection.
// The most common element of big pages: one Text item and no binding; TextStyling writes the
// resolved text, font, color and layout settings after each batch of values.
Text {
    id: root

    property ControlWidget widget
    property string value
    property var spans
    property var style_
    property var theme_style
    property var size
    property var weight
    property var italic
    property var font_family
    property var font_family_fallback
    property var color_
    property var bgcolor
    property var overflow
    property var text_align
    property var max_lines
    property var no_wrap
    property var selectable
    property var show_selection_cursor
    property var selection_cursor_width
    property var selection_cursor_height
    property var selection_cursor_color
    property var enable_interactive_selection
    property string semantics_label
    // The edit that draws selectable text (made by TextStyling when needed).
    property Item __edit: null

    // Called once after each batch of values (element_bindings.h), and on theme changes, which
    // write every value again.
    function __pushed() {
        TextStyling.apply(root, widget, null);
    }
}
