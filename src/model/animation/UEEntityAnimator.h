#pragma once

#include "entity/UEEntityComponent.h"
#include "model/animation/UEAnimationParam.h"
#include "model/animation/UEAnimatorMotion.h"

#include <array>

namespace RUDavado {

class UEAnimationStateData;
class UEEntityModel;

/// Plays the animation states of an actor's model on the animator of its scene object, through one motion for each
/// layer. Every actor owns one. A state is named by the hash of its clip name. Main thread only.
class UEEntityAnimator : public UEEntityComponent {
public:
    static constexpr int kLayerCount = static_cast<int>(UEAnimatorLayer::MAX);

    UEEntityAnimator() : UEEntityComponent(ENTITY_COMP_TYPE::ANIMATOR) {}
    ~UEEntityAnimator() override;

    /// By layer. Filled by `InitComp`.
    std::array<Ref<UEAnimatorMotion>, kLayerCount> LayerMotionDic;
    Weak<UEEntityModel> Model;

    /// Null until the entity has loaded.
    Handle<Host::Animator> Animator() const { return mAnimator; }
    void SetAnimator(const Handle<Host::Animator>& animator);
    /// Some clip was placed since the last reset. The first one needs no fade.
    bool EverPlay() const { return mEverPlay; }
    bool IsPause() const { return mPause; }
    /// Freezes pose and time. Does nothing without an animator.
    void PauseAnimation(bool pause);

    /// Null for a value that is no layer.
    Ref<UEAnimatorMotion> GetMotion(UEAnimatorLayer layer) const;
    bool IsAnimPlaying(UEAnimatorLayer layer) const;
    /// It has an animator and is not paused, and the entity is loaded and shown.
    bool IsAnimValid() const;
    bool IsClipAnimVaild(const std::string& name) const;
    /// The seconds left in the current cycle of the run layer's clip.
    float GetMoveLeftTime() const;

    /// Plays the state's entries, last to first. At an entry below a layer that is playing it stops, and answers true.
    bool PlayActionAnimation(UEAnimationParam request);
    /// Plays the state on those of its layers that are idle, and answers whether that was all of them.
    bool SynchronousMotion(UEAnimationParam request);
    /// Stops the state's layers, whatever they play.
    bool StopActionAnimation(uint32_t hash);
    bool ResetActionAnimSpeed(uint32_t hash, float speed);
    /// Poses the state's layers at `CliptimeInNormalize` seconds, and stays paused.
    bool SetAnimationTime(UEAnimationParam request);
    /// Plays the asset `ClipName` on `Layer`.
    bool PlayAnimation(const UEAnimationParam& request);
    void StopMotion(UEAnimatorLayer layer);

    // Clips cannot be played by name alone: these change nothing.
    bool PlayAnimation(const std::string& clipname, int mode) const;
    bool StopAnimation(const std::string& clipname) const;
    bool IsPlaying(const std::string& name) const;
    float SetClipSpeed(const std::string& name, float time) const;

    void InitComp() override;
    void OnBegin() override;
    void OnLoadGameObject() override;
    void Update(float deltime) override;
    /// For the owner's `UEEntity::PrefetchTick`: (step 0) what the tick reads of this component; (step 1) the motions
    /// whose tick has anything to do, and the animator's record; (step 2) the animator, whose state they read.
    UE_NO_HOOK void PrefetchTick(int step) const;
    void OnReset() override;
    void OnDestroy() override;

private:
    Ref<UEAnimationStateData> FindState(uint32_t hash) const;
    bool IsPlayingAbove(UEAnimatorLayer layer) const;
    /// Stops the motions, gives their clips back, and returns the animator to its own controller.
    void ReleaseController();
    void RenewController();
    /// Detaches the motions from `mTickBoard`.
    void LeaveBoard();
    class EntryRequest;

    Handle<Host::Animator> mAnimator;
    /// Shared by the motions.
    Ref<OverrideController> mAnimatorControl;
    bool mPause = false;
    bool mEverPlay = false;
    /// A bit for each layer whose motion's tick may have anything to do, kept by the motions; among many characters
    /// the motions are not in the caches, and the tick reads this instead of each one.
    uint32_t mTickBoard = 0;
    static_assert(kLayerCount <= 32);
    /// What a state's entries fill in as they play, lent by `EntryRequest`. It is kept so that it has room for their
    /// clip paths, and a play allocates nothing once warm.
    UEAnimationParam mEntryRequest;
    bool mEntryRequestLent = false;
};

} // namespace RUDavado
