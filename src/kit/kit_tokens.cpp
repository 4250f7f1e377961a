/*
 * Implements the design-token helpers and the QML-facing KitTokens methods. The helpers cover the
 * elevation level lookup, shape radii, the three cubic-Bezier easing curves and the light/dark
 * Cupertino color table. Each KitTokens method clamps its integer argument into the valid range
 * before forwarding to the matching kit:: function, so any int from QML indexes inside the tables.
 */
#include "kit/kit_tokens.h"

#include <QColor>
#include <QPointF>

#include <algorithm>

namespace kit {

int elevationLevel(double elevation)
{
    // Starts at 0, so an elevation below every level, including a negative one, is level 0.
    int level = 0;
    for (int i = 0; i < int(kElevationLevels.size()); ++i) {
        // The levels ascend, so the last match is the highest level not above the elevation: 4 dp
        // passes 0, 1 and 3 and gives level 2.
        if (elevation >= kElevationLevels[size_t(i)])
            level = i;
    }
    return level;
}

double shapeRadius(ShapeScale scale, double shorterSide)
{
    // Full is checked first because its value 6 is one past the last index of kShapeRadii. A
    // shorter side of 40 gives 20, and a negative side gives 0.
    if (scale == ShapeScale::Full)
        return std::max(0.0, shorterSide / 2);
    return kShapeRadii[size_t(scale)];
}

QEasingCurve standardEasing()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // A BezierSpline curve starts at (0, 0); ending the segment at (1, 1) makes the animation
    // finish at full progress.
    curve.addCubicBezierSegment(QPointF(0.2, 0), QPointF(0, 1), QPointF(1, 1));
    return curve;
}

QEasingCurve emphasizedDecelerateEasing()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.05, 0.7), QPointF(0.1, 1), QPointF(1, 1));
    return curve;
}

QEasingCurve emphasizedAccelerateEasing()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.3, 0), QPointF(0.8, 0.15), QPointF(1, 1));
    return curve;
}

QColor cupertinoColor(CupertinoColor color, bool dark)
{
    // {light, dark} as ARGB.
    static constexpr std::array<std::array<QRgb, 2>, kCupertinoColorCount> table{{
        {0xFF000000, 0xFFFFFFFF}, // label
        {0x993C3C43, 0x99EBEBF5}, // secondary label
        {0x4D3C3C43, 0x4DEBEBF5}, // tertiary label
        {0x4A3C3C43, 0x99545458}, // separator
        {0xFFFFFFFF, 0xFF000000}, // system background
        {0xFFF2F2F7, 0xFF000000}, // system grouped background
        {0xFFFFFFFF, 0xFF1C1C1E}, // secondary system grouped background
        {0xFFD1D1D6, 0xFF3A3A3C}, // system gray 4
        {0xFF007AFF, 0xFF0A84FF}, // system blue
        {0x1F767680, 0x3D767680}, // tertiary system fill
        {0xFF34C759, 0xFF30D158}, // system green
    }};
    // The dark flag picks the second column of the row for the color.
    return QColor::fromRgba(table[size_t(color)][dark ? 1 : 0]);
}

} // namespace kit

double KitTokens::elevation(int level) const
{
    // Level 9 clamps to 5 and returns 12; level -1 clamps to 0 and returns 0.
    return kit::kElevationLevels[size_t(std::clamp(level, 0, int(kit::kElevationLevels.size()) - 1))];
}

double KitTokens::shapeRadius(int scale, double shorterSide) const
{
    // Scale 6 stays Full and needs shorterSide; larger values clamp to Full too.
    return kit::shapeRadius(kit::ShapeScale(std::clamp(scale, 0, int(kit::ShapeScale::Full))), shorterSide);
}

QColor KitTokens::withOpacity(const QColor &color, double opacity) const
{
    QColor c = color;
    // Scales the color's own alpha: alpha 0.5 at opacity 0.38 becomes 0.19.
    c.setAlphaF(float(c.alphaF() * opacity));
    return c;
}

QColor KitTokens::cupertinoColor(CupertinoRole role, bool dark) const
{
    // An out-of-range role clamps to the first or last color instead of reading past the table.
    return kit::cupertinoColor(kit::CupertinoColor(std::clamp(int(role), 0, kit::kCupertinoColorCount - 1)), dark);
}
