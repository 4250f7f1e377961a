/*
 * Reads a data table's look from the table control's own values, layered over the theme's data
 * table component values, then built-in defaults and theme colors. Reader holds the control and
 * theme for one read and applies that order for numbers, text styles and state colors.
 * readRowColor and rowColor let a row's own "color" win over the table's row colors for the row's
 * states.
 */
#include "controls/tables/data_table_look.h"

#include "kit/kit_styles.h"
#include "kit/kit_tokens.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/theme_object.h"
#include "utils/colors.h"
#include "utils/gradients.h"
#include "utils/numbers.h"
#include "utils/state_values.h"

namespace {

// The theme's component section that the themed values are read from.
constexpr std::string_view kTheme = "data_table_theme";

QColor withOpacity(QColor color, double opacity)
{
    // The opacity multiplies the existing alpha: an opaque color at 0.6 ends at alpha 0.6.
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

class Reader {
public:
    Reader(const Control &c, const ThemeObject &theme) : c_(c), t_(theme.theme()) {}

    const ColorScheme *scheme() const { return &t_.colorScheme; }
    const Value &themed(std::string_view key) const { return kit::componentValue(t_, kTheme, key); }
    const Value &own(std::string_view key) const { return plainValue(c_, key); }

    double number(std::string_view key, double fallback) const
    {
        // The control's own number wins; the theme's value is used next, then the fallback.
        if (auto v = getDouble(c_, key))
            return *v;
        return parseDouble(themed(key), fallback);
    }
    std::optional<double> number(std::string_view key) const
    {
        if (auto v = getDouble(c_, key))
            return v;
        return parseDouble(themed(key));
    }
    TextStyle textStyle(std::string_view key, std::string_view role, QColor color) const
    {
        TextStyle s = kit::typeScaleStyle(t_, role);
        s.color = color;
        // Three layers: the role's type scale style with the given color, then the theme's style
        // merged over it, then the control's own style.
        if (auto fromTheme = parseTextStyle(themed(key), scheme()))
            s = s.merged(*fromTheme);
        if (auto fromControl = parseTextStyle(own(key), scheme()))
            s = s.merged(*fromControl);
        return s;
    }
    kit::StateStyle<QColor> stateColor(std::string_view key, kit::StateLayer<QColor> defaults) const
    {
        // The control's state colors come first, then the theme's, then the given defaults.
        return {kit::layerOf(parseWidgetStateColor(own(key), scheme())),
                kit::layerOf(parseWidgetStateColor(themed(key), scheme())), std::move(defaults)};
    }

private:
    const Control &c_;
    const Theme &t_;
};

} // namespace

DataTableLook readDataTableLook(const Control &c, const ThemeObject &theme)
{
    const Reader r(c, theme);
    DataTableLook look;

    // Decoration: the theme's, with the table's own four values over it.
    std::optional<BoxDecoration> themed = parseBoxDecoration(r.themed("decoration"), r.scheme());
    const std::optional<QColor> bgcolor = parseColorStrict(r.own("bgcolor"), r.scheme(), "bgcolor");
    const std::optional<Border> border = parseBorder(r.own("border"), r.scheme());
    const std::optional<BorderRadius> radius = parseBorderRadius(r.own("border_radius"));
    std::optional<Gradient> gradient = parseGradient(r.own("gradient"), r.scheme());
    // If any of these four own values is given, the theme's decoration, or an empty one, is the
    // base and only the given values replace its parts.
    if (bgcolor || border || radius || gradient) {
        BoxDecoration d = themed.value_or(BoxDecoration{});
        if (bgcolor)
            d.color = bgcolor;
        if (border)
            d.border = *border;
        if (radius)
            d.borderRadius = radius;
        if (gradient)
            d.gradient = std::move(*gradient);
        look.decoration = boxDecorationFromDetails(std::move(d));
    } else {
        look.decoration = std::move(themed);
    }

    // Inner lines. The lines between rows are read under "horizontal_lines"; the misspelt
    // "horizontal_lLines" is read too, as some programs send it.
    const QColor divider = theme.outlineVariant();
    const double thickness = r.number("divider_thickness", 1.0);
    Value rows = r.own("horizontal_lines");
    if (rows.isNull())
        rows = r.own("horizontal_lLines");
    look.rowLine = parseBorderSide(rows, r.scheme(), divider);
    look.columnLine = parseBorderSide(r.own("vertical_lines"), r.scheme(), divider);
    // With neither kind of inner line given, lines between rows are drawn in the outline variant
    // color at the divider thickness.
    if (!look.rowLine && !look.columnLine)
        look.rowLine = BorderSide{divider, thickness};

    look.horizontalMargin = r.number("horizontal_margin", 24);
    look.columnSpacing = r.number("column_spacing", 56);
    const std::optional<double> checkboxMargin = r.number("checkbox_horizontal_margin");
    look.checkboxMarginGiven = checkboxMargin.has_value();
    // Without an explicit checkbox margin, half the horizontal margin is used; the flag records
    // this for the first column's start padding.
    look.checkboxMargin = checkboxMargin.value_or(look.horizontalMargin / 2);
    look.headingHeight = r.number("heading_row_height", 56);
    look.rowMinHeight = r.number("data_row_min_height", 52);
    // The maximum never falls below the minimum: a minimum of 60 with no maximum gives 60, and a
    // minimum of 40 gives the default 52.
    look.rowMaxHeight = std::max(look.rowMinHeight, r.number("data_row_max_height", std::max(52.0, look.rowMinHeight)));

    look.headingText = r.textStyle("heading_text_style", "titleSmall", theme.onSurface());
    look.dataText = r.textStyle("data_text_style", "bodyMedium", theme.onSurface());

    StateMap<std::optional<QColor>> selected;
    // By default, only a selected row gets a color: the primary color at hover state opacity.
    selected.entries.emplace_back("selected", withOpacity(theme.primary(), kit::kHoverStateOpacity));
    look.rowColor = r.stateColor("data_row_color", selected);
    look.headingColor = r.stateColor("heading_row_color", std::nullopt);

    look.stateLayer = theme.onSurface();
    look.iconColor = theme.onSurfaceVariant();
    look.checkOn = theme.primary();
    look.checkMark = theme.onPrimary();
    look.checkBorder = theme.onSurfaceVariant();
    look.placeholder = withOpacity(theme.onSurface(), 0.6);

    look.showBottomBorder = getBool(c, "show_bottom_border", false);
    look.showCheckboxColumn = getBool(c, "show_checkbox_column", false);
    look.sortColumn = getInt(c, "sort_column_index");
    look.sortAscending = getBool(c, "sort_ascending", false);
    const QString clip = getString(c, "clip_behavior", QStringLiteral("none"));
    // Any clip behavior other than "none", in any letter case, turns clipping on.
    look.clips = clip.compare(QLatin1String("none"), Qt::CaseInsensitive) != 0;
    return look;
}

kit::StateLayer<QColor> readRowColor(const Control &row, const ThemeObject &theme)
{
    // The row's own "color", which can vary by state, read as a layer over the table's row colors.
    return kit::layerOf(parseWidgetStateColor(plainValue(row, "color"), &theme.theme().colorScheme));
}

QColor rowColor(const DataTableLook &look, const kit::StateLayer<QColor> &own, WidgetStates states)
{
    // The row's own color is used only when it resolves to an actual color for these states;
    // otherwise the table's row color applies, or transparent.
    if (own)
        if (std::optional<std::optional<QColor>> v = own->resolve(states); v && *v)
            return **v;
    return look.rowColor.resolve(states, QColor(Qt::transparent));
}
