#pragma once

// The look of the Material buttons ("Button", "FilledButton", "FilledTonalButton",
// "OutlinedButton", "TextButton", "AdaptiveButton"), layered:
//   1. the control: its button style (the "_internals" "style" when the Python side gives one,
//      else "style"), with "color", "bgcolor", "elevation" and "icon_color" where the style
//      leaves them; plain colors and elevations hold in every state but "disabled";
//   2. the variant's component theme ("button_theme" for the elevated button,
//      "filled_button_theme" for the filled and tonal ones, "outlined_button_theme",
//      "text_button_theme"): its "style";
//   3. the Material 3 defaults: 40 px high and at least 64 wide, a stadium (a radius of 4 and 36
//      px with "use_material3" false), the label in label large, icons of 18, 8 between icon and
//      label, the padding 24 at each side (16 at the icon's side; text buttons 12, and 16 at the
//      end after an icon), and per variant:
//        elevated: primary on surface-container-low, elevation 1 (3 hovered);
//        filled: on-primary on primary, elevation 0 (1 hovered);
//        tonal: on-secondary-container on secondary-container, elevation 0 (1 hovered);
//        outlined: primary on nothing, a 1 px side in outline (primary when focused);
//        text: primary on nothing;
//      disabled: content on-surface at 38 %, fills on-surface at 12 %, no elevation.
// Values of the wrong kind throw DecodeError.

#include "controls/buttons/button_look.h"
#include "utils/button_style.h"

#include <string_view>

class Control;
class ThemeObject;

enum class ButtonVariant { Elevated, Filled, FilledTonal, Outlined, Text };
ButtonVariant buttonVariantOf(std::string_view typeName);

ButtonLook readMaterialButtonLook(const Control &control, const ThemeObject &theme, ButtonVariant variant, bool hasIcon,
                                  bool rtl);

namespace buttons {

// The control's button style: the "_internals" "style", else the "style" property.
std::optional<ButtonStyle> controlButtonStyle(const Control &control, const ColorScheme *scheme);
// The "style" of a component theme (`section`: "button_theme", "icon_button_theme", ...).
std::optional<ButtonStyle> themeButtonStyle(const ThemeObject &theme, std::string_view section);

// The design's defaults of a button style's settings, as layers.
struct ButtonDefaults {
    kit::StateLayer<QColor> foreground, iconColor, background, overlay, shadowColor;
    kit::StateLayer<double> elevation, iconSize;
    kit::StateLayer<EdgeInsets> padding;
    kit::StateLayer<BorderSide> side;
    kit::StateLayer<OutlinedBorder> shape;
    kit::StateLayer<MouseCursor> cursor;
    kit::StateLayer<QSizeF> minimumSize, fixedSize, maximumSize;
    TextStyle text; // the type-scale style that styles given for the button are merged over
};

// The look of a button from the control's style, its component theme's and the defaults. Plain
// colors and elevations of the control and the theme hold in every state but "disabled".
ButtonLook composeButtonLook(const std::optional<ButtonStyle> &own, const std::optional<ButtonStyle> &themed,
                             const ButtonDefaults &defaults);

// Fills in what the control's style leaves from the control's own properties (`color` →
// foreground, and so on): the style's entries first, then the property.
void fillStyle(std::optional<ButtonStyle> &style, std::optional<QColor> foreground, std::optional<QColor> background,
               std::optional<double> elevation, std::optional<QColor> iconColor);

} // namespace buttons
