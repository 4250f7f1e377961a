#pragma once

// Kit styles: the text and icon styles controls draw with, from the theme.
//   - the type scale: a role ("bodyLarge", "labelSmall", ...) of the theme's text theme, with a
//     text-style map merged over it;
//   - component themes: an entry of one of the theme's component themes ("card_theme",
//     "list_tile_theme", ...), as the theme map gives it;
//   - icons: the default look of an Icon control at a place in the tree (the content style of an
//     enclosing slot, else the theme's "icon_theme", else on-surface at 24).
// The `KitStyles` singleton offers the same to element files.

#include "render/control_widget.h"
#include "utils/text_theme.h"
#include "utils/theme.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string_view>

class QQuickItem;
class ThemeObject;

namespace kit {

// The entry `key` of the component theme `section` of `theme`; null when the theme does not set it.
const Value &componentValue(const Theme &theme, std::string_view section, std::string_view key);

// A role of the type scale by its name ("bodyLarge", "titlemedium"; compared ignoring case).
std::optional<TextThemeStyle> typeScaleRole(std::string_view name);
// The theme's style of `role` (body medium for a role that is not a type-scale name).
TextStyle typeScaleStyle(const Theme &theme, std::string_view role);

// The base font of a theme: its font family, or Roboto.
QFont baseFont(const ThemeObject *theme);
// The font of `style` over the theme's base font.
QFont fontOf(const TextStyle &style, const ThemeObject *theme);
// The line height of `style` in pixels; 0 for the font's own.
double lineHeightOf(const TextStyle &style);

// The look an icon takes where nothing of its own says otherwise.
struct IconStyle {
    QColor color;
    double size = 24;
    double opacity = 1;
};
// At `item`: the icon color and size of the content style there (render/content_style.h), else
// the theme's "icon_theme" ("color", "size", "opacity"), else on-surface at 24.
IconStyle iconStyleAt(const QQuickItem *item, const ThemeObject *theme);

} // namespace kit

// The same for QML: `KitStyles.style(widget, "bodyLarge", override)`, ...
class KitStyles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit KitStyles(QObject *parent = nullptr) : QObject(parent) {}

    // A role of the theme's type scale with a text-style map merged over it, as
    // {"font": QFont, "color": QColor, "lineHeight": real (0: natural)}. A map that does not read
    // fails the widget's control.
    Q_INVOKABLE QVariantMap style(ControlWidget *widget, const QString &role, const QVariant &override) const;
    // An entry of a component theme of the widget's theme; undefined when the theme does not set
    // it. Colors are read with `componentColor`.
    Q_INVOKABLE QVariant component(ControlWidget *widget, const QString &section, const QString &key) const;
    Q_INVOKABLE QColor componentColor(ControlWidget *widget, const QString &section, const QString &key,
                                      const QColor &fallback) const;
    // The color of a divider without its own: the divider theme's, else the theme's
    // "divider_color", else outline-variant (on-surface at 12% in the older design).
    Q_INVOKABLE QColor dividerColor(ControlWidget *widget, QObject *theme = nullptr) const;
    // The default look of an Icon control shown by `widget`, as {"color", "size", "opacity"}.
    // `theme` is passed only so that the calling binding follows theme changes.
    Q_INVOKABLE QVariantMap iconStyle(ControlWidget *widget, QObject *theme = nullptr) const;
    // Styles a KitLabel from its own properties (kit_label.h).
    Q_INVOKABLE void styleLabel(QQuickItem *label, QObject *theme = nullptr) const;
};
