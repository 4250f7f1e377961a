#pragma once

// The theme: a base (generated from a seed color, or the enclosing theme) with the settings of a
// "theme" map applied on top: color scheme, text themes, density, page transitions, the system
// overlay style and the global colors; plus the matching iOS-style theme. Component themes are
// read from `raw` by the controls they belong to.

#include "utils/color_scheme.h"
#include "utils/layout_enums.h"
#include "utils/text_theme.h"
#include "utils/theme_enums.h"

#include <QColor>
#include <QString>

#include <map>
#include <optional>

// Status-bar and navigation-bar colors and icon brightness, for app bars and pages to apply.
struct SystemOverlayStyle {
    std::optional<QColor> statusBarColor, systemNavigationBarColor, systemNavigationBarDividerColor;
    std::optional<bool> enforceSystemStatusBarContrast, enforceSystemNavigationBarContrast;
    Brightness systemNavigationBarIconBrightness = Brightness::Dark;
    Brightness statusBarIconBrightness = Brightness::Dark;
    Brightness statusBarBrightness = Brightness::Light;
};
// Icon brightness defaults to the opposite of the theme's brightness, the status bar's
// brightness to the theme's. Not a map → not set.
std::optional<SystemOverlayStyle> parseSystemUiOverlayStyle(const Value &value, const ColorScheme *scheme, Brightness brightness);

// The page transition of each platform.
struct PageTransitions {
    std::map<TargetPlatform, PageTransition> builders;
    PageTransition forPlatform(TargetPlatform p) const;
    static PageTransitions defaults(); // android fade-upwards, iOS cupertino, the rest zoom
};
// {"android", "ios", "linux", "macos", "windows"}: a missing or unknown entry takes the platform's
// default. Not set → `base`.
PageTransitions parsePageTransitions(const Value &value, const PageTransitions &base);

enum class GlobalColor {
    Splash, Highlight, Hover, Focus, UnselectedControl, Disabled, Canvas, ScaffoldBackground,
    CardBackground, Divider, Hint, SecondaryHeader
};
constexpr size_t kGlobalColorCount = 12;
std::string_view globalColorKey(GlobalColor color); // "splash_color", ..., "scaffold_bgcolor"

// The iOS-style theme that follows the Material theme.
struct CupertinoTheme {
    Brightness brightness = Brightness::Light;
    QColor primaryColor;
    QColor barBackgroundColor;       // the scheme's surface
    QColor scaffoldBackgroundColor;
    TextStyle navTitleTextStyle;     // recoloured with the scheme's on-surface
    TextStyle textStyle;
    bool applyThemeToAll = true;
};

struct Theme {
    Brightness brightness = Brightness::Light;
    bool useMaterial3 = true;
    std::optional<QString> fontFamily;
    ColorScheme colorScheme;
    TextTheme textTheme;
    TextTheme primaryTextTheme;
    VisualDensity visualDensity = VisualDensity::AdaptivePlatformDensity;
    PageTransitions pageTransitions = PageTransitions::defaults();
    // The system overlay extension: attached to every theme, empty when the map gives none.
    std::optional<SystemOverlayStyle> systemOverlayStyle;
    std::array<std::optional<QColor>, kGlobalColorCount> globalColors{};
    QColor shadowColor = Qt::black;
    Value raw; // the theme map as received, for the component themes

    std::optional<QColor> globalColor(GlobalColor c) const { return globalColors[static_cast<size_t>(c)]; }
    CupertinoTheme cupertino() const;
};

// A theme generated from a seed color (not valid: the blue palette).
Theme baseTheme(QColor seed, Brightness brightness, std::optional<QString> fontFamily = {}, bool useMaterial3 = true);

// The theme of a "theme" / "dark_theme" map. With `parent`, the parent is the base and
// "color_scheme_seed", "font_family" and "use_material3" are ignored. A key of the wrong kind
// (a number where a map or a text is expected) throws DecodeError.
Theme parseTheme(const Value &value, Brightness brightness, const Theme *parent = nullptr);
CupertinoTheme parseCupertinoTheme(const Value &value, Brightness brightness, const Theme *parent = nullptr);

// `base` with the roles that a "color_scheme" map gives, each a color text resolved against
// `base` ("primary" is the base's primary).
ColorScheme parseColorScheme(const Value &value, const ColorScheme &base);

inline std::optional<ThemeMode> parseThemeMode(const Value &v) { return parseEnum<ThemeMode>(v); }

// The page draws iOS-style controls when it is adaptive and runs on iOS or macOS.
PageDesign pageDesignFor(bool adaptive, TargetPlatform platform);
