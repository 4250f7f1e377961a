#pragma once

// Text selections.

#include "protocol/value.h"
#include "utils/text_enums.h"

#include <cstdint>
#include <optional>

struct TextSelection {
    int64_t baseOffset = 0;
    int64_t extentOffset = 0;
    TextAffinity affinity = TextAffinity::Downstream;
    bool directional = false;
    int64_t start() const { return std::min(baseOffset, extentOffset); }
    int64_t end() const { return std::max(baseOffset, extentOffset); }
    friend bool operator==(const TextSelection &, const TextSelection &) = default;
};

// {"base_offset", "extent_offset", "affinity", "directional"}, both offsets clamped into
// 0 … length; not a map → not set.
std::optional<TextSelection> parseTextSelection(const Value &value, int64_t length);
// The map reported in events: {"base_offset", "extent_offset", "affinity", "directional"}.
Value textSelectionToValue(const TextSelection &selection);
