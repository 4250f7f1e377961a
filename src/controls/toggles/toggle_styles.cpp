/*
 * Resolves per-state styling values for the toggle controls on QML's behalf, along with the
 * slider's number helpers. QML packs the current states into one integer with `states`, and each
 * `state…` method passes that integer, a control property key and a component theme section to
 * `resolveLayers`. `resolveLayers` parses the control's own value and the theme's entry into state
 * maps, layers them, and resolves them for the states. When there is no control or no layer gives
 * a value, the result is empty and the caller's fallback is used. A value that fails to parse
 * fails the widget and also falls back.
 */
#include "controls/toggles/toggle_styles.h"

#include "kit/kit_styles.h"
#include "kit/state_style.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "render/theme_object.h"
#include "utils/borders.h"
#include "utils/mouse_cursor.h"
#include "utils/numbers.h"
#include "utils/state_values.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace toggles {

QString valueLabel(const QString &label, double value, int round)
{
    // A label without the placeholder is returned as it is.
    if (!label.contains(QStringLiteral("{value}")))
        return label;
    QString out = label;
    // "{value} %" with value 3.456 and round 1 gives "3.5 %"; a round of −2 writes no decimals,
    // giving "3 %".
    return out.replace(QStringLiteral("{value}"), QString::number(value, 'f', std::max(0, round)));
}

double snapToRange(double value, double min, double max, int divisions)
{
    // NaN, infinite values, and empty or reversed ranges all give `min`; for example, min 5 and
    // max 5 gives 5.
    if (!(max > min) || !std::isfinite(value))
        return min;
    value = std::clamp(value, min, max);
    if (divisions > 0) {
        const double step = (max - min) / divisions;
        // Over [0, 10] with 4 divisions the step is 2.5, and 6.4 becomes 0 + round(2.56) × 2.5 =
        // 7.5; clamping again keeps floating-point error in n × step from landing outside the
        // range.
        value = min + std::round((value - min) / step) * step;
        value = std::clamp(value, min, max);
    }
    return value;
}

double keyStep(double min, double max, int divisions)
{
    // Over [0, 50] a step is 0.5 without divisions and 10 with 5; an empty or reversed range steps
    // by 0.
    const double range = max > min ? max - min : 0;
    return divisions > 0 ? range / divisions : range / 100;
}

WidgetStates statesOf(int bits)
{
    WidgetStates states;
    // The bit positions are the `WidgetState` values up to `Error`, the encoding
    // `ToggleStyles::states` uses, and any higher bits are ignored.
    for (int s = 0; s <= int(WidgetState::Error); ++s)
        if (bits & (1 << s))
            states.set(WidgetState(s));
    return states;
}

} // namespace toggles

namespace {

template <typename T, typename Parse>
std::optional<T> resolveLayers(ControlWidget *widget, const QString &key, const QString &section,
                               const QString &themeKey, int bits, Parse parse)
{
    // With no widget or no target control there is nothing to resolve, and the caller's fallback
    // applies.
    Control *control = widget ? widget->target() : nullptr;
    if (!control)
        return std::nullopt;
    try {
        const ThemeObject *theme = widget->theme();
        const std::optional<StateMap<T>> own = parse(plainValue(*control, key.toStdString()), theme);
        std::optional<StateMap<T>> themed;
        // An empty section (as `cursorShape` passes) consults only the control's own value; an
        // empty `themeKey` reads the theme entry under the control's key.
        if (theme && !section.isEmpty())
            themed = parse(kit::componentValue(theme->theme(), section.toStdString(),
                                               (themeKey.isEmpty() ? key : themeKey).toStdString()),
                           theme);
        // The layers are given as the control's value, then the theme's, with no third layer, and
        // the state style picks the entry that matches the bit set.
        const kit::StateStyle<T> style(kit::layerOf(own), kit::layerOf(themed), std::nullopt);
        return style.resolve(toggles::statesOf(bits));
    } catch (const std::exception &e) {
        // A parse error is reported on the widget as "Error displaying" plus the control's type
        // name, and yields no value.
        widget->fail(QStringLiteral("Error displaying ") + control->typeName(), QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

const ColorScheme *schemeOf(const ThemeObject *theme)
{
    // A null theme gives the color parsers no color scheme.
    return theme ? &theme->scheme() : nullptr;
}

} // namespace

int ToggleStyles::states(bool hovered, bool focused, bool pressed, bool dragged, bool selected, bool disabled,
                         bool error) const
{
    // Each state sets bit `1 << int(state)`, which `toggles::statesOf` reads back.
    auto bit = [](WidgetState s, bool on) { return on ? 1 << int(s) : 0; };
    return bit(WidgetState::Hovered, hovered) | bit(WidgetState::Focused, focused) |
           bit(WidgetState::Pressed, pressed) | bit(WidgetState::Dragged, dragged) |
           bit(WidgetState::Selected, selected) | bit(WidgetState::Disabled, disabled) | bit(WidgetState::Error, error);
}

QColor ToggleStyles::stateColor(ControlWidget *widget, const QString &key, const QString &section,
                                const QString &themeKey, int states, const QColor &fallback) const
{
    // A missing control, a parse error, or a setting absent from both layers all give `fallback`.
    return resolveLayers<QColor>(
               widget, key, section, themeKey, states,
               [](const Value &v, const ThemeObject *t) { return parseWidgetStateColor(v, schemeOf(t)); })
        .value_or(fallback);
}

double ToggleStyles::stateNumber(ControlWidget *widget, const QString &key, const QString &section,
                                 const QString &themeKey, int states, double fallback) const
{
    return resolveLayers<double>(widget, key, section, themeKey, states,
                                 [](const Value &v, const ThemeObject *) { return parseWidgetStateDouble(v); })
        .value_or(fallback);
}

QVariant ToggleStyles::stateIcon(ControlWidget *widget, const QString &key, const QString &section,
                                 const QString &themeKey, int states) const
{
    const std::optional<int64_t> code =
        resolveLayers<int64_t>(widget, key, section, themeKey, states, [](const Value &v, const ThemeObject *) {
            return parseWidgetStateProperty(v, [](const Value &x) { return parseInt(x); });
        });
    // With no code resolved, an invalid QVariant is returned, which QML receives as undefined.
    return code ? QVariant(qlonglong(*code)) : QVariant();
}

QColor ToggleStyles::stateSideColor(ControlWidget *widget, const QString &key, const QString &section, int states,
                                    const QColor &fallback) const
{
    const std::optional<BorderSide> side =
        resolveLayers<BorderSide>(widget, key, section, key, states, [](const Value &v, const ThemeObject *t) {
            return parseWidgetStateBorderSide(v, schemeOf(t));
        });
    // A side that resolves but is invisible shows as transparent rather than falling back.
    return side ? (side->isVisible() ? side->color : QColor(Qt::transparent)) : fallback;
}

double ToggleStyles::stateSideWidth(ControlWidget *widget, const QString &key, const QString &section, int states,
                                    double fallback) const
{
    const std::optional<BorderSide> side =
        resolveLayers<BorderSide>(widget, key, section, key, states, [](const Value &v, const ThemeObject *t) {
            return parseWidgetStateBorderSide(v, schemeOf(t));
        });
    // An invisible side has width 0, while an unset one takes `fallback`.
    return side ? (side->isVisible() ? side->width : 0.0) : fallback;
}

int ToggleStyles::cursorShape(ControlWidget *widget, const QString &key, int states, int fallback) const
{
    const std::optional<MouseCursor> cursor =
        resolveLayers<MouseCursor>(widget, key, QString(), key, states,
                                   [](const Value &v, const ThemeObject *) { return parseWidgetStateMouseCursor(v); });
    return cursor ? int(toCursorShape(*cursor)) : fallback;
}

bool ToggleStyles::hasVisibleChild(ControlWidget *widget, const QString &name) const
{
    // A null widget reports no child.
    return widget && widget->child(name) != nullptr;
}
