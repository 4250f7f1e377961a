/*
 * Reads type-scale styles, component-theme entries and icon defaults from a Theme, and offers them
 * to QML through the KitStyles singleton. The kit functions work directly on a Theme or
 * ThemeObject. The KitStyles methods first choose the widget's ThemeObject, or the fallback theme
 * when the widget is null, and then call those functions. Text styles start from a type-scale
 * role, and a map may be merged over them.
 */
#include "kit/kit_styles.h"

#include "kit/kit_label.h"
#include "protocol/value_variant.h"
#include "render/content_style.h"
#include "render/theme_object.h"
#include "utils/colors.h"
#include "utils/numbers.h"

#include <QQuickItem>

namespace kit {

const Value &componentValue(const Theme &theme, std::string_view section, std::string_view key)
{
    // A static null Value gives the reference a target that outlives the call when the theme or
    // the section is not a map.
    static const Value none;
    if (!theme.raw.isMap())
        return none;
    const Value &s = theme.raw[section];
    return s.isMap() ? s[key] : none;
}

std::optional<TextThemeStyle> typeScaleRole(std::string_view name)
{
    // The name is lower-cased in ASCII first, so its case does not matter.
    return textThemeStyleFromName(toLowerAscii(name));
}

TextStyle typeScaleStyle(const Theme &theme, std::string_view role)
{
    // A role that is not a type-scale name falls back to body medium instead of failing.
    return theme.textTheme[typeScaleRole(role).value_or(TextThemeStyle::BodyMedium)];
}

QFont baseFont(const ThemeObject *theme)
{
    QFont font(QStringLiteral("Roboto"));
    if (theme && !theme->fontFamily().isEmpty())
        font.setFamily(theme->fontFamily());
    return font;
}

QFont fontOf(const TextStyle &style, const ThemeObject *theme)
{
    return style.applyTo(baseFont(theme));
}

double lineHeightOf(const TextStyle &style)
{
    // The style's height is a multiple of its font size: height 1.5 with size 16 gives 24 px. A
    // missing or non-positive height, or no size, gives 0.
    return style.height && *style.height > 0 && style.size ? *style.height * *style.size : 0.0;
}

IconStyle iconStyleAt(const QQuickItem *item, const ThemeObject *theme)
{
    if (!theme)
        theme = ThemeObject::fallback();
    const ContentStyle::Values scope = ContentStyle::at(item);
    const Theme &t = theme->theme();
    IconStyle s;
    // Color and size come first from the content style at the item, then from "icon_theme".
    // Opacity is read from the theme only.
    s.color = scope.iconColor.value_or(
        parseColor(componentValue(t, "icon_theme", "color"), &t.colorScheme, theme->onSurface()));
    s.size = scope.iconSize.value_or(parseDouble(componentValue(t, "icon_theme", "size"), 24.0));
    s.opacity = parseDouble(componentValue(t, "icon_theme", "opacity"), 1.0);
    return s;
}

} // namespace kit

namespace {

const ThemeObject *themeOf(const ControlWidget *widget)
{
    return widget ? widget->theme() : ThemeObject::fallback();
}

} // namespace

QVariantMap KitStyles::style(ControlWidget *widget, const QString &role, const QVariant &override) const
{
    const ThemeObject *theme = themeOf(widget);
    const Theme &t = theme->theme();
    TextStyle s = kit::typeScaleStyle(t, role.toStdString());
    // Unlike labelStyle, a style map that cannot be parsed is caught here and the role's style
    // alone is returned. Nothing is reported unless the widget has a target.
    try {
        if (auto o = parseTextStyle(fromVariant(override), &t.colorScheme))
            s = s.merged(*o);
    } catch (const std::exception &e) {
        if (widget && widget->target())
            widget->fail(QStringLiteral("Error displaying ") + widget->target()->typeName(),
                         QString::fromUtf8(e.what()));
    }
    return {{QStringLiteral("font"), kit::fontOf(s, theme)},
            {QStringLiteral("color"), s.color.value_or(theme->onSurface())},
            {QStringLiteral("lineHeight"), kit::lineHeightOf(s)}};
}

QVariant KitStyles::component(ControlWidget *widget, const QString &section, const QString &key) const
{
    const Value &v = kit::componentValue(themeOf(widget)->theme(), section.toStdString(), key.toStdString());
    // A null entry becomes an empty QVariant, which QML sees as undefined.
    return v.isNull() ? QVariant() : toVariant(v);
}

QColor KitStyles::componentColor(ControlWidget *widget, const QString &section, const QString &key,
                                 const QColor &fallback) const
{
    const ThemeObject *theme = themeOf(widget);
    const Value &v = kit::componentValue(theme->theme(), section.toStdString(), key.toStdString());
    // An unset entry returns `fallback` without parsing. A set entry is parsed against the theme's
    // color scheme.
    return v.isNull() ? fallback : parseColor(v, &theme->scheme(), fallback);
}

QColor KitStyles::dividerColor(ControlWidget *widget, QObject *) const
{
    const ThemeObject *theme = themeOf(widget);
    const Theme &t = theme->theme();
    QColor older = theme->onSurface();
    // The older design's default is on-surface with its alpha scaled to 12%, so an opaque color
    // ends up at alpha 0.12.
    older.setAlphaF(older.alphaF() * 0.12);
    const QColor fallback =
        t.globalColor(GlobalColor::Divider).value_or(t.useMaterial3 ? theme->outlineVariant() : older);
    return componentColor(widget, QStringLiteral("divider_theme"), QStringLiteral("color"), fallback);
}

QVariantMap KitStyles::iconStyle(ControlWidget *widget, QObject *) const
{
    // The widget itself is the item whose enclosing content style is looked up.
    const kit::IconStyle s = kit::iconStyleAt(widget, themeOf(widget));
    return {
        {QStringLiteral("color"), s.color}, {QStringLiteral("size"), s.size}, {QStringLiteral("opacity"), s.opacity}};
}

void KitStyles::styleLabel(QQuickItem *label, QObject *theme) const
{
    // An object that is not a ThemeObject becomes null here, and kit::styleLabel then uses the
    // fallback theme.
    kit::styleLabel(label, qobject_cast<ThemeObject *>(theme));
}
