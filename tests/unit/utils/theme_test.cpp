// The base theme: seed, color scheme overrides, text themes, density, transitions, overlay style,
// global colors and the iOS-style theme.

#include "support/json_value.h"
#include "utils/decode_error.h"
#include "utils/seed_scheme.h"
#include "utils/theme.h"

#include <gtest/gtest.h>

namespace {

const QColor kRed(0xF4, 0x43, 0x36);

TEST(Theme, SeedOnlyWithoutAParent)
{
    // The seed name "green" gives the color 0x4CAF50.
    Value green(ValueMap{{"color_scheme_seed", "green"}});
    Theme theme = parseTheme(green, Brightness::Light);
    ColorScheme expected = seedColorScheme(QColor(0x4C, 0xAF, 0x50), Brightness::Light);
    EXPECT_EQ(theme.colorScheme.at(ColorRole::Primary), expected.at(ColorRole::Primary));
    // Default seed: blue.
    Theme plain = parseTheme(Value(ValueMap{}), Brightness::Dark);
    // An empty map uses the blue seed, and brightness follows the argument.
    EXPECT_EQ(plain.colorScheme.at(ColorRole::Primary),
              seedColorScheme(QColor(0x21, 0x96, 0xF3), Brightness::Dark).at(ColorRole::Primary));
    EXPECT_EQ(plain.brightness, Brightness::Dark);
    // Inside an enclosing theme the seed is ignored: the enclosing scheme stays.
    Theme nested = parseTheme(green, Brightness::Light, &plain);
    EXPECT_EQ(nested.colorScheme.at(ColorRole::Primary), plain.colorScheme.at(ColorRole::Primary));
}

TEST(Theme, ANestedThemeKeepsTheEnclosingComponentSettingsItLeavesUnset)
{
    const Theme page = parseTheme(json(R"({"card_theme": {"color": "green", "elevation": 3},
        "divider_theme": {"thickness": 4}, "button_theme": {"style": {"color": "red"}, "x": 1}})"),
                                  Brightness::Light);
    const Theme nested = parseTheme(json(R"({"card_theme": {"elevation": 6, "color": null},
        "button_theme": {"x": 2}, "list_tile_theme": {"dense": true}})"),
                                    Brightness::Light, &page);
    // Card settings merge key by key: elevation 6 replaces 3, and a null color does not clear the
    // enclosing green.
    EXPECT_EQ(nested.raw["card_theme"], json(R"({"color": "green", "elevation": 6})"));
    // A section the nested theme leaves out is inherited whole.
    EXPECT_EQ(nested.raw["divider_theme"], json(R"({"thickness": 4})"));
    EXPECT_EQ(nested.raw["list_tile_theme"], json(R"({"dense": true})"));
    // Button themes are made anew: the enclosing style does not carry over.
    EXPECT_EQ(nested.raw["button_theme"], json(R"({"x": 2})"));
    // Without a parent (a control with its own "theme_mode") nothing is inherited.
    const Theme alone = parseTheme(json(R"({"list_tile_theme": {"dense": true}})"), Brightness::Light);
    EXPECT_TRUE(alone.raw["card_theme"].isNull());
}

TEST(Theme, ColorSchemeOverridesOnlyTheGivenRoles)
{
    Theme base = parseTheme(Value(ValueMap{}), Brightness::Light);
    Theme theme = parseTheme(Value(ValueMap{{"color_scheme", ValueMap{{"primary", "red"}}}}), Brightness::Light);
    // Every role but Primary must equal the base theme's.
    for (size_t i = 0; i < kColorRoleCount; ++i) {
        auto role = static_cast<ColorRole>(i);
        if (role == ColorRole::Primary)
            EXPECT_EQ(theme.colorScheme.at(role), kRed);
        else
            EXPECT_EQ(theme.colorScheme.at(role), base.colorScheme.at(role)) << colorRoleKey(role);
    }
    // Role names inside the scheme refer to the base theme; malformed texts keep the base value.
    Theme swapped = parseTheme(
        Value(ValueMap{{"color_scheme", ValueMap{{"secondary", "primary"}, {"tertiary", "nope"}, {"shadow", "red"}}}}),
        Brightness::Light);
    // "primary" refers to the base scheme's primary, "nope" keeps the base tertiary, and the
    // "shadow" role sets the theme's shadowColor.
    EXPECT_EQ(swapped.colorScheme.at(ColorRole::Secondary), base.colorScheme.at(ColorRole::Primary));
    EXPECT_EQ(swapped.colorScheme.at(ColorRole::Tertiary), base.colorScheme.at(ColorRole::Tertiary));
    EXPECT_EQ(swapped.shadowColor, kRed);
    // A non-string role value throws rather than being skipped.
    EXPECT_THROW(parseTheme(Value(ValueMap{{"color_scheme", ValueMap{{"primary", 5}}}}), Brightness::Light),
                 DecodeError);
}

TEST(Theme, WrongKindsFail)
{
    // Each listed key throws when given a number.
    for (const char *key : {"color_scheme", "text_theme", "page_transitions", "system_overlay_style",
                            "color_scheme_seed", "visual_density", "canvas_color"})
        EXPECT_THROW(parseTheme(Value(ValueMap{{key, 3}}), Brightness::Light), DecodeError) << key;
    // A theme that is not a map throws.
    EXPECT_THROW(parseTheme(Value(3), Brightness::Light), DecodeError);
    // Null is the same as absent.
    EXPECT_NO_THROW(parseTheme(Value(ValueMap{{"color_scheme", Value()}}), Brightness::Light));
}

TEST(Theme, TextThemes)
{
    // font_family reaches every text theme style; title large is 22 with the OnSurface color.
    Theme base = parseTheme(Value(ValueMap{{"font_family", "Roboto"}}), Brightness::Light);
    const TextStyle &title = base.textTheme[TextThemeStyle::TitleLarge];
    EXPECT_EQ(title.size, 22.0);
    EXPECT_EQ(title.fontFamily, QString("Roboto"));
    EXPECT_EQ(title.color, base.colorScheme.color(ColorRole::OnSurface));

    Theme theme = parseTheme(
        Value(ValueMap{{"text_theme", ValueMap{{"title_large", ValueMap{{"size", 30}, {"color", "primary"}}}}}}),
        Brightness::Light);
    EXPECT_EQ(theme.textTheme[TextThemeStyle::TitleLarge].size, 30.0);
    EXPECT_EQ(theme.textTheme[TextThemeStyle::TitleLarge].color, theme.colorScheme.color(ColorRole::Primary));
    EXPECT_EQ(theme.textTheme[TextThemeStyle::TitleLarge].weight, 400); // kept from the base
    // Styles the text theme leaves out keep their base sizes.
    EXPECT_EQ(theme.textTheme[TextThemeStyle::BodySmall].size, 12.0);
    // The primary text theme colors its text with OnPrimary.
    EXPECT_EQ(theme.primaryTextTheme[TextThemeStyle::BodySmall].color, theme.colorScheme.color(ColorRole::OnPrimary));

    // Only the CamelCase enum name is accepted: "title_large" and an absent value give nothing.
    EXPECT_EQ(parseTextThemeStyle(Value("TitleLarge"), theme.textTheme)->size, 30.0);
    EXPECT_FALSE(parseTextThemeStyle(Value("title_large"), theme.textTheme));
    EXPECT_FALSE(parseTextThemeStyle(Value(), theme.textTheme));
}

TEST(Theme, DensityAndTransitions)
{
    Theme compact = parseTheme(Value(ValueMap{{"visual_density", "COMPACT"}}), Brightness::Light);
    EXPECT_EQ(compact.visualDensity, VisualDensity::Compact);
    // An unknown density name keeps the enclosing theme's value.
    Theme unknown = parseTheme(Value(ValueMap{{"visual_density", "cosy"}}), Brightness::Light, &compact);
    EXPECT_EQ(unknown.visualDensity, VisualDensity::Compact); // unknown names keep the base's
    EXPECT_EQ(densityDelta(VisualDensity::Comfortable).vertical, -1);

    // Each platform not given, or given an unknown name such as "warp", gets that platform's
    // default transition, as checked below.
    Theme t = parseTheme(Value(ValueMap{{"page_transitions", ValueMap{{"windows", "cupertino"}, {"linux", "warp"}}}}),
                         Brightness::Light);
    EXPECT_EQ(t.pageTransitions.forPlatform(TargetPlatform::Windows), PageTransition::Cupertino);
    EXPECT_EQ(t.pageTransitions.forPlatform(TargetPlatform::Linux), PageTransition::Zoom);
    EXPECT_EQ(t.pageTransitions.forPlatform(TargetPlatform::Android), PageTransition::FadeUpwards);
    EXPECT_EQ(t.pageTransitions.forPlatform(TargetPlatform::IOS), PageTransition::Cupertino);
    // Theme mode names ignore case; an absent value gives nothing.
    EXPECT_EQ(parseThemeMode(Value("Dark")), ThemeMode::Dark);
    EXPECT_FALSE(parseThemeMode(Value()));
    EXPECT_EQ(parseBrightness(Value("LIGHT"), Brightness::Dark), Brightness::Light);
}

TEST(Theme, OverlayStyleAndGlobalColors)
{
    // No overlay style is set unless one is given.
    Theme none = parseTheme(Value(ValueMap{}), Brightness::Dark);
    EXPECT_FALSE(none.systemOverlayStyle);
    Theme t = parseTheme(Value(ValueMap{{"system_overlay_style", ValueMap{{"status_bar_color", "primary"}}},
                                        {"canvas_color", "red"},
                                        {"hint_color", "bogus"}}),
                         Brightness::Dark);
    ASSERT_TRUE(t.systemOverlayStyle);
    EXPECT_EQ(t.systemOverlayStyle->statusBarColor, t.colorScheme.color(ColorRole::Primary));
    // In a dark theme the status bar icons are Light while statusBarBrightness is Dark.
    EXPECT_EQ(t.systemOverlayStyle->statusBarIconBrightness, Brightness::Light);
    EXPECT_EQ(t.systemOverlayStyle->statusBarBrightness, Brightness::Dark);
    EXPECT_EQ(t.globalColor(GlobalColor::Canvas), kRed);
    // An unreadable global color leaves that color unset.
    EXPECT_FALSE(t.globalColor(GlobalColor::Hint));
}

TEST(Theme, CupertinoFollowsTheMaterialTheme)
{
    Theme t = parseTheme(Value(ValueMap{{"color_scheme_seed", "purple"}}), Brightness::Dark);
    // The iOS-style theme takes its brightness and colors from the seed-built material scheme.
    CupertinoTheme c = t.cupertino();
    EXPECT_EQ(c.brightness, Brightness::Dark);
    EXPECT_EQ(c.barBackgroundColor, t.colorScheme.at(ColorRole::Surface));
    EXPECT_EQ(c.navTitleTextStyle.color, t.colorScheme.at(ColorRole::OnSurface));
    EXPECT_EQ(c.primaryColor, t.colorScheme.at(ColorRole::Primary));
    EXPECT_TRUE(c.applyThemeToAll);
    // With the first argument true, macOS gets the Cupertino design while Linux stays Material;
    // with false, even iOS is Material.
    EXPECT_EQ(pageDesignFor(true, TargetPlatform::MacOS), PageDesign::Cupertino);
    EXPECT_EQ(pageDesignFor(true, TargetPlatform::Linux), PageDesign::Material);
    EXPECT_EQ(pageDesignFor(false, TargetPlatform::IOS), PageDesign::Material);
}

} // namespace
