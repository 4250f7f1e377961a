/*
 * Builds the look of a Cupertino button from the control's own values and the theme's colors,
 * without reading a component theme. The size picks the minimum size, padding and text size; the
 * style picks the fill and foreground; the control's colors, radius, padding and min_size override
 * those. Pressing fades the button to pressedOpacity rather than showing a state layer.
 */
#include "controls/buttons/cupertino_button_look.h"

#include "kit/kit_styles.h"
#include "kit/kit_tokens.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/theme_object.h"
#include "utils/colors.h"
#include "utils/control_enums.h"
#include "utils/enums.h"
#include "utils/numbers.h"

using buttons::defaultLayer;
using buttons::withOpacity;

namespace {

struct SizeStyle {
    double minSize;
    EdgeInsets padding;
    double textSize;
};

// Large, and any value the switch does not list, get the kit's minimum tap size, padding of 20 by
// 14 and 17 px text.
SizeStyle sizeStyle(CupertinoButtonSize size)
{
    switch (size) {
    case CupertinoButtonSize::Small: return {28, {10, 4, 10, 4}, 15};
    case CupertinoButtonSize::Medium: return {32, {12, 6, 12, 6}, 15};
    case CupertinoButtonSize::Large: break;
    }
    return {kit::kCupertinoMinTapSize, {20, 14, 20, 14}, 17};
}

// The tint of a tinted button: the primary color, lighter in the light appearance.
constexpr double kTintOpacityLight = 0.16;
constexpr double kTintOpacityDark = 0.26;

} // namespace

// Material type names map too: FilledButton to filled and FilledTonalButton to tinted; any other
// name is plain.
CupertinoButtonStyle cupertinoButtonStyleOf(std::string_view typeName)
{
    if (typeName == "CupertinoFilledButton" || typeName == "FilledButton")
        return CupertinoButtonStyle::Filled;
    if (typeName == "CupertinoTintedButton" || typeName == "FilledTonalButton")
        return CupertinoButtonStyle::Tinted;
    return CupertinoButtonStyle::Plain;
}

ButtonLook readCupertinoButtonLook(const Control &c, const ThemeObject &theme, CupertinoButtonStyle style)
{
    const ColorScheme *scheme = &theme.scheme();
    const bool dark = theme.isDark();
    const SizeStyle size = sizeStyle(parseCupertinoButtonSize(plainValue(c, "size")));
    ButtonLook look;

    // Plain is primary text on no fill; filled is on-primary on primary; tinted is primary on the
    // primary at reduced opacity.
    QColor foreground = theme.primary();
    std::optional<QColor> fill;
    switch (style) {
    case CupertinoButtonStyle::Filled:
        foreground = theme.onPrimary();
        fill = theme.primary();
        break;
    case CupertinoButtonStyle::Tinted:
        fill = withOpacity(theme.primary(), dark ? kTintOpacityDark : kTintOpacityLight);
        break;
    case CupertinoButtonStyle::Plain: break;
    }
    // bgcolor replaces the style's fill, and gives a plain button one.
    if (auto own = parseColorStrict(plainValue(c, "bgcolor"), scheme, "bgcolor"))
        fill = own;
    // Used only when there is a fill; without one the background is transparent in every state.
    const std::optional<QColor> disabledFill =
        parseColorStrict(plainValue(c, "disabled_bgcolor"), scheme, "disabled_bgcolor")
            .value_or(kit::cupertinoColor(kit::CupertinoColor::TertiarySystemFill, dark));
    const QColor disabledContent = kit::cupertinoColor(kit::CupertinoColor::TertiaryLabel, dark);

    const std::optional<QColor> color = parseColorStrict(plainValue(c, "color"), scheme, "color");
    // color overrides the style's foreground; disabled content is the tertiary label color.
    look.foreground = {kit::StateLayer<QColor>(), std::nullopt,
                       defaultLayer(color.value_or(foreground), std::optional<QColor>(disabledContent))};
    // Without icon_color, the icon layer stays empty.
    if (auto icon = parseColorStrict(plainValue(c, "icon_color"), scheme, "icon_color"))
        look.iconColor = {defaultLayer(*icon, std::optional<QColor>(disabledContent)), std::nullopt, std::nullopt};
    look.background = {std::nullopt, std::nullopt,
                       fill ? defaultLayer(*fill, disabledFill) : defaultLayer(QColor(Qt::transparent))};
    look.elevation = {std::nullopt, std::nullopt, defaultLayer(0.0)};

    const BorderRadius radius =
        parseBorderRadius(plainValue(c, "border_radius")).value_or(BorderRadius::all(kit::kCupertinoCornerRadius));
    look.shape = {std::nullopt, std::nullopt,
                  defaultLayer(OutlinedBorder{OutlinedBorder::Type::RoundedRectangle, std::nullopt, radius, 0.0})};
    look.padding = {std::nullopt, std::nullopt,
                    defaultLayer(parseEdgeInsets(plainValue(c, "padding")).value_or(size.padding))};
    QSizeF minimum(size.minSize, size.minSize);
    const Value &minSize = plainValue(c, "min_size");
    // A number gives a square; otherwise a size is tried; otherwise the size style's square stays.
    if (minSize.isNumber())
        minimum = QSizeF(minSize.toDouble(), minSize.toDouble());
    else if (auto s = parseSize(minSize))
        minimum = *s;
    look.minimumSize = {std::nullopt, std::nullopt, defaultLayer(minimum)};

    TextStyle text;
    text.size = size.textSize;
    // Plain text is weight 400, filled and tinted 600; 17 px text gets a spacing of -0.41 and 15
    // px text -0.24.
    text.weight = style == CupertinoButtonStyle::Plain ? 400 : 600;
    text.letterSpacing = size.textSize >= 17 ? -0.41 : -0.24;
    look.textStyle = {std::nullopt, std::nullopt, kit::uniformLayer(std::optional<TextStyle>(text))};
    // Icons are 24 with 17 px text and 20 otherwise.
    look.iconSize = {std::nullopt, std::nullopt, defaultLayer(size.textSize >= 17 ? 24.0 : 20.0)};

    StateMap<MouseCursor> cursor;
    cursor.entries.emplace_back("disabled", MouseCursor::Basic);
    cursor.defaultValue = MouseCursor::Click;
    look.cursor = {kit::layerOf(parseWidgetStateMouseCursor(plainValue(c, "mouse_cursor"))), std::nullopt,
                   kit::layerOf(std::optional<StateMap<MouseCursor>>(cursor))};

    look.alignment = parseAlignment(plainValue(c, "alignment"), Alignment{0, 0});
    // Always set here and clamped into 0 to 1 (1.5 becomes 1), so this look fades on press instead
    // of showing a state layer.
    look.pressedOpacity = std::clamp(getDouble(c, "opacity_on_click", kit::kCupertinoPressedOpacity), 0.0, 1.0);
    // Left empty without focus_color.
    look.focusRingColor = parseColorStrict(plainValue(c, "focus_color"), scheme, "focus_color");
    return look;
}
