#pragma once

// The look of the iOS segmented controls, read from the control over the iOS defaults.
//
// "CupertinoSegmentedButton" (the bordered kind): segments side by side in a 1 px
// "border_color" outline (default "selected_color"), corner radius 3 at the group's ends and
// 28 px high at least; the selected segment is filled with "selected_color" (default the theme's
// primary) and labelled in "unselected_color" (default the system background: white, or black in
// the dark appearance); the others the other way round. A segment being pressed takes
// "click_color" (default the selected color at 20 %). Disabled, the unselected segments are
// filled with "disabled_color" (default the unselected color), the labels drawn in
// "disabled_text_color" (default the label color at half opacity), the outline and the selected
// fill at half opacity. "padding" surrounds the group (default 16 at the sides).
//
// "CupertinoSlidingSegmentedButton": a track of "bgcolor" (default the tertiary system fill,
// corner radius 9) with a "thumb_color" thumb (white, or 0xFF636366 in the dark appearance;
// radius 7, a soft shadow) under the selected segment, inset by "padding" (3 at the sides, 2 at
// top and bottom); hairline separators between the unselected segments; labels in the label
// color, the selected one a little bolder. Disabled, the whole control is at half opacity.
//
// Labels are 13 px; a segment has 12 px of room at each side of its label and 2 above and below.
// Values of the wrong kind throw DecodeError.

#include "utils/geometry.h"
#include "utils/text_style.h"

#include <QColor>

class Control;
class ThemeObject;

namespace cupertino_segmented {

inline constexpr double kMinHeight = 28;
inline constexpr double kBorderedRadius = 3;
inline constexpr double kTrackRadius = 9;
inline constexpr double kThumbRadius = 7;
inline constexpr double kSeparatorWidth = 1;
inline constexpr double kSeparatorInset = 6; // above and below a separator
inline constexpr double kClickOpacity = 0.2;
inline constexpr double kPressedLabelOpacity = 0.2; // an unselected sliding segment while pressed
inline constexpr EdgeInsets kLabelPadding{12, 2, 12, 2};

} // namespace cupertino_segmented

struct CupertinoSegmentedLook {
    EdgeInsets padding;
    TextStyle text, selectedText; // with their colors
    // The bordered kind.
    QColor border, selectedFill, unselectedFill, clickFill;
    // The sliding kind.
    QColor track, thumb, separator;
    bool proportional = false;
};

CupertinoSegmentedLook readCupertinoSegmentedLook(const Control &control, const ThemeObject &theme, bool sliding,
                                                  bool disabled);
