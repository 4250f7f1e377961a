// The edit rules of text fields as a table: the input filter, both capitalisations, the maximum
// length counted in characters as the user sees them, and the counter template.

#include "controls/fields/field_formatters.h"
#include "support/json_value.h"

#include <gtest/gtest.h>

using namespace fields;

namespace {

// One row of the table: the field's text before an edit, the text the edit proposes, and what
// formatEdit should keep.
struct EditCase {
    const char *name;
    const char *filter; // the "input_filter" map as JSON, or ""
    const char *capitalization;
    int maxLength; // 0: none
    QString before, after;
    std::optional<QString> kept; // none: refused
};

// A row's empty filter string leaves no filter, and a maxLength of 0 or less leaves no limit; the
// capitalization is always parsed, so "none" must parse to no change.
FieldFormat formatOf(const EditCase &c)
{
    FieldFormat f;
    if (*c.filter)
        f.filter = parseInputFilter(json(c.filter));
    f.capitalization = parseCapitalization(Value(c.capitalization));
    if (c.maxLength > 0)
        f.maxLength = c.maxLength;
    return f;
}

} // namespace

TEST(FieldFormatters, EditsKeptChangedOrRefused)
{
    const QString family = QString::fromUtf8(
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"); // one emoji sequence
    const QString e = QString::fromUtf8("e\xCC\x81"); // e + combining acute: one character
    // Compare the two "words" rows with the search bar below: here the letters after the first are
    // left as typed ("hELLO" becomes "HELLO"), while runs of spaces still collapse to one. The
    // long paste row traces the limit: "abcdef" with a maximum of 3 keeps "abc".
    const EditCase cases[] = {
        {"digits only: a digit is kept", R"({"regex_string": "^[0-9]*$"})", "none", 0, "12", "123", QString("123")},
        {"digits only: a letter is refused", R"({"regex_string": "^[0-9]*$"})", "none", 0, "12", "12a", std::nullopt},
        {"a match anywhere is enough", R"({"regex_string": "[0-9]"})", "none", 0, "a1", "a1b", QString("a1b")},
        {"case-insensitive filter", R"({"regex_string": "^[a-c]*$", "case_sensitive": false})", "none", 0, "a", "aB",
         QString("aB")},
        {"case-sensitive by default", R"({"regex_string": "^[a-c]*$"})", "none", 0, "a", "aB", std::nullopt},
        {"no pattern: no filter", R"({"multiline": true})", "none", 0, "", "x", QString("x")},
        {"a pattern that does not compile: no filter", R"({"regex_string": "("})", "none", 0, "", "x", QString("x")},
        {"characters", "", "characters", 0, "", "hello", QString("HELLO")},
        {"words: spaces collapse", "", "words", 0, "", "hello   world", QString("Hello World")},
        {"words: the rest as typed", "", "words", 0, "", "hELLO", QString("HELLO")},
        {"sentences", "", "sentences", 0, "", "one. two.  three", QString("One. Two.  Three")},
        {"filter before capitalisation", R"({"regex_string": "^[a-z]*$"})", "characters", 0, "", "ab", QString("AB")},
        {"max length: under it", "", "none", 3, "ab", "abc", QString("abc")},
        {"max length: a full field refuses more", "", "none", 3, "abc", "abcd", std::nullopt},
        {"max length: a long paste is cut", "", "none", 3, "a", "abcdef", QString("abc")},
        {"max length: an emoji sequence is one character", "", "none", 2, "a", "a" + family, "a" + family},
        {"max length: a combining mark is not cut off", "", "none", 2, "a", "a" + e + "x", "a" + e},
        {"max length: a full field of emoji refuses more", "", "none", 2, "a" + family, "a" + family + "b",
         std::nullopt},
    };
    for (const EditCase &c : cases) {
        SCOPED_TRACE(c.name);
        // formatEdit returns the text to keep, possibly changed, or nullopt when the edit is
        // refused; the trace names the failing row.
        EXPECT_EQ(formatEdit(c.before, c.after, formatOf(c)), c.kept);
    }
}

TEST(FieldFormatters, SearchBarCapitalisation)
{
    struct Case {
        const char *mode;
        QString text, expected;
    };
    // The search bar lowercases the rest of each word ("hELLO" becomes "Hello") and collapses
    // spaces and tabs into one space, but sentence mode keeps a double space; an unknown mode
    // behaves like "none".
    const Case cases[] = {
        {"words", "hELLO", "Hello"},
        {"words", "hello   big\tworld", "Hello Big World"},
        {"sentences", "oNE. tWO. three", "One. Two. Three"},
        {"sentences", "one.  two", "One.  Two"},
        {"characters", "abc", "ABC"},
        {"none", "aBc", "aBc"},
        {"unknown", "aBc", "aBc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.text.toStdString());
        EXPECT_EQ(capitalizeSearch(c.text, parseCapitalization(Value(c.mode))), c.expected);
    }
}

TEST(FieldFormatters, CounterTemplate)
{
    // {symbols_left} is the maximum minus the length, 10 − 3 = 7; without a maximum each missing
    // number is written as "None".
    EXPECT_EQ(counterText("{symbols_left} left", 3, 10), "7 left");
    EXPECT_EQ(counterText("{symbols_left} left", 3, std::nullopt), "None left");
    EXPECT_EQ(counterText("{value_length}/{max_length}", 3, 10), "3/10");
    EXPECT_EQ(counterText("{value_length}/{max_length}", 3, std::nullopt), "3/None");
    // Characters are counted as the user sees them: h, é, l, l, o, the space and the emoji make 7.
    EXPECT_EQ(characterCount(QString::fromUtf8("h\xC3\xA9llo \xF0\x9F\x98\x80")), 7);
}
