/*
 * Applies a field's format rules to each edit and builds the strings the fields show. Option
 * Values become a Capitalization and an optional compiled pattern. formatEdit then runs the
 * filter, the capitalisation and the length limit in that order, with characterCount and
 * leftCharacters counting and cutting at grapheme boundaries. capitalizeField and capitalizeSearch
 * are separate rule sets, one for text fields and one for the search bar.
 */
#include "controls/fields/field_formatters.h"

#include <QTextBoundaryFinder>

namespace fields {

namespace {

// A non-string value gives an empty name, which parseCapitalization turns into None.
QString lowerName(const Value &value)
{
    return value.isString() ? value.toQString().toLower() : QString();
}

// A value of any type other than Bool, such as a number or a string, gives defaultValue.
bool flag(const Value &map, const char *key, bool defaultValue)
{
    const Value &v = map[key];
    return v.type() == ValueType::Bool ? v.toBool() : defaultValue;
}

// `text` with the first non-space character from `from` on upper-cased (a surrogate pair whole);
// returns the index after it, or -1 when there is none.
qsizetype upperFirst(QString &text, qsizetype from, qsizetype end)
{
    for (qsizetype i = from; i < end; ++i) {
        if (text[i] == u' ')
            continue;
        // A high surrogate whose low half lies inside the range is upper-cased as one pair.
        const qsizetype n = (text[i].isHighSurrogate() && i + 1 < end) ? 2 : 1;
        text.replace(i, n, text.mid(i, n).toUpper());
        return i + n;
    }
    return -1;
}

} // namespace

Capitalization parseCapitalization(const Value &value)
{
    const QString name = lowerName(value);
    if (name == u"words")
        return Capitalization::Words;
    if (name == u"sentences")
        return Capitalization::Sentences;
    if (name == u"characters")
        return Capitalization::Characters;
    return Capitalization::None;
}

std::optional<QRegularExpression> parseInputFilter(const Value &value)
{
    // Without a map or a string pattern there is no filter, and none for a pattern that fails to
    // compile; case_sensitive defaults to true, so only an explicit false adds case-insensitivity.
    if (!value.isMap() || !value["regex_string"].isString())
        return std::nullopt;
    QRegularExpression::PatternOptions options;
    if (flag(value, "multiline", false))
        options |= QRegularExpression::MultilineOption;
    if (flag(value, "unicode", false))
        options |= QRegularExpression::UseUnicodePropertiesOption;
    if (!flag(value, "case_sensitive", true))
        options |= QRegularExpression::CaseInsensitiveOption;
    if (flag(value, "dot_all", false))
        options |= QRegularExpression::DotMatchesEverythingOption;
    QRegularExpression re(value["regex_string"].toQString(), options);
    if (!re.isValid())
        return std::nullopt;
    return re;
}

QString capitalizeField(const QString &text, Capitalization mode)
{
    switch (mode) {
    case Capitalization::None: return text;
    case Capitalization::Characters: return text.toUpper();
    case Capitalization::Words: {
        QString out;
        out.reserve(text.size());
        // Collapses each run of U+0020 spaces to one, but tabs stay as they are: "a   b" becomes
        // "a b", and a leading space is kept once.
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text[i] != u' ' || out.isEmpty() || out.back() != u' ')
                out.append(text[i]);
        bool wordStart = true;
        for (qsizetype i = 0; i < out.size(); ++i) {
            if (out[i] == u' ') {
                wordStart = true;
            } else if (wordStart) {
                // The scan starts at i, which is not a space, so next is i + 1 or i + 2 and the
                // loop goes on after the upper-cased character: "a b" gives "A B".
                const qsizetype next = upperFirst(out, i, out.size());
                wordStart = false;
                i = next - 1;
            }
        }
        return out;
    }
    case Capitalization::Sentences: {
        QString out = text;
        qsizetype start = 0;
        // Each stretch between dots gets its first non-space upper-cased, so "hi. there" gives
        // "Hi. There"; with <= the text after the last dot, even when empty, is one more stretch,
        // then start passes size and the loop ends.
        while (start <= out.size()) {
            qsizetype end = out.indexOf(u'.', start);
            if (end < 0)
                end = out.size();
            upperFirst(out, start, end);
            start = end + 1;
        }
        return out;
    }
    }
    return text;
}

QString capitalizeSearch(const QString &text, Capitalization mode)
{
    // The first character upper-cased and the rest lower-cased.
    auto titled = [](const QString &word) {
        if (word.isEmpty())
            return word;
        const qsizetype n = (word[0].isHighSurrogate() && word.size() > 1) ? 2 : 1;
        return word.left(n).toUpper() + word.mid(n).toLower();
    };
    switch (mode) {
    case Capitalization::None: return text;
    case Capitalization::Characters: return text.toUpper();
    case Capitalization::Words: {
        static const QRegularExpression space(QStringLiteral("\\s+"));
        // Leading white space makes an empty first word, so "  ab" becomes " Ab"; tabs and
        // newlines between words become single spaces.
        QStringList words = text.split(space);
        for (QString &w : words)
            w = titled(w);
        return words.join(u' ');
    }
    case Capitalization::Sentences: {
        // Only a dot followed by a space splits, so "a.b" stays one part.
        QStringList parts = text.split(QStringLiteral(". "));
        for (QString &p : parts) {
            qsizetype i = 0;
            while (i < p.size() && p[i] == u' ')
                ++i;
            p = p.left(i) + titled(p.mid(i));
        }
        return parts.join(QStringLiteral(". "));
    }
    }
    return text;
}

qsizetype characterCount(const QString &text)
{
    // Each boundary after the start counts one cluster: "e", a combining accent and "x" have
    // boundaries at 2 and 3, so the count is 2.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() >= 0)
        ++count;
    return count;
}

QString leftCharacters(const QString &text, qsizetype count)
{
    if (count <= 0)
        return QString();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            return text;
        end = next;
    }
    return text.left(end);
}

std::optional<QString> formatEdit(const QString &before, const QString &after, const FieldFormat &format)
{
    // match searches the whole text, so the pattern only has to occur somewhere in it, not cover
    // all of it.
    if (format.filter && !format.filter->match(after).hasMatch())
        return std::nullopt;
    QString text = capitalizeField(after, format.capitalization);
    // With maxLength 5: before "abc" and after "abcdefgh", the text is cut to "abcde"; before
    // "abcde" and a sixth character typed, the edit is refused.
    if (format.maxLength && characterCount(text) > *format.maxLength) {
        // A full field refuses more; a longer paste into a shorter text is cut to fit.
        if (characterCount(before) >= *format.maxLength)
            return std::nullopt;
        text = leftCharacters(text, *format.maxLength);
    }
    return text;
}

QString counterText(const QString &pattern, qsizetype length, std::optional<qsizetype> maxLength)
{
    QString out = pattern;
    out.replace(QStringLiteral("{value_length}"), QString::number(length));
    out.replace(QStringLiteral("{max_length}"), maxLength ? QString::number(*maxLength) : QStringLiteral("None"));
    // symbols_left is the plain difference, so it goes below zero once the length passes the
    // maximum.
    out.replace(QStringLiteral("{symbols_left}"),
                maxLength ? QString::number(*maxLength - length) : QStringLiteral("None"));
    return out;
}

} // namespace fields
