#pragma once

// The look of a Material text field's input decoration for its current states: the container
// (border, fill, hover layer, padding, height), the colors and type-scale styles of the text and
// of each part. Material 3 defaults (body-large text, a 56 px single-line container, 48 dense),
// except the enabled outline, which is 1 px in the scheme's on-surface color (black on a light
// scheme) until "border_color" or "border_width" is set.

#include "controls/fields/field_border.h"
#include "utils/geometry.h"
#include "utils/text_style.h"

#include <QColor>

class Control;
class ThemeObject;

namespace fields {

struct DecorationStates {
    bool focused = false;
    bool hovered = false;
    bool disabled = false;
    bool error = false;
};

struct DecorationLook {
    bool collapsed = false;
    bool filled = false;
    bool dense = false;
    BorderLook border;     // for the current states, without the notch
    EdgeInsets padding;    // around the text inside the container
    double minHeight = 56; // of the container, single line
    TextStyle text;        // what the user types
    TextStyle label;       // the label resting where the text goes
    TextStyle floatingLabel;
    TextStyle hint;
    TextStyle helper;
    TextStyle error;
    TextStyle counter;
    TextStyle prefix;
    TextStyle suffix;
    QColor iconColor; // "icon", outside the container
    QColor prefixIconColor;
    QColor suffixIconColor;
    QColor cursor;
    QColor selection;
};

DecorationLook resolveDecoration(const Control &control, const ThemeObject *theme, const DecorationStates &states);

// The enabled border by "border", "border_color", "border_width" and "border_radius", and the
// focused one when the control customises it; exposed for tests.
BorderLook enabledBorder(const Control &control, const ThemeObject *theme);
std::optional<BorderLook> customFocusedBorder(const Control &control, const ThemeObject *theme);

} // namespace fields
