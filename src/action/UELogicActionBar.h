#pragma once

#include "action/UEActionBase.h"
#include "action/UEActionParam.h"
#include "action/UEEntityActionData.h"
#include "core/UEBaseComponent.h"
#include "core/containers/WalkHold.h"

namespace Host {
enum class WrapMode;
} // namespace Host

namespace RUDavado {

/// One play of a named action on a model: a clock, and a runtime action for each item. A channel owns it, and keeps it
/// bound to its action between plays. Its owner as a component is the model. Main thread only.
class UELogicActionBar : public UEBaseComponent {
public:
    UELogicActionBar();

    // As of the start.
    Vector3 BeginCastPos;
    Vector3 BeginTargetPos;
    /// Seconds.
    float ActionLifeCycleTime = 0;
    float ActionLifeCycleTimeOnMove = 0;

    // Preparing and running

    void SetParam(const UEActionParam& param, const Ref<UEEntityModel>& model);
    /// The bar counts as over until it starts. `create` makes no difference.
    bool SetActionData(const Ref<UEEntityActionData>& record, bool create);
    void SetActClipTimeInNormalize(float fraction) { mParam.cliptimeInNormalize = fraction; }
    void Start() override;
    void Update(float deltime) override;
    /// For the action player's `PrefetchTick`: (step 0) the bar, then (1) its list of items and the anchor of its
    /// entity, then (2) the items.
    UE_NO_HOOK void PrefetchTick(int step) const;
    /// Whether the request may replace this play.
    bool CanPlayAction(const UEActionParam& param) const;
    bool ResetSpeed(float speed);
    /// Stops the runtime actions.
    void StopActionBase();
    /// The same, and ends the life.
    void StopAction();
    /// Clears the clock.
    void ClearData();
    /// Stops and clears. The record and the runtime actions stay bound.
    void Reset();
    void OnDestroy() override;

    // Queries

    const Ref<UEEntityActionData>& ActionData() const { return mActData; }
    const UEActionParam& Param() const { return mParam; }
    /// Seconds.
    float LocalTime() const { return mLocalTime; }
    float SpeedRatio() const { return mSpeedRatio; }
    Ref<UEEntity> Entity() const { return mEntity; }
    Ref<UEEntityModel> OwnerModel() const;
    UEACTIONLAYER ActionLayer() const;
    bool IsActionBar(uint32_t hash) const;
    LOADPRIORITY GetPriority() const;
    bool IsLoop() const;
    bool IsBranch(int branch) const;
    /// Within the cycle.
    float GetActionLocalTime() const;
    /// In cycles.
    float GetActionLocalTimePercent() const;
    /// The runtime action that plays this very item.
    Ref<UEActionBase> GetActionBaseByType(const Ref<UEActionData>& item) const;
    template <class T>
    Ref<T> GetActionData() const {
        return mActData ? mActData->GetActionData<T>() : nullptr;
    }
    Ref<UEActionData> GetActionData(int index) const;
    int GetDataCount() const;
    float GetMoveLeftTime() const;
    UEAnimatorLayer GetHighestLayer() const;
    bool HasMissing() const;

    // Work for the runtime actions

    void ChangeHanger();
    /// Starts the animations again on layers that have gone idle.
    bool CheckAnim();
    void SetDirty();
    void PlayActionAtEnd();
    void StopAnim(uint32_t clipnamehash);
    void RecordPosition();

    // For editing tools. The first three work in editor mode only.

    /// Holds the clock at that time.
    bool SetActionLocalTime(float time);
    /// Toggles.
    void SetEnable();
    using UEBaseComponent::SetEnable;
    void SetLifeTimeByAnimName(float time);
    bool CloneData(const UELogicActionBar& source);
    /// Null adds an empty animation item.
    Ref<UEEntityActionData> AddAction(const Ref<UEActionData>& item);
    void DelActionData(int index);
    bool Save(const Ref<UEBinaryFile>& file);
    float GetAnimTimeByAnimName(const std::string& name) const;
    bool IsAnimLoopOfAnimName(const std::string& name) const;
    /// Always answers false.
    bool SetAnimLoopByAnimName(const std::string& name, WrapMode mode);
    std::optional<List<std::string>> GetAnimationClipPathNameList() const;
    std::optional<List<std::string>> GetAnimationClipNameList() const;

private:
    /// An item may run a script, which may stop the bar or start it anew. The walk then ends, and answers false. It
    /// takes no reference to each item, as one that goes meanwhile is held until the walk ends: the playing bars of
    /// every character walk their items in each frame.
    template <class Visit>
    bool ForEachAction(Visit visit) {
        const Ref<UELogicActionBar> held = this;
        const WalkHold<UEActionBase>::Walk walk(mItemsHeld);
        const uint32_t play = mPlayNumber;
        for (int i = 0; i < mListComponent.Count() && play == mPlayNumber; ++i)
            visit(*mListComponent[i]);
        return play == mPlayNumber;
    }
    /// Takes an item out of the list, holding it while a walk is under way.
    Ref<UEActionBase> TakeItemAt(int index);

    void AddRuntimeAction(const Ref<UEActionBase>& action, const Ref<UEActionData>& item);
    void RebindRuntimeActions();
    bool HasRunOut() const;
    bool AcceptsHitRestart(float hitlimittime) const;
    Ref<UEEntityActionData> RequireRecord();

    Ref<UEEntityActionData> mActData;
    UEActionParam mParam;
    Weak<UEEntity> mEntity;
    float mLocalTime = 0;
    float mSpeedRatio = 1;
    List<Ref<UEActionBase>> mListComponent;
    WalkHold<UEActionBase> mItemsHeld;
    /// Grows with each start and each stop.
    uint32_t mPlayNumber = 0;
};

} // namespace RUDavado
