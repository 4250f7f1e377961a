#pragma once

// Enumerations travel as their camel-case names and are compared ignoring letter case
// ("spaceBetween" also as SPACEBETWEEN); a snake-case spelling does not match.
//
// An enumeration type E takes part by specialising EnumTraits<E> with its names, in the order of
// E's enumerators:
//     template <> struct EnumTraits<BoxFit> { static constexpr std::array<std::string_view, 7> names{...}; };

#include "protocol/value.h"
#include "utils/numbers.h"

#include <array>
#include <optional>
#include <string_view>

template <typename E> struct EnumTraits;

template <typename E> std::optional<E> parseEnum(std::string_view text)
{
    const auto &names = EnumTraits<E>::names;
    for (size_t i = 0; i < names.size(); ++i)
        if (equalsIgnoringCase(names[i], text))
            return static_cast<E>(i);
    return std::nullopt;
}

// Not set, not a text, or no match → not set.
template <typename E> std::optional<E> parseEnum(const Value &value)
{
    if (!value.isString())
        return std::nullopt;
    return parseEnum<E>(value.stringView());
}

template <typename E> E parseEnum(const Value &value, E defaultValue)
{
    return parseEnum<E>(value).value_or(defaultValue);
}

template <typename E> std::string_view enumName(E value)
{
    const auto &names = EnumTraits<E>::names;
    auto i = static_cast<size_t>(value);
    return i < names.size() ? names[i] : std::string_view();
}
