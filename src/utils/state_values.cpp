/*
 * Builds state maps for each value family by handing parseWidgetStateProperty a per-entry parser.
 * The number, boolean and text-style parsers reject values of the wrong kind by throwing
 * DecodeError through wrongKind; the color parser uses the strict color parser with its own label.
 * The remaining families pass entries straight to their usual parser without a kind check here.
 */
#include "utils/state_values.h"

#include "utils/colors.h"
#include "utils/decode_error.h"
#include "utils/numbers.h"

namespace {

// Being noreturn lets the lambdas call it and still end in a single return of the parsed value;
// the message includes the value's debug text.
[[noreturn]] void wrongKind(const char *what, const Value &v)
{
    throw DecodeError(std::string("Invalid ") + what + " in a state map: " + v.toDebugString());
}

} // namespace

std::optional<StateMap<QColor>> parseWidgetStateColor(const Value &value, const ColorScheme *scheme)
{
    return parseWidgetStateProperty(value, [scheme](const Value &v) { return parseColorStrict(v, scheme, "State color"); });
}

std::optional<StateMap<double>> parseWidgetStateDouble(const Value &value)
{
    return parseWidgetStateProperty(value, [](const Value &v) {
        // Only maps and lists are rejected; other scalars go on to parseDouble as they are.
        if (v.isMap() || v.isList())
            wrongKind("number", v);
        return parseDouble(v);
    });
}

std::optional<StateMap<bool>> parseWidgetStateBool(const Value &value)
{
    return parseWidgetStateProperty(value, [](const Value &v) {
        if (v.isMap() || v.isList())
            wrongKind("boolean", v);
        return parseBool(v);
    });
}

std::optional<StateMap<EdgeInsets>> parseWidgetStateEdgeInsets(const Value &value)
{
    return parseWidgetStateProperty(value, [](const Value &v) { return parseEdgeInsets(v); });
}

std::optional<StateMap<QSizeF>> parseWidgetStateSize(const Value &value)
{
    return parseWidgetStateProperty(value, [](const Value &v) { return parseSize(v); });
}

std::optional<StateMap<TextStyle>> parseWidgetStateTextStyle(const Value &value, const ColorScheme *scheme)
{
    return parseWidgetStateProperty(value, [scheme](const Value &v) {
        // A null entry is allowed through to parseTextStyle; any other non-map throws.
        if (!v.isNull() && !v.isMap())
            wrongKind("text style", v);
        return parseTextStyle(v, scheme);
    });
}

std::optional<StateMap<OutlinedBorder>> parseWidgetStateOutlinedBorder(const Value &value, const ColorScheme *scheme)
{
    return parseWidgetStateProperty(value, [scheme](const Value &v) { return parseOutlinedBorder(v, scheme); });
}

std::optional<StateMap<MouseCursor>> parseWidgetStateMouseCursor(const Value &value)
{
    return parseWidgetStateProperty(value, [](const Value &v) { return parseMouseCursor(v); });
}

std::optional<StateMap<IconGlyph>> parseWidgetStateIcon(const Value &value)
{
    return parseWidgetStateProperty(value, [](const Value &v) { return parseIconData(v); });
}
