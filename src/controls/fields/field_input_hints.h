#pragma once

// What a text field tells the input method (Qt::InputMethodHints): the keyboard kind of
// "keyboard_type" ("datetime", "email", "multiline", "name", "none", "number", "phone",
// "streetaddress", "text", "url", "visiblepassword", "websearch", "twitter", any case; anything
// else is "text"), no prediction without "autocorrect" or "enable_suggestions", nothing kept in
// the input method's dictionaries for obscured text or without "enable_ime_personalized_learning",
// and the capitalisation. A desktop input method (IBus, Fcitx, an on-screen keyboard) picks its
// layout and completion by these; a plain hardware keyboard ignores them.

#include "controls/fields/field_formatters.h"

#include <Qt>

class Control;

namespace fields {

struct InputHintSettings {
    QString keyboardType; // as given
    bool multiline = false;
    bool obscured = false;
    bool autocorrect = true;
    bool suggestions = true;
    bool personalizedLearning = true;
    Capitalization capitalization = Capitalization::None;
};

Qt::InputMethodHints inputMethodHints(const InputHintSettings &settings);

} // namespace fields
