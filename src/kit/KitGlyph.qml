import QtQuick

// KitGlyph: one icon glyph, centered in its box; its owner (an icon slot) writes the glyph, the
// font and the color.
Text {
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
