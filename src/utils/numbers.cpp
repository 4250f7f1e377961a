/*
 * Reads protocol values as doubles, integers and booleans, and turns them back into text. Each
 * parse has two forms: an optional form that reports a null or unreadable value as not set, and a
 * defaulting form that puts the default in its place. Text input is first trimmed of ASCII
 * whitespace, and std::from_chars must then consume all of it, so trailing characters make the
 * whole value unreadable. Case handling is ASCII-only, and equalsIgnoringCase is what the "inf"
 * and "true" checks rely on.
 */
#include "utils/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

// Only A–Z are folded, so the bytes of multi-byte UTF-8 characters must match exactly; texts of
// different lengths never match.
bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z')
            y += 'a' - 'A';
        if (x != y)
            return false;
    }
    return true;
}

std::string toLowerAscii(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
    return out;
}

std::string_view trimmed(std::string_view text)
{
    // These are the six C-locale whitespace characters; other Unicode spaces are kept.
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

static std::string doubleText(double d)
{
    // NaN and the infinities are written out by name, since to_chars has no form that reads as a
    // protocol double.
    if (std::isnan(d))
        return "NaN";
    if (std::isinf(d))
        return d > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    std::string text(buf, res.ptr);
    // to_chars writes the shortest text that reads back to the same double, so 1.0 comes out as
    // "1"; adding ".0" makes that "1.0", while "2.5" and "1e+20" already look like doubles and
    // stay as they are.
    if (text.find_first_of(".eE") == std::string::npos)
        text += ".0";
    return text;
}

std::string valueText(const Value &value)
{
    switch (value.type()) {
    case ValueType::Null: return "null";
    case ValueType::Bool: return value.toBool() ? "true" : "false";
    case ValueType::Int: return std::to_string(value.toInt());
    case ValueType::Double: return doubleText(value.toDouble());
    case ValueType::String:
    // Strings and bytes give their raw content, without quotes.
    case ValueType::Bytes: return std::string(value.stringView());
    default: return value.toDebugString();
    }
}

QString valueQText(const Value &value)
{
    if (value.isString())
        return value.toQString();
    return QString::fromStdString(valueText(value));
}

static std::optional<double> doubleFromText(std::string_view text)
{
    text = trimmed(text);
    if (equalsIgnoringCase(text, "inf"))
        return std::numeric_limits<double>::infinity();
    // from_chars does not accept a leading '+', so it is dropped here.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    double d = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), d);
    // The whole trimmed text must be read, so "2.5px" gives not set rather than 2.5.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size())
        return std::nullopt;
    return d;
}

std::optional<double> parseDouble(const Value &value)
{
    switch (value.type()) {
    case ValueType::Null: return std::nullopt;
    case ValueType::Double: return value.toDouble();
    case ValueType::Int: return static_cast<double>(value.toInt());
    case ValueType::String: return doubleFromText(value.stringView());
    // Booleans do not count as numbers.
    case ValueType::Bool: return std::nullopt;
    default: return std::nullopt;
    }
}

double parseDouble(const Value &value, double defaultValue)
{
    return parseDouble(value).value_or(defaultValue);
}

static std::optional<int64_t> intFromText(std::string_view text)
{
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // A 0x or 0X prefix with at least one digit after it switches to hex; the sign comes before
    // it, so "-0x10" reads as -16.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // A second sign, as in "+-5" or "0x-5", is refused here.
    if (text.empty() || text.front() == '-' || text.front() == '+')
        return std::nullopt;
    uint64_t magnitude = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size())
        return std::nullopt;
    // A negative value may have a magnitude of up to 2^63. The unsigned subtraction wraps, so
    // "-9223372036854775808" gives INT64_MIN without overflowing a signed value.
    if (negative) {
        if (magnitude > uint64_t(std::numeric_limits<int64_t>::max()) + 1)
            return std::nullopt;
        return static_cast<int64_t>(0 - magnitude);
    }
    if (magnitude > uint64_t(std::numeric_limits<int64_t>::max()))
        return std::nullopt;
    return static_cast<int64_t>(magnitude);
}

std::optional<int64_t> parseInt(const Value &value)
{
    switch (value.type()) {
    case ValueType::Null: return std::nullopt;
    case ValueType::Int: return value.toInt();
    case ValueType::Double: {
        // Truncation goes toward zero: 2.9 gives 2 and -2.9 gives -2.
        double d = std::trunc(value.toDouble());
        // 2^63 is exactly representable; anything at or beyond it (and NaN) has no int64 value.
        if (!(d > -9223372036854775808.0 && d < 9223372036854775808.0))
            return std::nullopt;
        return static_cast<int64_t>(d);
    }
    case ValueType::String: return intFromText(value.stringView());
    default: return std::nullopt;
    }
}

int64_t parseInt(const Value &value, int64_t defaultValue)
{
    return parseInt(value).value_or(defaultValue);
}

std::optional<bool> parseBool(const Value &value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.isBool())
        return value.toBool();
    // A string is true only when it reads "true" in any case. Any other text, and any other
    // non-null type such as a number, gives false rather than the default.
    if (value.isString())
        return equalsIgnoringCase(value.stringView(), "true");
    return false;
}

bool parseBool(const Value &value, bool defaultValue)
{
    return parseBool(value).value_or(defaultValue);
}
