#pragma once

// The looks of the menus family, resolved in C++ from the wire values and the theme:
//   - MenuLook: a menu's panel or a menu bar (the "style" of "MenuBar", the "menu_style" of
//     "SubmenuButton"): by default the surface-container color at elevation level 2 with a
//     4 px radius, 8 px above and below the entries (a bar: 4 px around them);
//   - MenuButtonLook: an entry ("MenuItemButton", "SubmenuButton"), its "style" read as a button
//     style over the menu defaults: the primary color for text and icons, no fill and no shadow,
//     a stadium, 48 px high with 12 px at the sides, label-large text.

#include "utils/button_style.h"
#include "utils/geometry.h"
#include "utils/shapes.h"
#include "utils/text_style.h"
#include "utils/widget_state.h"

#include <QColor>
#include <QSizeF>

#include <optional>

class ThemeObject;

namespace menus {

inline constexpr double kEntryHeight = 48;
inline constexpr double kEntryPadding = 12;
inline constexpr double kIconSize = 24;
inline constexpr double kMenuMinWidth = 112;
inline constexpr double kMenuMaxWidth = 280;
inline constexpr double kDividerHeight = 16;
inline constexpr int kMenuElevationLevel = 2;

struct MenuLook {
    QColor background, shadowColor;
    double elevation = 0;
    EdgeInsets padding;
    OutlinedBorder shape; // its side is the border
    std::optional<QSizeF> minSize, maxSize, fixedSize;
};

// A menu style map (not a map: the defaults) for a panel or, with `bar`, a menu bar.
MenuLook readMenuLook(const Value &style, const ThemeObject &theme, bool bar);

struct MenuButtonLook {
    QColor foreground, background, overlay;
    double elevation = 0;
    EdgeInsets padding;
    OutlinedBorder shape;
    TextStyle text;
    QSizeF minSize;
};

// The entry's look for `states`; `style` is its decoded "style" (none: the defaults).
MenuButtonLook resolveMenuButtonLook(const std::optional<ButtonStyle> &style, const ThemeObject &theme,
                                     WidgetStates states);

} // namespace menus
