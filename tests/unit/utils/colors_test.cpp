// Color texts, the named tables and theme roles.

#include "utils/colors.h"
#include "utils/decode_error.h"

#include <gtest/gtest.h>

namespace {

// Only six roles are defined. The rest are left undefined so that UndefinedRolesFallBack can trace
// their fallbacks to these.
ColorScheme lightScheme()
{
    ColorScheme s;
    s.set(ColorRole::Primary, QColor(0x11, 0x22, 0x33));
    s.set(ColorRole::OnPrimary, QColor(0xFF, 0xFF, 0xFF));
    s.set(ColorRole::Secondary, QColor(0x44, 0x55, 0x66));
    s.set(ColorRole::OnSecondary, QColor(0x01, 0x02, 0x03));
    s.set(ColorRole::Surface, QColor(0xFA, 0xFA, 0xFA));
    s.set(ColorRole::OnSurface, QColor(0x10, 0x10, 0x10));
    return s;
}

// A failed parse becomes this marker value, which the cases below also use for "no color".
QRgb argb(const std::optional<QColor> &c)
{
    return c ? c->rgba() : 0xDEADBEEF;
}

TEST(Colors, Forms)
{
    constexpr QRgb kNone = 0xDEADBEEF;
    struct Case { const char *text; QRgb want; };
    // "#8f00" shows that four digits are read alpha first: 8 becomes 0x88 alpha and f becomes 0xFF
    // red. A shade that does not exist, such as red123 or an overflowing number, falls back to the
    // base color, while a space or a bare number fails.
    const Case cases[] = {
        {"#f00", 0xFFFF0000},
        {"#8f00", 0x88FF0000},
        {"#80ff0000", 0x80FF0000},
        {"0xffff0000", 0xFFFF0000},
        {"#00FF00", 0xFF00FF00},
        {"#12345", kNone},
        {"#12345g", kNone},
        {"#", kNone},
        {"", kNone},
        {"red", 0xFFF44336},
        {"red100", 0xFFFFCDD2},
        {"red123", 0xFFF44336},
        {"RED", 0xFFF44336},
        {"grey350", 0xFFD6D6D6},
        {"grey850", 0xFF303030},
        {"blue350", 0xFF2196F3}, // only grey has 350
        {"white70", 0xB3FFFFFF},
        {"WHITE", 0xFFFFFFFF},
        {"black87", 0xDD000000},
        {"transparent", 0x00000000},
        {"redaccent", 0xFFFF5252},
        {"redaccent700", 0xFFD50000},
        {"redaccent500", 0xFFFF5252},
        {"systemgrey2", 0xFF8E8E93},
        {"systemblue", 0xFF007AFF},
        {"primary", kNone}, // no theme
        {"primary40", kNone},
        {"primary_container", kNone},
        {"red 100", kNone},
        {"100", kNone},
        {"red99999999999999999999999", 0xFFF44336},
        {"notacolor", kNone},
    };
    // Streaming the text names the failing case in the test output.
    for (const auto &c : cases)
        EXPECT_EQ(argb(parseColor(std::string_view(c.text))), c.want) << c.text;
}

TEST(Colors, OpacitySuffix)
{
    struct Case { const char *text; QRgb want; };
    // The opacity replaces the color's own alpha rather than multiplying it: #80ff0000 with an
    // unreadable opacity comes out as 0xFF. 0.25 gives 0x40, since 0.25 × 255 = 63.75 rounds to
    // 64. Values are clamped to 0..1, so -1 gives 0 and 7 gives 0xFF.
    const Case cases[] = {
        {"blue,0.5", 0x802196F3},
        {"#ff0000ff,0.25", 0x400000FF},
        {"blue,abc", 0xFF2196F3},
        {"#80ff0000,abc", 0xFFFF0000}, // an unreadable opacity counts as 1.0
        {"red,0", 0x00F44336},
        {"red,7", 0xFFF44336},          // clamped
        {"red,-1", 0x00F44336},
        {"red,0.5,0.1", 0x80F44336},    // further pieces ignored
        {"nope,0.5", 0xDEADBEEF},
    };
    for (const auto &c : cases)
        EXPECT_EQ(argb(parseColor(std::string_view(c.text))), c.want) << c.text;
}

TEST(Colors, ThemeRolesFollowTheScheme)
{
    ColorScheme light = lightScheme();
    // The two schemes differ only in Primary, so the results show that a role follows the scheme
    // passed in.
    ColorScheme dark = light;
    dark.set(ColorRole::Primary, QColor(0xAA, 0xBB, 0xCC));

    EXPECT_EQ(parseColor("primary", &light), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(parseColor("primary", &dark), QColor(0xAA, 0xBB, 0xCC));
    // A numeric suffix on a role is ignored, and role names are matched without regard to case.
    EXPECT_EQ(parseColor("primary40", &light), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(parseColor("PRIMARY", &light), QColor(0x11, 0x22, 0x33));
    // 0.5 × 255 = 127.5, rounded to 128.
    EXPECT_EQ(parseColor("primary,0.5", &light)->alpha(), 128);
    // The underscore form is not accepted as a role name.
    EXPECT_FALSE(parseColor("primary_container", &light));
    // A plain color name is never shadowed by a missing role.
    EXPECT_EQ(parseColor("red", &light), QColor(0xF4, 0x43, 0x36));
}

TEST(Colors, UndefinedRolesFallBack)
{
    ColorScheme s = lightScheme();
    struct Case { const char *name; QColor want; };
    // Roles missing from the scheme resolve to a defined relative. Container, fixed and tint
    // variants go to their base role, inverse surface and on-inverse-surface swap surface and
    // on-surface, inverse primary goes to on-primary, and shadow and scrim are black.
    const Case cases[] = {
        {"primarycontainer", QColor(0x11, 0x22, 0x33)},
        {"surfacetint", QColor(0x11, 0x22, 0x33)},
        {"onprimaryfixedvariant", QColor(0xFF, 0xFF, 0xFF)},
        {"tertiary", QColor(0x44, 0x55, 0x66)},
        {"tertiarycontainer", QColor(0x44, 0x55, 0x66)},        // → tertiary → secondary
        {"ontertiaryfixed", QColor(0x01, 0x02, 0x03)},          // → on-tertiary → on-secondary
        {"surfacecontainerhighest", QColor(0xFA, 0xFA, 0xFA)},
        {"inversesurface", QColor(0x10, 0x10, 0x10)},
        {"oninversesurface", QColor(0xFA, 0xFA, 0xFA)},
        {"inverseprimary", QColor(0xFF, 0xFF, 0xFF)},
        {"outline", QColor(0x10, 0x10, 0x10)},                  // on-background → on-surface
        {"shadow", QColor(0, 0, 0)},
        {"scrim", QColor(0, 0, 0)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseColor(std::string_view(c.name), &s), c.want) << c.name;
    // A defined tertiary stops the chain.
    s.set(ColorRole::Tertiary, QColor(9, 9, 9));
    EXPECT_EQ(parseColor("tertiaryfixeddim", &s), QColor(9, 9, 9));
}

TEST(Colors, CupertinoColorsKeepTheirVariants)
{
    // color holds the light variant, which resolve(Light) also returns, while resolve(Dark) gives
    // the other one.
    auto c = parseDynamicColor("systemblue");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->color.rgba(), 0xFF007AFFu);
    EXPECT_EQ(c->resolve(Brightness::Dark).rgba(), 0xFF0A84FFu);
    EXPECT_EQ(c->resolve(Brightness::Light).rgba(), 0xFF007AFFu);
    EXPECT_EQ(parseDynamicColor("label")->resolve(Brightness::Dark).rgba(), 0xFFFFFFFFu);
    // An opacity makes it a plain color.
    auto faded = parseDynamicColor("systemblue,0.5");
    EXPECT_EQ(faded->dynamic, nullptr);
    EXPECT_EQ(faded->resolve(Brightness::Dark).rgba(), 0x80007AFFu);
    // Material names come before iOS-style ones: "systemgrey" is only iOS-style.
    EXPECT_EQ(parseDynamicColor("grey")->dynamic, nullptr);
}

TEST(Colors, ValueKinds)
{
    // The lenient parser returns no color for a value that is not text. The strict one throws
    // DecodeError for the same value, and both treat a null value as absent, the lenient one
    // returning the supplied default.
    EXPECT_FALSE(parseColor(Value(5)));
    EXPECT_EQ(parseColor(Value(), nullptr, QColor(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_THROW(parseColorStrict(Value(5), nullptr, "color"), DecodeError);
    EXPECT_FALSE(parseColorStrict(Value(), nullptr, "color"));
}

} // namespace
