#pragma once

// The look of the Cupertino buttons ("CupertinoButton", "CupertinoFilledButton",
// "CupertinoTintedButton", and the Material buttons and icon buttons in their Cupertino form),
// in the iOS style:
//   - the style by type name: filled ("CupertinoFilledButton", "FilledButton": the label in
//     on-primary on "bgcolor" or primary), tinted ("CupertinoTintedButton", "FilledTonalButton":
//     primary on a primary tint), plain (the label in primary on "bgcolor" or nothing);
//   - "color" colors the label, "icon_color" the icons given by code;
//   - "size": "small" (28 high, 10 × 4 padding, 15 px text), "medium" (32, 12 × 6, 15 px) or
//     "large" (44, 20 × 14, 17 px; the default); "min_size" and "padding" replace them;
//   - "border_radius" (8 on all corners), "alignment" (centre);
//   - pressed: the button fades to "opacity_on_click" (0.4) and back; no state layer;
//   - disabled: the label in the tertiary label color, the fill "disabled_bgcolor" or the
//     tertiary system fill (where the button has a fill);
//   - "focus_color" colors the keyboard's focus ring; "mouse_cursor".
// Values of the wrong kind throw DecodeError.

#include "controls/buttons/button_look.h"

#include <string_view>

class Control;
class ThemeObject;

enum class CupertinoButtonStyle { Plain, Filled, Tinted };
CupertinoButtonStyle cupertinoButtonStyleOf(std::string_view typeName);

ButtonLook readCupertinoButtonLook(const Control &control, const ThemeObject &theme, CupertinoButtonStyle style);
