#pragma once

// The look of a "SearchBar": the bar's per-state settings ("bar_bgcolor", "bar_overlay_color",
// "bar_shadow_color", "bar_elevation", "bar_border_side", "bar_shape", "bar_padding",
// "bar_text_style", "bar_hint_text_style", each a value or a state map), resolved for the bar's
// current states against the Material 3 defaults (surface-container-high stadium at elevation
// 6, 8 px side padding, body-large text), its "bar_size_constraints" (360 to 800 wide, 56 high),
// and the search view's settings ("view_*", "divider_color", "shrink_wrap").

#include "kit/state_style.h"
#include "utils/geometry.h"
#include "utils/shapes.h"
#include "utils/text_style.h"

#include <QColor>

class Control;
class ThemeObject;

namespace fields {

struct SearchBarLook {
    kit::StateStyle<QColor> background, overlay, shadowColor;
    kit::StateStyle<double> elevation;
    kit::StateStyle<BorderSide> side;
    kit::StateStyle<OutlinedBorder> shape;
    kit::StateStyle<EdgeInsets> padding;
    kit::StateStyle<TextStyle> textStyle, hintStyle;
    BoxConstraints constraints;
    bool dependsOnState() const;
};

// The bar's look for one set of states.
struct SearchBarStateLook {
    QColor fill;
    QColor stateColor; // drawn by the surface at the kit's opacities; invalid with an own overlay
    QColor shadowColor;
    double elevation = 6;
    OutlinedBorder shape;
    EdgeInsets padding;
    TextStyle text, hint;
};

SearchBarLook readSearchBarLook(const Control &control, const ThemeObject *theme);
SearchBarStateLook resolveSearchBarLook(const SearchBarLook &look, WidgetStates states, const ThemeObject *theme);

struct SearchViewLook {
    QColor background;
    double elevation = 6;
    OutlinedBorder shape; // with "view_side" as its side
    TextStyle headerText, hintText;
    BoxConstraints constraints; // of a view that is not full-screen
    double headerHeight = 56;
    EdgeInsets barPadding; // around the header's leading, text and trailing
    EdgeInsets padding;    // around the whole view, not full-screen only
    QColor divider;
    bool shrinkWrap = false;
    friend bool operator==(const SearchViewLook &, const SearchViewLook &) = default;
};

SearchViewLook readSearchViewLook(const Control &control, const ThemeObject *theme, bool fullScreen);

} // namespace fields
