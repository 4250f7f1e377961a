#pragma once

// Small text and byte helpers of the decoding layer.

#include <cstdint>
#include <string_view>

// Removes one trailing `suffix`, if present.
std::string_view trimEnd(std::string_view text, std::string_view suffix);
// Removes one leading "/".
std::string_view trimStart(std::string_view text);
// Removes one leading and one trailing "/".
std::string_view trimSymbol(std::string_view text);
// Drops a data-URI header: when the text begins with "data:" and has a ",", everything up to
// and including the first ",".
std::string_view stripBase64DataHeader(std::string_view text);

// 32-bit FNV-1a of a byte sequence (identifies image bytes drawn on a canvas).
uint32_t fnv1aHash(std::string_view bytes);
// First index of `pattern` in `bytes`; 0 for an empty pattern, -1 when absent.
int64_t arrayIndexOf(std::string_view bytes, std::string_view pattern);
