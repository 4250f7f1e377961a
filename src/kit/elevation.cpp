#include "kit/elevation.h"

#include "kit/kit_tokens.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kit {

namespace {

// One shadow of a level: its downward offset, the blur (as a Gaussian's two deviations, the way
// the Material tables give it) and the spread.
struct ShadowStep {
    double offsetY, blur, spread;
};
struct LevelShadows {
    ShadowStep key, ambient;
};

// Levels 1–5 (level 0 casts none).
constexpr std::array<LevelShadows, 5> kLevels{{
    {{1, 2, 0}, {1, 3, 1}},
    {{1, 2, 0}, {2, 6, 2}},
    {{1, 3, 0}, {4, 8, 3}},
    {{2, 3, 0}, {6, 10, 4}},
    {{4, 4, 0}, {8, 12, 6}},
}};
constexpr double kKeyOpacity = 0.30;
constexpr double kAmbientOpacity = 0.15;

ShadowStep mix(const ShadowStep &a, const ShadowStep &b, double t)
{
    return {a.offsetY + (b.offsetY - a.offsetY) * t, a.blur + (b.blur - a.blur) * t,
            a.spread + (b.spread - a.spread) * t};
}

BoxShadow toBoxShadow(const ShadowStep &s, const QColor &color, double opacity)
{
    BoxShadow shadow;
    shadow.color = color;
    shadow.color.setAlphaF(float(color.alphaF() * opacity));
    shadow.offset = QPointF(0, s.offsetY);
    // A blur of b spreads a Gaussian of deviation b / 2; the box shadow's blur radius names its
    // deviation the other way round (shadowSigma).
    shadow.blurRadius = std::max(0.0, (s.blur / 2 - 0.5) / 0.57735);
    shadow.spreadRadius = s.spread;
    return shadow;
}

} // namespace

std::vector<BoxShadow> elevationShadows(double elevation, const QColor &color)
{
    if (!(elevation > 0) || !color.isValid() || color.alpha() == 0)
        return {};
    LevelShadows level;
    const double top = kElevationLevels.back();
    if (elevation >= top) {
        // Higher than the last level: the last level's shadows grown in proportion.
        const double k = elevation / top;
        const LevelShadows &last = kLevels.back();
        level = {{last.key.offsetY * k, last.key.blur * k, last.key.spread * k},
                 {last.ambient.offsetY * k, last.ambient.blur * k, last.ambient.spread * k}};
    } else {
        // Between two levels (below level 1: level 1 faded in proportion).
        size_t i = 1;
        while (i + 1 < kElevationLevels.size() && elevation > kElevationLevels[i + 1])
            ++i;
        const double lo = kElevationLevels[i], hi = kElevationLevels[i + 1];
        const LevelShadows &a = kLevels[i - 1];
        const LevelShadows &b = kLevels[std::min(i, kLevels.size() - 1)];
        const double t = elevation <= lo ? 0 : (elevation - lo) / (hi - lo);
        level = {mix(a.key, b.key, t), mix(a.ambient, b.ambient, t)};
    }
    const double fade = std::min(1.0, elevation / kElevationLevels[1]);
    return {toBoxShadow(level.ambient, color, kAmbientOpacity * fade),
            toBoxShadow(level.key, color, kKeyOpacity * fade)};
}

} // namespace kit
