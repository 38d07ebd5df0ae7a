#pragma once

#include "action/UELogicActionBar.h"

namespace RUDavado {

class UELogicActionBarMan;

/// Plays one action layer of one model: the latest request that it admits wins. The action player owns it, and it owns
/// its bars. Main thread only.
///
/// Starting or stopping a bar may run a script, so a bar leaves its place before it is stopped, and takes its new one
/// before it is started.
class UELogicActionBarChannel : public Object {
public:
    static constexpr int MaxQueuedNum = 3;

    UELogicActionBarChannel(UEACTIONLAYER layer, const Ref<UELogicActionBarMan>& parent);

    UEACTIONLAYER Layer;
    Ref<UELogicActionBar> ActiveAct;
    /// First to play first.
    List<Ref<UELogicActionBar>> QueuedActs;
    /// The latest request that was made before the entity had loaded.
    Ref<UELogicActionBar> CacheAct;

    /// A bar that is set up with the request: an idle one of the action `actnamehashcode`, when there is one. That is
    /// the action which the request resolved to, and may be its special variant.
    Ref<UELogicActionBar> GetActionBar(const UEActionParam& param, const Ref<UEEntityModel>& model,
                                       uint32_t actnamehashcode);
    /// Takes back a bar that was never started. Stopping its items would stop those of a play of the same action.
    void KeepSpareBar(const Ref<UELogicActionBar>& bar);

    bool CanPlayAction(const UEActionParam& param) const;
    /// Replaces whatever the channel holds, unless that is the same action and `restart` is false.
    bool PlayAction(const Ref<UELogicActionBar>& bar, bool restart);
    /// False when the queue is full, or ends with that action.
    bool CanAddToQueueAction(uint32_t actnamehashcode) const;
    bool QueueAction(const Ref<UELogicActionBar>& bar);
    /// The entity has loaded.
    void StartCacheAction();
    bool IsActionPlaying(uint32_t actnamehashcode) const;
    /// `deltatime` is in seconds.
    void Update(float deltatime);

    /// The queue then moves on. False only for the hash 0.
    bool StopAction(uint32_t actnamehashcode);
    void StopAllAction();
    /// The same, but spares an active action that does not loop.
    void StopAllLoopAction();

    // These make bars idle without telling the player. `lastacthashcode` is the action that the next one continues.
    void OnReset(uint32_t lastacthashcode);
    void ResetCachedAct();
    void ResetActiveAct(uint32_t lastacthashcode);
    void RemoveQueuedActs();
    /// Gives every bar back to the shared cache.
    void OnDestroy();
    void OnActionChanged();

private:
    Ref<UELogicActionBar> GetActionBarFromCache(uint32_t actnamehashcode);
    void Retire(const Ref<UELogicActionBar>& bar);
    void StartBar(const Ref<UELogicActionBar>& bar);
    void StartNextWhenIdle();
    void StopBars(bool activeToo);

    Weak<UELogicActionBarMan> mParent;
    /// Idle, and still bound to their actions.
    List<Ref<UELogicActionBar>> mCachedActs;
    /// The fraction of its life that a continued action had reached.
    float mLastActNormalize = 0;
    uint32_t mResetCount = 0;
};

} // namespace RUDavado
