#pragma once

// Implicit animations, curves and animation styles.

#include "protocol/value.h"
#include "utils/durations.h"
#include "utils/enums.h"

#include <QEasingCurve>

#include <optional>

enum class Curve {
    Linear, BounceIn, BounceInOut, BounceOut, Decelerate, Ease, EaseIn, EaseInBack, EaseInCirc,
    EaseInCubic, EaseInExpo, EaseInOut, EaseInOutBack, EaseInOutCirc, EaseInOutCubic,
    EaseInOutCubicEmphasized, EaseInOutExpo, EaseInOutQuad, EaseInOutQuart, EaseInOutQuint,
    EaseInOutSine, EaseInQuad, EaseInQuart, EaseInQuint, EaseInSine, EaseInToLinear, EaseOut,
    EaseOutBack, EaseOutCirc, EaseOutCubic, EaseOutExpo, EaseOutQuad, EaseOutQuart, EaseOutQuint,
    EaseOutSine, ElasticIn, ElasticInOut, ElasticOut, FastLinearToSlowEaseIn, FastOutSlowIn,
    LinearToEaseOut, SlowMiddle
};
template <> struct EnumTraits<Curve> {
    static constexpr std::array<std::string_view, 42> names{
        "linear", "bounceIn", "bounceInOut", "bounceOut", "decelerate", "ease", "easeIn", "easeInBack", "easeInCirc",
        "easeInCubic", "easeInExpo", "easeInOut", "easeInOutBack", "easeInOutCirc", "easeInOutCubic",
        "easeInOutCubicEmphasized", "easeInOutExpo", "easeInOutQuad", "easeInOutQuart", "easeInOutQuint",
        "easeInOutSine", "easeInQuad", "easeInQuart", "easeInQuint", "easeInSine", "easeInToLinear", "easeOut",
        "easeOutBack", "easeOutCirc", "easeOutCubic", "easeOutExpo", "easeOutQuad", "easeOutQuart", "easeOutQuint",
        "easeOutSine", "elasticIn", "elasticInOut", "elasticOut", "fastLinearToSlowEaseIn", "fastOutSlowIn",
        "linearToEaseOut", "slowMiddle"};
};

// A curve name compared ignoring case; unknown names → `defaultValue`. "linear" is not one of the
// standard curve names either: it gives `defaultValue` too (linear in every caller).
Curve parseCurve(const Value &value, Curve defaultValue = Curve::Linear);
QEasingCurve toEasingCurve(Curve curve);

struct ImplicitAnimation {
    Micros duration{0};
    Curve curve = Curve::Linear;
    friend bool operator==(const ImplicitAnimation &, const ImplicitAnimation &) = default;
};
// true → 1 s linear; an integer n → n ms linear; {"duration" (ms, default 0), "curve"}. false and
// any other kind are no animation (not set).
std::optional<ImplicitAnimation> parseAnimation(const Value &value);

// Each part not given keeps the toolkit's default.
struct AnimationStyle {
    std::optional<Curve> curve, reverseCurve;
    std::optional<Micros> duration, reverseDuration;
};
std::optional<AnimationStyle> parseAnimationStyle(const Value &value);
