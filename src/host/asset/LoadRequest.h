#pragma once

#include "host/object/Basics.h"

#include <memory>

namespace Host {

class LoadJob;

/// A load whose reading and decoding run on the loader thread. It is polled on the main thread, which does the last
/// step. Dropping an unfinished request gives the load up.
///
/// Under a stepped clock every request is done from the frame after the one it began in, however slow the machine.
class UE_SCRIPT LoadRequest : public Object {
public:
    ~LoadRequest() override;

    UE_PROPERTY bool IsDone() const;
    /// From 0 to 1; 1 only when done.
    UE_PROPERTY float Progress() const;
    /// Of the loads that have not begun, the one with the highest priority goes first.
    UE_PROPERTY int Priority() const;
    UE_PROPERTY void Priority(int priority);
    /// Finishes the load now, blocking.
    void Wait();

    /// While held, the loader thread begins nothing, so that requests stay unfinished as on a very slow device.
    UE_HIDDEN static void HoldLoader(bool held);

protected:
    /// `work` runs on the loader thread, so it must own all that it touches.
    void Begin(std::function<void()> work);
    /// The last step, once, on the main thread.
    virtual void Finish() = 0;
    /// Whether `Finish` may run as soon as the work is done. Otherwise the subclass calls `Wait` when it suits.
    virtual bool FinishesWhenPolled() const { return true; }
    /// Whether `Wait` would not block; under a stepped clock, whether the request's frame has come.
    bool IsDue() const;

private:
    std::shared_ptr<LoadJob> mJob;
    int mFirstFrame = 0;
    bool mFinishing = false;
    bool mDone = false;
};

} // namespace Host
