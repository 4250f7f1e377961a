#pragma once

// The look of a "ListTile", read from the control, its theme's "list_tile_theme" and the Material
// 3 defaults (the control's value first, then the theme's, then the default):
//   - layout: content padding (16 at the start, 24 at the end), the gap between the leading part
//     and the texts (16), the least leading width (24) and vertical padding (8), the least height,
//     density (the control's, the tile theme's, the theme's "visual_density": 4 px of height per
//     step, 2 px of gap), "dense", "is_three_line", "title_alignment" (three-line by default);
//   - text styles: the title in body large (label large for "drawer" tiles; 13 px when dense), the
//     subtitle in body medium on-surface-variant (12 px when dense), leading and trailing texts in
//     label small on-surface-variant, each with the control's or theme's style merged over it;
//   - colors by state: texts and icons take the selected color (primary) when selected and the
//     disabled color (on-surface at 38 %) when disabled; icons are on-surface-variant otherwise,
//     texts keep their style's color unless "text_color" says otherwise;
//   - the surface: "bgcolor", "selected_tile_color" when selected, the shape, the state layer in
//     on-surface, or "hover_color" / "focus_color" (or the theme's global colors of those names)
//     as they are, the ripple in "splash_color";
//   - behaviour: "mouse_cursor" (state-dependent; the click cursor by default where the tile
//     handles taps), "enable_feedback" (on by default; desktops give no haptic or acoustic
//     feedback), "autofocus", "toggle_inputs", "url".
// Values of the wrong kind throw DecodeError.

#include "kit/state_style.h"
#include "utils/control_enums.h"
#include "utils/geometry.h"
#include "utils/mouse_cursor.h"
#include "utils/text_style.h"
#include "utils/theme_enums.h"
#include "utils/url_value.h"

#include <QColor>

#include <optional>

class Control;
class ThemeObject;

struct ListTileLook {
    // Layout.
    EdgeInsets padding;
    double horizontalGap = 16; // density included
    double minLeadingWidth = 24;
    double minVerticalPadding = 8;
    std::optional<double> minHeight;
    DensityDelta density;
    bool dense = false;
    bool threeLine = false;
    ListTileTitleAlignment titleAlignment = ListTileTitleAlignment::ThreeLine;

    // Text styles before the state colors.
    TextStyle title, subtitle, side;
    // Colors by state: of the texts (none: the style's own) and of the icons.
    kit::StateStyle<QColor> textColor, iconColor;

    // The surface.
    std::optional<QColor> tileColor, selectedTileColor;
    kit::StateStyle<QColor> overlay; // explicit hover and focus colors, drawn as they are
    QColor stateColor;               // the state layer's color where no overlay is given
    QColor splashColor;
    Value shape; // an outlined border (the control's or the theme's), null for none

    // Behaviour.
    kit::StateStyle<MouseCursor> cursor;
    bool enableFeedback = true;
    bool autofocus = false;
    bool selected = false;
    bool toggleInputs = false;
    std::optional<UrlValue> url;
};

// `rtl`: the default padding's start is on the right.
ListTileLook readListTileLook(const Control &control, const ThemeObject &theme, bool rtl);

// What changes with the states: the text styles with their colors, the icon color, the fill
// (with an explicit overlay composed over it), the state layer's color (invalid while an explicit
// overlay stands in for it) and the cursor.
struct ListTileStateLook {
    TextStyle title, subtitle, side;
    QColor iconColor;
    QColor fill;
    QColor stateColor;
    MouseCursor cursor = MouseCursor::Basic;
};

ListTileStateLook resolveListTileLook(const ListTileLook &look, WidgetStates states);
