// Icon codes and the generated icon tables.

#include "utils/decode_error.h"
#include "utils/icons.h"

#include <QProcess>

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

namespace {

// Tests for the icon tables and icon codes. The tests expect a code to hold its icon set as a
// multiple of 65536 (Material 1, Cupertino 2) plus the entry's index, and coreIconGlyph to turn a
// code into a name, font family, code point and text to draw. The Material table lists each base
// name followed by its outlined, rounded and sharp forms, while the Cupertino table is sorted by
// name. firstNames and lastNames take up to n names from either end of a table. The last test
// checks both tables entry for entry against a separate script that reads the same icon data.
std::vector<QString> firstNames(const IconTable &t, size_t n)
{
    // std::min keeps the range inside the table when it holds fewer than n names.
    return {t.names.begin(), t.names.begin() + std::min(n, t.size())};
}

std::vector<QString> lastNames(const IconTable &t, size_t n)
{
    return {t.names.end() - std::min(n, t.size()), t.names.end()};
}

TEST(IconTables, MaterialPutsEachBaseBeforeItsThreeForms)
{
    const IconTable &m = iconTable(IconSet::Material);
    ASSERT_GT(m.size(), 8000u);
    // Each icon takes four names, so the table size must be a multiple of 4.
    ASSERT_EQ(m.size() % 4, 0u);
    EXPECT_EQ(firstNames(m, 5), (std::vector<QString>{"abc", "abc_outlined", "abc_rounded", "abc_sharp", "ac_unit"}));
    EXPECT_EQ(lastNames(m, 2), (std::vector<QString>{"zoom_out_rounded", "zoom_out_sharp"}));
    // An alias (an older name the fonts know, drawing the glyph of a listed icon) follows that
    // icon; the other icons are in name order, apart from the pinned last icon.
    std::set<std::pair<uint8_t, char32_t>> glyphs;
    std::pair<uint8_t, char32_t> owner;
    QString previous;
    size_t aliases = 0;
    for (size_t i = 0; i < m.size(); i += 4) {
        const QString &base = m.names[i];
        ASSERT_EQ(m.names[i + 1], base + "_outlined") << i;
        ASSERT_EQ(m.names[i + 2], base + "_rounded") << i;
        ASSERT_EQ(m.names[i + 3], base + "_sharp") << i;
        ASSERT_FALSE(base.isEmpty() || base[0].isDigit()) << base.toStdString();
        const std::pair<uint8_t, char32_t> glyph{m.fonts[i], m.codePoints[i]};
        // A code point of 0 never counts as a repeat, so entries without a code point are not
        // taken for aliases.
        if (glyph.second != 0 && glyphs.count(glyph)) {
            ASSERT_EQ(glyph, owner) << base.toStdString() << " is an alias away from its icon";
            ++aliases;
            continue;
        }
        glyphs.insert(glyph);
        owner = glyph;
        // Aliases reach continue before this check, so only the other base names must rise
        // strictly in name order; zoom_out is exempt.
        if (!previous.isEmpty() && base != "zoom_out") {
            ASSERT_LT(previous, base) << base.toStdString();
        }
        previous = base;
    }
    EXPECT_GT(aliases, 0u);
}

// Names the fonts' own ligature tables know besides the package's list: older spellings and
// icons the list lacks.
TEST(IconTables, MaterialKnowsTheFontsOlderNames)
{
    const IconTable &m = iconTable(IconSet::Material);
    // Returns the table position of a name, or -1 when the name is absent, which then fails the
    // ASSERT_GE below.
    auto index = [&m](const char *name) {
        const auto it = std::find(m.names.begin(), m.names.end(), QString::fromLatin1(name));
        return it == m.names.end() ? -1 : int(it - m.names.begin());
    };
    for (const char *name : {"lock_outline", "info_outline", "bookmark_outline", "favorite_outline", "airplanemode_on",
                             "lock_outline_rounded"}) {
        SCOPED_TRACE(name);
        const int i = index(name);
        ASSERT_GE(i, 0);
        // iconCode turns the table index into a code, and each name must resolve to a glyph with
        // non-empty text.
        const auto glyph = coreIconGlyph(iconCode(IconSet::Material, i));
        ASSERT_TRUE(glyph);
        EXPECT_FALSE(glyph->text.isEmpty());
    }
    // An alias draws its icon's glyph.
    EXPECT_EQ(coreIconGlyph(iconCode(IconSet::Material, index("airplanemode_on")))->text,
              coreIconGlyph(iconCode(IconSet::Material, index("airplanemode_active")))->text);
}

TEST(IconTables, CupertinoIsInNameOrder)
{
    const IconTable &c = iconTable(IconSet::Cupertino);
    ASSERT_GT(c.size(), 1000u);
    EXPECT_EQ(firstNames(c, 4), (std::vector<QString>{"airplane", "alarm", "alarm_fill", "alt"}));
    EXPECT_EQ(lastNames(c, 3), (std::vector<QString>{"zoom_in", "zoom_out", "zzz"}));
    EXPECT_TRUE(std::is_sorted(c.names.begin(), c.names.end()));
}

TEST(IconCodes, SetAndIndexBounds)
{
    const IconTable &m = iconTable(IconSet::Material);
    const IconTable &c = iconTable(IconSet::Cupertino);
    // Material index 0 is abc in font family 0, with a one-character text and a code point of at
    // least 0xE000.
    auto first = coreIconGlyph(iconCode(IconSet::Material, 0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "abc");
    EXPECT_EQ(first->fontFamily, iconFontFamily(0));
    EXPECT_GE(first->codePoint, 0xE000u); // a private-use code point
    EXPECT_EQ(first->text.size(), 1);
    auto last = coreIconGlyph(iconCode(IconSet::Material, int64_t(m.size()) - 1));
    EXPECT_EQ(last->name, "zoom_out_sharp");
    // Cupertino codes start at 2 × 65536, so that code is its first entry and 2 × 65536 + size - 1
    // is its last.
    EXPECT_EQ(coreIconGlyph(2 * 65536)->name, "airplane");
    EXPECT_EQ(coreIconGlyph(2 * 65536 + int64_t(c.size()) - 1)->name, "zzz");

    // An index past the end of a known set throws. A code whose set is unknown (3 × 65536, 0, a
    // negative value, or bits set above the set) gives an empty result instead.
    EXPECT_THROW(coreIconGlyph(iconCode(IconSet::Material, int64_t(m.size()))), DecodeError);
    EXPECT_THROW(coreIconGlyph(iconCode(IconSet::Cupertino, 0xFFFF)), DecodeError);
    EXPECT_FALSE(coreIconGlyph(3 * 65536));
    EXPECT_FALSE(coreIconGlyph(0));
    EXPECT_FALSE(coreIconGlyph(-1));
    EXPECT_FALSE(coreIconGlyph(int64_t(1) << 24 | 1 << 16));

    // The code may be a number or a numeric string: 65536 + 3 is Material index 3, abc_sharp, and
    // 65537 is index 1. A name such as "home" gives nothing.
    EXPECT_EQ(parseIconData(Value(65536 + 3))->name, "abc_sharp");
    EXPECT_EQ(parseIconData(Value("65537"))->name, "abc_outlined");
    EXPECT_FALSE(parseIconData(Value()));
    EXPECT_FALSE(parseIconData(Value("home")));
}

TEST(IconCodes, Forms)
{
    // The outlined, rounded and sharp forms draw with their own fonts.
    auto base = coreIconGlyph(65536 + 4);
    auto sharp = coreIconGlyph(65536 + 7);
    EXPECT_EQ(base->name, "ac_unit");
    EXPECT_NE(base->fontFamily, sharp->fontFamily);
    // iOS-style glyphs are drawn by ligature.
    auto alarm = coreIconGlyph(2 * 65536 + 1);
    EXPECT_EQ(alarm->codePoint, 0u);
    EXPECT_EQ(alarm->text, "alarm");
}

TEST(IconTables, PythonReaderAgreesEntryForEntry)
{
    QProcess python;
    // The script receives the tool path and the icon data path as arguments, and the test waits up
    // to 60 seconds for it to finish.
    python.start("/usr/bin/python3", {HARBOLT_SOURCE_DIR "/tools/icon_names.py", HARBOLT_ICON_DATA});
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);

    QStringList expected;
    // Expected lines are "code name" for every Material entry, then for every Cupertino entry, in
    // table order. They must match the script's output line for line.
    for (IconSet set : {IconSet::Material, IconSet::Cupertino}) {
        const IconTable &t = iconTable(set);
        for (size_t i = 0; i < t.size(); ++i)
            expected << QString::number(iconCode(set, int64_t(i))) + ' ' + coreIconGlyph(iconCode(set, int64_t(i)))->name;
    }
    ASSERT_EQ(lines.size(), expected.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        ASSERT_EQ(lines[i], expected[i]) << i;
}

} // namespace
