/*
 * Builds Theme values from "theme" maps. parseTheme starts from the parent theme or from a base
 * generated from a seed color, and records the raw map, merged over the parent's for nested
 * themes. It then applies the color scheme, overlay style, density, page transitions, text themes
 * and global colors in turn. Colors in these later sections resolve role names against the scheme
 * as it stood before "color_scheme" was applied. The Cupertino theme and the page design are
 * derived from the result.
 */
#include "utils/theme.h"

#include "utils/colors.h"
#include "utils/decode_error.h"
#include "utils/named_colors.h"
#include "utils/numbers.h"
#include "utils/seed_scheme.h"

namespace {

// The order must follow GlobalColor, because the enum value indexes both this table and
// Theme::globalColors.
constexpr std::string_view kGlobalColorKeys[kGlobalColorCount] = {
    "splash_color",   "highlight_color",        "hover_color",      "focus_color",  "unselected_control_color",
    "disabled_color", "canvas_color",           "scaffold_bgcolor", "card_bgcolor", "divider_color",
    "hint_color",     "secondary_header_color",
};

void requireKind(const Value &v, bool ok, const char *key, const char *kind)
{
    // Null means absent and always passes; only a present value that fails `ok` throws.
    if (!v.isNull() && !ok)
        throw DecodeError(std::string("Theme \"") + key + "\" must be " + kind + ", not " + v.typeName());
}

Brightness opposite(Brightness b)
{
    return b == Brightness::Dark ? Brightness::Light : Brightness::Dark;
}

} // namespace

std::string_view globalColorKey(GlobalColor color)
{
    return kGlobalColorKeys[static_cast<size_t>(color)];
}

std::optional<SystemOverlayStyle> parseSystemUiOverlayStyle(const Value &value, const ColorScheme *scheme,
                                                            Brightness brightness)
{
    if (!value.isMap())
        return std::nullopt;
    SystemOverlayStyle s;
    s.statusBarColor = parseColor(value["status_bar_color"], scheme);
    s.systemNavigationBarColor = parseColor(value["system_navigation_bar_color"], scheme);
    s.systemNavigationBarDividerColor = parseColor(value["system_navigation_bar_divider_color"], scheme);
    s.enforceSystemStatusBarContrast = parseBool(value["enforce_system_status_bar_contrast"]);
    s.enforceSystemNavigationBarContrast = parseBool(value["enforce_system_navigation_bar_contrast"]);
    // Icon brightness contrasts with the theme by default: a dark theme gets light icons.
    s.systemNavigationBarIconBrightness =
        parseBrightness(value["system_navigation_bar_icon_brightness"], opposite(brightness));
    s.statusBarIconBrightness = parseBrightness(value["status_bar_icon_brightness"], opposite(brightness));
    s.statusBarBrightness = parseBrightness(value["status_bar_brightness"], brightness);
    return s;
}

PageTransition PageTransitions::forPlatform(TargetPlatform p) const
{
    // An explicit entry wins; a platform without one falls back by platform family.
    auto it = builders.find(p);
    if (it != builders.end())
        return it->second;
    // Here Android without an entry gets zoom, while defaults() maps Android to fade-upwards.
    return p == TargetPlatform::IOS || p == TargetPlatform::MacOS ? PageTransition::Cupertino : PageTransition::Zoom;
}

PageTransitions PageTransitions::defaults()
{
    PageTransitions t;
    t.builders = {{TargetPlatform::Android, PageTransition::FadeUpwards},
                  {TargetPlatform::IOS, PageTransition::Cupertino},
                  {TargetPlatform::Linux, PageTransition::Zoom},
                  {TargetPlatform::MacOS, PageTransition::Zoom},
                  {TargetPlatform::Windows, PageTransition::Zoom}};
    return t;
}

PageTransitions parsePageTransitions(const Value &value, const PageTransitions &base)
{
    if (value.isNull())
        return base;
    requireKind(value, value.isMap(), "page_transitions", "a map");
    // Starts from defaults(), not from `base`, so every platform the map leaves out, or names with
    // an unknown builder, takes its default.
    PageTransitions t = PageTransitions::defaults();
    static const std::pair<const char *, TargetPlatform> platforms[] = {
        {"android", TargetPlatform::Android}, {"ios", TargetPlatform::IOS},         {"linux", TargetPlatform::Linux},
        {"macos", TargetPlatform::MacOS},     {"windows", TargetPlatform::Windows},
    };
    for (auto [key, platform] : platforms)
        if (auto builder = parseTransitionsBuilder(value[key]))
            t.builders[platform] = *builder;
    return t;
}

ColorScheme parseColorScheme(const Value &value, const ColorScheme &base)
{
    if (value.isNull())
        return base;
    requireKind(value, value.isMap(), "color_scheme", "a map");
    ColorScheme scheme = base;
    // Each role, when present, must be a text; colors resolve against `base`, so a role name
    // refers to the base's color and never to one set earlier in this same map.
    for (size_t i = 0; i < kProtocolColorRoleCount; ++i) {
        auto role = static_cast<ColorRole>(i);
        const Value &v = value[colorRoleKey(role)];
        requireKind(v, v.isString(), "color_scheme", "a map of color texts");
        if (auto c = parseColor(v, &base))
            scheme.set(role, *c);
    }
    return scheme;
}

Theme baseTheme(QColor seed, Brightness brightness, std::optional<QString> fontFamily, bool useMaterial3)
{
    Theme t;
    t.brightness = brightness;
    t.useMaterial3 = useMaterial3;
    t.fontFamily = std::move(fontFamily);
    // An invalid seed, whether absent or unparsable, falls back to Material blue 500.
    t.colorScheme = seedColorScheme(seed.isValid() ? seed : *materialPaletteColor("blue", 500), brightness);
    t.textTheme = defaultTextTheme(t.colorScheme, t.fontFamily);
    t.primaryTextTheme = defaultTextTheme(t.colorScheme, t.fontFamily);
    for (TextStyle &s : t.primaryTextTheme.styles)
        s.color = t.colorScheme.color(ColorRole::OnPrimary);
    // Black is used when the generated scheme leaves the shadow role unset.
    t.shadowColor = t.colorScheme.color(ColorRole::Shadow).value_or(Qt::black);
    return t;
}

namespace {

// The button themes are made anew from their own "style" instead of merging into the parent's.
bool isButtonTheme(std::string_view key)
{
    return key == "button_theme" || key == "filled_button_theme" || key == "outlined_button_theme" ||
           key == "text_button_theme" || key == "icon_button_theme";
}

// The theme map as the controls under a nested theme read it: the parent's map with the nested
// one's settings on top, each component section ("..._theme") merged key by key so that the keys
// it leaves unset (absent or null) keep the parent's values.
Value mergeOverParent(const Value &parentRaw, const Value &value)
{
    // When either side is not a map, the nested value is taken as it is.
    if (!parentRaw.isMap() || !value.isMap())
        return value;
    ValueMap merged = parentRaw.map();
    for (const ValueMap::Entry &e : value.map()) {
        // A null entry keeps the parent's value, so null cannot remove a key the parent set.
        if (e.value.isNull())
            continue;
        const std::string_view key = e.key.stringView();
        const Value &base = merged.value(e.key);
        // Sections merge one level deep, while button themes and values that are not maps replace
        // the parent's entry whole. E.g. parent {"card_theme": {"color": a, "elevation": 1}} under
        // nested {"card_theme": {"color": b}} gives {"color": b, "elevation": 1}.
        if (key.ends_with("_theme") && !isButtonTheme(key) && e.value.isMap() && base.isMap()) {
            ValueMap section = base.map();
            for (const ValueMap::Entry &s : e.value.map())
                if (!s.value.isNull())
                    section.insert(s.key, s.value);
            merged.insert(e.key, Value(std::move(section)));
        } else {
            merged.insert(e.key, e.value);
        }
    }
    return Value(std::move(merged));
}

} // namespace

Theme parseTheme(const Value &value, Brightness brightness, const Theme *parent)
{
    // Null passes this check, so a null value still yields the base theme through the early return
    // after `raw` is set.
    requireKind(value, value.isMap(), "theme", "a map");
    Theme theme;
    // With a parent, its seed, font family and Material 3 flag carry over, and those keys are not
    // read.
    if (parent) {
        theme = *parent;
    } else {
        const Value &seed = value["color_scheme_seed"];
        requireKind(seed, seed.isString(), "color_scheme_seed", "a color text");
        const Value &family = value["font_family"];
        requireKind(family, family.isString(), "font_family", "a text");
        std::optional<QString> fontFamily;
        if (family.isString())
            fontFamily = family.toQString();
        theme = baseTheme(parseColor(seed).value_or(QColor()), brightness, fontFamily,
                          parseBool(value["use_material3"], true));
    }
    theme.raw = parent ? mergeOverParent(parent->raw, value) : value;
    if (!value.isMap())
        return theme;

    // `base` is the scheme before this map applies; the overlay, the text themes and the global
    // colors all resolve role names against it.
    const ColorScheme base = theme.colorScheme;
    const Value &scheme = value["color_scheme"];
    theme.colorScheme = parseColorScheme(scheme, base);
    // The shadow color is refreshed only when a "color_scheme" entry is given; otherwise the
    // inherited or generated value stays.
    if (!scheme.isNull())
        theme.shadowColor = theme.colorScheme.roles[size_t(ColorRole::Shadow)].value_or(Qt::black);

    const Value &overlay = value["system_overlay_style"];
    requireKind(overlay, overlay.isMap(), "system_overlay_style", "a map");
    // Uses theme.brightness, which comes from the parent when there is one rather than from the
    // `brightness` argument.
    if (auto style = parseSystemUiOverlayStyle(overlay, &base, theme.brightness))
        theme.systemOverlayStyle = style;

    const Value &density = value["visual_density"];
    requireKind(density, density.isString(), "visual_density", "a text");
    // The current density is the default, so an absent key keeps the inherited density.
    theme.visualDensity = parseVisualDensity(density, theme.visualDensity);
    theme.pageTransitions = parsePageTransitions(value["page_transitions"], theme.pageTransitions);
    theme.textTheme = parseTextTheme(value["text_theme"], &base, theme.textTheme);
    theme.primaryTextTheme = parseTextTheme(value["primary_text_theme"], &base, theme.primaryTextTheme);

    // Only colors that parse overwrite their entry; an absent key keeps the inherited global
    // color.
    for (size_t i = 0; i < kGlobalColorCount; ++i) {
        const Value &v = value[kGlobalColorKeys[i]];
        requireKind(v, v.isString(), kGlobalColorKeys[i].data(), "a color text");
        if (auto c = parseColor(v, &base))
            theme.globalColors[i] = c;
    }
    return theme;
}

CupertinoTheme Theme::cupertino() const
{
    CupertinoTheme c;
    c.brightness = brightness;
    c.primaryColor = colorScheme.at(ColorRole::Primary);
    c.barBackgroundColor = colorScheme.at(ColorRole::Surface);
    // The scaffold background falls back to the scheme's surface when the global color is unset.
    c.scaffoldBackgroundColor =
        globalColor(GlobalColor::ScaffoldBackground).value_or(colorScheme.at(ColorRole::Surface));
    c.textStyle = textTheme[TextThemeStyle::BodyLarge];
    c.navTitleTextStyle = textTheme[TextThemeStyle::TitleMedium];
    // The title style keeps TitleMedium's other settings but takes the scheme's on-surface color.
    c.navTitleTextStyle.color = colorScheme.at(ColorRole::OnSurface);
    c.applyThemeToAll = true;
    return c;
}

CupertinoTheme parseCupertinoTheme(const Value &value, Brightness brightness, const Theme *parent)
{
    // Builds the full Material theme first, so the same kind checks throw here too.
    return parseTheme(value, brightness, parent).cupertino();
}

PageDesign pageDesignFor(bool adaptive, TargetPlatform platform)
{
    // A page that is not adaptive always gets Material, whatever the platform.
    return adaptive && (platform == TargetPlatform::IOS || platform == TargetPlatform::MacOS) ? PageDesign::Cupertino
                                                                                              : PageDesign::Material;
}
