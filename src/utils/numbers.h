#pragma once

// The literal readers every other decoder builds on. Each takes a protocol value and a default:
// not set (null) gives the default, and so does a value that cannot be read.

#include "protocol/value.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A number, the text "inf" in any case (positive infinity), or a text that reads as a number.
double parseDouble(const Value &value, double defaultValue);
std::optional<double> parseDouble(const Value &value);

// An integer, a double's integer part (truncated toward zero), or a text that reads as an integer.
// A double that has no integer part within range (NaN, infinities, |x| ≥ 2^63) gives the default.
int64_t parseInt(const Value &value, int64_t defaultValue);
std::optional<int64_t> parseInt(const Value &value);

// A boolean; any other set value is true exactly when its text form is "true" in any case.
bool parseBool(const Value &value, bool defaultValue);
std::optional<bool> parseBool(const Value &value);

// The text form of a value, as the Python side would print it for scalars ("5", "2.5", "1.0",
// "true"); lists and maps give their compact debug text. Null gives "null".
std::string valueText(const Value &value);
QString valueQText(const Value &value);

// A list → convert(item) for each item; anything else → not set.
template <typename F>
auto parseList(const Value &value, F convert) -> std::optional<std::vector<decltype(convert(value))>>
{
    if (!value.isList())
        return std::nullopt;
    std::vector<decltype(convert(value))> out;
    out.reserve(value.list().size());
    for (const Value &item : value.list())
        out.push_back(convert(item));
    return out;
}

// ASCII-only case folding and comparison, the rule for every enumeration name.
bool equalsIgnoringCase(std::string_view a, std::string_view b);
std::string toLowerAscii(std::string_view text);
std::string_view trimmed(std::string_view text);
