#pragma once

// Reading a control the way every element does: typed getters, internals, the derived
// visible / disabled / adaptive, child controls, and sending events.
//
// The getters follow one rule. Not set (absent or null) → the default. A component wrapper
// (type "C") stands for the value of its "_b". A floating-point getter takes an integer; a text
// getter takes numbers and booleans as their text. Any other kind mismatch is a fault of the
// control's properties: DecodeError, and the control shows its error element instead.

#include "protocol/value.h"
#include "utils/decode_error.h"
#include "utils/state_values.h"

#include <QString>

#include <optional>
#include <string_view>
#include <vector>

class Control;
class PropertyValue;

// ---- typed getters --------------------------------------------------------------------------

// The plain value at `name` after the component-wrapper step; null when not set. A control
// where a plain value is expected throws DecodeError.
const Value &plainValue(const Control &control, std::string_view name);
const Value &plainValue(const PropertyValue *value, std::string_view name);

// The literal readers of a plain value (the same rules; `name` names the property in errors).
std::optional<QString> readString(const Value &value, std::string_view name);
std::optional<double> readDouble(const Value &value, std::string_view name);
std::optional<int64_t> readInt(const Value &value, std::string_view name);
std::optional<bool> readBool(const Value &value, std::string_view name);

std::optional<QString> getString(const Control &control, std::string_view name);
QString getString(const Control &control, std::string_view name, const QString &defaultValue);
std::optional<double> getDouble(const Control &control, std::string_view name);
double getDouble(const Control &control, std::string_view name, double defaultValue);
std::optional<int64_t> getInt(const Control &control, std::string_view name);
int64_t getInt(const Control &control, std::string_view name, int64_t defaultValue);
std::optional<bool> getBool(const Control &control, std::string_view name);
bool getBool(const Control &control, std::string_view name, bool defaultValue);

// The list at `name` with each item converted; not set or not a list → none.
template <typename F>
auto getList(const Control &control, std::string_view name, F convert)
    -> std::optional<std::vector<decltype(convert(Value()))>>
{
    const Value &v = plainValue(control, name);
    if (!v.isList())
        return std::nullopt;
    std::vector<decltype(convert(Value()))> out;
    out.reserve(v.list().size());
    for (const Value &item : v.list())
        out.push_back(convert(item));
    return out;
}

std::optional<StateMap<double>> getWidgetStateDouble(const Control &control, std::string_view name);

// ---- internals -------------------------------------------------------------------------------

// The "_internals" map the Python side sets for the client, or null.
const ValueMap *internalsOf(const Control &control);
// internals[key] is true.
bool internalFlag(const Control &control, std::string_view key);
// internals["skip_properties"] names `property`: the element applies it itself.
bool skipsProperty(const Control &control, std::string_view property);

// ---- derived properties --------------------------------------------------------------------

bool isVisible(const Control &control); // "visible", default true
// The control's own "disabled" when true, else its parent's; false at the root. A parent's
// value that is not a boolean reads as parseBool reads it (the parent shows its own fault).
bool isDisabled(const Control &control);
// The control's own "adaptive" when set, else its parent's; not set at the root.
std::optional<bool> adaptiveOf(const Control &control);

// ---- child controls -------------------------------------------------------------------------

// The control a component wrapper stands for, following "_b" while the result is a wrapper;
// other controls as they are. Null when a wrapper holds no control.
Control *unwrapComponent(Control *control);
// The control at `name` (unwrapped); with `visibleOnly`, only when it is visible.
Control *childControl(const Control &control, std::string_view name, bool visibleOnly = true);
// The controls at `name`: a list item by item, a single control as one item; unwrapped;
// invisible ones left out; in order.
std::vector<Control *> childControls(const Control &control, std::string_view name);

// What a property that takes a text or a control (or an icon or a control) holds.
struct ContentChoice {
    enum class Kind { None, Control, Text, Icon, Missing };
    Kind kind = Kind::None;
    Control *control = nullptr;
    QString text;       // Text
    int64_t iconCode = 0; // Icon
    // Missing: a required property without a usable value; the error element's texts.
    QString errorMessage, errorDetails;
};
// A visible control → Control; a text → Text; anything else → Missing when `required`, else None.
ContentChoice textOrControl(const Control &control, std::string_view name, bool required = false);
// A visible control → Control; an integer → Icon; anything else → Missing ("Error displaying
// <type>", "<name> must be specified") when `required`, else None.
ContentChoice iconOrControl(const Control &control, std::string_view name, bool required = false);

// ---- events ----------------------------------------------------------------------------------

// "on_<name>" is true; a name that already begins with "on_" is used as it is.
bool hasEventHandler(const Control &control, std::string_view name);
// Sends the control event when the control subscribes to it; never waits for an answer.
void triggerEvent(const Control &control, const QString &name, const Value &data = Value());
// Sends the control event whether or not the control subscribes.
void triggerEventWithoutSubscribers(const Control &control, const QString &name, const Value &data = Value());
// Merges `values` into the control; `python` also sends them to the Python program, `notify`
// tells the control's listeners.
void updateProperties(Control &control, const ValueMap &values, bool python = true, bool notify = false);
