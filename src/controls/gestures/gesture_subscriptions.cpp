/*
 * Works out which input layers a gesture detector must listen to from the event handlers its
 * control has, and maps a button to its event-name prefix. gestureLayersOf looks up each name in
 * the two tables and marks the button its prefix names. It then sets the recogniser flag when any
 * button was marked. The multi-touch, pointer and mouse-region layers come from fixed handler
 * names, and the last also from the cursor flag passed in.
 */
#include "controls/gestures/gesture_subscriptions.h"

#include "render/control_access.h"

#include <array>
#include <string_view>

namespace {

// Each name here that has a handler turns the recogniser on for the button its prefix names;
// unprefixed names such as "double_tap" or "scale_start" count for the primary button.
constexpr std::array kRecogniserEvents{"tap",
                                       "tap_down",
                                       "tap_up",
                                       "tap_cancel",
                                       "tap_move",
                                       "secondary_tap",
                                       "secondary_tap_down",
                                       "secondary_tap_up",
                                       "secondary_tap_cancel",
                                       "tertiary_tap_down",
                                       "tertiary_tap_up",
                                       "tertiary_tap_cancel",
                                       "double_tap",
                                       "double_tap_down",
                                       "double_tap_cancel",
                                       "horizontal_drag_down",
                                       "horizontal_drag_start",
                                       "horizontal_drag_update",
                                       "horizontal_drag_end",
                                       "horizontal_drag_cancel",
                                       "vertical_drag_down",
                                       "vertical_drag_start",
                                       "vertical_drag_update",
                                       "vertical_drag_end",
                                       "vertical_drag_cancel",
                                       "pan_down",
                                       "pan_start",
                                       "pan_update",
                                       "pan_end",
                                       "pan_cancel",
                                       "force_press_start",
                                       "force_press_peak",
                                       "force_press_update",
                                       "force_press_end",
                                       "scale_start",
                                       "scale_update",
                                       "scale_end"};

// Read in the same way as the recogniser names: each long-press form marks the button of its
// prefix, so "tertiary_long_press_end" marks tertiary.
constexpr std::array kLongPressEvents{"long_press_down",
                                      "long_press",
                                      "long_press_cancel",
                                      "long_press_up",
                                      "long_press_start",
                                      "long_press_move_update",
                                      "long_press_end",
                                      "secondary_long_press_down",
                                      "secondary_long_press",
                                      "secondary_long_press_cancel",
                                      "secondary_long_press_up",
                                      "secondary_long_press_start",
                                      "secondary_long_press_move_update",
                                      "secondary_long_press_end",
                                      "tertiary_long_press_down",
                                      "tertiary_long_press",
                                      "tertiary_long_press_cancel",
                                      "tertiary_long_press_up",
                                      "tertiary_long_press_start",
                                      "tertiary_long_press_move_update",
                                      "tertiary_long_press_end"};

// The button an event name belongs to, by its prefix.
void markButton(GestureLayers &l, std::string_view name)
{
    // The two prefixes are tested in this order and any name without one falls to primary, so
    // "pan_update" and "force_press_peak" both mark the primary button.
    if (name.starts_with("secondary_"))
        l.secondary = true;
    else if (name.starts_with("tertiary_"))
        l.tertiary = true;
    else
        l.primary = true;
}

} // namespace

// Returns the prefix that, put before a base name such as "tap_down", gives that button's event
// name.
const char *tapPrefix(TapButton button)
{
    switch (button) {
    case TapButton::Secondary: return "secondary_";
    case TapButton::Tertiary: return "tertiary_";
    // Primary, and any value other than the two named cases, maps to the unprefixed form.
    default: return "";
    }
}

GestureLayers gestureLayersOf(const Control &c, bool cursorSet)
{
    // Every flag starts false, so a control with no handlers and no cursor yields layers whose
    // any() is false.
    GestureLayers l;
    for (std::string_view name : kRecogniserEvents)
        if (hasEventHandler(c, name))
            markButton(l, name);
    for (std::string_view name : kLongPressEvents)
        if (hasEventHandler(c, name))
            markButton(l, name);
    // Derived only from the button flags, so it is true exactly when some name from either table
    // has a handler.
    l.recogniser = l.primary || l.secondary || l.tertiary;
    l.multiTouch = hasEventHandler(c, "multi_tap") || hasEventHandler(c, "multi_long_press");
    l.pointer = hasEventHandler(c, "scroll") || hasEventHandler(c, "right_pan_start") ||
                hasEventHandler(c, "right_pan_update") || hasEventHandler(c, "right_pan_end");
    // A set cursor alone turns this layer on, even with no hover, enter or exit handler.
    l.mouseRegion =
        hasEventHandler(c, "hover") || hasEventHandler(c, "enter") || hasEventHandler(c, "exit") || cursorSet;
    return l;
}
