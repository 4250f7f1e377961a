/*
 * Builds the look of a segmented control from its properties, falling back to theme and kit
 * colors. Both kinds start from the same 13 px label style. The sliding kind reads its padding,
 * track, thumb, separator and proportional widths, with fixed label colors, and returns early. The
 * bordered kind derives its border, fills, click color and label colors from a selected and an
 * unselected color, swapping them between selected and unselected segments and fading them when
 * disabled.
 */
#include "controls/buttons/cupertino_segmented_look.h"

#include "controls/buttons/button_look.h"
#include "kit/kit_tokens.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/theme_object.h"
#include "utils/colors.h"
#include "utils/numbers.h"

using buttons::withOpacity;
using namespace cupertino_segmented;

namespace {

constexpr double kLabelSize = 13;
const QColor kDarkThumb(0xFF636366u);

} // namespace

CupertinoSegmentedLook readCupertinoSegmentedLook(const Control &c, const ThemeObject &theme, bool sliding,
                                                  bool disabled)
{
    const ColorScheme *scheme = &theme.scheme();
    const bool dark = theme.isDark();
    // The result is empty when a property is not set, so value_or supplies the default; a value of
    // the wrong kind throws DecodeError.
    auto color = [&](std::string_view key) { return parseColorStrict(plainValue(c, key), scheme, key); };
    CupertinoSegmentedLook look;
    look.text.size = kLabelSize;
    look.text.weight = 400;
    look.text.letterSpacing = -0.08;
    // The selected style copies size, weight and spacing; its color is set per kind below.
    look.selectedText = look.text;

    if (sliding) {
        look.padding = parseEdgeInsets(plainValue(c, "padding"), EdgeInsets{3, 2, 3, 2});
        look.track = color("bgcolor").value_or(kit::cupertinoColor(kit::CupertinoColor::TertiarySystemFill, dark));
        look.thumb = color("thumb_color").value_or(dark ? kDarkThumb : QColor(Qt::white));
        look.separator = kit::cupertinoColor(kit::CupertinoColor::Separator, dark);
        look.proportional = getBool(c, "proportional_width", false);
        const QColor label = kit::cupertinoColor(kit::CupertinoColor::Label, dark);
        look.text.color = label;
        look.selectedText.color = label;
        look.selectedText.weight = 500;
        return look;
    }

    look.padding = parseEdgeInsets(plainValue(c, "padding"), EdgeInsets{16, 0, 16, 0});
    const QColor selected = color("selected_color").value_or(theme.primary());
    const QColor unselected =
        color("unselected_color").value_or(kit::cupertinoColor(kit::CupertinoColor::SystemBackground, dark));
    // The border follows the selected color after that color's own default, so with nothing set it
    // is the theme's primary.
    const QColor border = color("border_color").value_or(selected);
    look.clickFill = color("click_color").value_or(withOpacity(selected, kClickOpacity));
    // Read in any case, so that a value of the wrong kind shows as soon as it is set.
    const std::optional<QColor> disabledFill = color("disabled_color");
    const std::optional<QColor> disabledText = color("disabled_text_color");
    if (disabled) {
        look.border = withOpacity(border, kit::kCupertinoDisabledOpacity);
        look.selectedFill = withOpacity(selected, kit::kCupertinoDisabledOpacity);
        look.unselectedFill = disabledFill.value_or(unselected);
        // Disabled, unselected labels default to the faded selected color and the selected label
        // to the unselected color. One "disabled_text_color" replaces both.
        look.text.color = disabledText.value_or(withOpacity(selected, kit::kCupertinoDisabledOpacity));
        look.selectedText.color = disabledText.value_or(unselected);
    } else {
        look.border = border;
        look.selectedFill = selected;
        look.unselectedFill = unselected;
        // Unselected segments are labelled in the selected color and the selected one in the
        // unselected color, so each label contrasts with its fill.
        look.text.color = selected;
        look.selectedText.color = unselected;
    }
    return look;
}
