#pragma once

// The page's light and dark themes, parsed from its "theme" and "dark_theme" and kept while their
// sources do not change: equal sources give the same theme objects, so a page rebuild that does
// not touch the themes does not make every element read its theme again.

#include "render/theme_object.h"
#include "protocol/value.h"
#include "utils/theme_enums.h"

#include <optional>

class Control;
class QObject;

class PageThemes {
public:
    // Parses the page's themes again where their sources changed; the replaced objects are
    // deleted later (elements may still hold them until they read the new ones). Returns whether
    // either theme changed.
    bool update(const Control &page, QObject *owner);

    ThemeObject *light() const { return light_; }
    ThemeObject *dark() const { return dark_; }

    // Whether the dark theme applies: mode "dark", or no mode or "system" with a dark platform.
    static bool effectiveDark(std::optional<ThemeMode> mode, Brightness platform);
    ThemeObject *effective(std::optional<ThemeMode> mode, Brightness platform) const
    {
        return effectiveDark(mode, platform) ? dark_ : light_;
    }

private:
    Value lightSource_, darkSource_;
    ThemeObject *light_ = nullptr;
    ThemeObject *dark_ = nullptr;
};
