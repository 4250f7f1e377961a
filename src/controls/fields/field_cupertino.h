#pragma once

// The look of the iOS-style text field: a box of "padding" (7) around 17 px text in the label
// color, filled with "bgcolor" (else the system background) or a gradient, its border by
// "border" (a border object, or "outline": "border_width" 1 in "border_color" black on every
// side, "underline": the bottom side only and no radius, "none"), "border_radius" 5; the
// placeholder ("placeholder_text", else a text "label") in the placeholder gray; prefix, suffix
// and the clear button shown by their visibility modes.

#include "controls/fields/field_decoration.h"

#include <QString>

namespace fields {

DecorationLook resolveCupertinoDecoration(const Control &control, const ThemeObject *theme,
                                          const DecorationStates &states);

enum class Visibility { Never, Editing, NotEditing, Always };
// "never", "editing", "notEditing", "always" (any case); anything else is `fallback`.
Visibility parseVisibility(const Value &value, Visibility fallback);
// Whether a part with `mode` shows: editing means holding some text.
bool isShown(Visibility mode, bool editing);

struct CupertinoParts {
    QString placeholder;
    QString prefix, suffix; // empty: hidden
    bool clearButton = false;
};
CupertinoParts cupertinoParts(const Control &control, bool empty, bool focused);

} // namespace fields
