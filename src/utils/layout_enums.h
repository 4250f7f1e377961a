/*
 * Declares layout, wrap, tab and picker enumerations with their EnumTraits name tables, one name
 * per enumerator in the same order, and inline parse helpers that pass each property's fallback to
 * parseEnum. The target platform's fallback comes from hostPlatform, so an unset platform follows
 * the build.
 */
#pragma once

// Layout and picker enumerations, and the page platform.

#include "utils/enums.h"

enum class MainAxisAlignment { Start, End, Center, SpaceBetween, SpaceAround, SpaceEvenly };
template <> struct EnumTraits<MainAxisAlignment> {
    static constexpr std::array<std::string_view, 6> names{"start", "end", "center", "spaceBetween", "spaceAround", "spaceEvenly"};
};

// Stretch and baseline exist here but not in WrapCrossAlignment.
enum class CrossAxisAlignment { Start, End, Center, Stretch, Baseline };
template <> struct EnumTraits<CrossAxisAlignment> {
    static constexpr std::array<std::string_view, 5> names{"start", "end", "center", "stretch", "baseline"};
};

// Wrap's "alignment" (default start).
enum class WrapAlignment { Start, End, Center, SpaceBetween, SpaceAround, SpaceEvenly };
// Same names as MainAxisAlignment but a separate type, so the two cannot be mixed up when passed
// around.
template <> struct EnumTraits<WrapAlignment> {
    static constexpr std::array<std::string_view, 6> names{"start", "end", "center", "spaceBetween", "spaceAround", "spaceEvenly"};
};

// Wrap's "vertical_alignment".
enum class WrapCrossAlignment { Start, End, Center };
template <> struct EnumTraits<WrapCrossAlignment> {
    static constexpr std::array<std::string_view, 3> names{"start", "end", "center"};
};

enum class TabAlignment { Start, StartOffset, Fill, Center };
template <> struct EnumTraits<TabAlignment> {
    static constexpr std::array<std::string_view, 4> names{"start", "startOffset", "fill", "center"};
};

enum class DatePickerEntryMode { Calendar, Input, CalendarOnly, InputOnly };
template <> struct EnumTraits<DatePickerEntryMode> {
    static constexpr std::array<std::string_view, 4> names{"calendar", "input", "calendarOnly", "inputOnly"};
};

enum class DatePickerMode { Day, Year };
template <> struct EnumTraits<DatePickerMode> {
    static constexpr std::array<std::string_view, 2> names{"day", "year"};
};

// Mirrors DatePickerEntryMode with dial in place of calendar, at the same positions.
enum class TimePickerEntryMode { Dial, Input, DialOnly, InputOnly };
template <> struct EnumTraits<TimePickerEntryMode> {
    static constexpr std::array<std::string_view, 4> names{"dial", "input", "dialOnly", "inputOnly"};
};

enum class CupertinoDatePickerMode { Time, Date, DateAndTime, MonthYear };
template <> struct EnumTraits<CupertinoDatePickerMode> {
    static constexpr std::array<std::string_view, 4> names{"time", "date", "dateAndTime", "monthYear"};
};

enum class DatePickerDateOrder { Dmy, Mdy, Ymd, Ydm };
template <> struct EnumTraits<DatePickerDateOrder> {
    static constexpr std::array<std::string_view, 4> names{"dmy", "mdy", "ymd", "ydm"};
};

enum class CupertinoTimerPickerMode { Hm, Ms, Hms };
template <> struct EnumTraits<CupertinoTimerPickerMode> {
    static constexpr std::array<std::string_view, 3> names{"hm", "ms", "hms"};
};

// Enumerators are in alphabetical order, matching the names; hostPlatform never returns Fuchsia,
// so it is reached only by name.
enum class TargetPlatform { Android, Fuchsia, IOS, Linux, MacOS, Windows };
template <> struct EnumTraits<TargetPlatform> {
    // Names keep mixed case ("iOS", "macOS") where the enumerators do not.
    static constexpr std::array<std::string_view, 6> names{"android", "fuchsia", "iOS", "linux", "macOS", "windows"};
};

// The defaults each property falls back to when not set or unknown.
inline WrapAlignment parseWrapAlignment(const Value &v) { return parseEnum(v, WrapAlignment::Start); }
// The default goes in as parseEnum's fallback argument, e.g. an unset date picker mode becomes
// Day.
inline DatePickerEntryMode parseDatePickerEntryMode(const Value &v) { return parseEnum(v, DatePickerEntryMode::Calendar); }
inline DatePickerMode parseDatePickerMode(const Value &v) { return parseEnum(v, DatePickerMode::Day); }
inline TimePickerEntryMode parseTimePickerEntryMode(const Value &v) { return parseEnum(v, TimePickerEntryMode::Dial); }
inline CupertinoDatePickerMode parseCupertinoDatePickerMode(const Value &v) { return parseEnum(v, CupertinoDatePickerMode::DateAndTime); }
inline CupertinoTimerPickerMode parseCupertinoTimerPickerMode(const Value &v) { return parseEnum(v, CupertinoTimerPickerMode::Hms); }
// The page's "platform"; an unknown name is the platform this build runs on.
TargetPlatform hostPlatform();
// hostPlatform() is evaluated on every call, before parseEnum runs, even when the value names a
// platform.
inline TargetPlatform parseTargetPlatform(const Value &v) { return parseEnum(v, hostPlatform()); }
