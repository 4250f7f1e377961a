/*
 * Builds the Material button looks and the shared helpers that the icon buttons also use.
 * fillStyle tops up the control's style from its plain properties. That style and the variant's
 * component theme style are each passed as an optional ButtonStyle to composeButtonLook, which
 * layers them over a ButtonDefaults filled for the variant and the Material 3 setting. The
 * anonymous helpers adapt the optional maps: they merge text styles over a base, wrap single
 * values as maps, and fill in missing values.
 */
#include "controls/buttons/material_button_look.h"

#include "kit/kit_styles.h"
#include "kit/kit_tokens.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/theme_object.h"
#include "utils/colors.h"

using buttons::defaultLayer;
using buttons::statesLayer;
using buttons::withOpacity;

namespace {

// `base` with each text style of `map` merged over it (a style given for a button keeps the
// type-scale role's other settings).
std::optional<StateMap<TextStyle>> mergedOver(const TextStyle &base, std::optional<StateMap<TextStyle>> map)
{
    // An absent map is returned as it is, so its layer stays empty and the defaults' text style
    // applies.
    if (!map)
        return map;
    for (auto &entry : map->entries)
        entry.second = base.merged(entry.second);
    if (map->defaultValue)
        map->defaultValue = base.merged(*map->defaultValue);
    return map;
}

// Wraps a value as a map with no state entries, so the value holds in every state. An empty value
// gives no map.
template <typename T> std::optional<StateMap<T>> plainMap(std::optional<T> value)
{
    if (!value)
        return std::nullopt;
    StateMap<T> map;
    map.defaultValue = std::move(value);
    return map;
}

// Only a present value changes the map; withFallback then combines the existing map with it.
template <typename T> void fill(std::optional<StateMap<T>> &map, std::optional<T> value)
{
    if (!value)
        return;
    map = withFallback(std::move(map), std::move(value));
}

} // namespace

namespace buttons {

std::optional<ButtonStyle> controlButtonStyle(const Control &control, const ColorScheme *scheme)
{
    // The "_internals" "style" wins when "_internals" is a map and that entry is not null.
    // Otherwise the plain "style" property is parsed, which may yield nothing.
    const Value &internals = plainValue(control, "_internals");
    if (internals.isMap() && !internals["style"].isNull())
        return parseButtonStyle(internals["style"], scheme);
    return parseButtonStyle(plainValue(control, "style"), scheme);
}

std::optional<ButtonStyle> themeButtonStyle(const ThemeObject &theme, std::string_view section)
{
    return parseButtonStyle(kit::componentValue(theme.theme(), section, "style"), &theme.scheme());
}

void fillStyle(std::optional<ButtonStyle> &style, std::optional<QColor> foreground, std::optional<QColor> background,
               std::optional<double> elevation, std::optional<QColor> iconColor)
{
    // With no property given, the style is left as it is, even if absent. Any single property
    // creates an empty style to fill.
    if (!foreground && !background && !elevation && !iconColor)
        return;
    if (!style)
        style.emplace();
    fill(style->foregroundColor, foreground);
    fill(style->backgroundColor, background);
    fill(style->elevation, elevation);
    fill(style->iconColor, iconColor);
}

ButtonLook composeButtonLook(const std::optional<ButtonStyle> &own, const std::optional<ButtonStyle> &themed,
                             const ButtonDefaults &d)
{
    // A missing style is replaced by an empty one, so each of its layers reads as unset without a
    // check per field.
    const ButtonStyle none;
    const ButtonStyle &o = own ? *own : none;
    const ButtonStyle &t = themed ? *themed : none;
    ButtonLook look;
    // Colors and elevation go through enabledLayer; the other settings go through layerOf.
    look.foreground = {enabledLayer(o.foregroundColor), enabledLayer(t.foregroundColor), d.foreground};
    look.iconColor = {enabledLayer(o.iconColor), enabledLayer(t.iconColor), d.iconColor};
    look.background = {enabledLayer(o.backgroundColor), enabledLayer(t.backgroundColor), d.background};
    look.overlay = {kit::layerOf(o.overlayColor), kit::layerOf(t.overlayColor), d.overlay};
    look.shadowColor = {kit::layerOf(o.shadowColor), kit::layerOf(t.shadowColor), d.shadowColor};
    look.elevation = {enabledLayer(o.elevation), enabledLayer(t.elevation), d.elevation};
    look.padding = {kit::layerOf(o.padding), kit::layerOf(t.padding), d.padding};
    look.side = {kit::layerOf(o.side), kit::layerOf(t.side), d.side};
    look.shape = {kit::layerOf(o.shape), kit::layerOf(t.shape), d.shape};
    // Text styles are merged over d.text in the control and theme layers. The last layer is d.text
    // itself for every state.
    look.textStyle = {kit::layerOf(mergedOver(d.text, o.textStyle)), kit::layerOf(mergedOver(d.text, t.textStyle)),
                      kit::uniformLayer(std::optional<TextStyle>(d.text))};
    look.iconSize = {kit::layerOf(o.iconSize), kit::layerOf(t.iconSize), d.iconSize};
    look.cursor = {kit::layerOf(o.mouseCursor), kit::layerOf(t.mouseCursor), d.cursor};
    look.minimumSize = {kit::layerOf(o.minimumSize), kit::layerOf(t.minimumSize), d.minimumSize};
    look.fixedSize = {kit::layerOf(o.fixedSize), kit::layerOf(t.fixedSize), d.fixedSize};
    look.maximumSize = {kit::layerOf(o.maximumSize), kit::layerOf(t.maximumSize), d.maximumSize};
    // Alignment and feedback have no default layer: the control's value comes first, then the
    // theme's. Alignment otherwise keeps ButtonLook's initial value, and feedback falls back to
    // true.
    if (o.alignment)
        look.alignment = *o.alignment;
    else if (t.alignment)
        look.alignment = *t.alignment;
    look.enableFeedback = o.enableFeedback.value_or(t.enableFeedback.value_or(true));
    return look;
}

} // namespace buttons

// Any other name, including "Button" and "AdaptiveButton", gives Elevated.
ButtonVariant buttonVariantOf(std::string_view typeName)
{
    if (typeName == "FilledButton")
        return ButtonVariant::Filled;
    if (typeName == "FilledTonalButton")
        return ButtonVariant::FilledTonal;
    if (typeName == "OutlinedButton")
        return ButtonVariant::Outlined;
    if (typeName == "TextButton")
        return ButtonVariant::Text;
    return ButtonVariant::Elevated;
}

ButtonLook readMaterialButtonLook(const Control &c, const ThemeObject &theme, ButtonVariant variant, bool hasIcon,
                                  bool rtl)
{
    const ColorScheme *scheme = &theme.scheme();
    const bool m3 = theme.theme().useMaterial3;

    std::optional<ButtonStyle> own = buttons::controlButtonStyle(c, scheme);
    // The control's "color", "bgcolor", "elevation" and "icon_color" go into the control's own
    // style layer, behind the style's own entries.
    buttons::fillStyle(own, parseColorStrict(plainValue(c, "color"), scheme, "color"),
                       parseColorStrict(plainValue(c, "bgcolor"), scheme, "bgcolor"), getDouble(c, "elevation"),
                       parseColorStrict(plainValue(c, "icon_color"), scheme, "icon_color"));
    const char *section = "button_theme";
    // Filled and tonal buttons share one theme section; elevated buttons use "button_theme".
    switch (variant) {
    case ButtonVariant::Filled:
    case ButtonVariant::FilledTonal: section = "filled_button_theme"; break;
    case ButtonVariant::Outlined: section = "outlined_button_theme"; break;
    case ButtonVariant::Text: section = "text_button_theme"; break;
    case ButtonVariant::Elevated: break;
    }
    const std::optional<ButtonStyle> themed = buttons::themeButtonStyle(theme, section);

    const QColor disabledContent = withOpacity(theme.onSurface(), kit::kDisabledContentOpacity);
    const QColor disabledContainer = withOpacity(theme.onSurface(), kit::kDisabledContainerOpacity);
    buttons::ButtonDefaults d;
    QColor foreground = theme.primary();
    // Outlined and text buttons have no background, so their default is transparent in every
    // state, disabled included.
    std::optional<QColor> background;
    switch (variant) {
    case ButtonVariant::Elevated: background = theme.surfaceContainerLow(); break;
    case ButtonVariant::Filled:
        foreground = theme.onPrimary();
        background = theme.primary();
        break;
    case ButtonVariant::FilledTonal:
        foreground = theme.onSecondaryContainer();
        background = theme.secondaryContainer();
        break;
    case ButtonVariant::Outlined:
    case ButtonVariant::Text: break;
    }
    d.foreground = defaultLayer(foreground, std::optional<QColor>(disabledContent));
    d.background = background ? defaultLayer(*background, std::optional<QColor>(disabledContainer))
                              : defaultLayer(QColor(Qt::transparent));
    d.shadowColor = defaultLayer(theme.shadow());
    // Elevated buttons rest at 1 and rise to 3 when hovered. Filled and tonal buttons rest at 0
    // and rise to 1 when hovered. Outlined and text buttons stay at 0.
    if (variant == ButtonVariant::Elevated)
        d.elevation = statesLayer<double>({{"disabled", 0}, {"pressed", 1}, {"hovered", 3}, {"focused", 1}}, 1);
    else if (variant == ButtonVariant::Filled || variant == ButtonVariant::FilledTonal)
        d.elevation = statesLayer<double>({{"disabled", 0}, {"pressed", 0}, {"hovered", 1}, {"focused", 0}}, 0);
    else
        d.elevation = defaultLayer(0.0);
    if (variant == ButtonVariant::Outlined)
        d.side = statesLayer<BorderSide>(
            {{"disabled", BorderSide{disabledContainer, 1}}, {"focused", BorderSide{theme.primary(), 1}}},
            BorderSide{theme.outline(), 1});
    d.shape = defaultLayer(
        m3 ? OutlinedBorder{OutlinedBorder::Type::Stadium, std::nullopt, {}, 0.0}
           : OutlinedBorder{OutlinedBorder::Type::RoundedRectangle, std::nullopt, BorderRadius::all(4), 0.0});
    // Example with Material 3: a filled button with an icon gets 16 on the icon's side and 24 at
    // the end. A text button with an icon gets 12 and 16. Without an icon, the padding is 24, or
    // 12 for text, on both sides. Without Material 3, every side is 16, or 8 for text buttons.
    const bool text = variant == ButtonVariant::Text;
    const double side = m3 ? (text ? 12 : 24) : (text ? 8 : 16);
    const double iconSide = m3 ? (text ? 12 : 16) : side;
    const double endAfterIcon = m3 ? (text ? 16 : 24) : side;
    // The padding is directional only with an icon; under rtl the icon's side is the right.
    d.padding = defaultLayer(hasIcon ? EdgeInsetsDirectional{iconSide, 0, endAfterIcon, 0}.resolve(rtl)
                                     : EdgeInsets{side, 0, side, 0});
    d.iconSize = defaultLayer(18.0);
    // The minimum size is 64 wide, and 40 high with Material 3 or 36 without it.
    d.minimumSize = defaultLayer(QSizeF(64, m3 ? 40 : 36));
    d.cursor = statesLayer<MouseCursor>({{"disabled", MouseCursor::Basic}}, MouseCursor::Click);
    d.text = kit::typeScaleStyle(theme.theme(), "labelLarge");

    ButtonLook look = buttons::composeButtonLook(own, themed, d);
    // "clip_behavior" is read from the control only, defaulting to None.
    look.clip = parseEnum(plainValue(c, "clip_behavior"), ClipBehavior::None);
    return look;
}
