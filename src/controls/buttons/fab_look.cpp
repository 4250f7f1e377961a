/*
 * Resolves the floating action button's look. Each setting comes from the control first, then from
 * the theme's floating action button section, then from a built-in value that depends on the form.
 * The lookup order is resolved here, so most settings fill only the last of their three layers.
 * The cursor is the one setting that keeps all three layers.
 */
#include "controls/buttons/fab_look.h"

#include "kit/kit_styles.h"
#include "kit/kit_tokens.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/theme_object.h"
#include "utils/colors.h"
#include "utils/numbers.h"

using buttons::defaultLayer;
using buttons::statesLayer;
using buttons::withOpacity;

namespace {

constexpr std::string_view kTheme = "floating_action_button_theme";

} // namespace

ButtonLook readFabLook(const Control &c, const ThemeObject &theme, FabForm form, bool rtl)
{
    const ColorScheme *scheme = &theme.scheme();
    const Theme &t = theme.theme();
    // themed reads a key of the component theme section. color and number try the control's own
    // value for the same key first and fall back to the theme's value only when the control yields
    // nothing.
    auto themed = [&](std::string_view key) -> const Value & { return kit::componentValue(t, kTheme, key); };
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
    ButtonLook look;
    const QColor disabledContent = withOpacity(theme.onSurface(), kit::kDisabledContentOpacity);
    const QColor disabledContainer = withOpacity(theme.onSurface(), kit::kDisabledContainerOpacity);

    // The first two layers stay empty because the lambdas have already chosen between control and
    // theme. Only the disabled state gets its own value here.
    look.foreground = {std::nullopt, std::nullopt,
                       defaultLayer(color("foreground_color").value_or(theme.onPrimaryContainer()),
                                    std::optional<QColor>(disabledContent))};
    look.background = {
        std::nullopt, std::nullopt,
        defaultLayer(color("bgcolor").value_or(theme.primaryContainer()), std::optional<QColor>(disabledContainer))};
    // Every state's elevation derives from the resolved base. With nothing set, the base is 6:
    // pressed and focused are 6, hovered is 8, disabled is 0. An elevation of 10 makes hovered 12
    // unless "hover_elevation" is given.
    const double elevation = number("elevation").value_or(6);
    look.elevation = {std::nullopt, std::nullopt,
                      statesLayer<double>({{"disabled", number("disabled_elevation").value_or(0)},
                                           {"pressed", number("highlight_elevation").value_or(elevation)},
                                           {"hovered", number("hover_elevation").value_or(elevation + 2)},
                                           {"focused", number("focus_elevation").value_or(elevation)}},
                                          elevation)};
    look.shadowColor = {std::nullopt, std::nullopt, defaultLayer(theme.shadow())};

    // An overlay layer is built only when a focus or hover color is given by the control or the
    // theme. Otherwise the overlay keeps ButtonLook's initial value.
    StateMap<std::optional<QColor>> overlays;
    if (auto focus = color("focus_color"))
        overlays.entries.emplace_back("focused", focus);
    if (auto hover = color("hover_color"))
        overlays.entries.emplace_back("hovered", hover);
    if (!overlays.entries.empty())
        look.overlay = {kit::StateLayer<QColor>(overlays), std::nullopt, std::nullopt};
    if (auto splash = color("splash_color"))
        look.splash = {buttons::plainLayer(splash), std::nullopt, std::nullopt};

    // The small form uses kShapeRadii[3] and the other forms use kShapeRadii[4]. A control shape
    // wins over the theme's, and either one replaces the rounded rectangle completely.
    const double radius = form == FabForm::Small ? kit::kShapeRadii[3] : kit::kShapeRadii[4];
    std::optional<OutlinedBorder> shape = parseOutlinedBorder(plainValue(c, "shape"), scheme);
    if (!shape)
        shape = parseOutlinedBorder(themed("shape"), scheme);
    look.shape = {std::nullopt, std::nullopt,
                  defaultLayer(shape.value_or(OutlinedBorder{OutlinedBorder::Type::RoundedRectangle, std::nullopt,
                                                             BorderRadius::all(radius), 0.0}))};

    // The built-in sizes are 56 by 56 for regular and 40 by 40 for small. Extended is at least 80
    // wide and 56 high, with unbounded width. A theme size constraint replaces both bounds at
    // once; the extended form reads "extended_size_constraints". The control takes no part in the
    // size.
    const double side = form == FabForm::Small ? 40 : 56;
    std::optional<BoxConstraints> limits =
        parseBoxConstraints(themed(form == FabForm::Extended ? "extended_size_constraints" : "size_constraints"));
    QSizeF minimum = form == FabForm::Extended ? QSizeF(80, 56) : QSizeF(side, side);
    // An extended button grows with its label.
    QSizeF maximum = form == FabForm::Extended ? QSizeF(BoxConstraints::kInfinity, 56) : minimum;
    if (limits) {
        minimum = QSizeF(limits->minWidth, limits->minHeight);
        maximum = QSizeF(limits->maxWidth, limits->maxHeight);
    }
    look.minimumSize = {std::nullopt, std::nullopt, defaultLayer(minimum)};
    look.maximumSize = {std::nullopt, std::nullopt, defaultLayer(maximum)};
    // The extended default padding is directional, 16 at the start and 20 at the end, so under rtl
    // the 16 lands on the right. The non-extended forms get zero padding.
    const EdgeInsets extended =
        parseEdgeInsets(themed("extended_padding")).value_or(EdgeInsetsDirectional{16, 0, 20, 0}.resolve(rtl));
    look.padding = {std::nullopt, std::nullopt, defaultLayer(form == FabForm::Extended ? extended : EdgeInsets{})};
    look.gap = number("icon_label_spacing").value_or(8);
    look.iconSize = {std::nullopt, std::nullopt, defaultLayer(parseDouble(themed("icon_size")).value_or(24.0))};
    // The theme's text style is merged over label large, so any settings it leaves out keep the
    // type-scale role's values.
    TextStyle text = kit::typeScaleStyle(t, "labelLarge");
    if (auto style = parseTextStyle(themed("text_style"), scheme))
        text = text.merged(*style);
    look.textStyle = {std::nullopt, std::nullopt, kit::uniformLayer(std::optional<TextStyle>(text))};

    // The cursor's layers are the control's "mouse_cursor", then the theme's, then a built-in map:
    // basic when disabled, click otherwise.
    StateMap<MouseCursor> cursor;
    cursor.entries.emplace_back("disabled", MouseCursor::Basic);
    cursor.defaultValue = MouseCursor::Click;
    std::optional<StateMap<MouseCursor>> own = parseWidgetStateMouseCursor(plainValue(c, "mouse_cursor"));
    look.cursor = {kit::layerOf(own), kit::layerOf(parseWidgetStateMouseCursor(themed("mouse_cursor"))),
                   kit::layerOf(std::optional<StateMap<MouseCursor>>(cursor))};
    look.clip = parseEnum(plainValue(c, "clip_behavior"), ClipBehavior::None);
    // Feedback comes from the control's value if set, else the theme's, else true.
    if (auto feedback = getBool(c, "enable_feedback"))
        look.enableFeedback = *feedback;
    else
        look.enableFeedback = parseBool(themed("enable_feedback"), true);
    return look;
}
