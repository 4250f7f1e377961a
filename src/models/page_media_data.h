#pragma once

// PageMediaData: the media facts of the page that the page media element reports and the
// backend writes into the page's "media" property.

#include "protocol/value.h"
#include "utils/color_scheme.h"  // Brightness
#include "utils/control_enums.h" // Orientation

struct PaddingData {
    double top = 0;
    double right = 0;
    double bottom = 0;
    double left = 0;

    ValueMap toMap() const; // "top", "right", "bottom", "left"
    friend bool operator==(const PaddingData &, const PaddingData &) = default;
};

struct PageMediaData {
    PaddingData padding;
    PaddingData viewPadding;
    PaddingData viewInsets;
    double devicePixelRatio = 0;
    Orientation orientation = Orientation::Portrait;
    bool alwaysUse24HourFormat = false;

    // "padding", "view_padding", "view_insets", "device_pixel_ratio", "orientation"
    // ("portrait" or "landscape"), "always_use_24_hour_format".
    ValueMap toMap() const;
    friend bool operator==(const PageMediaData &, const PageMediaData &) = default;
};

const char *brightnessName(Brightness b); // "light" or "dark"
