/*
 * Converts date-time, time-of-day and duration values to and from text, and date-times to and from
 * Qt. Date-times are microseconds since the Unix epoch in UTC. Integer calendar arithmetic turns
 * them into proleptic Gregorian dates, so formatting needs no time zone. Parsing walks the text
 * with a small cursor and throws ProtocolError at the first mismatch. Only text without an offset
 * goes through Qt's local time zone.
 */
#include "protocol/date_time_text.h"

#include "protocol/protocol_error.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <charconv>
#include <cstdio>

namespace {

constexpr int64_t kMicrosPerSecond = 1'000'000;
constexpr int64_t kMicrosPerDay = 86'400 * kMicrosPerSecond;

// Days since 1970-01-01 for a proleptic Gregorian date, and back (Howard Hinnant's algorithms).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d)
{
    // Counting years from March puts the leap day last, so January and February count as part of
    // the previous year here.
    y -= m <= 2;
    // Eras are 400-year cycles; subtracting 399 makes the division round down for negative years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int64_t year;
    unsigned month;
    unsigned day;
};

// Reverse of daysFromCivil: shifts to a March-based count, splits it into eras, then recovers the
// year of the era, the day of the year and the month.
Civil civilFromDays(int64_t z)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

bool isLeap(int64_t y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

unsigned daysInMonth(int64_t y, unsigned m)
{
    static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Callers must keep m in 1..12, or the index goes out of range.
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

int64_t floorDiv(int64_t a, int64_t b)
{
    // Rounds toward negative infinity, unlike /: floorDiv(-1, 86400000000) is -1, not 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// A small cursor over the text being parsed.
struct Reader {
    std::string_view text;
    size_t pos = 0;

    bool atEnd() const { return pos >= text.size(); }
    char peek() const { return atEnd() ? '\0' : text[pos]; }
    bool accept(char c)
    {
        if (peek() != c)
            return false;
        ++pos;
        return true;
    }
    // Exactly `count` digits.
    bool digits(int count, int64_t &out)
    {
        // When the text is too short or any of the count characters is not a digit, it fails
        // without moving pos or writing out.
        if (pos + size_t(count) > text.size())
            return false;
        int64_t v = 0;
        for (int i = 0; i < count; ++i) {
            const char c = text[pos + size_t(i)];
            if (c < '0' || c > '9')
                return false;
            v = v * 10 + (c - '0');
        }
        pos += size_t(count);
        out = v;
        return true;
    }
};

[[noreturn]] void invalidDate(std::string_view text)
{
    throw ProtocolError("Invalid date format: " + std::string(text));
}

} // namespace

std::string formatDateTime(DateTimeValue value)
{
    const int64_t micros = value.microsSinceEpoch;
    // Floor division keeps rest within one day even before the epoch: -1 microsecond gives day -1
    // and rest 86399999999, printed as 1969-12-31T23:59:59.999999+00:00.
    const int64_t days = floorDiv(micros, kMicrosPerDay);
    int64_t rest = micros - days * kMicrosPerDay;
    const Civil c = civilFromDays(days);
    const int hour = int(rest / (3600 * kMicrosPerSecond));
    rest %= 3600 * kMicrosPerSecond;
    const int minute = int(rest / (60 * kMicrosPerSecond));
    rest %= 60 * kMicrosPerSecond;
    const int second = int(rest / kMicrosPerSecond);
    rest %= kMicrosPerSecond;
    const int milli = int(rest / 1000);
    const int micro = int(rest % 1000);

    char year[16];
    // Year -1 prints as "-000001" and 12345 as "+012345"; the signed form always has six digits,
    // which is what parseDateTime expects back.
    if (c.year >= 0 && c.year <= 9999)
        std::snprintf(year, sizeof year, "%04lld", static_cast<long long>(c.year));
    else
        std::snprintf(year, sizeof year, "%c%06lld", c.year < 0 ? '-' : '+',
                      static_cast<long long>(c.year < 0 ? -c.year : c.year));
    char buf[64];
    // 1500 microseconds past a second prints ".001500"; exactly 1000 prints ".001".
    if (micro)
        std::snprintf(buf, sizeof buf, "%s-%02u-%02uT%02d:%02d:%02d.%03d%03d+00:00", year, c.month, c.day, hour,
                      minute, second, milli, micro);
    else
        std::snprintf(buf, sizeof buf, "%s-%02u-%02uT%02d:%02d:%02d.%03d+00:00", year, c.month, c.day, hour,
                      minute, second, milli);
    return buf;
}

DateTimeValue parseDateTime(std::string_view text)
{
    Reader r{text};
    int64_t year = 0, month = 0, day = 0;
    // A sign demands exactly six year digits, as in "+002024"; without a sign there must be
    // exactly four.
    if (r.peek() == '+' || r.peek() == '-') {
        const bool negative = r.peek() == '-';
        ++r.pos;
        if (!r.digits(6, year))
            invalidDate(text);
        if (negative)
            year = -year;
    } else if (!r.digits(4, year)) {
        invalidDate(text);
    }
    if (!r.accept('-') || !r.digits(2, month) || !r.accept('-') || !r.digits(2, day))
        invalidDate(text);
    // The month check runs first, so daysInMonth never indexes outside 1..12; day 29 in February
    // passes only in leap years.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, unsigned(month)))
        invalidDate(text);

    int64_t hour = 0, minute = 0, second = 0, fraction = 0;
    bool hasOffset = false;
    int64_t offsetMinutes = 0;
    // The date alone is valid: with no separator the time stays 00:00:00 and, since there is no
    // offset, it means local midnight.
    if (r.accept('T') || r.accept('t') || r.accept(' ')) {
        if (!r.digits(2, hour) || !r.accept(':') || !r.digits(2, minute))
            invalidDate(text);
        if (r.accept(':')) {
            if (!r.digits(2, second))
                invalidDate(text);
            if (r.accept('.') || r.accept(',')) {
                // Microsecond precision; further digits are read and dropped.
                int count = 0;
                // ".5" reads 5 and is scaled to 500000 microseconds; ".1234567" keeps 123456 and
                // skips the seventh digit.
                while (!r.atEnd() && r.peek() >= '0' && r.peek() <= '9') {
                    if (count < 6)
                        fraction = fraction * 10 + (r.peek() - '0');
                    ++count;
                    ++r.pos;
                }
                if (count == 0)
                    invalidDate(text);
                for (int i = count; i < 6; ++i)
                    fraction *= 10;
            }
        }
        // Seconds stop at 59, so leap-second text such as ":60" is rejected.
        if (hour > 23 || minute > 59 || second > 59)
            invalidDate(text);
        if (r.accept('Z') || r.accept('z')) {
            hasOffset = true;
        } else if (r.peek() == '+' || r.peek() == '-') {
            const int sign = r.peek() == '-' ? -1 : 1;
            ++r.pos;
            int64_t oh = 0, om = 0;
            if (!r.digits(2, oh))
                invalidDate(text);
            if (r.accept(':')) {
                if (!r.digits(2, om))
                    invalidDate(text);
            } else if (!r.atEnd() && !r.digits(2, om)) {
                invalidDate(text);
            }
            if (oh > 23 || om > 59)
                invalidDate(text);
            hasOffset = true;
            // The offset is subtracted from the wall time, so 12:00+05:30 becomes 06:30 UTC.
            offsetMinutes = sign * (oh * 60 + om);
        }
    }
    if (!r.atEnd())
        invalidDate(text);

    const int64_t days = daysFromCivil(year, unsigned(month), unsigned(day));
    const int64_t wallMicros =
        days * kMicrosPerDay + ((hour * 60 + minute) * 60 + second) * kMicrosPerSecond + fraction;
    if (hasOffset)
        return {wallMicros - offsetMinutes * 60 * kMicrosPerSecond};

    // No offset: the text is the local wall-clock time.
    const QDateTime local(QDate(int(year), int(month), int(day)), QTime(int(hour), int(minute), int(second)),
                          Qt::LocalTime);
    // Qt's local zone resolves the wall time. The microsecond fraction is added afterwards because
    // the QTime holds whole seconds only. The text is rejected when Qt reports the local date-time
    // invalid.
    if (!local.isValid())
        invalidDate(text);
    return {local.toMSecsSinceEpoch() * 1000 + fraction};
}

std::string formatTimeOfDay(TimeOfDayValue value)
{
    return std::to_string(value.hour) + ":" + std::to_string(value.minute);
}

TimeOfDayValue parseTimeOfDay(std::string_view text)
{
    // Only the first colon splits the text, so "9:5:3" fails when "5:3" is parsed as the minute.
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        throw ProtocolError("Invalid time of day: " + std::string(text));
    const int64_t hour = parseDecimal(text.substr(0, colon));
    const int64_t minute = parseDecimal(text.substr(colon + 1));
    // This guards the int32 casts below and is the only range check on either part.
    if (hour < INT32_MIN || hour > INT32_MAX || minute < INT32_MIN || minute > INT32_MAX)
        throw ProtocolError("Invalid time of day: " + std::string(text));
    return {int32_t(hour), int32_t(minute)};
}

std::string formatDuration(DurationValue value)
{
    return std::to_string(value.micros);
}

DurationValue parseDuration(std::string_view text)
{
    return {parseDecimal(text)};
}

int64_t parseDecimal(std::string_view text)
{
    std::string_view digits = text;
    // from_chars accepts a leading minus but not a plus, so a plus is stripped by hand; "+-5" is
    // refused because the stripped text would parse as -5.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-')
            throw ProtocolError("Invalid number: " + std::string(text));
    }
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // Empty text, overflow past int64 and trailing characters all throw: for "12a", end stops
    // short of the text's end.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        throw ProtocolError("Invalid number: " + std::string(text));
    return v;
}

DateTimeValue dateTimeFromQt(const QDateTime &dateTime)
{
    return {dateTime.toMSecsSinceEpoch() * 1000};
}

QDateTime dateTimeToQt(DateTimeValue value)
{
    // floorDiv keeps instants before the epoch from moving later: -1 microsecond becomes -1
    // millisecond, not 0.
    return QDateTime::fromMSecsSinceEpoch(floorDiv(value.microsSinceEpoch, 1000), Qt::UTC);
}
