#pragma once

#include "action/UEActionData.h"

namespace RUDavado {

class UEActorEntity;
class UEEntity;
class UELogicActionBar;

/// Base of the runtime actions: each plays one item of an action for the bar that owns it. It fires once in each pass
/// over the item's trigger time: `BeginAction` in the first, `LoopBeginAction` in those after a loop.
/// Take one from `UEMonoHelperUtil::GetActionBaseClass`. Main thread only.
class UEActionBase : public Object {
public:
    /// Null for a type without a runtime kind.
    static Ref<UEActionBase> CreateActionBase(UEActionDataType type);

    Weak<UELogicActionBar> ActionBar;
    Ref<UEActionData> ActionData;
    /// Running. Kinds that finish at once clear it.
    bool Enable = false;
    // Seconds on the bar's clock.
    float PlayTriggerTime = 0;
    float LocalTime = 0;
    /// It was bound since its last stop. The bar gives back those that were not.
    bool IsNewActionData = false;
    UEActionDataType ActionType = UEActionDataType::None;

    /// That of the bar.
    Ref<UEEntity> Entity() const;
    /// Null when the item is missing or of another class.
    template <class T>
    Ref<T> GetData() const {
        return As<T>(ActionData);
    }
    bool IsTypeAction(UEActionDataType type) const;
    /// Fires the item when its time has come.
    void CheckTrigger();

    virtual void SetData(const Ref<UEActionData>& data);
    /// The point at which the bar starts. An item whose time lies before it is skipped.
    virtual void SetLocalTime(float localtime);
    virtual void Start();
    virtual bool OnResetSpeed(float speed);
    virtual bool BeginAction();
    /// Runs whether or not the item has fired, and once more from `OnDestroy`.
    virtual void OnStop();
    virtual void OnDestroy();
    virtual void OnStopPlayAction();
    /// A looping action has wrapped.
    virtual void LoopTrigger();
    virtual bool LoopBeginAction();
    virtual void Update();
    /// An editing tool scrubs the timeline.
    virtual void SetActionLocalTime(float time);
    /// The action is the model's current one, and so may move its attachments.
    virtual void ChangeHanger();
    virtual void PreLoad(LOADPRIORITY priority, ASSET_STAY_TYPE staytype);
    /// The entity is loaded and visible.
    virtual bool CanPlay();
    /// For editing tools: the item names nothing that can be played.
    virtual bool HasMissing();
    virtual void SetDirty();

protected:
    /// The entity, when it is an actor.
    Ref<UEActorEntity> Actor() const;
    bool IsEntityLoaded() const;

    /// It has fired in this pass, or was skipped.
    bool mTriggered = false;
    /// This is the first pass.
    bool mFirstTriggered = true;
};

} // namespace RUDavado
