#pragma once

// The text forms of the date-time, time-of-day and duration extension values.

#include "protocol/value.h"

#include <string>
#include <string_view>

// "2024-05-06T07:08:09.123+00:00": the instant in UTC with milliseconds always and microseconds
// when they are not zero; years outside 0..9999 as a sign and six digits.
std::string formatDateTime(DateTimeValue value);

// Reads ISO 8601 date-times: "2024-05-06", "2024-05-06T07:08", "...:09", "...:09.123456",
// followed by "Z", "+hh", "+hhmm" or "+hh:mm" (or "-"). Without an offset the text is local time.
// Throws ProtocolError("Invalid date format: <text>").
DateTimeValue parseDateTime(std::string_view text);

// "9:5" for 09:05 and back. Throws ProtocolError on malformed text.
std::string formatTimeOfDay(TimeOfDayValue value);
TimeOfDayValue parseTimeOfDay(std::string_view text);

// Whole microseconds in decimal.
std::string formatDuration(DurationValue value);
DurationValue parseDuration(std::string_view text);

// A decimal integer with an optional sign; throws ProtocolError("Invalid number: <text>").
int64_t parseDecimal(std::string_view text);

class QDateTime;
// The instant a Qt date-time stands for, in whatever zone it is given (local time becomes UTC).
DateTimeValue dateTimeFromQt(const QDateTime &dateTime);
// The instant as a UTC Qt date-time (millisecond precision).
QDateTime dateTimeToQt(DateTimeValue value);
