/*
 * Samples the real clock once per update for a scaled frame time and a windowed frame rate.
 */
#include "core/UERealtime.h"

#include "host/object/Time.h"

namespace RUDavado {

void UERealtime::Start() {
    realTime = mLastTimeRec = static_cast<float>(Time::RealSeconds());
    mFrameCnt = 0;
}

void UERealtime::Update() {
    const auto now = static_cast<float>(Time::RealSeconds());
    deltaTime = (now - realTime) * Time::Scale();
    realTime = now;
    ++mFrameCnt;
    // With 30 updates in 0.6 seconds the rate becomes 50.
    if (now > mLastTimeRec + mUpdateInterval) {
        mFPS = static_cast<float>(mFrameCnt) / (now - mLastTimeRec);
        mFrameCnt = 0;
        mLastTimeRec = now;
    }
}

} // namespace RUDavado
