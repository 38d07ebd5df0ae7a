/*
 * Each lap runs from the previous `LogTime` call, or from `LogTimeBegin`, which must come first to
 * set the start and the threshold.
 */
#include "core/log/UEDebugTime.h"

#include "core/UELogMan.h"
#include "host/object/Time.h"
#include "host/text/Format.h"

namespace RUDavado {

void UEDebugTime::LogTimeBegin(const std::string& name, float logMinTime) {
    mLogMinTime = logMinTime;
    mName = name;
    mBeginTime = mLastLogTime = static_cast<float>(Time::RealSeconds());
    mLogCount = 0;
    UELogMan::LogError(fmt::format("LogBegin {} ----------------------------", name));
}

void UEDebugTime::LogTime() {
    ++mLogCount;
    const auto now = static_cast<float>(Time::RealSeconds());
    const float lap = now - mLastLogTime;
    // With a minimum of 0.5, laps of 0.2 and 0.7 seconds log just the second, as [2] with a total
    // near 0.9.
    if (lap > mLogMinTime)
        UELogMan::LogError(Text::Format("LogTime {0} [{1}] --- totalTime : {2}, useTime : {3}",
                                        {mName, mLogCount, now - mBeginTime, lap}));
    mLastLogTime = now;
}

} // namespace RUDavado
