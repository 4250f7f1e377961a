/*
 * Maps WidgetState values to their protocol names by enum position, and recognises values shaped
 * like state maps.
 */
#include "utils/widget_state.h"

#include <array>

namespace {
// The order must match the WidgetState enumerators, because both lookups use the enum value as the
// index.
constexpr std::array<std::string_view, 8> kNames{"hovered", "focused", "pressed", "dragged", "selected", "scrolledUnder", "disabled", "error"};
}

std::string_view widgetStateName(WidgetState state)
{
    return kNames[static_cast<size_t>(state)];
}

std::optional<WidgetState> widgetStateFromName(std::string_view name)
{
    for (size_t i = 0; i < kNames.size(); ++i)
        if (equalsIgnoringCase(kNames[i], name))
            return static_cast<WidgetState>(i);
    return std::nullopt;
}

// Keys are compared exactly, unlike in widgetStateFromName, so {"Hovered": 1} is not a state map.
// Any key that is not a string rejects the whole value.
bool isStateMapValue(const Value &value)
{
    if (!value.isMap() || value.map().empty())
        return false;
    for (const auto &entry : value.map()) {
        if (!entry.key.isString())
            return false;
        std::string_view key = entry.key.stringView();
        if (key.empty() || key == "default")
            continue;
        bool known = false;
        for (std::string_view name : kNames)
            known = known || key == name;
        if (!known)
            return false;
    }
    return true;
}
