/*
 * Looks up named colors in four constexpr tables: fixed colors, Material palettes indexed by
 * shade, Material accent palettes, and iOS-style colors that hold light, dark and high-contrast
 * variants. Every lookup is a linear scan comparing names exactly, so callers pass names already
 * in lower case with no separators, as the tables store them. Palette lookups go through shadeOf,
 * which falls back to the palette's primary shade; the iOS-style lookup returns the whole entry
 * and leaves the choice of variant to resolve.
 */
#include "utils/named_colors.h"

#include <array>
#include <utility>

// Any brightness other than Dark takes the light pair; within a pair, highContrast picks the
// high-contrast value.
QColor CupertinoDynamicColor::resolve(Brightness brightness, bool highContrast) const
{
    QRgb rgb = brightness == Brightness::Dark ? (highContrast ? highContrastDark : dark)
                                              : (highContrast ? highContrastLight : light);
    // fromRgba reads the value as ARGB with alpha in the top byte, the layout every table here
    // uses.
    return QColor::fromRgba(rgb);
}

namespace {

// One fixed color: a lower-case name and its ARGB value.
struct Plain {
    std::string_view name;
    QRgb argb;
};

// Scanned in order by plainColor; only the first entry with a given name can ever be returned.
constexpr Plain kPlain[] = {
    {"white", 0xFFFFFFFF}, {"black", 0xFF000000}, {"transparent", 0x00000000},
    {"white10", 0x1AFFFFFF}, {"white12", 0x1FFFFFFF}, {"white24", 0x3DFFFFFF}, {"white30", 0x4DFFFFFF},
    {"white38", 0x62FFFFFF}, {"white54", 0x8AFFFFFF}, {"white60", 0x99FFFFFF}, {"white70", 0xB3FFFFFF},
    {"black12", 0x1F000000}, {"black26", 0x42000000}, {"black38", 0x61000000}, {"black45", 0x73000000},
    {"black54", 0x8A000000}, {"black87", 0xDD000000},
};

// A shade number and its color; the number is compared with the requested shade as an integer.
struct Shade {
    int shade;
    QRgb argb;
};

// Listed shades must fill the slots from the front, because shadeOf stops at the first zero slot.
struct Palette {
    std::string_view name;
    int primaryShade;
    // Twelve slots fit the grey palette, the largest here; slots a shorter list leaves out are
    // value-initialised to zero by aggregate initialisation.
    std::array<Shade, 12> shades; // unused slots have shade 0
};

// The primary shade is 500 everywhere; shades run from 50 to 900 in steps of 100, and grey also
// has 350 and 850, filling all twelve slots. Names drop separators, e.g. "deeppurple", "bluegrey".
constexpr Palette kPalettes[] = {
    {"red", 500, {{{50, 0xFFFFEBEE}, {100, 0xFFFFCDD2}, {200, 0xFFEF9A9A}, {300, 0xFFE57373}, {400, 0xFFEF5350}, {500, 0xFFF44336}, {600, 0xFFE53935}, {700, 0xFFD32F2F}, {800, 0xFFC62828}, {900, 0xFFB71C1C}}}},
    {"pink", 500, {{{50, 0xFFFCE4EC}, {100, 0xFFF8BBD0}, {200, 0xFFF48FB1}, {300, 0xFFF06292}, {400, 0xFFEC407A}, {500, 0xFFE91E63}, {600, 0xFFD81B60}, {700, 0xFFC2185B}, {800, 0xFFAD1457}, {900, 0xFF880E4F}}}},
    {"purple", 500, {{{50, 0xFFF3E5F5}, {100, 0xFFE1BEE7}, {200, 0xFFCE93D8}, {300, 0xFFBA68C8}, {400, 0xFFAB47BC}, {500, 0xFF9C27B0}, {600, 0xFF8E24AA}, {700, 0xFF7B1FA2}, {800, 0xFF6A1B9A}, {900, 0xFF4A148C}}}},
    {"deeppurple", 500, {{{50, 0xFFEDE7F6}, {100, 0xFFD1C4E9}, {200, 0xFFB39DDB}, {300, 0xFF9575CD}, {400, 0xFF7E57C2}, {500, 0xFF673AB7}, {600, 0xFF5E35B1}, {700, 0xFF512DA8}, {800, 0xFF4527A0}, {900, 0xFF311B92}}}},
    {"indigo", 500, {{{50, 0xFFE8EAF6}, {100, 0xFFC5CAE9}, {200, 0xFF9FA8DA}, {300, 0xFF7986CB}, {400, 0xFF5C6BC0}, {500, 0xFF3F51B5}, {600, 0xFF3949AB}, {700, 0xFF303F9F}, {800, 0xFF283593}, {900, 0xFF1A237E}}}},
    {"blue", 500, {{{50, 0xFFE3F2FD}, {100, 0xFFBBDEFB}, {200, 0xFF90CAF9}, {300, 0xFF64B5F6}, {400, 0xFF42A5F5}, {500, 0xFF2196F3}, {600, 0xFF1E88E5}, {700, 0xFF1976D2}, {800, 0xFF1565C0}, {900, 0xFF0D47A1}}}},
    {"lightblue", 500, {{{50, 0xFFE1F5FE}, {100, 0xFFB3E5FC}, {200, 0xFF81D4FA}, {300, 0xFF4FC3F7}, {400, 0xFF29B6F6}, {500, 0xFF03A9F4}, {600, 0xFF039BE5}, {700, 0xFF0288D1}, {800, 0xFF0277BD}, {900, 0xFF01579B}}}},
    {"cyan", 500, {{{50, 0xFFE0F7FA}, {100, 0xFFB2EBF2}, {200, 0xFF80DEEA}, {300, 0xFF4DD0E1}, {400, 0xFF26C6DA}, {500, 0xFF00BCD4}, {600, 0xFF00ACC1}, {700, 0xFF0097A7}, {800, 0xFF00838F}, {900, 0xFF006064}}}},
    {"teal", 500, {{{50, 0xFFE0F2F1}, {100, 0xFFB2DFDB}, {200, 0xFF80CBC4}, {300, 0xFF4DB6AC}, {400, 0xFF26A69A}, {500, 0xFF009688}, {600, 0xFF00897B}, {700, 0xFF00796B}, {800, 0xFF00695C}, {900, 0xFF004D40}}}},
    {"green", 500, {{{50, 0xFFE8F5E9}, {100, 0xFFC8E6C9}, {200, 0xFFA5D6A7}, {300, 0xFF81C784}, {400, 0xFF66BB6A}, {500, 0xFF4CAF50}, {600, 0xFF43A047}, {700, 0xFF388E3C}, {800, 0xFF2E7D32}, {900, 0xFF1B5E20}}}},
    {"lightgreen", 500, {{{50, 0xFFF1F8E9}, {100, 0xFFDCEDC8}, {200, 0xFFC5E1A5}, {300, 0xFFAED581}, {400, 0xFF9CCC65}, {500, 0xFF8BC34A}, {600, 0xFF7CB342}, {700, 0xFF689F38}, {800, 0xFF558B2F}, {900, 0xFF33691E}}}},
    {"lime", 500, {{{50, 0xFFF9FBE7}, {100, 0xFFF0F4C3}, {200, 0xFFE6EE9C}, {300, 0xFFDCE775}, {400, 0xFFD4E157}, {500, 0xFFCDDC39}, {600, 0xFFC0CA33}, {700, 0xFFAFB42B}, {800, 0xFF9E9D24}, {900, 0xFF827717}}}},
    {"yellow", 500, {{{50, 0xFFFFFDE7}, {100, 0xFFFFF9C4}, {200, 0xFFFFF59D}, {300, 0xFFFFF176}, {400, 0xFFFFEE58}, {500, 0xFFFFEB3B}, {600, 0xFFFDD835}, {700, 0xFFFBC02D}, {800, 0xFFF9A825}, {900, 0xFFF57F17}}}},
    {"amber", 500, {{{50, 0xFFFFF8E1}, {100, 0xFFFFECB3}, {200, 0xFFFFE082}, {300, 0xFFFFD54F}, {400, 0xFFFFCA28}, {500, 0xFFFFC107}, {600, 0xFFFFB300}, {700, 0xFFFFA000}, {800, 0xFFFF8F00}, {900, 0xFFFF6F00}}}},
    {"orange", 500, {{{50, 0xFFFFF3E0}, {100, 0xFFFFE0B2}, {200, 0xFFFFCC80}, {300, 0xFFFFB74D}, {400, 0xFFFFA726}, {500, 0xFFFF9800}, {600, 0xFFFB8C00}, {700, 0xFFF57C00}, {800, 0xFFEF6C00}, {900, 0xFFE65100}}}},
    {"deeporange", 500, {{{50, 0xFFFBE9E7}, {100, 0xFFFFCCBC}, {200, 0xFFFFAB91}, {300, 0xFFFF8A65}, {400, 0xFFFF7043}, {500, 0xFFFF5722}, {600, 0xFFF4511E}, {700, 0xFFE64A19}, {800, 0xFFD84315}, {900, 0xFFBF360C}}}},
    {"brown", 500, {{{50, 0xFFEFEBE9}, {100, 0xFFD7CCC8}, {200, 0xFFBCAAA4}, {300, 0xFFA1887F}, {400, 0xFF8D6E63}, {500, 0xFF795548}, {600, 0xFF6D4C41}, {700, 0xFF5D4037}, {800, 0xFF4E342E}, {900, 0xFF3E2723}}}},
    {"bluegrey", 500, {{{50, 0xFFECEFF1}, {100, 0xFFCFD8DC}, {200, 0xFFB0BEC5}, {300, 0xFF90A4AE}, {400, 0xFF78909C}, {500, 0xFF607D8B}, {600, 0xFF546E7A}, {700, 0xFF455A64}, {800, 0xFF37474F}, {900, 0xFF263238}}}},
    {"grey", 500, {{{50, 0xFFFAFAFA}, {100, 0xFFF5F5F5}, {200, 0xFFEEEEEE}, {300, 0xFFE0E0E0}, {350, 0xFFD6D6D6}, {400, 0xFFBDBDBD}, {500, 0xFF9E9E9E}, {600, 0xFF757575}, {700, 0xFF616161}, {800, 0xFF424242}, {850, 0xFF303030}, {900, 0xFF212121}}}},
};

// Accent palettes hold four shades, 100, 200, 400 and 700, with 200 as primary; their names end in
// "accent" and so never clash with kPalettes.
constexpr Palette kAccents[] = {
    {"redaccent", 200, {{{100, 0xFFFF8A80}, {200, 0xFFFF5252}, {400, 0xFFFF1744}, {700, 0xFFD50000}}}},
    {"pinkaccent", 200, {{{100, 0xFFFF80AB}, {200, 0xFFFF4081}, {400, 0xFFF50057}, {700, 0xFFC51162}}}},
    {"purpleaccent", 200, {{{100, 0xFFEA80FC}, {200, 0xFFE040FB}, {400, 0xFFD500F9}, {700, 0xFFAA00FF}}}},
    {"deeppurpleaccent", 200, {{{100, 0xFFB388FF}, {200, 0xFF7C4DFF}, {400, 0xFF651FFF}, {700, 0xFF6200EA}}}},
    {"indigoaccent", 200, {{{100, 0xFF8C9EFF}, {200, 0xFF536DFE}, {400, 0xFF3D5AFE}, {700, 0xFF304FFE}}}},
    {"blueaccent", 200, {{{100, 0xFF82B1FF}, {200, 0xFF448AFF}, {400, 0xFF2979FF}, {700, 0xFF2962FF}}}},
    {"lightblueaccent", 200, {{{100, 0xFF80D8FF}, {200, 0xFF40C4FF}, {400, 0xFF00B0FF}, {700, 0xFF0091EA}}}},
    {"cyanaccent", 200, {{{100, 0xFF84FFFF}, {200, 0xFF18FFFF}, {400, 0xFF00E5FF}, {700, 0xFF00B8D4}}}},
    {"tealaccent", 200, {{{100, 0xFFA7FFEB}, {200, 0xFF64FFDA}, {400, 0xFF1DE9B6}, {700, 0xFF00BFA5}}}},
    {"greenaccent", 200, {{{100, 0xFFB9F6CA}, {200, 0xFF69F0AE}, {400, 0xFF00E676}, {700, 0xFF00C853}}}},
    {"lightgreenaccent", 200, {{{100, 0xFFCCFF90}, {200, 0xFFB2FF59}, {400, 0xFF76FF03}, {700, 0xFF64DD17}}}},
    {"limeaccent", 200, {{{100, 0xFFF4FF81}, {200, 0xFFEEFF41}, {400, 0xFFC6FF00}, {700, 0xFFAEEA00}}}},
    {"yellowaccent", 200, {{{100, 0xFFFFFF8D}, {200, 0xFFFFFF00}, {400, 0xFFFFEA00}, {700, 0xFFFFD600}}}},
    {"amberaccent", 200, {{{100, 0xFFFFE57F}, {200, 0xFFFFD740}, {400, 0xFFFFC400}, {700, 0xFFFFAB00}}}},
    {"orangeaccent", 200, {{{100, 0xFFFFD180}, {200, 0xFFFFAB40}, {400, 0xFFFF9100}, {700, 0xFFFF6D00}}}},
    {"deeporangeaccent", 200, {{{100, 0xFFFF9E80}, {200, 0xFFFF6E40}, {400, 0xFFFF3D00}, {700, 0xFFDD2C00}}}},
};

// Light, dark, high-contrast light, high-contrast dark.
constexpr CupertinoDynamicColor kCupertino[] = {
    {"activeblue", 0xFF007AFF, 0xFF0A84FF, 0xFF0040DD, 0xFF409CFF},
    {"systemblue", 0xFF007AFF, 0xFF0A84FF, 0xFF0040DD, 0xFF409CFF},
    {"activegreen", 0xFF34C759, 0xFF30D158, 0xFF248A3D, 0xFF30DB5B},
    {"systemgreen", 0xFF34C759, 0xFF30D158, 0xFF248A3D, 0xFF30DB5B},
    {"activeorange", 0xFFFF9500, 0xFFFF9F0A, 0xFFC93400, 0xFFFFB340},
    {"systemorange", 0xFFFF9500, 0xFFFF9F0A, 0xFFC93400, 0xFFFFB340},
    {"destructivered", 0xFFFF3B30, 0xFFFF453A, 0xFFD70015, 0xFFFF6961},
    {"systemred", 0xFFFF3B30, 0xFFFF453A, 0xFFD70015, 0xFFFF6961},
    {"inactivegray", 0xFF999999, 0xFF757575, 0xFF999999, 0xFF757575},
    {"systemmint", 0xFF00C7BE, 0xFF63E6E2, 0xFF0C817B, 0xFF66D4CF},
    {"systemindigo", 0xFF5856D6, 0xFF5E5CE6, 0xFF3634A3, 0xFF7D7AFF},
    {"systempink", 0xFFFF2D55, 0xFFFF375F, 0xFFD30F45, 0xFFFF6482},
    {"systembrown", 0xFFA2845E, 0xFFAC8E68, 0xFF7F6545, 0xFFB59469},
    {"systempurple", 0xFFAF52DE, 0xFFBF5AF2, 0xFF8944AB, 0xFFDA8FFF},
    {"systemteal", 0xFF5AC8FA, 0xFF64D2FF, 0xFF0071A4, 0xFF70D7FF},
    {"systemcyan", 0xFF32ADE6, 0xFF64D2FF, 0xFF0071A4, 0xFF70D7FF},
    {"systemyellow", 0xFFFFCC00, 0xFFFFD60A, 0xFFA05A00, 0xFFFFD426},
    {"systemgrey", 0xFF8E8E93, 0xFF8E8E93, 0xFF6C6C70, 0xFFAEAEB2},
    {"label", 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF},
    {"secondarylabel", 0x993C3C43, 0x99EBEBF5, 0xAD3C3C43, 0xADEBEBF5},
    {"tertiarylabel", 0x4C3C3C43, 0x4CEBEBF5, 0x423C3C43, 0x60EBEBF5},
    {"placeholdertext", 0x4C3C3C43, 0x4CEBEBF5, 0x603C3C43, 0x60EBEBF5},
    {"quaternarylabel", 0x2D3C3C43, 0x28EBEBF5, 0x423C3C43, 0x3DEBEBF5},
    {"systemfill", 0x33787880, 0x5B787880, 0x47787880, 0x70787880},
    {"secondarysystemfill", 0x28787880, 0x51787880, 0x3D787880, 0x66787880},
    {"tertiarysystemfill", 0x1E767680, 0x3D767680, 0x33767680, 0x51767680},
    {"quaternarysystemfill", 0x14747480, 0x2D767680, 0x29747480, 0x42767680},
    {"systembackground", 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000},
    {"secondarysystembackground", 0xFFF2F2F7, 0xFF1C1C1E, 0xFFEBEBF0, 0xFF242426},
    {"tertiarysystembackground", 0xFFFFFFFF, 0xFF2C2C2E, 0xFFFFFFFF, 0xFF363638},
    {"systemgroupedbackground", 0xFFF2F2F7, 0xFF000000, 0xFFEBEBF0, 0xFF000000},
    {"secondarysystemgroupedbackground", 0xFFFFFFFF, 0xFF1C1C1E, 0xFFFFFFFF, 0xFF242426},
    {"tertiarysystemgroupedbackground", 0xFFF2F2F7, 0xFF2C2C2E, 0xFFEBEBF0, 0xFF363638},
    {"separator", 0x493C3C43, 0x99545458, 0x5E3C3C43, 0xAD545458},
    {"opaqueseparator", 0xFFC6C6C8, 0xFF38383A, 0xFFC6C6C8, 0xFF38383A},
    {"link", 0xFF007AFF, 0xFF0984FF, 0xFF0040DD, 0xFF409CFF},
    {"cupertinowhite", 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
    {"cupertinoblack", 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000},
    {"lightbackgroundgray", 0xFFE5E5EA, 0xFFE5E5EA, 0xFFE5E5EA, 0xFFE5E5EA},
    {"extralightbackgroundgray", 0xFFEFEFF4, 0xFFEFEFF4, 0xFFEFEFF4, 0xFFEFEFF4},
    {"darkbackgroundgray", 0xFF171717, 0xFF171717, 0xFF171717, 0xFF171717},
};

// Example: ("red", 700) returns the 700 entry as soon as it is reached; ("red", 450) matches
// nothing, remembers the 500 entry on the way, stops at the first empty slot and returns it;
// ("blueaccent", 500) returns shade 200. An unknown name gives no value.
std::optional<QColor> shadeOf(const Palette *palettes, size_t count, std::string_view name, int64_t shade)
{
    // The first palette with the name decides; later ones with the same name are never examined.
    for (size_t i = 0; i < count; ++i) {
        const Palette &p = palettes[i];
        // Names are compared whole, so "red" does not match "redaccent".
        if (p.name != name)
            continue;
        // Stays zero if primaryShade is not among the listed shades, and that zero then becomes
        // the result for an unmatched shade.
        QRgb primary = 0;
        for (const Shade &s : p.shades) {
            // A requested shade of 0 never matches: the break comes first, so 0 yields the primary
            // shade.
            if (s.shade == 0)
                break;
            if (s.shade == shade)
                return QColor::fromRgba(s.argb);
            // Used only when nothing matches, by which point every listed shade, the primary
            // included, has been visited.
            if (s.shade == p.primaryShade)
                primary = s.argb;
        }
        // Reached with every listed shade scanned and none equal to the request.
        return QColor::fromRgba(primary);
    }
    // No palette in this table has the name.
    return std::nullopt;
}

} // namespace

// Exact, case-sensitive comparison; "White" finds nothing.
std::optional<QColor> plainColor(std::string_view lowerName)
{
    for (const Plain &p : kPlain)
        if (p.name == lowerName)
            return QColor::fromRgba(p.argb);
    return std::nullopt;
}

// The shade is the requested number, such as 500; an unlisted number gives the primary shade, not
// an empty result.
std::optional<QColor> materialPaletteColor(std::string_view lowerName, int64_t shade)
{
    return shadeOf(kPalettes, std::size(kPalettes), lowerName, shade);
}

// Same search over the accent table, so "red" finds nothing here and "redaccent" finds nothing in
// materialPaletteColor.
std::optional<QColor> materialAccentColor(std::string_view lowerName, int64_t shade)
{
    return shadeOf(kAccents, std::size(kAccents), lowerName, shade);
}

// Returns a pointer into the static table, valid for the program's lifetime, so the variant can be
// chosen later with resolve; nullptr for an unknown name.
const CupertinoDynamicColor *cupertinoColor(std::string_view lowerName)
{
    // Aliases such as activeblue and systemblue are separate entries with equal values, so either
    // name finds a color.
    for (const CupertinoDynamicColor &c : kCupertino)
        if (c.name == lowerName)
            return &c;
    return nullptr;
}
