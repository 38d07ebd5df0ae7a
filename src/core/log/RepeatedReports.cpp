/*
 * Thins out repeated log lines by counting reports per kind. `Admit` first lets `EndPeriod` close
 * a period that has run out, then counts the report as written or unwritten. A `Scope` makes its
 * `RepeatedReports` the innermost one of the thread, and `AdmitsLine` asks that one alone, so an
 * outer scope does not count the line. Scopes must end in reverse order of their making, since
 * each puts back the pointer it found.
 */
#include "core/log/RepeatedReports.h"

#include "core/UELogMan.h"
#include "host/object/Time.h"

namespace RUDavado {
namespace {

thread_local RepeatedReports* tInnermost = nullptr;

} // namespace

RepeatedReports::RepeatedReports(int fullPerPeriod, double periodSeconds, Teller tell)
    : mFullPerPeriod(fullPerPeriod), mPeriodSeconds(periodSeconds), mTell(std::move(tell)) {}

bool RepeatedReports::Admit(const std::string& kind) {
    const double now = Time::RealSeconds();
    Kind& reports = mKinds.try_emplace(kind, Kind{.periodStart = now}).first->second;
    EndPeriod(kind, reports, now);
    // With a limit of 3, five reports in one period answer true three times and false twice; the 2
    // is told when the period is closed.
    if (reports.written == mFullPerPeriod) {
        ++reports.unwritten;
        return false;
    }
    ++reports.written;
    return true;
}

void RepeatedReports::TellEnded() {
    const double now = Time::RealSeconds();
    for (auto& [kind, reports] : mKinds)
        EndPeriod(kind, reports, now);
}

void RepeatedReports::EndPeriod(const std::string& kind, Kind& reports, double now) {
    if (now - reports.periodStart < mPeriodSeconds)
        return;
    reports.periodStart = now;
    reports.written = 0;
    if (const int64_t unwritten = std::exchange(reports.unwritten, 0)) {
        // What the teller logs is no report of this kind.
        RepeatedReports* const innermost = std::exchange(tInnermost, nullptr);
        mTell(unwritten, kind);
        tInnermost = innermost;
    }
}

RepeatedReports::Scope::Scope(RepeatedReports& reports) : mFormer(std::exchange(tInnermost, &reports)) {}

RepeatedReports::Scope::~Scope() {
    tInnermost = mFormer;
}

bool RepeatedReports::Scope::AdmitsLine(const std::string& text, const std::exception* exception) {
    return !tInnermost || tInnermost->Admit(exception ? text + exception->what() : text);
}

void RepeatedReports::TellLines(int64_t unwritten, const std::string& line, double periodSeconds) {
    constexpr size_t kShownCharacters = 120;
    constexpr double kSecondsPerMinute = 60;
    // The first cut takes the text before the first line feed, or the whole text when there is
    // none; the second limits its length.
    const std::string shown = line.substr(0, line.find('\n')).substr(0, kShownCharacters);
    UELogMan::LogMsg(fmt::format("{} more lines like this one were not logged in the last {:g} minutes: {}", unwritten,
                                 periodSeconds / kSecondsPerMinute, shown));
}

} // namespace RUDavado
