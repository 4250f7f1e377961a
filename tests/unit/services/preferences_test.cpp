// The preferences store: values keep their kind, the service's answers, and the file's
// robustness against a writer killed mid-write and against two writers at once (each a real
// second process).

#include "services/preferences_service.h"
#include "services/preferences_store.h"
#include "unit/services/service_fixture.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

namespace {

// file() points into a prefs subdirectory that only the unreadable-file test creates itself, so
// the store creates the directory on its first successful write.
class PreferencesTest : public ServiceFixture {
protected:
    QTemporaryDir dir;
    QString file() const { return dir.filePath("prefs/shared_preferences.json"); }

    // Calling it again starts a new service on the same file, which is how a test reads back what
    // an earlier session wrote.
    void startService() { start(new PreferencesService(makeControl("SharedPreferences"), file())); }
};

TEST_F(PreferencesTest, ValuesKeepTheirKindAcrossSessions)
{
    startService();
    const struct {
        const char *key, *value;
    } cases[] = {
        {"flag", "true"},
        {"big", "9007199254740993"}, // beyond a double's exact integers
        {"negative", "-42"},
        {"one", "1.0"}, // a double stays a double
        {"tenth", "0.1"},
        {"tiny", "1e-300"},
        {"text", R"("héllo \"quoted\" ✓")"},
        {"empty", R"("")"},
        {"list", R"(["a", "b", ""])"},
        {"empty list", "[]"},
    };
    for (const auto &c : cases) {
        // The value is inserted as raw JSON, so text cases carry their own quotes and lists their
        // own brackets.
        const QByteArray args = QStringLiteral(R"({"key": "%1", "value": %2})").arg(c.key, c.value).toUtf8();
        EXPECT_EQ(ok("set", args.constData()), Value(true)) << c.key;
    }
    // A fresh service (another session of the app) reads the same values with the same kinds.
    startService();
    for (const auto &c : cases) {
        const QByteArray args = QStringLiteral(R"({"key": "%1"})").arg(c.key).toUtf8();
        const Value got = ok("get", args.constData());
        const Value want = json(c.value);
        // The type is compared before the value, so "1.0" coming back as the integer 1 fails here.
        EXPECT_EQ(got.type(), want.type()) << c.key;
        EXPECT_EQ(got, want) << c.key << ": " << got.toDebugString();
    }
    // Doubles that JSON has no numbers for.
    PreferencesStore store(file());
    ASSERT_TRUE(store.set("nan", Value(std::nan(""))));
    ASSERT_TRUE(store.set("inf", Value(-HUGE_VAL)));
    EXPECT_TRUE(std::isnan(PreferencesStore(file()).get("nan").toDouble()));
    EXPECT_EQ(PreferencesStore(file()).get("inf").toDouble(), -HUGE_VAL);
}

TEST_F(PreferencesTest, MethodsAnswerAsTheStoreHoldsAndRejectWhatItCannotKeep)
{
    startService();
    // A list that mixes text and numbers is rejected with a message that names its element kind.
    EXPECT_EQ(failure("set", R"({"key": "k", "value": ["a", 1]})"),
              QStringLiteral("Unsupported SharedPreferences value type: list<int>. Supported: String, bool, int, "
                             "double, List<String>."));
    EXPECT_TRUE(failure("set", R"({"key": "k", "value": {"a": 1}})")
                    .startsWith("Unsupported SharedPreferences value type: map."));
    EXPECT_TRUE(failure("set", R"({"key": "k"})").contains("value"));
    EXPECT_TRUE(failure("set", R"({"value": 1})").contains("key"));
    EXPECT_TRUE(failure("get_keys", R"({})").contains("key_prefix"));
    EXPECT_FALSE(QFile::exists(file())) << "failed calls write nothing";

    EXPECT_EQ(ok("set", R"({"key": "k", "value": ["a", "b"]})"), Value(true));
    // The prefix "app." must match only keys that start with it: "apple" lacks the dot and
    // "x.app.c" has it in the middle.
    for (const char *key : {"app.a", "app.b", "apple", "x.app.c"})
        ok("set", QStringLiteral(R"({"key": "%1", "value": 1})").arg(key).toUtf8().constData());
    Value keys = ok("get_keys", R"({"key_prefix": "app."})");
    ASSERT_TRUE(keys.isList());
    QStringList names;
    for (const Value &k : keys.list())
        names.append(k.toQString());
    names.sort();
    EXPECT_EQ(names, (QStringList{"app.a", "app.b"}));
    // With an empty prefix, all five keys come back: k plus the four above.
    EXPECT_EQ(ok("get_keys", R"({"key_prefix": ""})").list().size(), 5u);

    EXPECT_EQ(ok("contains_key", R"({"key": "apple"})"), Value(true));
    EXPECT_EQ(ok("remove", R"({"key": "apple"})"), Value(true));
    EXPECT_EQ(ok("contains_key", R"({"key": "apple"})"), Value(false));
    EXPECT_TRUE(ok("get", R"({"key": "apple"})").isNull());
    // Removing a key that was never set still answers true.
    EXPECT_EQ(ok("remove", R"({"key": "never"})"), Value(true));
    EXPECT_EQ(ok("clear"), Value(true));
    EXPECT_EQ(ok("get_keys", R"({"key_prefix": ""})"), json("[]"));
    EXPECT_EQ(failure("reload"), QStringLiteral("Unknown SharedPreferences method: reload"));
}

// Calls answer in the order they were made, though the disk work runs on another thread.
TEST_F(PreferencesTest, CallsRunInOrder)
{
    // Each set and get is queued without waiting for its answer, so answers[i] == i holds only if
    // every get runs after the set queued just before it.
    startService();
    std::vector<Value> answers;
    for (int i = 0; i < 20; ++i) {
        const QByteArray set = QStringLiteral(R"({"key": "n", "value": %1})").arg(i).toUtf8();
        control->invokeMethod("set", json(set.constData()), 5000, [](MethodResult) {});
        control->invokeMethod("get", json(R"({"key": "n"})"), 5000,
                              [&](MethodResult r) { answers.push_back(r.value); });
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 20; }, 10000));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(answers[i], Value(i));
}

TEST_F(PreferencesTest, AnUnreadableFileIsKeptAsideNotOverwritten)
{
    QDir().mkpath(dir.filePath("prefs"));
    QFile bad(file());
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("{\"version\": 1, \"values\": {\"a\": ");
    bad.close();
    // The truncated JSON reads as empty, and the first set moves it to a name with an
    // "unreadable-" suffix before writing a new file.
    PreferencesStore store(file());
    EXPECT_TRUE(store.get("a").isNull());
    ASSERT_TRUE(store.set("b", Value(true)));
    EXPECT_EQ(PreferencesStore(file()).get("b"), Value(true));
    const QStringList aside = QDir(dir.filePath("prefs")).entryList({"shared_preferences.json.unreadable-*"});
    ASSERT_EQ(aside.size(), 1);
    QFile kept(dir.filePath("prefs/" + aside[0]));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("{\"version\": 1, \"values\": {\"a\": "));
}

// The completed writes a writer process printed before it stopped.
QList<int> completed(QProcess &writer)
{
    // Reads all of the buffered output, so it is meant for a writer that has already finished.
    QList<int> out;
    for (const QByteArray &line : writer.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty())
            out.append(line.trimmed().toInt());
    return out;
}

TEST(PreferencesStoreFile, AKillDuringWritesLeavesEveryCompletedWrite)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("shared_preferences.json");
    QProcess writer;
    // PREFERENCES_WRITER names the writer program, which here makes up to 1000 sets under "k".
    writer.start(PREFERENCES_WRITER, {file, "k", "1000"});
    ASSERT_TRUE(writer.waitForStarted());
    QByteArray seen;
    // Kill it somewhere in the middle of its writes.
    QDeadlineTimer deadline(60000);
    // The loop stops after 150 printed writes, after 60 s, or when the writer exits, whichever
    // comes first.
    while (seen.count('\n') < 150 && !deadline.hasExpired() && writer.state() == QProcess::Running) {
        writer.waitForReadyRead(1000);
        seen += writer.readAllStandardOutput();
    }
    writer.kill();
    writer.waitForFinished();
    seen += writer.readAllStandardOutput();
    ASSERT_GE(seen.count('\n'), 150) << "the writer was too slow or failed: "
                                     << writer.readAllStandardError().toStdString();
    // If all 1000 were printed, the kill came too late to test anything.
    ASSERT_LT(seen.count('\n'), 1000) << "the writer finished before it could be killed";

    int last = -1;
    for (const QByteArray &line : seen.split('\n'))
        if (!line.trimmed().isEmpty())
            last = line.trimmed().toInt();
    PreferencesStore store(file);
    // A printed i means that set returned, so every key up to the last printed one must read back
    // with its kind: even i as an integer, odd i as "v<i>".
    for (int i = 0; i <= last; ++i) {
        const Value want = i % 2 ? Value(QStringLiteral("v%1").arg(i)) : Value(i);
        ASSERT_EQ(store.get(QStringLiteral("k%1").arg(i)), want) << "write " << i << " of " << last;
    }
    // The lock the killed writer held does not block the next one.
    EXPECT_TRUE(store.set("after", Value(1)));
    QFile json(file);
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    // The file left behind by the kill and the next write must still parse as JSON.
    EXPECT_FALSE(QJsonDocument::fromJson(json.readAll()).isNull());
}

// Both writers update the same file at once under different prefixes; a write lost when one writer
// overwrites the other would show as fewer than 150 keys for either prefix.
TEST(PreferencesStoreFile, TwoWritersAtOnceLoseNothing)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("shared_preferences.json");
    QProcess a, b;
    a.start(PREFERENCES_WRITER, {file, "a", "150"});
    b.start(PREFERENCES_WRITER, {file, "b", "150"});
    ASSERT_TRUE(a.waitForFinished(120000));
    ASSERT_TRUE(b.waitForFinished(120000));
    ASSERT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
    ASSERT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();
    EXPECT_EQ(completed(a).size(), 150);
    PreferencesStore store(file);
    EXPECT_EQ(store.keys("a").size(), 150);
    EXPECT_EQ(store.keys("b").size(), 150);
    // b149 is b's last write, so it must survive whatever a writes afterwards.
    EXPECT_EQ(store.get("b149"), Value("v149"));
}

} // namespace
