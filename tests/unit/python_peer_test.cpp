// Checks the codec against the Python side's MessagePack package (python3-msgpack): what we write
// it reads as the intended Python values, and what it writes we read as the intended values.

#include "protocol/msgpack_codec.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Absolute interpreter path; runPeer passes it the peer script and a mode.
constexpr const char *kPython = "/usr/bin/python3"; // Debian's interpreter has the msgpack package

// Runs the peer script with mode as its argument, writes input to its stdin and closes it so the
// script sees end of input, then returns its stdout. If the process does not start, the result is
// an empty array, and deserialize then fails on it. A nonzero exit is reported together with the
// script's stderr.
QByteArray runPeer(const QString &mode, const QByteArray &input = {})
{
    QProcess p;
    p.start(kPython, {QStringLiteral(HARBOLT_TEST_DATA_DIR "/unit/msgpack_peer.py"), mode});
    if (!p.waitForStarted(30000))
        return {};
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

} // namespace

TEST(PythonPeer, ReadsWhatWeWriteAndWritesItBack)
{
    struct Case {
        Value value;
        const char *pythonRepr;
    };
    ValueMap intKeys;
    intKeys.insert(Value(0), "a");
    intKeys.insert(Value(-5), ValueList{});
    // Each value is paired with the repr the peer must print for it. The cases include integer
    // keys, key order ("b" before "a"), all three extension types, and a datetime without
    // microseconds, whose repr leaves out the zero seconds.
    const Case cases[] = {
        {Value(1.0), "1.0"},
        {Value(1), "1"},
        {Value(INT64_MIN), "-9223372036854775808"},
        {Value(INT64_MAX), "9223372036854775807"},
        {Value(), "None"},
        {Value(true), "True"},
        {Value("grüße"), "'grüße'"},
        {Value::bytes("\x00\xff", 2), "b'\\x00\\xff'"},
        {Value(intKeys), "{0: 'a', -5: []}"},
        {Value(ValueMap{{"b", 1}, {"a", 2}}), "{'b': 1, 'a': 2}"},
        {Value(DurationValue{1'500'000}), "datetime.timedelta(seconds=1, microseconds=500000)"},
        {Value(TimeOfDayValue{9, 5}), "datetime.time(9, 5)"},
        {Value(DateTimeValue{1'714'978'800'123'456}),
         "datetime.datetime(2024, 5, 6, 7, 0, 0, 123456, tzinfo=datetime.timezone.utc)"},
        {Value(DateTimeValue{1'714'978'800'000'000}),
         "datetime.datetime(2024, 5, 6, 7, 0, tzinfo=datetime.timezone.utc)"},
    };
    ValueList items;
    for (const Case &c : cases)
        items.append(c.value);

    // The reply is a list: first the reprs of what the peer decoded, then its own re-encoding of
    // those values.
    const Value reply = deserialize(runPeer("echo", serialize(items)));
    ASSERT_TRUE(reply.isList());
    const ValueList &reprs = reply[0].list();
    ASSERT_EQ(reprs.size(), std::size(cases));
    for (size_t i = 0; i < reprs.size(); ++i)
        EXPECT_EQ(reprs[i].toStdString(), cases[i].pythonRepr);
    // Python's own encoding of the same values reads back to exactly what we sent.
    EXPECT_EQ(reply[1], Value(items));
}

TEST(PythonPeer, ReadsValuesAsPythonAppsBuildThem)
{
    // Native mode takes no input; the peer builds the values itself.
    const Value v = deserialize(runPeer("native"));
    ASSERT_TRUE(v.isMap());
    EXPECT_EQ(v["when"], Value(DateTimeValue{1'714'978'800'250'000})); // 09:00:00.25+02:00
    EXPECT_EQ(v["at"], Value(TimeOfDayValue{9, 5}));
    EXPECT_EQ(v["wait"], Value(DurationValue{1'500'000}));
    EXPECT_TRUE(v["float"].isDouble());
    EXPECT_EQ(v["float"].toDouble(), 1.0);
    EXPECT_EQ(v["int"], Value(INT64_MAX));
    EXPECT_EQ(v["neg"], Value(INT64_MIN));
    EXPECT_EQ(v["text"], Value("grüße"));
    EXPECT_EQ(v["bytes"], Value::bytes("\x00\xff", 2));
    // nested is keyed by the integer 1, not the string "1".
    EXPECT_EQ(v["nested"].map().value(1), Value(ValueList{Value(), true, ValueMap{{"k", "v"}}}));
    // The key must be present even though its value decodes to null.
    EXPECT_TRUE(v.map().contains("unknown_ext"));
    EXPECT_TRUE(v["unknown_ext"].isNull()); // an unknown extension reads as absent
}
