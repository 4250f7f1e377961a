/*
 * Tests start-up preparation and the helpers it relies on. prepareApp fills a StartupState from
 * its arguments through a PrepareAppHost of callbacks for the executable path, the platform
 * directories, the bridge and the process id. The other helpers cover app directory naming, build
 * setting flags, boot screen fade parsing, exit code parsing, bootstrap script placeholders, the
 * interpreter's environment and telling interpreter command lines apart from the window's.
 * FakeHost roots every host path in one temporary directory and counts bridge calls, so a test can
 * see whether the production path ran. Tests that can reach production mode save and restore the
 * current directory, because that mode makes the data directory current.
 */
#include "app/embedded_runtime.h"
#include "app/python_command_line.h"
#include "app/startup_state.h"
#include "render/boot_screen/boot_screen_model.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A prepareApp host over temporary directories that records whether bridges were made.
struct FakeHost {
    // Every path the host reports lives under this directory, so each FakeHost starts from an
    // empty tree.
    QTemporaryDir root;
    // The number of times the bridge callback ran. The tests expect 0 in developer mode and 1 in
    // production mode.
    int bridgeCalls = 0;

    // The callbacks come in the order PrepareAppHost takes them: executable directory, platform
    // directories, bridge, process id. Each lambda captures this, so the returned host must not
    // outlive the FakeHost.
    PrepareAppHost host()
    {
        return {
            [this] { return root.filePath(QStringLiteral("exe/app")); },
            [this] {
                // The support, cache and temp roots. The production test expects the console log
                // at cache/console.log and the data directory at support/data.
                return PlatformDirectories{root.filePath(QStringLiteral("support")),
                                           root.filePath(QStringLiteral("cache")), root.filePath(QStringLiteral("tmp"))};
            },
            [this](EnvironmentTable &env) {
                // Counting happens before anything else, so a call is recorded even if a later
                // step throws.
                ++bridgeCalls;
                // Each port is added only if absent, so a value already in the table keeps both
                // its place and its value.
                addEnvironmentIfAbsent(env, QStringLiteral("MIVO_LUMO_BRIDGE_PORT"), QStringLiteral("7"));
                addEnvironmentIfAbsent(env, QStringLiteral("MIVO_LUMO_BRIDGE_EXIT_PORT"), QStringLiteral("8"));
                // This URL becomes state.pageUrl whenever no page address was given on the command
                // line.
                return QStringLiteral("lumobridge://7");
            },
            [] { return qint64(4242); },
        };
    }
};

// EnvironmentTable is iterated as ordered pairs, so the returned keys keep insertion order and
// show any duplicates.
QStringList keysOf(const EnvironmentTable &table)
{
    QStringList keys;
    for (const auto &entry : table)
        keys.append(entry.first);
    return keys;
}

} // namespace

// An address argument selects developer mode and becomes the page URL. "--debug" alone does not
// select it, and it is removed from the arguments in every case.
TEST(PrepareApp, ModeComesFromTheArguments)
{
    struct Case {
        QStringList args;
        bool developer;
        QString pageUrl;
    };
    for (const Case &c : {Case{{"--debug"}, false, "lumobridge://7"},
                          Case{{"--debug", "tcp://127.0.0.1:8550"}, true, "tcp://127.0.0.1:8550"},
                          Case{{"tcp://127.0.0.1:8550"}, true, "tcp://127.0.0.1:8550"},
                          Case{{}, false, "lumobridge://7"}}) {
        // Production mode changes the current directory, so it is saved here and restored at the
        // end of each case.
        const QString cwd = QDir::currentPath();
        FakeHost fake;
        StartupState state;
        state.args = c.args;
        prepareApp(state, fake.host());
        EXPECT_EQ(state.developerMode(), c.developer) << c.args.join(' ').toStdString();
        EXPECT_EQ(state.pageUrl, c.pageUrl);
        EXPECT_FALSE(state.args.contains("--debug"));
        // The bridge is only made when no address was given: once per production run, never in
        // developer mode.
        EXPECT_EQ(fake.bridgeCalls, c.developer ? 0 : 1);
        QDir::setCurrent(cwd);
    }
}

// In developer mode the second argument names a pid file and the third the assets directory.
TEST(PrepareApp, DeveloperModeWritesThePidFileAndAssetsDir)
{
    FakeHost fake;
    StartupState one;
    one.args = QStringList{"ws://localhost:8550/ws"};
    prepareApp(one, fake.host());
    EXPECT_TRUE(environmentValue(one.environment, "MIVO_ASSETS_DIR").isEmpty()); // one argument: none added
    EXPECT_TRUE(one.environment.isEmpty());

    StartupState three;
    const QString pid = fake.root.filePath("app.pid");
    // Three arguments: the address, the pid file path and the assets directory.
    three.args = QStringList{"ws://localhost:8550/ws", pid, "/srv/assets"};
    prepareApp(three, fake.host());
    QFile file(pid);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "4242"); // decimal, no line end
    EXPECT_EQ(three.assetsDir, "/srv/assets");
    // Developer mode adds only the assets variable and none of the production storage variables.
    EXPECT_EQ(keysOf(three.environment), QStringList{"MIVO_ASSETS_DIR"});

    StartupState bad;
    // The pid file's parent directory does not exist, so writing it fails and prepareApp throws.
    bad.args = QStringList{"tcp://h:1", fake.root.filePath("missing/dir/app.pid")};
    EXPECT_THROW(prepareApp(bad, fake.host()), std::runtime_error);
    EXPECT_EQ(bad.pageUrl, "tcp://h:1"); // what was set before the failure stays
}

// In production mode the variables are appended in a fixed order after the given ones. A key that
// is already present keeps its value and its place.
TEST(PrepareApp, ProductionTableInOrderAndExistingValuesWin)
{
    const QString cwd = QDir::currentPath();
    FakeHost fake;
    StartupState state;
    state.environment = {{"HOME", "/home/u"}, {"MIVO_APP_STORAGE_DATA", "/given"}};
    prepareApp(state, fake.host());
    QDir::setCurrent(cwd);

    // Given keys come first, then storage cache and temp (data was given), console, platform, the
    // two bridge ports from the fake bridge, and finally the assets directory.
    EXPECT_EQ(keysOf(state.environment),
              (QStringList{"HOME", "MIVO_APP_STORAGE_DATA", "MIVO_APP_STORAGE_CACHE", "MIVO_APP_STORAGE_TEMP",
                           "MIVO_APP_CONSOLE", "MIVO_PLATFORM", "MIVO_LUMO_BRIDGE_PORT", "MIVO_LUMO_BRIDGE_EXIT_PORT",
                           "MIVO_ASSETS_DIR"}));
    EXPECT_EQ(environmentValue(state.environment, "MIVO_APP_STORAGE_DATA"), "/given");
    // The data directory is still created (and was made current).
    EXPECT_TRUE(QDir(fake.root.filePath("support/data")).exists());
    // The test expects the platform variable to be the text "linux".
    EXPECT_EQ(environmentValue(state.environment, "MIVO_PLATFORM"), "linux");
    EXPECT_EQ(state.consoleLogPath, fake.root.filePath("cache/console.log"));
    EXPECT_EQ(environmentValue(state.environment, "MIVO_APP_CONSOLE"), state.consoleLogPath);
    // With no assets argument, the assets directory defaults to "assets" inside the path the host
    // gives for the executable.
    EXPECT_EQ(environmentValue(state.environment, "MIVO_ASSETS_DIR"), fake.root.filePath("exe/app/assets"));
}

TEST(PrepareApp, ACacheDirectoryThatCannotBeMadeIsAStartFailure)
{
    // The console log lives in the cache directory: without it the program's errors could not
    // show, so production start-up stops with an error the boot screen shows.
    const QString cwd = QDir::currentPath();
    FakeHost fake;
    // A plain file named "cache" makes creating the cache directory fail.
    QFile blocker(fake.root.filePath("cache"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the directory should be
    blocker.close();
    StartupState state;
    try {
        prepareApp(state, fake.host());
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Cannot create the cache directory " + fake.root.filePath("cache"));
    }
    QDir::setCurrent(cwd);
    // The failure comes before the bridge step, so no bridge was made.
    EXPECT_EQ(fake.bridgeCalls, 0);
}

// appDirectoryName turns a packed app's name into one safe path component, falling back to
// "harbolt" when nothing usable is left.
TEST(PrepareApp, AppDirectoriesAreNamedAfterThePackedApp)
{
    // Worked example: in "../../etc" each slash becomes "_", giving ".._.._etc". Leading dots are
    // dropped, as ".hidden" also shows, which leaves "_.._etc". Blank names and ".." fall back to
    // the default.
    for (const auto &[given, expected] :
         std::initializer_list<std::pair<QString, QString>>{{"notes", "notes"},
                                                            {"My Notes 2", "My Notes 2"},
                                                            {"grüße", "grüße"},
                                                            {"", "harbolt"}, // no name known: the default
                                                            {"  ", "harbolt"},
                                                            {"..", "harbolt"}, // never the parent directory
                                                            {".hidden", "hidden"},
                                                            {"../../etc", "_.._etc"},
                                                            {"a/b\\c:d", "a_b_c_d"}, // one path component
                                                            {"tab\there", "tab_here"}})
        EXPECT_EQ(appDirectoryName(given), expected) << given.toStdString();
}

// Only "true", in any letter case, counts as set. "None", "yes" and the empty text all read as
// false.
TEST(BuildSettings, FlagTexts)
{
    for (const auto &[text, flag] : std::initializer_list<std::pair<QString, bool>>{
             {"true", true}, {"TRUE", true}, {"false", false}, {"None", false}, {"", false}, {"yes", false}})
        EXPECT_EQ(settingFlag(text), flag) << text.toStdString();
    // The default build settings leave the window shown at start.
    EXPECT_FALSE(buildSettings().hideWindowOnStart);
}

// fadeOutDurationOf accepts whole non-negative numbers and numeric text with surrounding spaces.
// Negative, fractional, boolean or non-numeric values give 0, and very large values are capped at
// 600000 ms.
TEST(BootScreenOptions, FadeDurationIsWholeMillisecondsOrZero)
{
    struct Case {
        Value value; // null: the key is absent
        int ms;
    };
    // 1 << 40 is far above the cap, so the result is 600000 rather than a truncated int.
    const Case cases[] = {
        {Value(), 0},
        {Value(300), 300},
        {Value("250"), 250},
        {Value(" 40 "), 40},
        {Value("abc"), 0},
        {Value(""), 0},
        {Value(-5), 0},
        {Value("-5"), 0},
        {Value(2.5), 0},
        {Value(true), 0},
        {Value(int64_t(1) << 40), 600000},
    };
    for (const Case &c : cases) {
        ValueMap options{{"startup_message", "Hi"}};
        // A null case leaves the key out entirely, which is the absent-key case.
        if (!c.value.isNull())
            options.insert("fade_out_duration", c.value);
        EXPECT_EQ(BootScreenModel::fadeOutDurationOf(options), c.ms) << ::testing::PrintToString(c.value);
    }
}

// exitCodeFromText trims the text and reads an optionally signed decimal. Text that is not a
// decimal gives 0, and a value outside the int range gives -1.
TEST(EmbeddedRuntime, ExitTextIsTrimmedDecimal)
{
    for (const auto &[text, code] : std::initializer_list<std::pair<QByteArray, int>>{
             {"0", 0},
             {"3", 3},
             {"100\n", 100},
             {" 100 ", 100},
             {"abc", 0},
             {"", 0},
             {"-2", -2},
             {"1.5", 0},
             {"+7", 7},
             {"-", 0},
             {"2147483647", 2147483647},
             // Beyond the int range: a failure, never success or the error screen by truncation.
             {"4294967296", -1},
             {"4294967396", -1},
             {"-2147483649", -1},
             {"123456789012345678901234567890", -1}})
        EXPECT_EQ(EmbeddedRuntime::exitCodeFromText(text), code) << text.toStdString();
}

// bootstrapScript writes each argument into the script as a JSON literal on its own assignment
// line.
TEST(EmbeddedRuntime, BootstrapPlaceholdersAreJsonLiterals)
{
    // The backslashes, quotes, non-ASCII letters and newline in this path all need escaping to
    // stay one valid JSON string.
    const QString logPath = QString::fromUtf8("C:\\logs\\\"quoted\" grüße\n.log");
    const QString script = EmbeddedRuntime::bootstrapScript(logPath, "main", {}, "/opt/app/harbolt");
    // Each placeholder became one JSON literal on its assignment line; parse them back.
    auto literalAfter = [&](const QString &name) {
        // Each placeholder is found by its "name = " prefix. The literal runs from there to the
        // end of the line, which only works because a raw newline in a value is escaped.
        const qsizetype at = script.indexOf(name + " = ");
        EXPECT_GE(at, 0) << name.toStdString();
        const qsizetype start = at + name.size() + 3;
        const QString literal = script.mid(start, script.indexOf('\n', start) - start);
        // QJsonDocument parses only objects or arrays at top level, so the literal is wrapped as
        // the value of "v".
        return QJsonDocument::fromJson(("{\"v\": " + literal + "}").toUtf8()).object().value("v");
    };
    EXPECT_EQ(literalAfter("_out_log_filename").toString(), logPath);
    EXPECT_EQ(literalAfter("_module_name").toString(), "main");
    // An empty argument list becomes a list holding one empty string.
    EXPECT_EQ(literalAfter("_argv").toArray(), QJsonArray{QString()}); // an empty list gives [""]
    EXPECT_EQ(literalAfter("_host_executable").toString(), "/opt/app/harbolt");
    EXPECT_FALSE(script.contains("{outLogFilename}"));

    const QString withArgs = EmbeddedRuntime::bootstrapScript("x", "main", {"--debug", "a b"}, "");
    EXPECT_TRUE(withArgs.contains(R"(_argv = ["--debug","a b"])"));

    // Values that look like placeholders stay as they were given.
    const QString tricky =
        EmbeddedRuntime::bootstrapScript("/logs/{argv}.log", "main", {"{host_executable}", "{module_name}"}, "/x");
    // Inserted values are not scanned again, so placeholder-like text inside them survives
    // unchanged.
    EXPECT_TRUE(tricky.contains(R"(_out_log_filename = "/logs/{argv}.log")")) << tricky.left(800).toStdString();
    EXPECT_TRUE(tricky.contains(R"(_argv = ["{host_executable}","{module_name}"])"));
    EXPECT_TRUE(tricky.contains(R"(_host_executable = "/x")"));
}

// interpreterEnvironment layers the given table over the interpreter defaults. PYTHONPATH is the
// app directory, then its __pypackages__, then any given path, joined with ':'.
TEST(PythonHostEnvironment, DefaultsGiveWayAndTheAppComesFirstOnThePath)
{
    const EnvironmentTable env =
        PythonHost::interpreterEnvironment("/srv/app", {{"PYTHONUNBUFFERED", "0"}, {"PYTHONPATH", "/extra"}});
    EXPECT_EQ(environmentValue(env, "PYTHONUNBUFFERED"), "0"); // the table overrides the defaults
    EXPECT_EQ(environmentValue(env, "PYTHONDONTWRITEBYTECODE"), "1");
    EXPECT_EQ(environmentValue(env, "PYTHONNOUSERSITE"), "1");
    EXPECT_EQ(environmentValue(env, "PYTHONPATH"), "/srv/app:/srv/app/__pypackages__:/extra");
    EXPECT_TRUE(environmentValue(env, "PYTHONHOME").isEmpty()); // the system's layout stays
}

// LC_CTYPE is set to C.UTF-8 only when no UTF-8 locale is already chosen. LC_ALL takes precedence
// over LANG, and an empty LC_ALL is ignored.
TEST(PythonHostEnvironment, TheCharacterTypeIsUtf8WithoutOverridingAUtf8UserLocale)
{
    struct Case {
        EnvironmentTable table;
        QString lcCtype; // empty: not in the environment at all
    };
    const Case cases[] = {
        {{}, "C.UTF-8"},                                  // nothing set: a locale glibc has
        {{{"LANG", "en_US.UTF-8"}}, ""},                  // the user's UTF-8 locale stays in charge
        {{{"LANG", "de_DE.utf8"}}, ""},                   // glibc's spelling
        {{{"LC_ALL", "fr_FR.UTF-8"}, {"LANG", "C"}}, ""}, // LC_ALL decides
        {{{"LANG", "en_US.ISO-8859-1"}}, "C.UTF-8"},      // not UTF-8: C.UTF-8 for the character type
        {{{"LANG", "C"}}, "C.UTF-8"},
        {{{"LC_CTYPE", "sv_SE.ISO-8859-1"}}, "sv_SE.ISO-8859-1"}, // given: the table wins
        {{{"LC_ALL", ""}, {"LANG", "ja_JP.UTF-8"}}, ""},          // an empty LC_ALL counts as unset
    };
    for (const Case &c : cases) {
        const EnvironmentTable env = PythonHost::interpreterEnvironment("/srv/app", c.table);
        EXPECT_EQ(environmentValue(env, "LC_CTYPE"), c.lcCtype) << QStringList(keysOf(c.table)).join(',').toStdString();
        // The bare name "UTF-8" is never produced as the character type.
        EXPECT_NE(environmentValue(env, "LC_CTYPE"), "UTF-8");
    }
}

// isPythonCommandLine treats interpreter options, modules and script files as interpreter command
// lines. An empty list, "--debug", addresses and Qt options all belong to the window.
TEST(PythonCommandLine, InterpreterCommandLinesAreToldFromTheWindowsOwn)
{
    struct Case {
        QStringList args;
        bool python;
    };
    const Case cases[] = {
        // What the program's children pass: subprocess, multiprocessing's workers, its resource
        // tracker and fork server, with the flags it copies from the interpreter first.
        {{"-c", "print(1)"}, true},
        {{"-B", "-s", "-c", "from multiprocessing.spawn import spawn_main; spawn_main(pipe_handle=7)",
          "--multiprocessing-fork"},
         true},
        {{"-E", "-s", "-c", "pass"}, true},
        {{"-Bs", "-c", "pass"}, true},
        {{"-cprint(1)"}, true},
        {{"-I", "-m", "json.tool"}, true},
        {{"-m", "http.server"}, true},
        {{"-OO", "script.py"}, true},
        {{"-X", "dev", "-c", "pass"}, true},
        {{"-Wignore", "x.py"}, true},
        {{"-"}, true},
        {{"-u"}, true},
        {{"--version"}, true},
        {{"/tmp/work/job.py", "--flag"}, true},
        {{"tool.PYC"}, true},
        {{"bundle.pyz"}, true},
        // The window: production, developer mode, Qt's own options.
        {{}, false},
        {{"--debug"}, false},
        {{"--debug", "-c"}, false},
        {{"tcp://127.0.0.1:8550"}, false},
        {{"/run/user/1000/app.sock", "/tmp/app.pid"}, false},
        {{"ws://localhost:8550/ws"}, false},
        {{"mock"}, false},
        {{"-platform", "offscreen"}, false},
        {{"-reverse"}, false},
        {{"-qmljsdebugger=port:1234"}, false},
        {{"--unknown"}, false},
        {{"--"}, false},
    };
    // Each case prints its arguments on failure so the failing line can be told apart.
    for (const Case &c : cases)
        EXPECT_EQ(isPythonCommandLine(c.args), c.python) << c.args.join(' ').toStdString();
}
