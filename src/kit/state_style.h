#pragma once

// State styles: a setting that depends on the interaction state of a control (hovered, focused,
// pressed, dragged, selected, scrolled under, disabled, error), looked up in layers: the
// control's own value, then the component theme's, then the Material 3 default. Each layer may
// be a state map (or a plain value, which is a map holding only a default); the first layer that
// resolves for the current states gives the value. Controls resolve their styles here, in C++,
// and hand their QML files the resolved values only.

#include "utils/state_values.h"
#include "utils/widget_state.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <utility>

namespace kit {

// One layer of a state style: a state map whose entries may also say that this layer gives
// nothing in their state (an empty value: the next layer answers), or nothing at all (the layer
// is not set).
template <typename T> using StateLayer = std::optional<StateMap<std::optional<T>>>;

// A state map (a control's or a theme's value) as a layer.
template <typename T> StateLayer<T> layerOf(const std::optional<StateMap<T>> &map)
{
    if (!map)
        return std::nullopt;
    StateMap<std::optional<T>> out;
    out.entries.reserve(map->entries.size());
    for (const auto &[key, value] : map->entries)
        out.entries.emplace_back(key, value);
    if (map->defaultValue)
        out.defaultValue = map->defaultValue;
    return out;
}

// The value of the first of `layers` that answers for `states`; none when none does. A layer
// answers with its first entry that names a current state, else with its default, unless that
// is empty.
template <typename T>
std::optional<T> resolveStateLayers(WidgetStates states, std::initializer_list<const StateLayer<T> *> layers)
{
    for (const StateLayer<T> *layer : layers)
        if (layer && *layer)
            if (std::optional<std::optional<T>> v = (*layer)->resolve(states); v && *v)
                return *v;
    return std::nullopt;
}

// A layer that holds one value in every state (none: a layer that is not set).
template <typename T> StateLayer<T> uniformLayer(std::optional<T> value)
{
    if (!value)
        return std::nullopt;
    StateMap<std::optional<T>> map;
    map.defaultValue = std::move(value);
    return map;
}

// The layer of a control or theme that gives a value and a value for selected controls
// separately (a tile's "icon_color" and "selected_color"). A state map given as the value is
// taken as it is. Otherwise disabled controls take `disabled`, selected ones `selected`, the rest
// the plain value; what is not given falls through to the next layer (a selected control without
// a selected color takes the next layer's, not the plain value).
template <typename T>
StateLayer<T> selectableLayer(const std::optional<StateMap<T>> &value, std::optional<T> selected,
                              std::optional<T> disabled)
{
    if (value && !value->isUniform())
        return layerOf(value);
    std::optional<T> plain = value ? value->defaultValue : std::nullopt;
    if (!plain && !selected && !disabled)
        return std::nullopt;
    StateMap<std::optional<T>> map;
    map.entries.emplace_back("disabled", std::move(disabled));
    map.entries.emplace_back("selected", std::move(selected));
    map.defaultValue = std::move(plain);
    return map;
}

// A state-dependent setting of a control: its own value, the component theme's and the default,
// resolved again whenever the states change.
template <typename T> class StateStyle {
public:
    StateStyle() = default;
    StateStyle(StateLayer<T> control, StateLayer<T> theme, StateLayer<T> defaults)
        : layers_{std::move(control), std::move(theme), std::move(defaults)}
    {
    }

    std::optional<T> resolve(WidgetStates states) const
    {
        return resolveStateLayers<T>(states, {&layers_[0], &layers_[1], &layers_[2]});
    }
    T resolve(WidgetStates states, T fallback) const { return resolve(states).value_or(std::move(fallback)); }

    // Whether the value can differ from one set of states to another: a control needs to resolve
    // it again on state changes only then.
    bool dependsOnState() const
    {
        for (const StateLayer<T> &layer : layers_) {
            if (!layer)
                continue;
            if (!layer->isUniform())
                return true;
            if (layer->defaultValue && *layer->defaultValue)
                return false; // this layer answers in every state: the ones below never count
        }
        return false;
    }
    bool isSet() const { return layers_[0] || layers_[1] || layers_[2]; }

private:
    std::array<StateLayer<T>, 3> layers_;
};

// The states a control is in, from the flags its interaction reports.
struct StateFlags {
    bool hovered = false, focused = false, pressed = false, dragged = false, selected = false;
    bool scrolledUnder = false, disabled = false, error = false;

    WidgetStates states() const;
};

} // namespace kit
