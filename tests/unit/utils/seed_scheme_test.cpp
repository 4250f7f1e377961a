// The seed color scheme against the reference tonal-spot schemes (tests/unit/utils/data,
// written by tools/seed_scheme_fixture.mjs from the reference color utilities).

#include "utils/seed_scheme.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Returns an empty array when the fixture cannot be opened, so the size assertion in the first
// test fails instead of the role loop passing with nothing checked.
QJsonArray fixtureCases()
{
    // HARBOLT_TEST_DATA_DIR is joined to the relative path by adjacent string literal
    // concatenation, so it must expand to a string literal.
    QFile file(HARBOLT_TEST_DATA_DIR "/unit/utils/data/seed_schemes.json");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value("cases").toArray();
}

QString hex(QColor c)
{
    // Prints the whole ARGB value as eight zero-padded upper-case hex digits, so alpha is compared
    // too; opaque QColor(0x21, 0x96, 0xF3) gives "#FF2196F3".
    return QStringLiteral("#%1").arg(c.rgba(), 8, 16, QLatin1Char('0')).toUpper();
}

TEST(SeedScheme, MatchesTheReferenceForEverySeedRoleByRole)
{
    const QJsonArray cases = fixtureCases();
    ASSERT_GE(cases.size(), 20);
    int checked = 0;
    for (const QJsonValue &c : cases) {
        QColor seed(c["seed"].toString());
        Brightness brightness = c["brightness"].toString() == "dark" ? Brightness::Dark : Brightness::Light;
        ColorScheme scheme = seedColorScheme(seed, brightness);
        EXPECT_EQ(scheme.brightness, brightness);
        const QJsonObject colors = c["colors"].toObject();
        // Each case must list exactly the protocol's roles, so a missing or extra role in the
        // fixture fails here rather than silently shrinking the comparison.
        ASSERT_EQ(colors.size(), qsizetype(kProtocolColorRoleCount));
        for (auto it = colors.begin(); it != colors.end(); ++it) {
            auto role = colorRoleFromKey(it.key().toStdString());
            ASSERT_TRUE(role) << it.key().toStdString();
            EXPECT_EQ(hex(scheme.at(*role)), it.value().toString().toUpper())
                << c["seed"].toString().toStdString() << ' ' << c["brightness"].toString().toStdString() << ' '
                << it.key().toStdString();
            ++checked;
        }
    }
    // Confirms that every role of every case reached a comparison, e.g. 20 cases give 20 times
    // kProtocolColorRoleCount checks.
    EXPECT_EQ(checked, cases.size() * qsizetype(kProtocolColorRoleCount));
}

TEST(SeedScheme, EveryRoleIsDefinedAndOpaque)
{
    ColorScheme scheme = seedColorScheme(QColor(), Brightness::Light); // no seed: the default blue
    for (size_t i = 0; i < kColorRoleCount; ++i) {
        ASSERT_TRUE(scheme.roles[i]) << i;
        EXPECT_EQ(scheme.roles[i]->alpha(), 255);
    }
    EXPECT_EQ(scheme.at(ColorRole::Primary), seedColorScheme(QColor(0x21, 0x96, 0xF3), Brightness::Light).at(ColorRole::Primary));
}

} // namespace
