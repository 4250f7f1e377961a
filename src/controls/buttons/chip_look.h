#pragma once

// The look of a "Chip": the control's value, then the theme's "chip_theme", then the Material 3
// defaults: 32 px high, corner radius 8, the label in label large on-surface-variant, a 1 px
// outline-variant side, no fill; selected: on-secondary-container on secondary-container without
// a side; disabled: the label on-surface at 38 %, the side on-surface at 12 %; icons 18 px
// (primary; on-secondary-container when selected); padding 16 at a side without an icon, 8 at a
// side with one, 8 between the parts.
//   - fill: "color" (a per-state color), else "disabled_color" while disabled, "selected_color"
//     while selected, "bgcolor";
//   - "shadow_color" / "selected_shadow_color", "elevation", "elevation_on_click" (pressed);
//   - "label_text_style", "shape", "border_side", "padding", "check_color", "delete_icon_color",
//     "mouse_cursor", "clip_behavior";
//   - "label_padding" around the label (none by default: the padding and the gap space the parts);
//   - "visual_density" (the control's, else the theme's): each step of compactness takes 4 px
//     off the height and 2 px off the padding at each side ("comfortable" one, "compact" two);
//   - "leading_size_constraints", "delete_icon_size_constraints": limits of the leading part
//     (and the check mark) and of the delete icon;
//   - "delete_button_tooltip": the delete icon's tooltip ("Delete" when not set);
//   - the animation styles of enabling, selecting, and the leading and delete parts appearing.
// Values of the wrong kind throw DecodeError.

#include "controls/buttons/button_look.h"
#include "utils/animations.h"

#include <QString>

class Control;
class ThemeObject;

struct ChipLook {
    ButtonLook button;
    std::optional<QColor> checkColor;      // the check mark (the icon color where not set)
    std::optional<QColor> deleteIconColor; // the delete icon (on-surface-variant where not set)
    bool showCheckmark = true;
    QString deleteTooltip;
    std::optional<AnimationStyle> enableAnimation, selectAnimation, leadingDrawerAnimation, deleteDrawerAnimation;
};

ChipLook readChipLook(const Control &control, const ThemeObject &theme, bool leading, bool deletable, bool rtl);
