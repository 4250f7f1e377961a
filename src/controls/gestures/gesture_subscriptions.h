#pragma once

// Which input layers a GestureDetector needs, read from its "on_<event>" subscriptions: nothing
// is listened to unless the Python program asked for one of its events.

class Control;

struct GestureLayers {
    bool recogniser = false; // taps, double taps, long presses, drags, pans, scales, force presses
    // The buttons the recogniser follows: the primary one for the unprefixed events, the
    // secondary and tertiary ones for the "secondary_" and "tertiary_" forms.
    bool primary = false, secondary = false, tertiary = false;
    bool multiTouch = false;  // "multi_tap", "multi_long_press"
    bool pointer = false;     // "scroll" and the right-button pan
    bool mouseRegion = false; // "hover", "enter", "exit", or a cursor is set

    bool any() const { return recogniser || multiTouch || pointer || mouseRegion; }
};

GestureLayers gestureLayersOf(const Control &control, bool cursorSet);

// The event names of the prefixed button forms: "" (primary), "secondary_", "tertiary_".
enum class TapButton { Primary, Secondary, Tertiary };
const char *tapPrefix(TapButton button);
