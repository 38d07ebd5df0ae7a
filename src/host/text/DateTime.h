#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

#include "host/object/Markers.h"

namespace Host {

/// A date and time of day in the Gregorian calendar, from year 1 (the default) to 9999. Comparisons and differences
/// look at the ticks only, not at the zone.
struct UE_SCRIPT UE_RECORD DateTime {
    /// Units of 100 ns since the midnight that begins 1 January of year 1.
    int64_t ticks = 0;
    /// False means local time.
    bool utc = false;

    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerDay = 24 * 60 * 60 * TicksPerSecond;

    constexpr DateTime() = default;
    /// Throws `std::out_of_range` when there is no such date or time.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
    UE_HIDDEN static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0,
                                                       int second = 0, int millisecond = 0);
    static DateTime FromTicks(int64_t ticks, bool utc = false);
    /// The result is UTC.
    static DateTime FromUnixSeconds(double seconds);

    UE_PROPERTY static constexpr DateTime MinValue() { return {}; }
    UE_PROPERTY static DateTime Now();
    UE_PROPERTY static DateTime UtcNow();
    /// Stops the calendar clock at a moment, for tests; nothing lets it follow the system's again.
    UE_HIDDEN static void FreezeClock(const std::optional<DateTime>& moment);

    UE_PROPERTY int Year() const;
    UE_PROPERTY int Month() const;
    UE_PROPERTY int Day() const;
    UE_PROPERTY int Hour() const;
    UE_PROPERTY int Minute() const;
    UE_PROPERTY int Second() const;
    UE_PROPERTY int Millisecond() const;
    /// Sunday is 0.
    UE_PROPERTY int DayOfWeek() const;
    /// The midnight that begins the day.
    UE_PROPERTY DateTime Date() const;

    /// These stop at the ends of the calendar.
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    double SecondsSince(const DateTime& earlier) const;

    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    double ToUnixSeconds() const;

    /// "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const;
    /// Runs of y, M, d, H, h (1 to 12), m and s print that field padded to the run's length, and a run of f that many
    /// digits of the second. Everything else is copied.
    std::string ToString(const std::string& pattern) const;

    constexpr bool operator==(const DateTime& other) const { return ticks == other.ticks; }
    UE_HIDDEN constexpr std::strong_ordering operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }
};

} // namespace Host
