/*
 * Checks how readBuildSettingsFile lays a JSON settings file over a BuildSettings value passed in
 * by the caller. Each test writes content under the settings file name into a fresh temporary
 * directory, reads it back with a defaults object, and compares the fields. A missing file,
 * invalid JSON, a non-object top level or values of the wrong type leave the defaults in place.
 * Valid keys override them. The boot screen options may also arrive as base64-encoded JSON text
 * inside a string.
 */
#include "app/build_settings_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    // Writes content under the settings file name in this test's directory and returns the path.
    // Truncate lets one test write several files in turn, with no bytes left over from the
    // previous write.
    QString write(const QByteArray &content)
    {
        const QString path = dir.filePath(QString::fromLatin1(kBuildSettingsFileName));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path;
    }

    // The flag is off and there is one startup_message option, so a test can tell whether the file
    // replaced the options map or left it as it was.
    static BuildSettings defaults()
    {
        ValueMap options;
        options.insert("startup_message", Value(std::string("built in")));
        return BuildSettings{false, options};
    }

    // QTemporaryDir deletes its directory when the fixture is destroyed, so each test starts with
    // an empty directory.
    QTemporaryDir dir;
};

TEST_F(SettingsFileTest, AbsentFileKeepsTheDefaults)
{
    const BuildSettings s = readBuildSettingsFile(dir.filePath("missing.json"), defaults());
    EXPECT_FALSE(s.hideWindowOnStart);
    EXPECT_EQ(s.bootScreenOptions, defaults().bootScreenOptions);
}

TEST_F(SettingsFileTest, FileOverridesBothSettings)
{
    const BuildSettings s = readBuildSettingsFile(
        write(R"({"hide_window_on_start": true, "boot_screen_options": {"fade_out_duration": 250, "startup_message": "Hi"}})"),
        defaults());
    EXPECT_TRUE(s.hideWindowOnStart);
    EXPECT_EQ(s.bootScreenOptions.value("fade_out_duration").toInt(), 250);
    EXPECT_EQ(s.bootScreenOptions.value("startup_message").toQString(), QStringLiteral("Hi"));
    // The file names no app_name here, and the defaults carry none, so appName stays empty.
    EXPECT_TRUE(s.appName.isEmpty());

    EXPECT_EQ(readBuildSettingsFile(write(R"({"app_name": "notes"})"), defaults()).appName, "notes");
    // A number under app_name is not converted to text; the field stays empty.
    EXPECT_TRUE(readBuildSettingsFile(write(R"({"app_name": 3})"), defaults()).appName.isEmpty());
}

struct FlagCase {
    const char *name;
    const char *json;
    bool expected;
};

class SettingsFlagTest : public SettingsFileTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(SettingsFlagTest, HideWindowFlagReadsBoolsAndTexts)
{
    // The starting flag is the opposite of the expected value, so a case passes only if the file
    // actually set the flag.
    const BuildSettings s = readBuildSettingsFile(write(GetParam().json), BuildSettings{!GetParam().expected, {}});
    EXPECT_EQ(s.hideWindowOnStart, GetParam().expected) << GetParam().json;
}

// Upper-case "TRUE" reads as true, while "False", an unrelated word such as "None" and a JSON
// false all read as false.
INSTANTIATE_TEST_SUITE_P(Flags, SettingsFlagTest,
                         ::testing::Values(FlagCase{"UpperCaseText", R"({"hide_window_on_start": "TRUE"})", true},
                                           FlagCase{"FalseText", R"({"hide_window_on_start": "False"})", false},
                                           FlagCase{"OtherText", R"({"hide_window_on_start": "None"})", false},
                                           FlagCase{"Bool", R"({"hide_window_on_start": false})", false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SettingsFileTest, BootOptionsMayComeAsBase64Text)
{
    // The options object is base64-encoded and stored as the string value of boot_screen_options.
    const QByteArray encoded = QByteArray(R"({"spinner_size": 40})").toBase64();
    const BuildSettings s =
        readBuildSettingsFile(write(R"({"boot_screen_options": ")" + encoded + R"("})"), defaults());
    EXPECT_EQ(s.bootScreenOptions.value("spinner_size").toInt(), 40);
    EXPECT_FALSE(s.hideWindowOnStart);
}

TEST_F(SettingsFileTest, BrokenOrWrongFilesKeepTheDefaults)
{
    // The three failures are text that is not JSON, a top-level array, and an object whose two
    // keys both hold numbers where a bool or text and an options object are read.
    for (const char *content : {"{not json", "[1, 2]", R"({"hide_window_on_start": 1, "boot_screen_options": 5})"}) {
        const BuildSettings s = readBuildSettingsFile(write(content), defaults());
        EXPECT_FALSE(s.hideWindowOnStart) << content;
        EXPECT_EQ(s.bootScreenOptions, defaults().bootScreenOptions) << content;
    }
}

} // namespace
