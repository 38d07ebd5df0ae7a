/*
 * Does calendar arithmetic on a count of 100 ns ticks. Fields are worked out from the ticks on
 * each call, through `std::chrono` for the date and plain division for the time of day. Results
 * are built by `FromTicks`, which keeps them inside the calendar, and the `Add` methods all end in
 * `AddMilliseconds`. The one shared state is the frozen clock, which `UtcNow` and so `Now` look at
 * first.
 */
#include "host/text/DateTime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include <fmt/format.h>

namespace Host {
namespace {

namespace chrono = std::chrono;

// Days from 1 January of year 1 to 1 January 1970: 1969 years of 365 days plus 477 leap days.
constexpr int64_t UnixEpochDays = 719'162;
constexpr int64_t UnixEpochTicks = UnixEpochDays * DateTime::TicksPerDay;
// Years 1 to 9999 have 3,652,059 days; this is the last tick of the last one.
constexpr int64_t LastTick = 3'652'059 * DateTime::TicksPerDay - 1;
// `FromTicks` never yields a negative count, so this cannot be mistaken for a moment it made.
constexpr int64_t NotFrozen = -1;

std::atomic<int64_t> frozenUtcTicks = NotFrozen;

chrono::year_month_day CalendarDay(const DateTime& moment) {
    // `sys_days` counts from 1970, hence the shift: tick 0 becomes day -719,162, which is 1
    // January of year 1.
    return chrono::sys_days(chrono::days(moment.ticks / DateTime::TicksPerDay - UnixEpochDays));
}

/// How far local time is ahead of UTC at a moment given in UTC.
int64_t ZoneOffsetTicks(int64_t utcTicks) {
    const std::time_t seconds = (utcTicks - UnixEpochTicks) / DateTime::TicksPerSecond;
    std::tm local{};
    // `tm_gmtoff` is in seconds, positive east of Greenwich: two hours ahead gives 7200. When the
    // conversion fails, local time is taken to be UTC.
    return localtime_r(&seconds, &local) ? local.tm_gmtoff * DateTime::TicksPerSecond : 0;
}

bool InRange(int value, int least, int most) {
    return value >= least && value <= most;
}

std::string PrintRun(const DateTime& moment, char letter, size_t length) {
    // The length is a least width, so nothing is cut: "yyy" prints 2024 in full.
    const auto padded = [&](int value) { return fmt::format("{:0{}}", value, length); };
    switch (letter) {
    case 'y': return padded(length <= 2 ? moment.Year() % 100 : moment.Year());
    case 'M': return padded(moment.Month());
    case 'd': return padded(moment.Day());
    case 'H': return padded(moment.Hour());
    // Hour 0 gives 11 % 12 + 1 = 12, and hour 13 gives 24 % 12 + 1 = 1.
    case 'h': return padded((moment.Hour() + 11) % 12 + 1);
    case 'm': return padded(moment.Minute());
    case 's': return padded(moment.Second());
    // Cuts and does not round: 1,234,567 ticks with "fff" print 123. A run longer than seven still
    // prints seven digits.
    case 'f': return fmt::format("{:07}", moment.ticks % DateTime::TicksPerSecond).substr(0, length);
    default: return std::string(length, letter);
    }
}

} // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    const std::optional<DateTime> moment = TryCreate(year, month, day, hour, minute, second, millisecond);
    if (!moment)
        throw std::out_of_range(fmt::format("{}-{}-{} {}:{}:{}.{} is not a date and time", year, month, day, hour,
                                            minute, second, millisecond));
    *this = *moment;
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
    // Second 60 is refused, so leap seconds cannot be expressed.
    if (!InRange(year, 1, 9999) || !InRange(month, 1, 12) || !InRange(day, 1, 31) || !InRange(hour, 0, 23) ||
        !InRange(minute, 0, 59) || !InRange(second, 0, 59) || !InRange(millisecond, 0, 999))
        return std::nullopt;
    // Catches days that the month lacks, such as 30 February, or 29 February outside a leap year.
    const chrono::year_month_day date = chrono::year(year) / month / day;
    if (!date.ok())
        return std::nullopt;
    const int64_t days = chrono::sys_days(date).time_since_epoch().count() + UnixEpochDays;
    return FromTicks(days * TicksPerDay + ((hour * 60 + minute) * 60 + second) * TicksPerSecond +
                     millisecond * TicksPerMillisecond);
}

DateTime DateTime::FromTicks(int64_t ticks, bool utc) {
    DateTime moment;
    // Out-of-range counts become the nearest end of the calendar instead of an error.
    moment.ticks = std::clamp<int64_t>(ticks, 0, LastTick);
    moment.utc = utc;
    return moment;
}

DateTime DateTime::FromUnixSeconds(double seconds) {
    // Goes through `AddMilliseconds`, so the result is rounded to whole milliseconds, and NaN
    // gives the start of 1970.
    return FromTicks(UnixEpochTicks, true).AddSeconds(seconds);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::UtcNow() {
    // Reads the atomic once, so that the test and the result use the same value even if another
    // thread changes it.
    if (const int64_t frozen = frozenUtcTicks; frozen != NotFrozen)
        return FromTicks(frozen, true);
    using Ticks = chrono::duration<int64_t, std::ratio<1, TicksPerSecond>>;
    return FromTicks(
        UnixEpochTicks + chrono::duration_cast<Ticks>(chrono::system_clock::now().time_since_epoch()).count(), true);
}

void DateTime::FreezeClock(const std::optional<DateTime>& moment) {
    // A local moment is converted first, because `UtcNow` returns the stored ticks as UTC. An
    // empty one lets the system clock through.
    frozenUtcTicks = moment ? moment->ToUniversalTime().ticks : NotFrozen;
}

int DateTime::Year() const {
    return static_cast<int>(CalendarDay(*this).year());
}

int DateTime::Month() const {
    return static_cast<int>(unsigned(CalendarDay(*this).month()));
}

int DateTime::Day() const {
    return static_cast<int>(unsigned(CalendarDay(*this).day()));
}

int DateTime::Hour() const {
    // Ticks start at a midnight, so the remainder by 24 is the hour of the day.
    return static_cast<int>(ticks / TicksPerSecond / 3600 % 24);
}

int DateTime::Minute() const {
    return static_cast<int>(ticks / TicksPerSecond / 60 % 60);
}

int DateTime::Second() const {
    return static_cast<int>(ticks / TicksPerSecond % 60);
}

int DateTime::Millisecond() const {
    return static_cast<int>(ticks / TicksPerMillisecond % 1000);
}

int DateTime::DayOfWeek() const {
    return static_cast<int>(chrono::weekday(CalendarDay(*this)).c_encoding());
}

DateTime DateTime::Date() const {
    return FromTicks(ticks - ticks % TicksPerDay, utc);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
    // Clamping would let NaN through, and it has no meaningful rounded value.
    if (std::isnan(milliseconds))
        return *this;
    // The length of the calendar in milliseconds, 315,537,897,600,000. A longer step ends at the
    // same limit, and the clamp keeps huge or infinite values out of `llround` and the
    // multiplication.
    constexpr double wholeCalendar = LastTick / TicksPerMillisecond + 1;
    const int64_t step = std::llround(std::clamp(milliseconds, -wholeCalendar, wholeCalendar));
    // `ticks` can be set directly, so it is clamped before the sum. Each part is then at most
    // about 3.2e18 in size, and the total fits in 64 bits.
    return FromTicks(FromTicks(ticks).ticks + step * TicksPerMillisecond, utc);
}

DateTime DateTime::AddSeconds(double seconds) const {
    return AddMilliseconds(seconds * 1000);
}

DateTime DateTime::AddMinutes(double minutes) const {
    return AddSeconds(minutes * 60);
}

DateTime DateTime::AddHours(double hours) const {
    return AddMinutes(hours * 60);
}

DateTime DateTime::AddDays(double days) const {
    // Half a day becomes 12 hours, 720 minutes, 43,200 seconds and then 43,200,000 ms; rounding
    // happens only at that last step.
    return AddHours(days * 24);
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    // Subtracts as integers first, since a `double` cannot hold each tick count exactly. Negative
    // when `earlier` is the later one.
    return static_cast<double>(ticks - earlier.ticks) / TicksPerSecond;
}

DateTime DateTime::ToUniversalTime() const {
    // The offset depends on the answer; a second look settles it near a change to or from summer time.
    return utc ? *this : FromTicks(ticks - ZoneOffsetTicks(ticks - ZoneOffsetTicks(ticks)), true);
}

DateTime DateTime::ToLocalTime() const {
    // The ticks are already UTC here, so one look at the offset is enough.
    return utc ? FromTicks(ticks + ZoneOffsetTicks(ticks)) : *this;
}

double DateTime::ToUnixSeconds() const {
    // The epoch is marked local here, which does no harm because `SecondsSince` ignores the zone.
    return ToUniversalTime().SecondsSince(FromTicks(UnixEpochTicks));
}

std::string DateTime::ToString() const {
    return ToString("yyyy-MM-dd HH:mm:ss");
}

std::string DateTime::ToString(const std::string& pattern) const {
    std::string text;
    for (size_t start = 0; start < pattern.size();) {
        // Finds the end of a run of equal characters: "yyyy-MM" splits into "yyyy", "-" and "MM".
        // The last run has no end to find, and `min` turns that into the pattern's size.
        const size_t end = std::min(pattern.find_first_not_of(pattern[start], start), pattern.size());
        text += PrintRun(*this, pattern[start], end - start);
        start = end;
    }
    return text;
}

} // namespace Host
