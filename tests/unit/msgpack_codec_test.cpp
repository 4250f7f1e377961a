/*
 * Pins down the MessagePack codec byte by byte. serialize must pick the shortest encoding for each
 * value, and deserialize must accept the wider forms other writers use. Both must round-trip
 * nested maps with integer keys and the three extension types for date-time, time of day and
 * duration. Decoder failures are checked by their exact ProtocolError texts through decodeError,
 * together with the decoder's limits on nesting depth and on memory, which are measured through
 * DecodeStats. The DateTimeText tests cover formatting instants in UTC and parsing ISO forms with
 * or without an offset.
 */
#include "protocol/date_time_text.h"
#include "protocol/msgpack_codec.h"
#include "protocol/protocol_error.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Gives lower-case hex with no separators, so expected bytes can be written as string literals and
// a failing EXPECT_EQ prints readable bytes.
std::string hex(const QByteArray &bytes)
{
    return bytes.toHex().toStdString();
}

// QByteArray::fromHex skips characters that are not hex digits, which is why the truncation table
// below can put spaces between header fields.
QByteArray unhex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Returns the message of the ProtocolError that deserialize throws, or the sentinel "no error"
// when decoding succeeds; any other exception type propagates and fails the test.
std::string decodeError(const QByteArray &bytes)
{
    try {
        deserialize(bytes);
    } catch (const ProtocolError &e) {
        return e.what();
    }
    return "no error";
}

} // namespace

TEST(MsgpackCodec, WritesTheSmallestForms)
{
    struct Case {
        Value value;
        std::string bytes;
    };
    // Each integer sits just past the edge of a smaller form: 127 is the largest positive fixint
    // and 128 already needs uint 8 (cc), while -32 is the smallest negative fixint and -33 needs
    // int 8 (d0).
    const Case cases[] = {
        {Value(), "c0"},
        {Value(true), "c3"},
        {Value(false), "c2"},
        {Value(0), "00"},
        {Value(127), "7f"},
        {Value(128), "cc80"},
        {Value(256), "cd0100"},
        {Value(65536), "ce00010000"},
        {Value(int64_t(1) << 32), "cf0000000100000000"},
        {Value(-1), "ff"},
        {Value(-32), "e0"},
        {Value(-33), "d0df"},
        {Value(-129), "d1ff7f"},
        {Value(-32769), "d2ffff7fff"},
        {Value(INT64_MIN), "d38000000000000000"},
        {Value(1.0), "cb3ff0000000000000"}, // never an integer, never float 32
        {Value(0.5), "cb3fe0000000000000"},
        {Value("a"), "a161"},
        {Value(std::string(32, 'x')), "d920" + QByteArray(32, 'x').toHex().toStdString()},
        {Value::bytes("\x01\x02", 2), "c4020102"},
        {Value(ValueList{1, "b"}), "9201a162"},
        {Value(ValueMap{{"k", Value()}}), "81a16bc0"},
        {Value(DurationValue{1'500'000}), "c7070331353030303030"}, // 1.5 s travels as "1500000"
        {Value(TimeOfDayValue{9, 5}), "c70302393a35"},              // 09:05 travels as "9:5"
        {Value(TimeOfDayValue{10, 5}), "d60231303a35"},             // four bytes: fixext 4
        {Value(TimeOfDayValue{1, 2}), "c70302313a32"},
    };
    for (const Case &c : cases) {
        // Checks both directions: first the exact bytes, then that decoding them gives an equal
        // Value. The debug string names the failing case.
        EXPECT_EQ(hex(serialize(c.value)), c.bytes) << c.value.toDebugString();
        EXPECT_EQ(deserialize(serialize(c.value)), c.value) << c.value.toDebugString();
    }
}

TEST(MsgpackCodec, RoundTripsNestedValuesWithIntegerKeys)
{
    // Integer keys must come back as integers, not as their text, alongside string keys in the
    // same tree.
    ValueMap indexMap;
    indexMap.insert(Value(0), ValueMap{{"_c", "Text"}, {"_i", 12}, {"value", "hello"}});
    indexMap.insert(Value(3), ValueList{ValueList{"$", 1}, Value(DateTimeValue{1'700'000'000'123'456})});
    // ratio 1.0 must return as a double rather than an integer, and INT64_MAX as the largest
    // signed 64-bit value.
    const Value value = ValueMap{{"controls", Value(indexMap)}, {"ratio", 1.0}, {"big", INT64_MAX}};
    const Value back = deserialize(serialize(value));
    EXPECT_EQ(back, value);
    // Order survives, not just membership.
    EXPECT_EQ(back.toDebugString(), value.toDebugString());
}

TEST(MsgpackCodec, ReadsWhatOtherWritersMayUse)
{
    // Float 32 and the str 8, array 16 and uint 64 headers are never produced by serialize, but
    // they must still be read.
    EXPECT_EQ(deserialize(unhex("ca3fc00000")), Value(1.5)); // float 32 becomes a double
    EXPECT_EQ(deserialize(unhex("d900")), Value(""));        // str 8 with length 0
    EXPECT_EQ(deserialize(unhex("dc00020102")), Value(ValueList{1, 2}));
    EXPECT_EQ(deserialize(unhex("cf7fffffffffffffff")), Value(INT64_MAX));
    // A repeated map key: the later value wins at the first position.
    const Value m = deserialize(unhex("83a16101a16202a16103"));
    // The header announces three pairs, but only two keys come out: "a" keeps its first slot and
    // takes the last value, 3.
    EXPECT_EQ(m.toDebugString(), R"({"a": 3, "b": 2})");
}

TEST(MsgpackCodec, ExtensionValues)
{
    // fixext 1 (d4) and ext 8 with an empty payload (c7 00) both carry type code 9, which has no
    // meaning here, and decode to null instead of failing.
    EXPECT_TRUE(deserialize(unhex("d40900")).isNull()); // an unknown code reads as absent
    EXPECT_TRUE(deserialize(unhex("c70009")).isNull());
    EXPECT_EQ(deserialize(unhex("c70302393a35")), Value(TimeOfDayValue{9, 5}));
    EXPECT_EQ(deserialize(unhex("d60230393a30")), Value(TimeOfDayValue{9, 0})); // "09:0"
    // The duration payload is appended as plain text after the ext 8 header with length 7 and type
    // 3.
    EXPECT_EQ(deserialize(unhex("c70703") + "1500000"), Value(DurationValue{1'500'000}));

    // Malformed payloads fail with the number or date reader's error.
    EXPECT_EQ(decodeError(unhex("d40239")), "Invalid time of day: 9");
    EXPECT_EQ(decodeError(unhex("c70302613a35")), "Invalid number: a");
    EXPECT_EQ(decodeError(unhex("c70203") + "1x"), "Invalid number: 1x");
    EXPECT_EQ(decodeError(unhex("c70501") + "hello"), "Invalid date format: hello");
}

TEST(MsgpackCodec, EncoderHooksForOtherValuesGiveCodeZero)
{
    // The three extension types map to codes 1 to 3 and every other value maps to 0; encodeObject
    // gives no payload for a plain integer.
    const MivoMsgpackEncoder encoder;
    EXPECT_EQ(encoder.extTypeForObject(Value(DateTimeValue{})), 1);
    EXPECT_EQ(encoder.extTypeForObject(Value(TimeOfDayValue{})), 2);
    EXPECT_EQ(encoder.extTypeForObject(Value(DurationValue{})), 3);
    EXPECT_EQ(encoder.extTypeForObject(Value("x")), 0);
    EXPECT_TRUE(encoder.encodeObject(Value(5)).isEmpty());

    // A writer with a hook that answers a negative code fails instead of writing nonsense.
    struct BadEncoder : MivoMsgpackEncoder {
        int extTypeForObject(const Value &) const override { return -1; }
    };
    // serialize takes the encoder as an optional second argument; the override's -1 for the
    // duration value must raise ProtocolError.
    EXPECT_THROW(serialize(Value(DurationValue{1}), BadEncoder()), ProtocolError);
}

TEST(DateTimeText, FormatsTheInstantInUtc)
{
    struct Case {
        int64_t micros;
        const char *text;
    };
    for (const Case &c : {
             Case{0, "1970-01-01T00:00:00.000+00:00"},
             Case{1'700'000'000'123'000, "2023-11-14T22:13:20.123+00:00"},
             Case{1'700'000'000'123'456, "2023-11-14T22:13:20.123456+00:00"},
             Case{-1000, "1969-12-31T23:59:59.999+00:00"},
             Case{253'402'300'800'000'000, "+010000-01-01T00:00:00.000+00:00"},
         }) {
        // Whole milliseconds print with three fractional digits, and six appear only when
        // microseconds remain. -1000 micros is one millisecond before the epoch, and past year
        // 9999 the year gets a sign and six digits.
        EXPECT_EQ(formatDateTime({c.micros}), c.text);
        // Parsing the formatted text must return the exact microseconds, including for the
        // expanded year.
        EXPECT_EQ(parseDateTime(c.text).microsSinceEpoch, c.micros) << c.text;
    }
    // A local date-time is converted to UTC before formatting.
    const QDateTime berlin(QDate(2024, 5, 6), QTime(9, 0), QTimeZone("Europe/Berlin"));
    // 09:00 in Berlin in May is UTC+2 under summer time, so the UTC text reads 07:00.
    EXPECT_EQ(formatDateTime(dateTimeFromQt(berlin)), "2024-05-06T07:00:00.000+00:00");
    const QDateTime local(QDate(2024, 5, 6), QTime(9, 0), Qt::LocalTime);
    // The expected text is built with Qt for the machine's own zone, and Qt's Z suffix is replaced
    // by the +00:00 the formatter writes.
    EXPECT_EQ(formatDateTime(dateTimeFromQt(local)),
              local.toUTC().toString(Qt::ISODateWithMs).replace("Z", "+00:00").toStdString());
}

TEST(DateTimeText, ParsesIsoForms)
{
    const int64_t base = 1'714'978'800'000'000; // 2024-05-06T07:00:00Z
    struct Case {
        const char *text;
        int64_t micros;
    };
    // Offsets may be written with or without a colon, a space may stand in for T, and seconds may
    // be left out. Fraction digits past six are dropped, not rounded: .1234567 gives 123456.
    for (const Case &c : {
             Case{"2024-05-06T07:00:00Z", base},
             Case{"2024-05-06T07:00Z", base},
             Case{"2024-05-06 09:00:00+02:00", base},
             Case{"2024-05-06T09:00:00+0200", base},
             Case{"2024-05-06T02:30:00-04:30", base},
             Case{"2024-05-06T07:00:00.5+00:00", base + 500'000},
             Case{"2024-05-06T07:00:00.1234567+00:00", base + 123'456},
         }) {
        EXPECT_EQ(parseDateTime(c.text).microsSinceEpoch, c.micros) << c.text;
    }
    // Without an offset the text is local time.
    const QDateTime local(QDate(2024, 5, 6), QTime(7, 0), Qt::LocalTime);
    // The expectation also comes from Qt's local zone, so the test holds in whatever zone the
    // machine runs in.
    EXPECT_EQ(parseDateTime("2024-05-06T07:00:00").microsSinceEpoch, local.toMSecsSinceEpoch() * 1000);

    // Rejected inputs cover empty text, partial dates, an out-of-range month, day or hour, a
    // missing minute, a dot with no digits, a one-digit offset and trailing text.
    for (const char *bad : {"", "2024", "2024-13-01", "2024-02-30T00:00Z", "2024-05-06T25:00Z", "2024-05-06T07",
                            "2024-05-06T07:00:00.Z", "2024-05-06T07:00:00+2", "2024-05-06T07:00:00Zjunk",
                            "hello"}) {
        EXPECT_THROW(parseDateTime(bad), ProtocolError) << bad;
    }
}

TEST(MsgpackCodec, BadInputFailsCleanly)
{
    // 0xc1 is the one byte MessagePack never assigns.
    EXPECT_EQ(decodeError(unhex("c1")), "Invalid MessagePack format");
    EXPECT_EQ(decodeError(QByteArray()), "MessagePack data ends too early");
    // The first nil is a complete value, so the second nil is counted as a trailing byte.
    EXPECT_EQ(decodeError(unhex("c0c0")), "MessagePack: 1 bytes after the value");
    // One-entry maps whose key is nil or an empty array: keys must be strings or integers.
    EXPECT_EQ(decodeError(unhex("81c0c0")), "MessagePack: map keys must be strings or integers, not null");
    EXPECT_EQ(decodeError(unhex("8190c0")), "MessagePack: map keys must be strings or integers, not list");
    // The uint 64 maximum does not fit the signed range, while cf7fffffffffffffff in the earlier
    // test does.
    EXPECT_EQ(decodeError(unhex("cfffffffffffffffff")),
              "MessagePack: integer 18446744073709551615 exceeds the signed 64-bit range");
    // Lengths that promise more than the buffer holds, including a 4 GB array header.
    for (const char *h : {"dd ffffffff", "df ffffffff", "db ffffffff 61", "c6 ffffffff", "a561"})
        EXPECT_EQ(decodeError(unhex(h)), "MessagePack data ends too early") << h;
}

TEST(MsgpackCodec, MemoryIsBoundedByTheInput)
{
    // Writes an array 32 header announcing count elements in big-endian order, then only present
    // nil bytes, so the count and the data can disagree.
    auto listOfNulls = [](uint32_t count, uint32_t present) {
        QByteArray frame = unhex("dd");
        for (int shift = 24; shift >= 0; shift -= 8)
            frame.append(char((count >> shift) & 0xff));
        return frame + QByteArray(qsizetype(present), char(0xc0));
    };
    // One-byte elements, just past a power of two (the worst case for a doubling stack): the
    // scratch stack and the built list each stay within one Value per input byte.
    const uint32_t n = (1u << 20) + 1;
    const QByteArray frame = listOfNulls(n, n);
    DecodeStats stats;
    const Value v = deserialize(frame, MivoMsgpackDecoder(), &stats);
    ASSERT_EQ(v.list().size(), n);
    EXPECT_LE(stats.scratchPeakBytes, size_t(frame.size()) * sizeof(Value));
    EXPECT_LE(stats.containerBytes, size_t(frame.size()) * sizeof(Value));

    // A count beyond the bytes left is refused at its header, before room is made for it.
    for (const QByteArray &hostile :
         {listOfNulls(0x7fffffff, 1000), listOfNulls(1001, 1000), unhex("df7fffffff") + QByteArray(1000, char(0xc0)),
          unhex("92c0dd000f4240") + QByteArray(1000, char(0xc0))}) {
        DecodeStats refused;
        try {
            deserialize(hostile, MivoMsgpackDecoder(), &refused);
            ADD_FAILURE() << "decoded " << hostile.left(8).toHex().constData();
        } catch (const ProtocolError &e) {
            EXPECT_STREQ(e.what(), "MessagePack data ends too early");
        }
        // Even when decoding fails, the scratch stack must not have grown past one Value per input
        // byte.
        EXPECT_LE(refused.scratchPeakBytes, size_t(hostile.size()) * sizeof(Value))
            << hostile.left(8).toHex().constData();
    }

    // Many small containers: the stack grows geometrically (no copy per container) and still
    // within the bound.
    ValueList rows;
    // 2000 three-element lists give many small containers inside one outer list.
    for (int i = 0; i < 2000; ++i)
        rows.append(ValueList{Value(), Value(), Value()});
    const QByteArray nested = serialize(Value(rows));
    DecodeStats nestedStats;
    EXPECT_EQ(deserialize(nested, MivoMsgpackDecoder(), &nestedStats), Value(rows));
    EXPECT_LE(nestedStats.scratchPeakBytes, size_t(nested.size()) * sizeof(Value));
}

TEST(MsgpackCodec, EveryTruncationOfAValidValueFails)
{
    // Mixes a str 8 string, a float, an extension and bin data, so cuts land inside every kind of
    // header and payload.
    const QByteArray full = serialize(ValueMap{{"a", ValueList{1, 2.5, "long string over fourteen bytes"}},
                                               {"b", Value(DurationValue{7})},
                                               {"c", Value::bytes(std::string_view("xyz"))}});
    // Every strict prefix, starting with the empty one, must throw.
    for (qsizetype n = 0; n < full.size(); ++n)
        EXPECT_THROW(deserialize(full.left(n)), ProtocolError) << n;
}

TEST(MsgpackCodec, NestingIsLimited)
{
    // kMaxNestingDepth one-element fixarrays closed by a nil: nesting at exactly the limit
    // decodes.
    QByteArray deep(kMaxNestingDepth, char(0x91)); // [[[...]]]
    deep.append(char(0xc0));
    EXPECT_NO_THROW(deserialize(deep));
    // One more level than the limit is refused.
    deep.prepend(char(0x91));
    EXPECT_EQ(decodeError(deep), "MessagePack data nests deeper than 512 levels");

    // A million opening headers with nothing closing them must fail with the same depth message.
    const QByteArray hostile(1'000'000, char(0x91)); // a million nested arrays
    EXPECT_EQ(decodeError(hostile), "MessagePack data nests deeper than 512 levels");
    // Each 0x81 opens a one-entry map whose key is again a map. Only a ProtocolError is required
    // here, not a particular message.
    const QByteArray maps = QByteArray(1'000'000, char(0x81)); // nested through keys
    EXPECT_THROW(deserialize(maps), ProtocolError);
}
