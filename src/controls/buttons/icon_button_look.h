#pragma once

// The look of the icon buttons ("IconButton", "FilledIconButton", "FilledTonalIconButton",
// "OutlinedIconButton"), layered like the Material buttons (material_button_look.h): the
// control's style and own colors, the theme's "icon_button_theme" style, the Material 3
// defaults: a 40 px circle, 8 of padding, a 24 px icon, and per variant
//   standard: on-surface-variant on nothing (primary when selected);
//   filled: on-primary on primary; as an unselected toggle, primary on
//     surface-container-highest;
//   tonal: on-secondary-container on secondary-container; as an unselected toggle,
//     on-surface-variant on surface-container-highest;
//   outlined: on-surface-variant with a 1 px outline side; selected, on-inverse-surface on
//     inverse-surface without a side;
// disabled: the icon on-surface at 38 %, fills on-surface at 12 %.
// The control's "icon_color" / "selected_icon_color" color icons given by code (unselected and
// selected), "disabled_color" the disabled icon; "hover_color", "focus_color" and
// "highlight_color" (pressed) are overlays drawn as they are, "splash_color" the ripple,
// "splash_radius" its radius (a disc centred on the button); "icon_size", "padding", "alignment",
// "size_constraints", "mouse_cursor", "enable_feedback".

#include "controls/buttons/button_look.h"

#include <string_view>

class Control;
class ThemeObject;

enum class IconButtonVariant { Standard, Filled, FilledTonal, Outlined };
IconButtonVariant iconButtonVariantOf(std::string_view typeName);

// `toggle`: "selected" is set (the button is a toggle in that state).
ButtonLook readIconButtonLook(const Control &control, const ThemeObject &theme, IconButtonVariant variant, bool toggle);
