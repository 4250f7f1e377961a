/*
 * Turns protocol values into animation settings. parseCurve reads a curve name, and toEasingCurve
 * maps each curve to a QEasingCurve, mostly as one cubic Bézier from (0,0) to (1,1).
 * parseAnimation and parseAnimationStyle read a control's animation properties.
 */
#include "utils/animations.h"

#include "utils/numbers.h"

#include <QPointF>

Curve parseCurve(const Value &value, Curve defaultValue)
{
    auto curve = parseEnum<Curve>(value);
    // An unknown value and an explicit Linear both give defaultValue.
    return curve && *curve != Curve::Linear ? *curve : defaultValue;
}

// The two points are the inner control points of one cubic segment. Qt starts the spline at (0,0),
// and the segment ends at (1,1).
static QEasingCurve cubic(double x1, double y1, double x2, double y2)
{
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return c;
}

QEasingCurve toEasingCurve(Curve curve)
{
    using C = Curve;
    switch (curve) {
    case C::Linear: return QEasingCurve(QEasingCurve::Linear);
    case C::BounceIn: return QEasingCurve(QEasingCurve::InBounce);
    case C::BounceInOut: return QEasingCurve(QEasingCurve::InOutBounce);
    case C::BounceOut: return QEasingCurve(QEasingCurve::OutBounce);
    case C::Decelerate: return QEasingCurve(QEasingCurve::OutQuad);
    case C::Ease: return cubic(0.25, 0.1, 0.25, 1.0);
    case C::EaseIn: return cubic(0.42, 0.0, 1.0, 1.0);
    case C::EaseInBack: return cubic(0.6, -0.28, 0.735, 0.045);
    case C::EaseInCirc: return cubic(0.6, 0.04, 0.98, 0.335);
    case C::EaseInCubic: return cubic(0.55, 0.055, 0.675, 0.19);
    case C::EaseInExpo: return cubic(0.95, 0.05, 0.795, 0.035);
    case C::EaseInOut: return cubic(0.42, 0.0, 0.58, 1.0);
    case C::EaseInOutBack: return cubic(0.68, -0.55, 0.265, 1.55);
    case C::EaseInOutCirc: return cubic(0.785, 0.135, 0.15, 0.86);
    case C::EaseInOutCubic: return cubic(0.645, 0.045, 0.355, 1.0);
    // Two segments meet at (0.166666, 0.4): a steep rise over the first sixth of the time, then a
    // long, slow approach to the end.
    case C::EaseInOutCubicEmphasized: {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.05, 0), QPointF(0.133333, 0.06), QPointF(0.166666, 0.4));
        c.addCubicBezierSegment(QPointF(0.208333, 0.82), QPointF(0.25, 1), QPointF(1, 1));
        return c;
    }
    case C::EaseInOutExpo: return cubic(1.0, 0.0, 0.0, 1.0);
    case C::EaseInOutQuad: return cubic(0.455, 0.03, 0.515, 0.955);
    case C::EaseInOutQuart: return cubic(0.77, 0.0, 0.175, 1.0);
    case C::EaseInOutQuint: return cubic(0.86, 0.0, 0.07, 1.0);
    case C::EaseInOutSine: return cubic(0.445, 0.05, 0.55, 0.95);
    case C::EaseInQuad: return cubic(0.55, 0.085, 0.68, 0.53);
    case C::EaseInQuart: return cubic(0.895, 0.03, 0.685, 0.22);
    case C::EaseInQuint: return cubic(0.755, 0.05, 0.855, 0.06);
    case C::EaseInSine: return cubic(0.47, 0.0, 0.745, 0.715);
    case C::EaseInToLinear: return cubic(0.67, 0.03, 0.65, 0.09);
    case C::EaseOut: return cubic(0.0, 0.0, 0.58, 1.0);
    case C::EaseOutBack: return cubic(0.175, 0.885, 0.32, 1.275);
    case C::EaseOutCirc: return cubic(0.075, 0.82, 0.165, 1.0);
    case C::EaseOutCubic: return cubic(0.215, 0.61, 0.355, 1.0);
    case C::EaseOutExpo: return cubic(0.19, 1.0, 0.22, 1.0);
    case C::EaseOutQuad: return cubic(0.25, 0.46, 0.45, 0.94);
    case C::EaseOutQuart: return cubic(0.165, 0.84, 0.44, 1.0);
    case C::EaseOutQuint: return cubic(0.23, 1.0, 0.32, 1.0);
    case C::EaseOutSine: return cubic(0.39, 0.575, 0.565, 1.0);
    case C::ElasticIn:
    case C::ElasticInOut:
    case C::ElasticOut: {
        // The three elastic curves share one case and differ only in direction; each uses period
        // 0.4.
        QEasingCurve c(curve == C::ElasticIn ? QEasingCurve::InElastic : curve == C::ElasticOut ? QEasingCurve::OutElastic : QEasingCurve::InOutElastic);
        c.setPeriod(0.4);
        return c;
    }
    case C::FastLinearToSlowEaseIn: return cubic(0.18, 1.0, 0.04, 1.0);
    case C::FastOutSlowIn: return cubic(0.4, 0.0, 0.2, 1.0);
    case C::LinearToEaseOut: return cubic(0.35, 0.91, 0.33, 0.97);
    case C::SlowMiddle: return cubic(0.15, 0.85, 0.85, 0.15);
    }
    // Reached only for a value outside the enumerators, which then animates linearly.
    return QEasingCurve(QEasingCurve::Linear);
}

std::optional<ImplicitAnimation> parseAnimation(const Value &value)
{
    // true means one second, linear; false means no animation.
    if (value.isBool())
        return value.toBool() ? std::optional(ImplicitAnimation{std::chrono::seconds(1), Curve::Linear}) : std::nullopt;
    // A bare number is a duration with a linear curve, with a zero fallback.
    if (value.isInt())
        return ImplicitAnimation{parseDuration(value, Micros(0)), Curve::Linear};
    // A map gives both duration and curve; each falls back when missing, the curve to parseCurve's
    // default.
    if (value.isMap())
        return ImplicitAnimation{parseDuration(value["duration"], Micros(0)), parseCurve(value["curve"])};
    // Any other kind of value, including null, means no animation.
    return std::nullopt;
}

std::optional<AnimationStyle> parseAnimationStyle(const Value &value)
{
    // Returns nothing unless the value is a map; an empty map still gives a style.
    if (!value.isMap())
        return std::nullopt;
    AnimationStyle style;
    // Curves are set only when given, so null keeps the style's own defaults. Durations are always
    // parsed, with parseDuration's default.
    if (!value["curve"].isNull())
        style.curve = parseCurve(value["curve"]);
    if (!value["reverse_curve"].isNull())
        style.reverseCurve = parseCurve(value["reverse_curve"]);
    style.duration = parseDuration(value["duration"]);
    style.reverseDuration = parseDuration(value["reverse_duration"]);
    return style;
}
