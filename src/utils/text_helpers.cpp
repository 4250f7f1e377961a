/*
 * Small string_view helpers that strip a suffix, slashes or a data-URL header, plus a 32-bit
 * FNV-1a hash and a substring search.
 */
#include "utils/text_helpers.h"

std::string_view trimEnd(std::string_view text, std::string_view suffix)
{
    // An empty suffix leaves the text untouched.
    if (!suffix.empty() && text.ends_with(suffix))
        text.remove_suffix(suffix.size());
    return text;
}

std::string_view trimStart(std::string_view text)
{
    if (text.starts_with('/'))
        text.remove_prefix(1);
    return text;
}

std::string_view trimSymbol(std::string_view text)
{
    text = trimStart(text);
    // Only one slash is removed at each end: "/a/" becomes "a", and "//a" becomes "/a".
    if (text.ends_with('/'))
        text.remove_suffix(1);
    return text;
}

std::string_view stripBase64DataHeader(std::string_view text)
{
    if (!text.starts_with("data:"))
        return text;
    size_t comma = text.find(',');
    // "data:image/png;base64,QUJD" gives "QUJD"; a "data:" text without a comma comes back whole.
    return comma == std::string_view::npos ? text : text.substr(comma + 1);
}

uint32_t fnv1aHash(std::string_view bytes)
{
    uint32_t hash = 2166136261u;
    for (unsigned char b : bytes) {
        // XOR before multiply is the FNV-1a order; empty input returns the starting value.
        hash ^= b;
        hash *= 16777619u;
    }
    return hash;
}

int64_t arrayIndexOf(std::string_view bytes, std::string_view pattern)
{
    size_t at = bytes.find(pattern);
    // An empty pattern is found at 0.
    return at == std::string_view::npos ? -1 : static_cast<int64_t>(at);
}
