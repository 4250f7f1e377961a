#pragma once

// What a text field does to the text the user edits, in this order: the input filter (an edit is
// kept only when the new text contains a match of its pattern), the capitalisation, then the
// maximum length, counted in characters as the user sees them (grapheme clusters), so that a
// multi-byte character or an emoji sequence counts once and is never cut in half. Also the search
// bar's own capitalisation and the counter template.

#include "protocol/value.h"

#include <QRegularExpression>
#include <QString>

#include <optional>

namespace fields {

enum class Capitalization { None, Words, Sentences, Characters };

// "none", "words", "sentences", "characters" (any case); anything else is none.
Capitalization parseCapitalization(const Value &value);

// The "input_filter" map: its "regex_string" with the flags "multiline", "unicode",
// "case_sensitive" and "dot_all"; none without a pattern or with one that does not compile.
std::optional<QRegularExpression> parseInputFilter(const Value &value);

// The text field's capitalisation: "characters" upper-cases everything; "words" makes each run of
// spaces one space and upper-cases the first non-space character of each word; "sentences"
// upper-cases the first non-space character after each "."; other characters stay as typed.
QString capitalizeField(const QString &text, Capitalization mode);
// The search bar's: "words" joins the words split at runs of white space with single spaces,
// each as first character upper-case and the rest lower-case; "sentences" upper-cases the first
// non-space character of each part between ". " and lower-cases the rest of it; "characters"
// upper-cases everything.
QString capitalizeSearch(const QString &text, Capitalization mode);

// Characters as the user sees them (grapheme clusters).
qsizetype characterCount(const QString &text);
// The first `count` characters of `text`.
QString leftCharacters(const QString &text, qsizetype count);

struct FieldFormat {
    std::optional<QRegularExpression> filter;
    Capitalization capitalization = Capitalization::None;
    std::optional<qsizetype> maxLength; // a positive number of characters
};

// The text an edit from `before` to `after` leaves in the field; none when the edit is refused
// (the field keeps `before` and its selection).
std::optional<QString> formatEdit(const QString &before, const QString &after, const FieldFormat &format);

// The counter template with "{value_length}", "{max_length}" and "{symbols_left}" filled in
// ("None" for the last two without a maximum length).
QString counterText(const QString &pattern, qsizetype length, std::optional<qsizetype> maxLength);

} // namespace fields
