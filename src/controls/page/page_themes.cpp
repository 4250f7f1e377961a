#include "controls/page/page_themes.h"

#include "models/control.h"
#include "utils/log.h"
#include "utils/theme.h"

namespace {

// A theme that does not read falls back to the default one of its brightness: the page keeps
// rendering, and the fault is in the log.
ThemeObject *makeTheme(const Value &source, Brightness brightness, QObject *owner)
{
    try {
        return new ThemeObject(parseTheme(source, brightness), owner);
    } catch (const std::exception &e) {
        qCWarning(lcControls).noquote() << "Error parsing the page theme:" << e.what();
        return new ThemeObject(parseTheme(Value(), brightness), owner);
    }
}

void replace(ThemeObject *&slot, ThemeObject *fresh)
{
    if (slot)
        slot->deleteLater();
    slot = fresh;
}

} // namespace

bool PageThemes::update(const Control &page, QObject *owner)
{
    const Value &theme = page.value("theme");
    const Value &darkTheme = page.value("dark_theme");
    // Without "dark_theme" the dark theme comes from "theme", parsed for dark brightness.
    const Value &darkSource = darkTheme.isNull() ? theme : darkTheme;
    bool changed = false;
    if (!light_ || !(lightSource_ == theme)) {
        replace(light_, makeTheme(theme, Brightness::Light, owner));
        lightSource_ = theme;
        changed = true;
    }
    if (!dark_ || !(darkSource_ == darkSource)) {
        replace(dark_, makeTheme(darkSource, Brightness::Dark, owner));
        darkSource_ = darkSource;
        changed = true;
    }
    return changed;
}

bool PageThemes::effectiveDark(std::optional<ThemeMode> mode, Brightness platform)
{
    if (mode == ThemeMode::Light)
        return false;
    if (mode == ThemeMode::Dark)
        return true;
    return platform == Brightness::Dark;
}
