#pragma once

#include "resource/UEResourceDef.h"

namespace RUDavado {

/// Base of the loads that a `LoadQueue` holds. Main thread only.
class QueuedLoad : public Object {
public:
    LoadState State = LoadState::None;

    /// The name of what it loads, which is its key in the queue.
    virtual std::string Name() const = 0;
    virtual LOADPRIORITY Priority() const = 0;
    /// From 0 to 1.
    virtual float Progress() const = 0;
    float GetProgerss() const { return Progress(); }

    virtual bool BeginLoad() = 0;
    virtual void Update() = 0;
    /// Drops the callbacks that are still pending.
    virtual void Release() = 0;

    /// Whether a request for `name` can join this load. One that has begun to answer takes no more.
    bool IsLoading(const std::string& name) const { return State < LoadState::Done && Name() == name; }
    bool IsDone() const { return State == LoadState::Done; }
    bool IsFinished() const { return IsDone(); }
    bool CanDestroy() const { return State == LoadState::Delete || State == LoadState::Dead; }
};

} // namespace RUDavado
