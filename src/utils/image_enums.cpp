/*
 * Translates each BlendMode into a QPainter composition mode through an explicit switch with one
 * case per enumerator, so a new BlendMode value needs its own case here.
 */
#include "utils/image_enums.h"

QPainter::CompositionMode toCompositionMode(BlendMode mode)
{
    using C = QPainter::CompositionMode;
    switch (mode) {
    case BlendMode::Clear: return C::CompositionMode_Clear;
    case BlendMode::Src: return C::CompositionMode_Source;
    case BlendMode::Dst: return C::CompositionMode_Destination;
    case BlendMode::SrcOver: return C::CompositionMode_SourceOver;
    case BlendMode::DstOver: return C::CompositionMode_DestinationOver;
    case BlendMode::SrcIn: return C::CompositionMode_SourceIn;
    case BlendMode::DstIn: return C::CompositionMode_DestinationIn;
    case BlendMode::SrcOut: return C::CompositionMode_SourceOut;
    case BlendMode::DstOut: return C::CompositionMode_DestinationOut;
    case BlendMode::SrcATop: return C::CompositionMode_SourceAtop;
    case BlendMode::DstATop: return C::CompositionMode_DestinationAtop;
    case BlendMode::Xor: return C::CompositionMode_Xor;
    case BlendMode::Plus: return C::CompositionMode_Plus;
    case BlendMode::Screen: return C::CompositionMode_Screen;
    case BlendMode::Overlay: return C::CompositionMode_Overlay;
    case BlendMode::Darken: return C::CompositionMode_Darken;
    case BlendMode::Lighten: return C::CompositionMode_Lighten;
    case BlendMode::ColorDodge: return C::CompositionMode_ColorDodge;
    case BlendMode::ColorBurn: return C::CompositionMode_ColorBurn;
    case BlendMode::HardLight: return C::CompositionMode_HardLight;
    case BlendMode::SoftLight: return C::CompositionMode_SoftLight;
    case BlendMode::Difference: return C::CompositionMode_Difference;
    case BlendMode::Exclusion: return C::CompositionMode_Exclusion;
    case BlendMode::Multiply: return C::CompositionMode_Multiply;
    case BlendMode::Modulate: return C::CompositionMode_Multiply;
    // Qt has no hue, saturation, color or luminosity blending, so these four draw the source over
    // the destination as if no blend mode were set.
    case BlendMode::Hue:
    case BlendMode::Saturation:
    case BlendMode::Color:
    case BlendMode::Luminosity: return C::CompositionMode_SourceOver;
    }
    // Reached only for a value outside the enumerators, such as an integer cast to BlendMode; it
    // draws normally.
    return C::CompositionMode_SourceOver;
}
