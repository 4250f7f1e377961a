#pragma once

// The HCT color space (hue and chroma of CAM16, tone of L*) and the contrast arithmetic on tones
// that the Material 3 dynamic color scheme is built from.

#include <cstdint>

namespace hct {

using Argb = uint32_t;

// The CAM16 hue (degrees) and chroma of an sRGB color, under the default viewing conditions.
struct HueChroma {
    double hue;
    double chroma;
};
HueChroma hueChromaOf(Argb argb);
// L* of an sRGB color: its tone.
double toneOf(Argb argb);

// The sRGB color closest to the given hue, chroma and tone; the chroma is reduced as far as
// needed to stay inside sRGB, the hue and tone are kept.
Argb solve(double hueDegrees, double chroma, double tone);

// Contrast ratio of two tones (1 to 21).
double ratioOfTones(double toneA, double toneB);
// The lightest / darkest tone that has `ratio` against `tone`, or -1 when none exists.
double lighter(double tone, double ratio);
double darker(double tone, double ratio);
double lighterUnsafe(double tone, double ratio); // 100 when none exists
double darkerUnsafe(double tone, double ratio);  // 0 when none exists

double sanitizeDegrees(double degrees);

} // namespace hct
