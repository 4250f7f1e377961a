#pragma once

// Box shadows.

#include "protocol/value.h"
#include "utils/color_scheme.h"
#include "utils/image_enums.h"

#include <QColor>
#include <QPointF>

#include <vector>

struct BoxShadow {
    QColor color = Qt::black;
    QPointF offset;
    double blurRadius = 0.0;
    double spreadRadius = 0.0;
    BlurStyle blurStyle = BlurStyle::Normal;
    friend bool operator==(const BoxShadow &, const BoxShadow &) = default;
};

// The deviation of the Gaussian a shadow is blurred with, for its blur radius (0: sharp).
double shadowSigma(const BoxShadow &shadow);

// {"color" black, "offset" zero, "blur_radius" 0, "spread_radius" 0, "blur_style" "normal"}.
std::optional<BoxShadow> parseBoxShadow(const Value &value, const ColorScheme *scheme);
// A list of shadow maps, or one shadow map; other items are skipped.
std::vector<BoxShadow> parseBoxShadows(const Value &value, const ColorScheme *scheme);
