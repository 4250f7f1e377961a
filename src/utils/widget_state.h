#pragma once

// State maps: settings that depend on the interaction state of a control. A state map holds one
// value per state name plus a "default" entry, in the order received; it resolves to the value
// of the first entry whose state the control is in, else the default.

#include "protocol/value.h"
#include "utils/numbers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class WidgetState : uint8_t { Hovered, Focused, Pressed, Dragged, Selected, ScrolledUnder, Disabled, Error };

// A set of current states.
class WidgetStates {
public:
    constexpr WidgetStates() = default;
    constexpr WidgetStates(std::initializer_list<WidgetState> states)
    {
        for (WidgetState s : states)
            bits_ |= bit(s);
    }
    constexpr bool has(WidgetState s) const { return bits_ & bit(s); }
    constexpr void set(WidgetState s, bool on = true) { bits_ = on ? (bits_ | bit(s)) : (bits_ & ~bit(s)); }
    constexpr bool empty() const { return bits_ == 0; }
    friend constexpr bool operator==(WidgetStates, WidgetStates) = default;

private:
    static constexpr uint16_t bit(WidgetState s) { return uint16_t(1u << static_cast<unsigned>(s)); }
    uint16_t bits_ = 0;
};

// The protocol names, as sent ("scrolledUnder").
std::string_view widgetStateName(WidgetState state);
// A state by its name compared ignoring case.
std::optional<WidgetState> widgetStateFromName(std::string_view name);

template <typename T> struct StateMap {
    // Keys trimmed and lower-cased, in the order received, without "default".
    std::vector<std::pair<std::string, T>> entries;
    std::optional<T> defaultValue;

    std::optional<T> resolve(WidgetStates states) const
    {
        for (const auto &[key, value] : entries)
            if (auto s = widgetStateFromName(key); s && states.has(*s))
                return value;
        return defaultValue;
    }
    T resolve(WidgetStates states, T fallback) const { return resolve(states).value_or(std::move(fallback)); }
    // A map that holds only a default applies in every state.
    bool isUniform() const { return entries.empty(); }
};

// Whether `value` is a state map: a non-empty map whose keys are all "", "default" or one of the
// eight state names as sent.
bool isStateMapValue(const Value &value);

// The state map of `value`, each entry passed through `parse` (which returns std::optional<T>
// and may throw DecodeError). Not set → not set; a value that is not a state map stands for
// {"default": value}. Entries whose value parses to nothing are dropped.
template <typename F> auto parseWidgetStateProperty(const Value &value, F parse)
    -> std::optional<StateMap<typename decltype(parse(value))::value_type>>
{
    using T = typename decltype(parse(value))::value_type;
    if (value.isNull())
        return std::nullopt;
    StateMap<T> map;
    if (!isStateMapValue(value)) {
        map.defaultValue = parse(value);
        return map;
    }
    for (const auto &entry : value.map()) {
        std::string key = toLowerAscii(trimmed(entry.key.stringView()));
        std::optional<T> parsed = parse(entry.value);
        if (key.empty() || key == "default") {
            map.defaultValue = std::move(parsed);
        } else if (parsed) {
            map.entries.emplace_back(std::move(key), std::move(*parsed));
        }
    }
    return map;
}
