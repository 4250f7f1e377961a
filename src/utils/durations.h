#pragma once

// Durations, dates and times of day.

#include "protocol/value.h"
#include "utils/enums.h"

#include <QDateTime>
#include <QTime>

#include <chrono>
#include <optional>

using Micros = std::chrono::microseconds;

enum class DurationUnit { Microseconds, Milliseconds, Seconds, Minutes, Hours, Days };
template <> struct EnumTraits<DurationUnit> {
    static constexpr std::array<std::string_view, 6> names{"microseconds", "milliseconds", "seconds", "minutes", "hours", "days"};
};

// A number → its integer part counted in `unit`; a map → the sum of "days", "hours", "minutes",
// "seconds", "milliseconds", "microseconds"; the protocol's duration value → itself. Totals
// saturate at the int64 range instead of wrapping.
std::optional<Micros> parseDuration(const Value &value, DurationUnit unit = DurationUnit::Milliseconds);
Micros parseDuration(const Value &value, Micros defaultValue, DurationUnit unit = DurationUnit::Milliseconds);

// The protocol's date-time value in local time; anything else → not set.
std::optional<QDateTime> parseDateTime(const Value &value);
// The protocol's time-of-day value; anything else (or an hour/minute out of range) → not set.
std::optional<QTime> parseTimeOfDay(const Value &value);
