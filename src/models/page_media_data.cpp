/*
 * Turns page media facts into value maps under the keys the backend writes, and names brightness
 * values.
 */
#include "models/page_media_data.h"

ValueMap PaddingData::toMap() const
{
    return ValueMap{{"top", top}, {"right", right}, {"bottom", bottom}, {"left", left}};
}

ValueMap PageMediaData::toMap() const
{
    return ValueMap{
        {"padding", Value(padding.toMap())},
        {"view_padding", Value(viewPadding.toMap())},
        {"view_insets", Value(viewInsets.toMap())},
        {"device_pixel_ratio", devicePixelRatio},
        {"orientation", orientation == Orientation::Portrait ? "portrait" : "landscape"},
        {"always_use_24_hour_format", alwaysUse24HourFormat},
    };
}

const char *brightnessName(Brightness b)
{
    // Any brightness other than Dark is named "light".
    return b == Brightness::Dark ? "dark" : "light";
}
