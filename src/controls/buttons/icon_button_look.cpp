/*
 * Resolves the look of the four icon-button variants. It fills a ButtonDefaults for the variant
 * and toggle state, folds the control's plain properties into the control's button style, and
 * layers that style, the "icon_button_theme" style and the defaults through composeButtonLook.
 * Per-state overlays, splash, alignment, splash radius and feedback given on the control are then
 * set directly on the composed look.
 */
#include "controls/buttons/icon_button_look.h"

#include "controls/buttons/material_button_look.h"
#include "kit/kit_tokens.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/theme_object.h"
#include "utils/colors.h"

using buttons::defaultLayer;
using buttons::statesLayer;
using buttons::withOpacity;

// Any other name, including "IconButton", maps to Standard.
IconButtonVariant iconButtonVariantOf(std::string_view typeName)
{
    if (typeName == "FilledIconButton")
        return IconButtonVariant::Filled;
    if (typeName == "FilledTonalIconButton")
        return IconButtonVariant::FilledTonal;
    if (typeName == "OutlinedIconButton")
        return IconButtonVariant::Outlined;
    return IconButtonVariant::Standard;
}

ButtonLook readIconButtonLook(const Control &c, const ThemeObject &theme, IconButtonVariant variant, bool toggle)
{
    const ColorScheme *scheme = &theme.scheme();
    auto color = [&](const char *key) { return parseColorStrict(plainValue(c, key), scheme, key); };
    std::optional<ButtonStyle> own = buttons::controlButtonStyle(c, scheme);
    const std::optional<ButtonStyle> themed = buttons::themeButtonStyle(theme, "icon_button_theme");

    const QColor disabledContent = withOpacity(theme.onSurface(), kit::kDisabledContentOpacity);
    const QColor disabledContainer = withOpacity(theme.onSurface(), kit::kDisabledContainerOpacity);
    const QColor none(Qt::transparent);
    buttons::ButtonDefaults d;
    // {selected, unselected} per variant; an untoggled button takes the selected look's colors
    // where the design gives a toggle's unselected look of its own.
    QColor fg = theme.onSurfaceVariant(), fgSelected = theme.primary();
    QColor bg = none, bgSelected = none;
    switch (variant) {
    case IconButtonVariant::Standard: break;
    case IconButtonVariant::Filled:
        fgSelected = theme.onPrimary();
        bgSelected = theme.primary();
        // A filled or tonal button that is not a toggle shows the selected colors at rest. An
        // unselected toggle gets the surface-container-highest fill instead.
        fg = toggle ? theme.primary() : fgSelected;
        bg = toggle ? theme.surfaceContainerHighest() : bgSelected;
        break;
    case IconButtonVariant::FilledTonal:
        fgSelected = theme.onSecondaryContainer();
        bgSelected = theme.secondaryContainer();
        fg = toggle ? theme.onSurfaceVariant() : fgSelected;
        bg = toggle ? theme.surfaceContainerHighest() : bgSelected;
        break;
    // Outlined keeps the standard rest colors and changes only when selected.
    case IconButtonVariant::Outlined:
        fgSelected = theme.onInverseSurface();
        bgSelected = theme.inverseSurface();
        break;
    }
    const bool filled = variant == IconButtonVariant::Filled || variant == IconButtonVariant::FilledTonal;
    d.foreground = statesLayer<QColor>({{"disabled", disabledContent}, {"selected", fgSelected}}, fg);
    // A disabled fill appears only for filled and tonal buttons and for outlined toggles. A
    // disabled standard button, or an outlined button that is not a toggle, stays transparent.
    d.background = statesLayer<QColor>(
        {{"disabled", filled || (variant == IconButtonVariant::Outlined && toggle) ? disabledContainer : none},
         {"selected", bgSelected}},
        bg);
    // The 1 px outline side becomes a transparent, zero-width side in the selected state.
    if (variant == IconButtonVariant::Outlined)
        d.side = statesLayer<BorderSide>(
            {{"disabled", BorderSide{disabledContainer, 1}}, {"selected", BorderSide{Qt::transparent, 0}}},
            BorderSide{theme.outline(), 1});
    d.shadowColor = defaultLayer(theme.shadow());
    d.elevation = defaultLayer(0.0);
    d.shape = defaultLayer(OutlinedBorder{OutlinedBorder::Type::Stadium, std::nullopt, {}, 0.0});
    d.padding = defaultLayer(EdgeInsets::all(8));
    d.iconSize = defaultLayer(24.0);
    d.minimumSize = defaultLayer(QSizeF(40, 40));
    d.cursor = statesLayer<MouseCursor>({{"disabled", MouseCursor::Basic}}, MouseCursor::Click);

    // The control's own settings, under its style.
    const std::optional<QColor> iconColor = color("icon_color"), selectedIconColor = color("selected_icon_color"),
                                disabledColor = color("disabled_color");
    // The plain colors build a foreground map only when the style gives none. A foreground color
    // from the style therefore wins over all three properties.
    if (iconColor || selectedIconColor || disabledColor) {
        if (!own)
            own.emplace();
        if (!own->foregroundColor) {
            StateMap<QColor> map;
            if (disabledColor)
                map.entries.emplace_back("disabled", *disabledColor);
            if (selectedIconColor)
                map.entries.emplace_back("selected", *selectedIconColor);
            map.defaultValue = iconColor; // none: unselected icons keep the design's color
            own->foregroundColor = map;
        }
    }
    // "icon_size" and "padding" likewise yield to the style's own values.
    if (auto size = getDouble(c, "icon_size")) {
        if (!own)
            own.emplace();
        if (!own->iconSize)
            own->iconSize = StateMap<double>{{}, size};
    }
    if (auto padding = parseEdgeInsets(plainValue(c, "padding"))) {
        if (!own)
            own.emplace();
        if (!own->padding)
            own->padding = StateMap<EdgeInsets>{{}, padding};
    }
    if (auto constraints = parseBoxConstraints(plainValue(c, "size_constraints"))) {
        if (!own)
            own.emplace();
        // "size_constraints" overrides the style: its minimum and maximum become the minimum and
        // maximum sizes, replacing any the style set. "mouse_cursor" below overrides the style the
        // same way.
        own->minimumSize = StateMap<QSizeF>{{}, QSizeF(constraints->minWidth, constraints->minHeight)};
        own->maximumSize = StateMap<QSizeF>{{}, QSizeF(constraints->maxWidth, constraints->maxHeight)};
    }
    if (auto cursor = parseWidgetStateMouseCursor(plainValue(c, "mouse_cursor"))) {
        if (!own)
            own.emplace();
        own->mouseCursor = cursor;
    }
    ButtonLook look = buttons::composeButtonLook(own, themed, d);
    // Overlays given one state at a time, and the ripple.
    StateMap<std::optional<QColor>> overlays;
    if (auto given = color("highlight_color"))
        overlays.entries.emplace_back("pressed", given);
    if (auto given = color("focus_color"))
        overlays.entries.emplace_back("focused", given);
    if (auto given = color("hover_color"))
        overlays.entries.emplace_back("hovered", given);
    // When any per-state overlay is given, it becomes the first layer, with the style's and
    // theme's overlays beneath it. With none given, the composed overlay is left as it is.
    if (!overlays.entries.empty())
        look.overlay = {kit::StateLayer<QColor>(overlays), kit::layerOf(own ? own->overlayColor : std::nullopt),
                        kit::layerOf(themed ? themed->overlayColor : std::nullopt)};
    if (auto splash = color("splash_color"))
        look.splash = {buttons::plainLayer(splash), std::nullopt, std::nullopt};
    if (auto alignment = parseAlignment(plainValue(c, "alignment")))
        look.alignment = *alignment;
    // A splash radius of zero or less is ignored.
    if (auto radius = getDouble(c, "splash_radius"); radius && *radius > 0)
        look.splashRadius = *radius;
    // The control's "enable_feedback" overrides the choice composeButtonLook made from the style
    // and the theme.
    if (auto feedback = getBool(c, "enable_feedback"))
        look.enableFeedback = *feedback;
    return look;
}
