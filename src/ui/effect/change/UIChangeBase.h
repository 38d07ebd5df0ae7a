#pragma once

#include "core/UEMonoTools.h"
#include "host/object/Behaviour.h"

namespace UEDialog {

/// Moves one value of a target linearly from one end to the other, in scaled time, and then stops and calls back.
/// One that is placed on a template runs as soon as its object is active. Main thread only.
class UE_SCRIPT UIChangeBase : public Behaviour {
public:
    enum class ChangeDirection : int32_t { Forward = 0, Reverse = 1 };

    /// Without one, its own transform.
    UE_SAVED Handle<Transform> target;
    /// Seconds, after the delay.
    UE_SAVED float totalTime = 2;
    UE_SAVED float delay = 0;
    UE_SAVED ChangeDirection changeDirection = ChangeDirection::Reverse;
    Delegate<void()> callWhenFinished;

    /// Gets or adds the `T` of `obj` and aims it at `target`. The caller sets its ends and calls `StartToChange`.
    /// Null without either object.
    template <class T>
    static Handle<T> CreateUIChange(const Handle<SceneObject>& obj, const Handle<SceneObject>& target, float duration,
                                    float delay, bool forward, const Delegate<void()>& callback) {
        const Handle<T> change = target ? UEMonoTools::GetOrAddComponent<T>(obj) : nullptr;
        if (change)
            change->Aim(target->GetTransform(), duration, delay, forward, callback);
        return change;
    }

    /// Restarts the time of a change that is running.
    void StartToChange();
    /// Makes it run again, and shows the value that it starts from.
    void Reset();
    void StopToEnd(bool isSendCallback);
    void SendCallback();
    /// Ignores an empty one.
    void SetTarget(const Handle<Transform>& newTarget);
    /// Shows the value at `t`, which is 0 at the start value and 1 at the end value.
    virtual void ChangeTarget(float t);

protected:
    void Awake() override;
    void Update() override;

private:
    void Aim(const Handle<Transform>& newTarget, float duration, float newDelay, bool forward,
             const Delegate<void()>& callback);
    void ShowProgress(float progress);

    float mPassTime = 0;
    bool isReStart = false;
    bool canUpdate = true;
};

} // namespace UEDialog
