/*
 * Turns a Theme into the values QML asks for: color texts read against the scheme, text styles as
 * fonts and colors, and one shared light theme for use when nothing else gives one.
 */
#include "render/theme_object.h"

#include "protocol/value_variant.h"
#include "utils/colors.h"
#include "utils/numbers.h"

#include <QCoreApplication>

ThemeObject::ThemeObject(Theme theme, QObject *parent) : QObject(parent), theme_(std::move(theme)) {}

QColor ThemeObject::color(const QVariant &text, const QColor &fallback) const
{
    // The scheme is passed so that role names resolve against this theme, and the fallback comes
    // back when the text does not read.
    return parseColor(fromVariant(text), &theme_.colorScheme, fallback);
}

namespace {

std::optional<TextThemeStyle> styleNamed(const QString &name)
{
    // Lowercased ASCII, so "titleLarge" and "titlelarge" name the same style; unknown names give
    // no style.
    return textThemeStyleFromName(toLowerAscii(name.toStdString()));
}

} // namespace

QFont ThemeObject::font(const QString &styleName) const
{
    QFont base;
    // The family is set only when the theme names one; otherwise QFont's default stays.
    if (theme_.fontFamily)
        base.setFamily(*theme_.fontFamily);
    auto style = styleNamed(styleName);
    // An unknown style name gives the base font with at most the family set.
    return style ? theme_.textTheme[*style].applyTo(base) : base;
}

QColor ThemeObject::textColor(const QString &styleName) const
{
    auto style = styleNamed(styleName);
    std::optional<QColor> c = style ? theme_.textTheme[*style].color : std::nullopt;
    // An unknown style, or a style without a color, gives the scheme's OnSurface role.
    return c.value_or(role(ColorRole::OnSurface));
}

ThemeObject *ThemeObject::fallback()
{
    // The function-local static is built once, on the first call. Its parent is the application
    // instance, which is null if no QCoreApplication exists yet.
    static ThemeObject *theme = [] {
        auto *t = new ThemeObject(baseTheme(QColor(), Brightness::Light), QCoreApplication::instance());
        return t;
    }();
    return theme;
}
