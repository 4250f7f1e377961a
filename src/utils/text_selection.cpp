/*
 * Converts text selections between protocol maps and TextSelection. On the way in, both offsets
 * are clamped into the text's length; on the way out, the same four keys are written back for
 * events.
 */
#include "utils/text_selection.h"

#include "utils/numbers.h"

#include <algorithm>

std::optional<TextSelection> parseTextSelection(const Value &value, int64_t length)
{
    if (!value.isMap())
        return std::nullopt;
    // A negative length counts as 0, so the clamp bounds below never cross; e.g. with length -3,
    // an offset of 5 clamps to 0.
    length = std::max<int64_t>(0, length);
    TextSelection s;
    s.baseOffset = std::clamp<int64_t>(parseInt(value["base_offset"], 0), 0, length);
    s.extentOffset = std::clamp<int64_t>(parseInt(value["extent_offset"], 0), 0, length);
    s.affinity = parseEnum(value["affinity"], TextAffinity::Downstream);
    s.directional = parseBool(value["directional"], false);
    return s;
}

Value textSelectionToValue(const TextSelection &s)
{
    return Value(ValueMap{{"base_offset", s.baseOffset},
                          {"extent_offset", s.extentOffset},
                          {"affinity", enumName(s.affinity)},
                          {"directional", s.directional}});
}
