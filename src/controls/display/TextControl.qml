import QtQuick
import Harbolt

// "Text": the value and its spans in the resolved style (the theme's body style, "theme_style",
// "style" and the per-control overrides), with alignment, line limit, overflow and selection.
// The most common element of big pages: one Text item and one binding; TextStyling writes the
// resolved text, font, color and layout settings whenever a property it reads changes.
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

    readonly property bool __styled: {
        // Every property the style reads; a change of any of them styles the text again.
        value; spans; style_; theme_style; size; weight; italic; font_family; font_family_fallback;
        color_; bgcolor; overflow; text_align; max_lines; no_wrap; selectable; show_selection_cursor;
        selection_cursor_width; selection_cursor_height; selection_cursor_color; enable_interactive_selection;
        TextStyling.apply(root, widget, widget ? widget.theme : null);
        return true;
    }

    Accessible.role: Accessible.StaticText
    Accessible.name: semantics_label !== "" ? semantics_label : value
}
