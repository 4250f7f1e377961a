/*
 * Converts the boolean interaction flags of a control into the WidgetStates set that state styles
 * resolve against.
 */
#include "kit/state_style.h"

namespace kit {

WidgetStates StateFlags::states() const
{
    // A false flag clears its state.
    WidgetStates s;
    s.set(WidgetState::Hovered, hovered);
    s.set(WidgetState::Focused, focused);
    s.set(WidgetState::Pressed, pressed);
    s.set(WidgetState::Dragged, dragged);
    s.set(WidgetState::Selected, selected);
    s.set(WidgetState::ScrolledUnder, scrolledUnder);
    s.set(WidgetState::Disabled, disabled);
    s.set(WidgetState::Error, error);
    return s;
}

} // namespace kit
