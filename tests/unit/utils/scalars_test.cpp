// Literal readers, enumerations, durations and the shared helpers.

#include "utils/debouncer.h"
#include "utils/durations.h"
#include "utils/layout_enums.h"
#include "utils/lru_cache.h"
#include "utils/numbers.h"
#include "utils/text_helpers.h"
#include "utils/weak_value_map.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Strings are trimmed and may carry a leading '+'. "inf" matches in any case. Text with trailing
// garbage ("1.5x"), empty strings, null, bools and lists all give the default.
TEST(Numbers, ParseDouble)
{
    struct Case { Value in; double def; double want; };
    const Case cases[] = {
        {"inf", 0, kInf},
        {"INF", 0, kInf},
        {" 2.5 ", 0, 2.5},
        {"+4", 0, 4.0},
        {"abc", 1.5, 1.5},
        {"", 1.5, 1.5},
        {"1.5x", 7, 7},
        {3, 0, 3.0},
        {-2.25, 0, -2.25},
        {Value(), 9, 9},
        {true, 9, 9},
        {ValueList{1, 2}, 9, 9},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseDouble(c.in, c.def), c.want) << c.in.toDebugString();
}

TEST(Numbers, ParseInt)
{
    struct Case { Value in; int64_t def; int64_t want; };
    // Doubles truncate toward zero (-2.9 gives -2) and "0x" hex is read. Decimal strings, anything
    // beyond int64 (one past the maximum), NaN, infinity and 1e300 give the default, while the
    // exact int64 minimum is accepted.
    const Case cases[] = {
        {2.9, 0, 2},
        {-2.9, 0, -2},
        {"7", 0, 7},
        {" -12 ", 0, -12},
        {"0x1F", 0, 31},
        {"7.5", 3, 3},
        {"9223372036854775808", 3, 3}, // one past int64
        {"-9223372036854775808", 3, std::numeric_limits<int64_t>::min()},
        {std::nan(""), 4, 4},
        {kInf, 4, 4},
        {1e300, 4, 4},
        {Value(), 5, 5},
        {false, 5, 5},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseInt(c.in, c.def), c.want) << c.in.toDebugString();
}

TEST(Numbers, ParseBool)
{
    struct Case { Value in; bool def; bool want; };
    // Only a true bool or "true" in any case gives true. Every other non-null value, even "yes" or
    // 1, gives false, and the default is used only for null.
    const Case cases[] = {
        {true, false, true}, {false, true, false}, {"True", false, true}, {"TRUE", false, true},
        {"yes", true, false}, {1, true, false}, {Value(), true, true}, {Value(), false, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseBool(c.in, c.def), c.want) << c.in.toDebugString();
}

// A double with an integral value keeps its ".0" (1.0 prints "1.0"), while the integer 5 prints
// "5".
TEST(Numbers, ValueTextMatchesThePythonSidesPrinting)
{
    EXPECT_EQ(valueText(5), "5");
    EXPECT_EQ(valueText(2.5), "2.5");
    EXPECT_EQ(valueText(1.0), "1.0");
    EXPECT_EQ(valueText(true), "true");
    EXPECT_EQ(valueText("md"), "md");
}

TEST(Numbers, ParseListConvertsEachItemAndRejectsOtherKinds)
{
    // An item that fails to convert still stays in the list, as the lambda's -1, so {1, "2", "x"}
    // gives {1, 2, -1}. A map instead of a list gives an empty result.
    auto list = parseList(Value(ValueList{1, "2", "x"}), [](const Value &v) { return parseInt(v, -1); });
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (std::vector<int64_t>{1, 2, -1}));
    EXPECT_FALSE(parseList(Value(ValueMap{}), [](const Value &v) { return parseInt(v, -1); }));
}

TEST(Enums, NamesMatchIgnoringCaseButNotSnakeCase)
{
    // Names match case-insensitively against the camelCase form, but a snake_case spelling and the
    // empty string do not match.
    struct Case { const char *text; std::optional<MainAxisAlignment> want; };
    const Case cases[] = {
        {"spaceEvenly", MainAxisAlignment::SpaceEvenly},
        {"SPACEEVENLY", MainAxisAlignment::SpaceEvenly},
        {"space_evenly", std::nullopt},
        {"center", MainAxisAlignment::Center},
        {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseEnum<MainAxisAlignment>(Value(c.text)), c.want) << c.text;
    // A non-string value falls back to the given default.
    EXPECT_EQ(parseEnum(Value(3), MainAxisAlignment::End), MainAxisAlignment::End);
    EXPECT_EQ(enumName(MainAxisAlignment::SpaceBetween), "spaceBetween");
}

TEST(Enums, PropertyDefaults)
{
    EXPECT_EQ(parseWrapAlignment(Value()), WrapAlignment::Start);
    EXPECT_EQ(parseDatePickerEntryMode(Value("bogus")), DatePickerEntryMode::Calendar);
    EXPECT_EQ(parseDatePickerEntryMode(Value("INPUTONLY")), DatePickerEntryMode::InputOnly);
    EXPECT_EQ(parseCupertinoDatePickerMode(Value()), CupertinoDatePickerMode::DateAndTime);
    EXPECT_EQ(parseCupertinoTimerPickerMode(Value("ms")), CupertinoTimerPickerMode::Ms);
    EXPECT_EQ(parseTargetPlatform(Value("ios")), TargetPlatform::IOS);
    // An unknown platform name falls back to the host platform, not to an empty result.
    EXPECT_EQ(parseTargetPlatform(Value("amiga")), hostPlatform());
    // With no default passed, an unknown value gives an empty optional.
    EXPECT_FALSE(parseEnum<DatePickerDateOrder>(Value()));
}

TEST(Durations, Forms)
{
    using namespace std::chrono;
    struct Case { Value in; DurationUnit unit; std::optional<Micros> want; };
    // Plain numbers use the given unit, and doubles truncate to whole units (2.7 ms gives 2 ms). A
    // map adds up its fields, a non-numeric field counts as zero, and a DurationValue holds
    // microseconds regardless of the unit (42 with Seconds gives 42 µs).
    const Case cases[] = {
        {1500, DurationUnit::Milliseconds, milliseconds(1500)},
        {2.7, DurationUnit::Milliseconds, milliseconds(2)},
        {"250", DurationUnit::Milliseconds, milliseconds(250)},
        {90, DurationUnit::Seconds, seconds(90)},
        {ValueMap{{"seconds", 2}, {"milliseconds", 5}}, DurationUnit::Milliseconds, milliseconds(2005)},
        {ValueMap{{"days", 1}, {"hours", 1}, {"minutes", 1}, {"microseconds", 1}}, DurationUnit::Milliseconds,
         hours(25) + minutes(1) + microseconds(1)},
        {ValueMap{{"seconds", "x"}}, DurationUnit::Milliseconds, Micros(0)},
        {DurationValue{42}, DurationUnit::Seconds, Micros(42)},
        {"soon", DurationUnit::Milliseconds, std::nullopt},
        {Value(), DurationUnit::Milliseconds, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseDuration(c.in, c.unit), c.want) << c.in.toDebugString();
}

TEST(Durations, HugeValuesSaturateInsteadOfWrapping)
{
    // 2^60 days in microseconds overflows int64, so the result clamps to the maximum.
    auto big = parseDuration(Value(ValueMap{{"days", int64_t(1) << 60}}));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->count(), std::numeric_limits<int64_t>::max());
    // -2^62 days clamps to the int64 minimum.
    auto neg = parseDuration(Value(-(int64_t(1) << 62)), DurationUnit::Days);
    EXPECT_EQ(neg->count(), std::numeric_limits<int64_t>::min());
}

TEST(Durations, DateTimeAndTimeOfDay)
{
    // 1700000000123456 µs becomes 1700000000123 ms, with the last 456 µs dropped, in local time.
    auto dt = parseDateTime(Value(DateTimeValue{1700000000123456}));
    ASSERT_TRUE(dt);
    EXPECT_EQ(dt->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(dt->toMSecsSinceEpoch(), 1700000000123);
    // -1 µs gives -1 ms, not 0, so the conversion rounds down rather than toward zero.
    EXPECT_EQ(parseDateTime(Value(DateTimeValue{-1}))->toMSecsSinceEpoch(), -1);
    EXPECT_FALSE(parseDateTime(Value("2024-01-01")));
    EXPECT_EQ(parseTimeOfDay(Value(TimeOfDayValue{13, 45})), QTime(13, 45));
    // Hour 25 is out of range, so no time is returned.
    EXPECT_FALSE(parseTimeOfDay(Value(TimeOfDayValue{25, 0})));
}

TEST(TextHelpers, Table)
{
    // Only one copy of the suffix is removed.
    EXPECT_EQ(trimEnd("image.png.png", ".png"), "image.png");
    EXPECT_EQ(trimEnd("image", ".png"), "image");
    // trimStart removes one leading slash. trimSymbol removes one from each end, and a lone "/"
    // becomes empty.
    EXPECT_EQ(trimStart("//a/"), "/a/");
    EXPECT_EQ(trimSymbol("/a/b/"), "a/b");
    EXPECT_EQ(trimSymbol("/"), "");
    // The header up to the comma is stripped only when the text starts with "data:" and has a
    // comma.
    EXPECT_EQ(stripBase64DataHeader("data:image/png;base64,QUJD"), "QUJD");
    EXPECT_EQ(stripBase64DataHeader("data:nocomma"), "data:nocomma");
    EXPECT_EQ(stripBase64DataHeader("QUJD,x"), "QUJD,x");
}

TEST(TextHelpers, HashAndSearch)
{
    // FNV-1a folds each byte into the starting value, so the empty input returns the starting
    // value unchanged.
    EXPECT_EQ(fnv1aHash(""), 2166136261u);
    EXPECT_EQ(fnv1aHash("a"), 0xE40C292Cu);
    EXPECT_EQ(fnv1aHash("foobar"), 0xBF9CF968u);
    std::string png("\x89PNG\r\n", 6);
    // Byte search works on binary data. An empty needle matches at 0, and a needle longer than the
    // haystack gives -1.
    EXPECT_EQ(arrayIndexOf(png, "PNG"), 1);
    EXPECT_EQ(arrayIndexOf(png, ""), 0);
    EXPECT_EQ(arrayIndexOf(png, "GIF"), -1);
    EXPECT_EQ(arrayIndexOf("ab", "abc"), -1);
}

TEST(LruCache, ReadsRefreshAndFullCachesDropTheLeastRecent)
{
    // Capacity 2: a third distinct key drops the least recently used entry.
    LruCache<std::string, int> cache(2);
    cache.put("a", 1);
    cache.put("b", 2);
    // A read marks "a" as the most recent, so the next insert drops "b" instead.
    ASSERT_NE(cache.get("a"), nullptr); // a is now the most recent
    cache.put("c", 3);                  // drops b
    EXPECT_FALSE(cache.contains("b"));
    EXPECT_EQ(*cache.get("a"), 1);
    // Putting an existing key replaces its value and refreshes it, without dropping anything.
    cache.put("c", 30); // replaces, most recent
    cache.put("d", 4);  // drops a
    EXPECT_FALSE(cache.contains("a"));
    EXPECT_EQ(*cache.get("c"), 30);
    EXPECT_EQ(cache.size(), 2u);
}

TEST(Debouncer, OnlyTheLastActionRuns)
{
    Debouncer debouncer(20);
    std::vector<int> ran;
    debouncer.run([&] { ran.push_back(1); });
    debouncer.run([&] { ran.push_back(2); });
    EXPECT_TRUE(debouncer.isPending());
    QEventLoop loop;
    // The 200 ms timer caps the wait so the test cannot hang. The 5 ms poll ends the loop as soon
    // as nothing is pending.
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] { if (!debouncer.isPending()) loop.quit(); });
    poll.start(5);
    loop.exec();
    // The second run replaced the first before the 20 ms delay ran out, so only action 2 ran.
    EXPECT_EQ(ran, std::vector<int>{2});

    debouncer.run([&] { ran.push_back(3); });
    // dispose drops the pending action 3, so it never runs.
    debouncer.dispose();
    EXPECT_FALSE(debouncer.isPending());
}

TEST(WeakValueMap, EntriesGoAwayWithTheirObjects)
{
    WeakValueMap<QObject> map;
    auto *a = new QObject;
    auto *b = new QObject;
    map.set(1, a);
    map.set(2, b);
    EXPECT_EQ(map.get(1), a);
    // Deleting the object removes its entry, so the size drops to 1.
    delete a;
    EXPECT_EQ(map.get(1), nullptr);
    EXPECT_EQ(map.size(), 1u);

    auto *c = new QObject;
    // Replacing b with c stops watching b, so deleting b afterwards leaves key 2 pointing to c.
    map.set(2, c); // replacing stops watching b
    delete b;
    EXPECT_EQ(map.get(2), c);
    map.remove(2);
    EXPECT_EQ(map.size(), 0u);
    // c is deleted only after its entry has been removed.
    delete c;
}

} // namespace
