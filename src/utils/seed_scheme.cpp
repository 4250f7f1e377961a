/*
 * Builds a whole colour scheme from one seed colour. Each public colour role is bound to a rule
 * from the tables here, which names its palette, a starting tone for the scheme's brightness and
 * contrast level, and often a background role it must contrast with. toneOf turns a rule into a
 * tone, first finding the background's tone with the same rules. It hands paired roles to
 * pairTone, which also keeps the two tones a set distance apart. seedColorScheme then solves hue,
 * chroma and tone into a colour for every binding.
 */
#include "utils/seed_scheme.h"

#include "utils/hct.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

// seedColorScheme indexes its palette array by this enum, so both must list the palettes in the
// same order.
enum class Palette { Primary, Secondary, Tertiary, Neutral, NeutralVariant, Error };

struct Scheme {
    double hue;
    bool isDark;
    double contrastLevel;
};

struct Curve {
    double low, normal, medium, high;
    // Piecewise linear between the four points and flat outside them: kOn at level 0.25 is halfway
    // from 7 to 11, giving 9, and at -0.5 halfway from 4.5 to 7, giving 5.75.
    double get(double level) const
    {
        auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
        if (level <= -1.0)
            return low;
        if (level < 0.0)
            return lerp(low, normal, level + 1);
        if (level < 0.5)
            return lerp(normal, medium, level / 0.5);
        if (level < 1.0)
            return lerp(medium, high, (level - 0.5) / 0.5);
        return high;
    }
};

// Says which role of a TonePair is the nearer one: Nearer always means roleA, Lighter means roleA
// in a light scheme and roleB in a dark one.
enum class Polarity { Nearer, Lighter };

struct DynamicRole;

// Two roles whose tones are solved together; each role of a pair in the tables carries the same
// TonePair, and delta is the least gap kept between the two tones.
struct TonePair {
    const DynamicRole *roleA;
    const DynamicRole *roleB;
    double delta;
    Polarity polarity;
    bool stayTogether;
};

// A role's rule. `tone` gives the starting tone; when `background` is set, the result must reach
// `contrast` against that role, and `secondBackground` adds a second role to clear. toneOf and
// pairTone dereference `contrast`, so any role with a background or a pair needs a curve.
struct DynamicRole {
    const char *name;
    Palette palette;
    double (*tone)(const Scheme &);
    bool isBackground = false;
    const DynamicRole *(*background)(const Scheme &) = nullptr;
    const DynamicRole *(*secondBackground)(const Scheme &) = nullptr;
    std::optional<Curve> contrast = std::nullopt;
    std::optional<TonePair> pair = std::nullopt;
};

// Rounds to the nearest whole tone first: 59.4 counts as under 60, 59.5 does not.
bool prefersLightForeground(double tone)
{
    return std::floor(tone + 0.5) < 60.0;
}

// Chooses between the tones hct::lighterUnsafe and hct::darkerUnsafe give, comparing the ratios
// they actually reach. Against a background under 60 the lighter tone wins if it reaches `ratio`,
// does at least as well, or both miss within 0.1 of each other; otherwise the darker tone wins
// unless it misses and the lighter does strictly better.
double foregroundTone(double bgTone, double ratio)
{
    double lighterTone = hct::lighterUnsafe(bgTone, ratio);
    double darkerTone = hct::darkerUnsafe(bgTone, ratio);
    double lighterRatio = hct::ratioOfTones(lighterTone, bgTone);
    double darkerRatio = hct::ratioOfTones(darkerTone, bgTone);
    if (prefersLightForeground(bgTone)) {
        bool negligible = std::abs(lighterRatio - darkerRatio) < 0.1 && lighterRatio < ratio && darkerRatio < ratio;
        return lighterRatio >= ratio || lighterRatio >= darkerRatio || negligible ? lighterTone : darkerTone;
    }
    return darkerRatio >= ratio || darkerRatio >= lighterRatio ? darkerTone : lighterTone;
}

double toneOf(const DynamicRole &role, const Scheme &s);

// Solves both tones of the pair from scratch and returns this role's half, so either role of the
// pair gets a consistent result.
double pairTone(const DynamicRole &role, const Scheme &s)
{
    const TonePair &pair = *role.pair;
    double bgTone = toneOf(*role.background(s), s);
    bool aIsNearer = pair.polarity == Polarity::Nearer || (pair.polarity == Polarity::Lighter && !s.isDark);
    const DynamicRole &nearer = aIsNearer ? *pair.roleA : *pair.roleB;
    const DynamicRole &farther = aIsNearer ? *pair.roleB : *pair.roleA;
    bool amNearer = &role == &nearer;
    double dir = s.isDark ? 1 : -1;
    double nContrast = nearer.contrast->get(s.contrastLevel);
    double fContrast = farther.contrast->get(s.contrastLevel);
    double nInitial = nearer.tone(s);
    // Each tone keeps its starting value when it already reaches its curve's ratio against the
    // background; otherwise foregroundTone supplies it.
    double nTone = hct::ratioOfTones(bgTone, nInitial) >= nContrast ? nInitial : foregroundTone(bgTone, nContrast);
    double fInitial = farther.tone(s);
    double fTone = hct::ratioOfTones(bgTone, fInitial) >= fContrast ? fInitial : foregroundTone(bgTone, fContrast);
    // Below normal contrast both tones come from foregroundTone, whatever their starting values.
    if (s.contrastLevel < 0) {
        nTone = foregroundTone(bgTone, nContrast);
        fTone = foregroundTone(bgTone, fContrast);
    }
    // dir is the direction the farther tone must lie from the nearer one. The gap is enforced by
    // moving the farther tone first, and the nearer one only if clamping stops it: in a light
    // scheme (dir -1) with delta 10, nearer 5 and farther 3 give farther clamp(-5) = 0, still only
    // 5 away, so nearer moves to 10.
    if ((fTone - nTone) * dir < pair.delta) {
        fTone = std::clamp(nTone + pair.delta * dir, 0.0, 100.0);
        if ((fTone - nTone) * dir < pair.delta)
            nTone = std::clamp(fTone - pair.delta * dir, 0.0, 100.0);
    }
    // Keep clear of tones 50–59, where neither light nor dark text reads well.
    if (50 <= nTone && nTone < 60) {
        // A nearer tone in the band jumps to 60 in dark schemes or 49 in light ones, and the
        // farther tone is pushed on by delta if needed: dark, delta 10, nearer 55 and farther 62
        // become 60 and 70.
        if (dir > 0) {
            nTone = 60;
            fTone = std::max(fTone, nTone + pair.delta * dir);
        } else {
            nTone = 49;
            fTone = std::min(fTone, nTone + pair.delta * dir);
        }
    } else if (50 <= fTone && fTone < 60) {
        // When only the farther tone is in the band, a pair that stays together moves the nearer
        // tone out and re-spaces both; otherwise the farther tone alone jumps to 60 or 49.
        if (pair.stayTogether) {
            if (dir > 0) {
                nTone = 60;
                fTone = std::max(fTone, nTone + pair.delta * dir);
            } else {
                nTone = 49;
                fTone = std::min(fTone, nTone + pair.delta * dir);
            }
        } else {
            fTone = dir > 0 ? 60 : 49;
        }
    }
    return amNearer ? nTone : fTone;
}

// Roles without a background return their starting tone, which ends the recursion at the surface
// roles; others are corrected against their background's tone, found by the same recursion.
double toneOf(const DynamicRole &role, const Scheme &s)
{
    if (role.pair)
        return pairTone(role, s);
    double answer = role.tone(s);
    if (!role.background)
        return answer;
    double bgTone = toneOf(*role.background(s), s);
    double desired = role.contrast->get(s.contrastLevel);
    if (hct::ratioOfTones(bgTone, answer) < desired)
        answer = foregroundTone(bgTone, desired);
    // Below normal contrast the tone always comes from foregroundTone, even when the starting tone
    // already passed.
    if (s.contrastLevel < 0)
        answer = foregroundTone(bgTone, desired);
    // Background roles leave the 50–59 band: 49 when 49 still reaches the ratio against their own
    // background, else 60.
    if (role.isBackground && 50 <= answer && answer < 60)
        answer = hct::ratioOfTones(49, bgTone) >= desired ? 49 : 60;
    // With two backgrounds the tone must reach the ratio against both; the lighter of the two
    // bounds it from above and the darker from below.
    if (role.secondBackground) {
        double bgTone1 = bgTone;
        double bgTone2 = toneOf(*role.secondBackground(s), s);
        double upper = std::max(bgTone1, bgTone2), lower = std::min(bgTone1, bgTone2);
        if (hct::ratioOfTones(upper, answer) >= desired && hct::ratioOfTones(lower, answer) >= desired)
            return answer;
        double lightOption = hct::lighter(upper, desired);
        double darkOption = hct::darker(lower, desired);
        int available = (lightOption != -1) + (darkOption != -1);
        // A result below 0 counts as no option on that side. If either background is under 60 the
        // light option wins, falling back to 100; otherwise the only available option, else the
        // dark option falling back to 0, which is also the result when neither exists.
        if (prefersLightForeground(bgTone1) || prefersLightForeground(bgTone2))
            return lightOption < 0 ? 100 : lightOption;
        if (available == 1)
            return lightOption != -1 ? lightOption : darkOption;
        return darkOption < 0 ? 0 : darkOption;
    }
    return answer;
}

// Captureless lambdas, so they convert to the plain function pointer `tone` expects.
#define TONE(dark, light) [](const Scheme &s) -> double { return s.isDark ? (dark) : (light); }
// Curves come wrapped in parentheses so the commas inside their braces do not split the macro
// arguments; the expansion builds a Curve by functional cast and reads it at the scheme's contrast
// level.
#define CURVE_TONE(darkCurve, lightCurve) \
    [](const Scheme &s) -> double { return s.isDark ? Curve darkCurve.get(s.contrastLevel) : Curve lightCurve.get(s.contrastLevel); }

// Declared ahead because highestSurface, ref<> and the TonePairs take the addresses of roles
// defined further down.
extern const DynamicRole surfaceDim, surfaceBright, primary, primaryContainer, secondary, secondaryContainer, tertiary,
    tertiaryContainer, error, errorContainer, inverseSurface, primaryFixed, primaryFixedDim, secondaryFixed,
    secondaryFixedDim, tertiaryFixed, tertiaryFixedDim;

// The default background for contrast: surfaceBright in dark schemes, surfaceDim in light ones.
const DynamicRole *highestSurface(const Scheme &s)
{
    return s.isDark ? &surfaceBright : &surfaceDim;
}

// Wraps a fixed role as a function of the scheme, to fit the `background` and `secondBackground`
// fields.
template <const DynamicRole &R> const DynamicRole *ref(const Scheme &)
{
    return &R;
}

constexpr Curve kOn{4.5, 7, 11, 21};
constexpr Curve kOnVariant{3, 4.5, 7, 11};
constexpr Curve kAccent{3, 4.5, 7, 7};
constexpr Curve kContainer{1, 1, 3, 4.5};

// Fields after `tone` follow declaration order: isBackground, background, secondBackground,
// contrast, pair. Surface roles set only isBackground, so toneOf returns their tone unchanged;
// surfaceDim in a light scheme at level 0.75 gives 80 + (75 − 80) × 0.5 = 77.5.
const DynamicRole surface{"surface", Palette::Neutral, TONE(6, 98), true};
const DynamicRole surfaceDim{"surface_dim", Palette::Neutral, CURVE_TONE(({6, 6, 6, 6}), ({87, 87, 80, 75})), true};
const DynamicRole surfaceBright{"surface_bright", Palette::Neutral, CURVE_TONE(({24, 24, 29, 34}), ({98, 98, 98, 98})), true};
const DynamicRole surfaceContainerLowest{"surface_container_lowest", Palette::Neutral, CURVE_TONE(({4, 4, 2, 0}), ({100, 100, 100, 100})), true};
const DynamicRole surfaceContainerLow{"surface_container_low", Palette::Neutral, CURVE_TONE(({10, 10, 11, 12}), ({96, 96, 96, 95})), true};
const DynamicRole surfaceContainer{"surface_container", Palette::Neutral, CURVE_TONE(({12, 12, 16, 20}), ({94, 94, 92, 90})), true};
const DynamicRole surfaceContainerHigh{"surface_container_high", Palette::Neutral, CURVE_TONE(({17, 17, 21, 25}), ({92, 92, 88, 85})), true};
const DynamicRole surfaceContainerHighest{"surface_container_highest", Palette::Neutral, CURVE_TONE(({22, 22, 26, 30}), ({90, 90, 84, 80})), true};
// onSurface in a dark scheme starts at 90 and must reach kOn's ratio, 7 at level 0, against
// surfaceBright.
const DynamicRole onSurface{"on_surface", Palette::Neutral, TONE(90, 10), false, highestSurface, nullptr, kOn};
const DynamicRole onSurfaceVariant{"on_surface_variant", Palette::NeutralVariant, TONE(80, 30), false, highestSurface, nullptr, kOnVariant};
const DynamicRole inverseSurface{"inverse_surface", Palette::Neutral, TONE(90, 20)};
const DynamicRole onInverseSurface{"on_inverse_surface", Palette::Neutral, TONE(20, 95), false, ref<inverseSurface>, nullptr, kOn};
const DynamicRole outline{"outline", Palette::NeutralVariant, TONE(60, 50), false, highestSurface, nullptr, Curve{1.5, 3, 4.5, 7}};
const DynamicRole outlineVariant{"outline_variant", Palette::NeutralVariant, TONE(30, 80), false, highestSurface, nullptr, kContainer};
const DynamicRole shadow{"shadow", Palette::Neutral, TONE(0, 0)};
const DynamicRole scrim{"scrim", Palette::Neutral, TONE(0, 0)};
const DynamicRole surfaceTint{"surface_tint", Palette::Primary, TONE(80, 40), true};

// primary and primaryContainer share one TonePair with the container as the nearer role, so their
// tones stay at least 10 apart in the direction dir gives.
const DynamicRole primary{"primary", Palette::Primary, TONE(80, 40), true, highestSurface, nullptr, kAccent,
                          TonePair{&primaryContainer, &primary, 10, Polarity::Nearer, false}};
const DynamicRole onPrimary{"on_primary", Palette::Primary, TONE(20, 100), false, ref<primary>, nullptr, kOn};
const DynamicRole primaryContainer{"primary_container", Palette::Primary, TONE(30, 90), true, highestSurface, nullptr, kContainer,
                                   TonePair{&primaryContainer, &primary, 10, Polarity::Nearer, false}};
const DynamicRole onPrimaryContainer{"on_primary_container", Palette::Primary, TONE(90, 30), false, ref<primaryContainer>, nullptr, kOnVariant};
const DynamicRole inversePrimary{"inverse_primary", Palette::Primary, TONE(40, 80), false, ref<inverseSurface>, nullptr, kAccent};

const DynamicRole secondary{"secondary", Palette::Secondary, TONE(80, 40), true, highestSurface, nullptr, kAccent,
                            TonePair{&secondaryContainer, &secondary, 10, Polarity::Nearer, false}};
const DynamicRole onSecondary{"on_secondary", Palette::Secondary, TONE(20, 100), false, ref<secondary>, nullptr, kOn};
const DynamicRole secondaryContainer{"secondary_container", Palette::Secondary, TONE(30, 90), true, highestSurface, nullptr, kContainer,
                                     TonePair{&secondaryContainer, &secondary, 10, Polarity::Nearer, false}};
const DynamicRole onSecondaryContainer{"on_secondary_container", Palette::Secondary, TONE(90, 30), false, ref<secondaryContainer>, nullptr, kOnVariant};

const DynamicRole tertiary{"tertiary", Palette::Tertiary, TONE(80, 40), true, highestSurface, nullptr, kAccent,
                           TonePair{&tertiaryContainer, &tertiary, 10, Polarity::Nearer, false}};
const DynamicRole onTertiary{"on_tertiary", Palette::Tertiary, TONE(20, 100), false, ref<tertiary>, nullptr, kOn};
const DynamicRole tertiaryContainer{"tertiary_container", Palette::Tertiary, TONE(30, 90), true, highestSurface, nullptr, kContainer,
                                    TonePair{&tertiaryContainer, &tertiary, 10, Polarity::Nearer, false}};
const DynamicRole onTertiaryContainer{"on_tertiary_container", Palette::Tertiary, TONE(90, 30), false, ref<tertiaryContainer>, nullptr, kOnVariant};

const DynamicRole error{"error", Palette::Error, TONE(80, 40), true, highestSurface, nullptr, kAccent,
                        TonePair{&errorContainer, &error, 10, Polarity::Nearer, false}};
const DynamicRole onError{"on_error", Palette::Error, TONE(20, 100), false, ref<error>, nullptr, kOn};
const DynamicRole errorContainer{"error_container", Palette::Error, TONE(30, 90), true, highestSurface, nullptr, kContainer,
                                 TonePair{&errorContainer, &error, 10, Polarity::Nearer, false}};
const DynamicRole onErrorContainer{"on_error_container", Palette::Error, TONE(90, 30), false, ref<errorContainer>, nullptr, kOnVariant};

// Four roles per palette. The fixed pair uses Lighter polarity, so the fixed role is nearer in
// light schemes and the dim one in dark schemes, and it stays together when leaving the 50–59
// band; the on-fixed roles must clear both the dim and the plain fixed tone.
#define FIXED_ROLES(P, p)                                                                                                   \
    const DynamicRole p##Fixed{#p "_fixed", Palette::P, TONE(90, 90), true, highestSurface, nullptr, kContainer,             \
                               TonePair{&p##Fixed, &p##FixedDim, 10, Polarity::Lighter, true}};                            \
    const DynamicRole p##FixedDim{#p "_fixed_dim", Palette::P, TONE(80, 80), true, highestSurface, nullptr, kContainer,      \
                                  TonePair{&p##Fixed, &p##FixedDim, 10, Polarity::Lighter, true}};                         \
    const DynamicRole on##P##Fixed{"on_" #p "_fixed", Palette::P, TONE(10, 10), false, ref<p##FixedDim>, ref<p##Fixed>, kOn}; \
    const DynamicRole on##P##FixedVariant{"on_" #p "_fixed_variant", Palette::P, TONE(30, 30), false, ref<p##FixedDim>,       \
                                          ref<p##Fixed>, kOnVariant};

FIXED_ROLES(Primary, primary)
FIXED_ROLES(Secondary, secondary)
FIXED_ROLES(Tertiary, tertiary)

struct RoleBinding {
    ColorRole role;
    const DynamicRole *dynamic;
};

// Every public role with the rule that produces it; OnBackground reuses onSurface's rule, so the
// two always get the same colour.
const RoleBinding kBindings[] = {
    {ColorRole::Primary, &primary}, {ColorRole::OnPrimary, &onPrimary},
    {ColorRole::PrimaryContainer, &primaryContainer}, {ColorRole::OnPrimaryContainer, &onPrimaryContainer},
    {ColorRole::PrimaryFixed, &primaryFixed}, {ColorRole::PrimaryFixedDim, &primaryFixedDim},
    {ColorRole::OnPrimaryFixed, &onPrimaryFixed}, {ColorRole::OnPrimaryFixedVariant, &onPrimaryFixedVariant},
    {ColorRole::Secondary, &secondary}, {ColorRole::OnSecondary, &onSecondary},
    {ColorRole::SecondaryContainer, &secondaryContainer}, {ColorRole::OnSecondaryContainer, &onSecondaryContainer},
    {ColorRole::SecondaryFixed, &secondaryFixed}, {ColorRole::SecondaryFixedDim, &secondaryFixedDim},
    {ColorRole::OnSecondaryFixed, &onSecondaryFixed}, {ColorRole::OnSecondaryFixedVariant, &onSecondaryFixedVariant},
    {ColorRole::Tertiary, &tertiary}, {ColorRole::OnTertiary, &onTertiary},
    {ColorRole::TertiaryContainer, &tertiaryContainer}, {ColorRole::OnTertiaryContainer, &onTertiaryContainer},
    {ColorRole::TertiaryFixed, &tertiaryFixed}, {ColorRole::TertiaryFixedDim, &tertiaryFixedDim},
    {ColorRole::OnTertiaryFixed, &onTertiaryFixed}, {ColorRole::OnTertiaryFixedVariant, &onTertiaryFixedVariant},
    {ColorRole::Error, &error}, {ColorRole::OnError, &onError},
    {ColorRole::ErrorContainer, &errorContainer}, {ColorRole::OnErrorContainer, &onErrorContainer},
    {ColorRole::Surface, &surface}, {ColorRole::OnSurface, &onSurface}, {ColorRole::OnSurfaceVariant, &onSurfaceVariant},
    {ColorRole::SurfaceDim, &surfaceDim}, {ColorRole::SurfaceBright, &surfaceBright},
    {ColorRole::SurfaceContainerLowest, &surfaceContainerLowest}, {ColorRole::SurfaceContainerLow, &surfaceContainerLow},
    {ColorRole::SurfaceContainer, &surfaceContainer}, {ColorRole::SurfaceContainerHigh, &surfaceContainerHigh},
    {ColorRole::SurfaceContainerHighest, &surfaceContainerHighest}, {ColorRole::SurfaceTint, &surfaceTint},
    {ColorRole::Outline, &outline}, {ColorRole::OutlineVariant, &outlineVariant},
    {ColorRole::Shadow, &shadow}, {ColorRole::Scrim, &scrim},
    {ColorRole::InverseSurface, &inverseSurface}, {ColorRole::OnInverseSurface, &onInverseSurface},
    {ColorRole::InversePrimary, &inversePrimary},
    {ColorRole::OnBackground, &onSurface},
};

} // namespace

// An invalid seed falls back to a fixed default colour; the alpha is forced opaque, and only the
// seed's hue is kept.
ColorScheme seedColorScheme(QColor seed, Brightness brightness, double contrastLevel)
{
    QRgb rgb = seed.isValid() ? seed.rgb() : 0xFF2196F3;
    double hue = hct::hueChromaOf(0xFF000000u | rgb).hue;
    Scheme s{hue, brightness == Brightness::Dark, std::clamp(contrastLevel, -1.0, 1.0)};
    struct PaletteSpec {
        double hue, chroma;
    };
    // In Palette order: primary, secondary and both neutrals take the seed hue at fixed chromas,
    // tertiary turns the hue by 60 degrees, and error ignores the seed, using hue 25.
    const std::array<PaletteSpec, 6> palettes{{
        {hue, 36.0}, {hue, 16.0}, {hct::sanitizeDegrees(hue + 60.0), 24.0}, {hue, 6.0}, {hue, 8.0}, {25.0, 84.0},
    }};
    ColorScheme scheme;
    scheme.brightness = brightness;
    for (const RoleBinding &b : kBindings) {
        const PaletteSpec &p = palettes[static_cast<size_t>(b.dynamic->palette)];
        // Each binding solves its tone independently, so shared background roles are recomputed
        // every time.
        scheme.set(b.role, QColor::fromRgba(hct::solve(p.hue, p.chroma, toneOf(*b.dynamic, s))));
    }
    return scheme;
}
