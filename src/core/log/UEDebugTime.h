#pragma once

#include "core/Prelude.h"

namespace RUDavado {

/// A stopwatch on the real clock that logs the laps which took too long. Times are in seconds.
class UEDebugTime {
public:
    void LogTimeBegin(const std::string& name, float logMinTime);
    /// Takes a lap, and logs it when it took longer than `logMinTime`.
    void LogTime();

private:
    std::string mName;
    float mBeginTime = 0;
    float mLastLogTime = 0;
    int mLogCount = 0;
    float mLogMinTime = 0;
};

} // namespace RUDavado
