#pragma once

#include "core/Prelude.h"

namespace RUDavado {

/// A frame clock, in seconds.
class IUERealtime {
public:
    virtual ~IUERealtime() = default;
    virtual float DeltaTime() const = 0;
    virtual float RealTime() const = 0;
};

/// Measures the time between updates and the frame rate. Its owner calls `Start` once and `Update` in every frame.
class UERealtime : public IUERealtime {
public:
    void Start();
    void Update();

    /// Over the last finished half second; 0 before the first.
    float FPS() const { return mFPS; }
    /// The real time between the last two updates, times the time scale.
    float DeltaTime() const override { return deltaTime; }
    float MilliDeltaTime() const { return deltaTime * 1000; }
    float RealTime() const override { return realTime; }

private:
    float realTime = 0;
    float deltaTime = 0;
    float mUpdateInterval = 0.5f;
    /// When the current frame-rate window began.
    float mLastTimeRec = 0;
    int mFrameCnt = 0;
    float mFPS = 0;
};

} // namespace RUDavado
