/*
 * Translates a visual density into its horizontal and vertical size steps.
 */
#include "utils/theme_enums.h"

DensityDelta densityDelta(VisualDensity density)
{
    switch (density) {
    case VisualDensity::Standard: return {0, 0};
    case VisualDensity::Comfortable: return {-1, -1};
    case VisualDensity::Compact:
    case VisualDensity::AdaptivePlatformDensity: return {-2, -2};
    }
    // Reached only for a value outside the enum's named cases.
    return {0, 0};
}
