#include "controls/fields/field_input_hints.h"

namespace fields {

namespace {

Qt::InputMethodHints keyboardHints(const QString &type)
{
    const QString t = type.toLower();
    if (t == u"number")
        return Qt::ImhFormattedNumbersOnly;
    if (t == u"phone")
        return Qt::ImhDialableCharactersOnly;
    if (t == u"email")
        return Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase;
    if (t == u"url" || t == u"websearch")
        return Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase;
    if (t == u"datetime")
        return Qt::ImhDate | Qt::ImhTime;
    if (t == u"visiblepassword")
        return Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase | Qt::ImhPreferLatin;
    if (t == u"name")
        return Qt::ImhNoPredictiveText;
    if (t == u"multiline")
        return Qt::ImhMultiLine;
    // "none" asks for no on-screen keyboard, which a desktop does not show anyway; "text",
    // "streetaddress", "twitter" and anything else are plain text.
    return Qt::ImhNone;
}

} // namespace

Qt::InputMethodHints inputMethodHints(const InputHintSettings &s)
{
    // A multi-line field always has the multi-line kind.
    Qt::InputMethodHints hints = s.multiline ? Qt::ImhMultiLine : keyboardHints(s.keyboardType);
    if (!s.autocorrect || !s.suggestions)
        hints |= Qt::ImhNoPredictiveText;
    if (s.obscured)
        hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
    if (!s.personalizedLearning)
        hints |= Qt::ImhSensitiveData;
    switch (s.capitalization) {
    case Capitalization::None: hints |= Qt::ImhNoAutoUppercase; break;
    case Capitalization::Characters: hints |= Qt::ImhPreferUppercase; break;
    case Capitalization::Words:
    case Capitalization::Sentences: break; // the input method's own automatic upper case
    }
    return hints;
}

} // namespace fields
