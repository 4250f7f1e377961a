#pragma once

// Icon codes and the two icon tables. An icon code is an integer: bits 16–23 select the set
// (1 Material, 2 iOS-style), bits 0–15 the index in that set's table. The tables are generated at
// build time from the icon fonts (icons.json, embedded as a resource) and shared entry for entry
// with the Python package.

#include "protocol/value.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

enum class IconSet : uint8_t { Material = 1, Cupertino = 2 };

constexpr int64_t iconCode(IconSet set, int64_t index)
{
    return (static_cast<int64_t>(set) << 16) | index;
}

// One glyph: drawn by `text` in `fontFamily` (a private-use code point, or the ligature name for
// fonts whose icons have no code point).
struct IconGlyph {
    QString name;
    QString text;
    QString fontFamily;
    char32_t codePoint = 0; // 0 when the glyph is drawn by ligature
};

struct IconTable {
    IconSet set;
    QString name;
    std::vector<QString> names;
    std::vector<uint8_t> fonts;      // index into the font list
    std::vector<char32_t> codePoints; // 0: drawn by the ligature in `ligatures`
    std::vector<QString> ligatures;
    size_t size() const { return names.size(); }
};

// The tables, loaded from the embedded data file on first use.
const IconTable &iconTable(IconSet set);

// The font family of font `index` of the data file: the family Qt reported when the font was
// registered, or the family name the font is expected to have. The fonts are registered first
// (registerIconFonts), so text drawn in the family finds its glyphs.
QString iconFontFamily(size_t index);

// Registers the icon fonts with Qt, once (later calls answer the first call's result); on the GUI
// thread, after the application object exists. The first icon needs it (iconFontFamily calls it);
// start-up calls it once the first page is on screen, so that the boot screen never waits for the
// fonts' decoding.
// Returns false (and logs) when a font cannot be loaded.
bool registerIconFonts();

// The glyph of an icon code from the built-in tables (the core extension's icon lookup).
// A set other than 1 or 2 → not set; an index beyond the table's end throws DecodeError.
std::optional<IconGlyph> coreIconGlyph(int64_t code);

// The property value as an icon code (parseInt), then coreIconGlyph.
std::optional<IconGlyph> parseIconData(const Value &value);
