#pragma once

// The look of a "FloatingActionButton": the control's value, then the theme's
// "floating_action_button_theme", then the Material 3 defaults:
//   - regular: 56 × 56, corner radius 16; small ("mini"): 40 × 40, radius 12; extended (an icon
//     and a label): 56 high, at least 80 wide, radius 16, padding 16 before the icon and 20 after
//     the label, 8 between them ("extended_padding", "icon_label_spacing");
//   - on-primary-container on primary-container, elevation 6 (8 hovered; "elevation",
//     "hover_elevation", "focus_elevation", "highlight_elevation", "disabled_elevation");
//   - "foreground_color", "bgcolor", "hover_color" / "focus_color" (overlays drawn as they are),
//     "splash_color" (the ripple), "shape", "clip_behavior", "mouse_cursor", "icon_size" (24),
//     "text_style" (label large), "size_constraints", "extended_size_constraints",
//     "enable_feedback";
//   - disabled: the content on-surface at 38 %, the fill on-surface at 12 %.
// Values of the wrong kind throw DecodeError.

#include "controls/buttons/button_look.h"

class Control;
class ThemeObject;

enum class FabForm { Regular, Small, Extended };

ButtonLook readFabLook(const Control &control, const ThemeObject &theme, FabForm form, bool rtl);
