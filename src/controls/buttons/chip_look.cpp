/*
 * Builds a chip's look from three sources per value: the control's own value, then the chip_theme
 * entry, then design defaults made here. Each ButtonLook style gets up to three layers in that
 * order. The defaults are first-match state maps, so the order of their entries decides which
 * state wins when several hold.
 */
#include "controls/buttons/chip_look.h"

#include "kit/kit_styles.h"
#include "kit/kit_tokens.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/theme_object.h"
#include "utils/colors.h"
#include "utils/numbers.h"
#include "utils/theme.h"
#include "utils/theme_enums.h"

using buttons::defaultLayer;
using buttons::statesLayer;
using buttons::withOpacity;

namespace {

constexpr std::string_view kTheme = "chip_theme";

} // namespace

ChipLook readChipLook(const Control &c, const ThemeObject &theme, bool leading, bool deletable, bool rtl)
{
    const ColorScheme *scheme = &theme.scheme();
    const Theme &t = theme.theme();
    // themed reads the entry under chip_theme; either takes the control's value unless it is null,
    // then the theme's.
    auto themed = [&](std::string_view key) -> const Value & { return kit::componentValue(t, kTheme, key); };
    auto either = [&](std::string_view key) -> const Value & {
        const Value &own = plainValue(c, key);
        return own.isNull() ? themed(key) : own;
    };
    // The control's color is parsed strictly with its key; when that gives none, the theme's entry
    // is parsed instead.
    auto color = [&](std::string_view key) {
        if (auto own = parseColorStrict(plainValue(c, key), scheme, key))
            return own;
        return parseColor(themed(key), scheme);
    };
    auto number = [&](std::string_view key) {
        if (auto own = getDouble(c, key))
            return own;
        return parseDouble(themed(key));
    };
    ChipLook chip;
    ButtonLook &look = chip.button;
    const QColor disabledContent = withOpacity(theme.onSurface(), kit::kDisabledContentOpacity);
    const QColor disabledContainer = withOpacity(theme.onSurface(), kit::kDisabledContainerOpacity);
    const QColor none(Qt::transparent);

    // The fill.
    std::optional<StateMap<QColor>> states = parseWidgetStateColor(plainValue(c, "color"), scheme);
    // A per-state color comes from the control, else from the theme.
    if (!states)
        states = parseWidgetStateColor(themed("color"), scheme);
    // The middle layer is built from bgcolor, selected_color and disabled_color, each the
    // control's or the theme's. Because selected is listed first, the defaults leave the fill
    // transparent except for secondary container while selected, disabled or not.
    look.background = {kit::layerOf(states),
                       kit::selectableLayer<QColor>(
                           [&]() -> std::optional<StateMap<QColor>> {
                               // bgcolor becomes a map with only a default value, so it holds in
                               // every state.
                               if (auto bg = color("bgcolor"))
                                   return StateMap<QColor>{{}, bg};
                               return std::nullopt;
                           }(),
                           color("selected_color"), color("disabled_color")),
                       statesLayer<QColor>({{"selected", theme.secondaryContainer()}, {"disabled", none}}, none)};

    // The label and icons.
    TextStyle text = kit::typeScaleStyle(t, "labelLarge");
    std::optional<QColor> labelColor; // the label style's own color
    if (auto style = parseTextStyle(either("label_text_style"), scheme)) {
        text = text.merged(*style);
        // The style's own color is kept apart to become a foreground layer that yields to disabled
        // content while disabled.
        labelColor = style->color;
    }
    // Disabled is listed first, so a disabled selected chip gets disabled content, not
    // on-secondary-container.
    look.foreground = {labelColor ? defaultLayer(*labelColor, std::optional<QColor>(disabledContent))
                                  : kit::StateLayer<QColor>(),
                       std::nullopt,
                       statesLayer<QColor>({{"disabled", disabledContent}, {"selected", theme.onSecondaryContainer()}},
                                           theme.onSurfaceVariant())};
    look.iconColor = {std::nullopt, std::nullopt,
                      statesLayer<QColor>({{"disabled", disabledContent}, {"selected", theme.onSecondaryContainer()}},
                                          theme.primary())};
    look.textStyle = {std::nullopt, std::nullopt, kit::uniformLayer(std::optional<TextStyle>(text))};
    look.iconSize = {std::nullopt, std::nullopt, defaultLayer(18.0)};

    // The outline.
    std::optional<OutlinedBorder> shape = parseOutlinedBorder(either("shape"), scheme);
    look.shape = {std::nullopt, std::nullopt,
                  defaultLayer(shape.value_or(OutlinedBorder{OutlinedBorder::Type::RoundedRectangle, std::nullopt,
                                                             BorderRadius::all(kit::kShapeRadii[2]), 0.0}))};
    const std::optional<BorderSide> side = parseBorderSide(either("border_side"), scheme, theme.outlineVariant());
    // The given side holds in every state. By default a selected chip has a zero-width side, which
    // draws nothing, and selected comes before disabled.
    look.side = {
        buttons::plainLayer(side), std::nullopt,
        statesLayer<BorderSide>({{"selected", BorderSide{none, 0}}, {"disabled", BorderSide{disabledContainer, 1}}},
                                BorderSide{theme.outlineVariant(), 1})};

    // Elevation and shadow.
    const double elevation = number("elevation").value_or(0);
    // Disabled comes first, so a disabled chip has no elevation even while pressed; pressed uses
    // elevation_on_click, else the resting elevation.
    look.elevation = {
        std::nullopt, std::nullopt,
        statesLayer<double>({{"disabled", 0.0}, {"pressed", number("elevation_on_click").value_or(elevation)}},
                            elevation)};
    const QColor shadow = color("shadow_color").value_or(theme.shadow());
    // Selected chips use selected_shadow_color, else the same shadow as in other states.
    look.shadowColor = {std::nullopt, std::nullopt,
                        statesLayer<QColor>({{"selected", color("selected_shadow_color").value_or(shadow)}}, shadow)};

    // Size: the padding and height less the density's steps.
    const Value &ownDensity = plainValue(c, "visual_density");
    const VisualDensity density =
        ownDensity.isNull() ? t.visualDensity : parseVisualDensity(ownDensity, VisualDensity::Standard);
    // The platform's density is compact on this desktop host.
    const double steps = -densityDelta(density).vertical;
    // The default padding is directional: start 8 with a leading part and 16 without, end 8 when
    // deletable and 16 otherwise. It is resolved for the layout direction.
    EdgeInsets padding =
        parseEdgeInsets(either("padding"))
            .value_or(EdgeInsetsDirectional{leading ? 8.0 : 16.0, 0, deletable ? 8.0 : 16.0, 0}.resolve(rtl));
    // Each step takes 2 off each side and 4 off the 32 px height; with two steps, 16 becomes 12
    // and the height becomes 24. Sides never go below 0.
    padding.left = std::max(0.0, padding.left - 2 * steps);
    padding.right = std::max(0.0, padding.right - 2 * steps);
    look.padding = {std::nullopt, std::nullopt, defaultLayer(padding)};
    look.minimumSize = {std::nullopt, std::nullopt, defaultLayer(QSizeF(0, 32 - 4 * steps))};
    look.labelPadding = parseEdgeInsets(either("label_padding")).value_or(EdgeInsets{});
    look.leadingLimits = parseBoxConstraints(either("leading_size_constraints"));
    look.trailingLimits = parseBoxConstraints(either("delete_icon_size_constraints"));

    // The cursor is the click cursor by default and the basic one while disabled; the control's
    // mouse_cursor layer comes before these.
    StateMap<MouseCursor> cursor;
    cursor.entries.emplace_back("disabled", MouseCursor::Basic);
    cursor.defaultValue = MouseCursor::Click;
    look.cursor = {kit::layerOf(parseWidgetStateMouseCursor(plainValue(c, "mouse_cursor"))), std::nullopt,
                   kit::layerOf(std::optional<StateMap<MouseCursor>>(cursor))};
    // Read from the control only, unlike most values here.
    look.clip = parseEnum(plainValue(c, "clip_behavior"), ClipBehavior::None);

    chip.checkColor = color("check_color");
    chip.deleteIconColor = color("delete_icon_color");
    // The checkmark shows unless the control or the theme turns it off.
    chip.showCheckmark = parseBool(either("show_checkmark"), true);
    // The tooltip text and the animation styles come from the control only.
    chip.deleteTooltip = getString(c, "delete_button_tooltip", QStringLiteral("Delete"));
    chip.enableAnimation = parseAnimationStyle(plainValue(c, "enable_animation_style"));
    chip.selectAnimation = parseAnimationStyle(plainValue(c, "select_animation_style"));
    chip.leadingDrawerAnimation = parseAnimationStyle(plainValue(c, "leading_drawer_animation_style"));
    chip.deleteDrawerAnimation = parseAnimationStyle(plainValue(c, "delete_drawer_animation_style"));
    return chip;
}
