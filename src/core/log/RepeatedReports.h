#pragma once

#include "core/Prelude.h"

#include <map>

namespace RUDavado {

/// Keeps a report that comes again and again from filling the log: of each kind, only `fullPerPeriod` are written in
/// full in a period, and the rest are counted. The teller logs the count once the period is over: when the next report
/// of that kind comes, or at `TellEnded`. A kind's period begins with its first report, by the host's real clock.
/// One thread at a time.
class UE_NO_HOOK RepeatedReports {
public:
    /// Takes the count that went unwritten in the period that ended, and the kind.
    using Teller = std::function<void(int64_t unwritten, const std::string& kind)>;

    RepeatedReports(int fullPerPeriod, double periodSeconds, Teller tell);

    /// Whether a report of `kind` is to be written in full now.
    bool Admit(const std::string& kind);
    /// Tells the counts of the periods that are over.
    void TellEnded();
    /// A teller for the lines of a scope: logs the count with the beginning of the line.
    static void TellLines(int64_t unwritten, const std::string& line, double periodSeconds);

    /// While one lives, every line that the engine logs on its thread is a report of the kind of its text, so that a
    /// step that fails again and again, with all that it calls, writes each of its lines in full only so often.
    class UE_NO_HOOK Scope {
    public:
        explicit Scope(RepeatedReports& reports);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        /// Whether a line of that text, and of the exception's, is to be logged now, by the innermost scope on this
        /// thread; true outside any, where it costs one look.
        static bool AdmitsLine(const std::string& text, const std::exception* exception);

    private:
        RepeatedReports* mFormer;
    };

private:
    struct Kind {
        double periodStart = 0;
        int written = 0;
        int64_t unwritten = 0;
    };

    /// Ends the period of `reports` when it is over at `now`, and tells its count.
    void EndPeriod(const std::string& kind, Kind& reports, double now);

    int mFullPerPeriod;
    double mPeriodSeconds;
    Teller mTell;
    std::map<std::string, Kind> mKinds;
};

} // namespace RUDavado
