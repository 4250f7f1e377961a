import QtQuick

// "Text": the value and its spans in the resolved style (the theme's body style, "theme_style",
// "style" and the per-control overrides), with alignment, line limit, overflow and selection.
// The most common element of big pages: a bare Text item that declares nothing; TextStyling
// (a native element, render/native_element.h) reads the control and writes the resolved text,
// font, color and layout settings, once when it is made and after each batch of changes.
Text {}
