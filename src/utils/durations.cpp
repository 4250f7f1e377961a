/*
 * Converts protocol values into microsecond durations, local date-times and times of day. Duration
 * arithmetic goes through overflow-checked multiply and add that clamp to the int64 limits instead
 * of wrapping. Maps are summed across their unit keys, and bare numbers are scaled by the caller's
 * unit.
 */
#include "utils/durations.h"

#include "utils/numbers.h"

#include <limits>

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

int64_t saturatingMul(int64_t a, int64_t b)
{
    int64_t r;
    // The sign of the true product picks the limit. For example, −2 × kMax overflows and gives
    // kMin.
    if (__builtin_mul_overflow(a, b, &r))
        return (a < 0) != (b < 0) ? kMin : kMax;
    return r;
}

int64_t saturatingAdd(int64_t a, int64_t b)
{
    int64_t r;
    if (__builtin_add_overflow(a, b, &r))
        return b < 0 ? kMin : kMax;
    return r;
}

int64_t microsPer(DurationUnit unit)
{
    switch (unit) {
    case DurationUnit::Microseconds: return 1;
    case DurationUnit::Milliseconds: return 1000;
    case DurationUnit::Seconds: return 1000000;
    case DurationUnit::Minutes: return 60000000;
    case DurationUnit::Hours: return 3600000000;
    case DurationUnit::Days: return 86400000000;
    }
    // Reached only for a value outside the listed units, which is then counted as milliseconds.
    return 1000;
}

} // namespace

std::optional<Micros> parseDuration(const Value &value, DurationUnit unit)
{
    if (value.isNull())
        return std::nullopt;
    if (value.isDuration())
        return Micros(value.duration().micros);
    if (value.isMap()) {
        static constexpr std::pair<std::string_view, DurationUnit> parts[] = {
            {"days", DurationUnit::Days},
            {"hours", DurationUnit::Hours},
            {"minutes", DurationUnit::Minutes},
            {"seconds", DurationUnit::Seconds},
            {"milliseconds", DurationUnit::Milliseconds},
            {"microseconds", DurationUnit::Microseconds},
        };
        int64_t total = 0;
        for (auto [key, partUnit] : parts)
            total = saturatingAdd(total, saturatingMul(parseInt(value[key], 0), microsPer(partUnit)));
        return Micros(total);
    }
    auto count = parseInt(value);
    if (!count)
        return std::nullopt;
    // For example, 250 in milliseconds gives 250,000 µs. A value that parseInt cannot read leaves
    // the result not set.
    return Micros(saturatingMul(*count, microsPer(unit)));
}

Micros parseDuration(const Value &value, Micros defaultValue, DurationUnit unit)
{
    return parseDuration(value, unit).value_or(defaultValue);
}

std::optional<QDateTime> parseDateTime(const Value &value)
{
    if (!value.isDateTime())
        return std::nullopt;
    int64_t micros = value.dateTime().microsSinceEpoch;
    int64_t ms = micros / 1000;
    // Division truncates toward zero, so −1500 µs first gives −1 ms. The remainder −500 is
    // negative, so the result is corrected to −2, which is floor(−1.5).
    if (micros % 1000 < 0)
        --ms; // floor, so that instants before the epoch keep their millisecond
    QDateTime utc = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    if (!utc.isValid())
        return std::nullopt;
    return utc.toLocalTime();
}

std::optional<QTime> parseTimeOfDay(const Value &value)
{
    if (!value.isTimeOfDay())
        return std::nullopt;
    auto t = value.timeOfDay();
    // Only hour and minute are carried, so the time always has zero seconds.
    QTime time(t.hour, t.minute);
    if (!time.isValid())
        return std::nullopt;
    return time;
}
