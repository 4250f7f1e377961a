// Icon codes and the generated icon tables.

#include "utils/decode_error.h"
#include "utils/icons.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

std::vector<QString> firstNames(const IconTable &t, size_t n)
{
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
    ASSERT_EQ(m.size() % 4, 0u);
    EXPECT_EQ(firstNames(m, 5), (std::vector<QString>{"abc", "abc_outlined", "abc_rounded", "abc_sharp", "ac_unit"}));
    EXPECT_EQ(lastNames(m, 2), (std::vector<QString>{"zoom_out_rounded", "zoom_out_sharp"}));
    for (size_t i = 0; i < m.size(); i += 4) {
        const QString &base = m.names[i];
        ASSERT_EQ(m.names[i + 1], base + "_outlined") << i;
        ASSERT_EQ(m.names[i + 2], base + "_rounded") << i;
        ASSERT_EQ(m.names[i + 3], base + "_sharp") << i;
        ASSERT_FALSE(base.isEmpty() || base[0].isDigit()) << base.toStdString();
        // In name order, apart from the pinned last icon.
        if (i >= 4 && base != "zoom_out") {
            ASSERT_LT(m.names[i - 4], base) << base.toStdString();
        }
    }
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
    auto first = coreIconGlyph(iconCode(IconSet::Material, 0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "abc");
    EXPECT_EQ(first->fontFamily, iconFontFamily(0));
    EXPECT_GE(first->codePoint, 0xE000u); // a private-use code point
    EXPECT_EQ(first->text.size(), 1);
    auto last = coreIconGlyph(iconCode(IconSet::Material, int64_t(m.size()) - 1));
    EXPECT_EQ(last->name, "zoom_out_sharp");
    EXPECT_EQ(coreIconGlyph(2 * 65536)->name, "airplane");
    EXPECT_EQ(coreIconGlyph(2 * 65536 + int64_t(c.size()) - 1)->name, "zzz");

    EXPECT_THROW(coreIconGlyph(iconCode(IconSet::Material, int64_t(m.size()))), DecodeError);
    EXPECT_THROW(coreIconGlyph(iconCode(IconSet::Cupertino, 0xFFFF)), DecodeError);
    EXPECT_FALSE(coreIconGlyph(3 * 65536));
    EXPECT_FALSE(coreIconGlyph(0));
    EXPECT_FALSE(coreIconGlyph(-1));
    EXPECT_FALSE(coreIconGlyph(int64_t(1) << 24 | 1 << 16));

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
    python.start("/usr/bin/python3", {HARBOLT_SOURCE_DIR "/tools/icon_names.py", HARBOLT_ICON_DATA});
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);

    QStringList expected;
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
