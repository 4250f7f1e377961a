/*
 * Computes the top-left point of a floating action button inside a frame. The placement is either
 * a fixed offset, returned as it is, or a named location that describe splits into a side across
 * the frame, a vertical mode and a mini flag.
 */
#include "controls/page/fab_placement.h"

#include <algorithm>

namespace {

constexpr double kMargin = 16;
constexpr double kMiniAdjustment = 4;

enum class Across { Start, Center, End };
enum class Along { Float, Docked, Top, Contained };

struct Location {
    Across across;
    Along along;
    bool mini;
};

Location describe(FabLocation l)
{
    using L = FabLocation;
    switch (l) {
    case L::CenterDocked: return {Across::Center, Along::Docked, false};
    case L::CenterFloat: return {Across::Center, Along::Float, false};
    case L::CenterTop: return {Across::Center, Along::Top, false};
    case L::EndContained: return {Across::End, Along::Contained, false};
    case L::EndDocked: return {Across::End, Along::Docked, false};
    case L::EndFloat: return {Across::End, Along::Float, false};
    case L::EndTop: return {Across::End, Along::Top, false};
    case L::MiniCenterDocked: return {Across::Center, Along::Docked, true};
    case L::MiniCenterFloat: return {Across::Center, Along::Float, true};
    case L::MiniCenterTop: return {Across::Center, Along::Top, true};
    case L::MiniEndFloat: return {Across::End, Along::Float, true};
    case L::MiniEndTop: return {Across::End, Along::Top, true};
    case L::MiniStartDocked: return {Across::Start, Along::Docked, true};
    case L::MiniStartFloat: return {Across::Start, Along::Float, true};
    case L::MiniStartTop: return {Across::Start, Along::Top, true};
    case L::StartDocked: return {Across::Start, Along::Docked, false};
    case L::StartFloat: return {Across::Start, Along::Float, false};
    case L::StartTop: return {Across::Start, Along::Top, false};
    }
    // Reached only for a value that no case covers, which falls back to end float.
    return {Across::End, Along::Float, false};
}

} // namespace

QPointF fabPosition(const FabPlacement &placement, QSizeF button, const FabFrame &frame)
{
    if (const auto *offset = std::get_if<QPointF>(&placement))
        return *offset;
    const Location at = describe(std::get<FabLocation>(placement));
    const double w = frame.area.width(), h = frame.area.height();
    // Mini buttons sit 4 further in from the side edge: 20 instead of 16.
    const double margin = kMargin + (at.mini ? kMiniAdjustment : 0);

    double x = (w - button.width()) / 2;
    if (at.across != Across::Center) {
        // Right-to-left swaps start and end. Example: a frame 400 wide with a 56 button gives x
        // 328 at the end, 16 at the start and 20 at a mini start.
        const bool left = (at.across == Across::Start) != frame.rtl;
        x = left ? margin : w - margin - button.width();
    }

    const double barTop = h - frame.bottomBar;
    // Float, the default, puts the button 16 above the bottom bar: h 800, a bar of 80 and a 56
    // button give y 648.
    double y = barTop - kMargin - button.height();
    switch (at.along) {
    case Along::Float: break;
    // Docked straddles the bar's top edge (692 in the example) but never runs past the bottom:
    // with no bar, min(772, 744) keeps it at 744.
    case Along::Docked: y = std::min(barTop - button.height() / 2, h - button.height()); break;
    // Top straddles frame.top, with half of the button above it.
    case Along::Top: y = frame.top - button.height() / 2; break;
    case Along::Contained:
        // Contained centres the button in the bar (732 in the example); with no bar it keeps the
        // float position.
        if (frame.bottomBar > 0)
            y = barTop + (frame.bottomBar - button.height()) / 2;
        break;
    }
    return {x, y};
}
