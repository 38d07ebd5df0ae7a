#pragma once

#include "core/Prelude.h"
#include "host/object/LargePages.h"
#include "model/ModelTypes.h"

namespace Host {
class Animator;
class OverrideController;
} // namespace Host

namespace RUDavado {

struct UEAnimationParam;

enum class ANIM_STOP_STATE : int32_t { ANIM_NONE = 0, ANIM_SET_CLIP, ANIM_PLAY, ANIM_STOPING, ANIM_STOPED };

/// Drives one layer of an actor's animator. The layer has two states; clips go into their placeholders by turns, so
/// that the old one plays on while the new one fades in. The entity animator owns it. Main thread only.
class UEAnimatorMotion : public Object {
public:
    // What a frame's walks read for every character lies on a few pages: see LargePages.
    static void* operator new(size_t bytes) { return LargePages::Take(bytes); }
    static void operator delete(void* memory, size_t bytes) { LargePages::Give(memory, bytes); }
    /// One of the two clips, of which the motion holds one reference.
    struct ClipInfo {
        /// The asset.
        std::string ClipName;
        uint32_t mClipNameHash = 0;
        /// It is the current clip.
        bool InUsing = false;

        bool IsTheSameClip(uint32_t hash) const { return InUsing && mClipNameHash == hash; }
        void ReleaseClipAsset();
        void Release();
    };

    UEAnimatorMotion(UEAnimatorLayer layer, const Handle<Animator>& animator,
                     const Ref<OverrideController>& controller);

private:
    // What the tick reads of each of an actor's motions lies next to the object's head, in its first cache line.
    ANIM_STOP_STATE mState = ANIM_STOP_STATE::ANIM_NONE;
    /// A change of speed waits for the animator.
    bool bSetSpeedNotInit = false;
    Handle<Animator> Anim;

public:
    const UEAnimatorLayer Layer;
    /// The layer's name: that of the first placeholder, and of the flag that plays a clip once.
    const std::string LayerStr;
    /// The second placeholder.
    const std::string LayerStrSwap;
    /// The flag that stops the layer.
    const std::string LayerStrImm;
    const std::string SpeedName;
    bool IsLoop = false;

    void SetController(const Ref<OverrideController>& controller);
    void SetAnimator(const Handle<Animator>& animator);
    /// `board` has a bit for each layer, which the motion keeps set while its `Update` may have anything to do, so
    /// that its owner ticks only those. Null detaches it; the owner detaches its motions before the board goes.
    void Board(uint32_t* board);

    /// Loads the clip at once, unless it is the current one. A clip that cannot be placed stops the layer.
    bool SetClip(const UEAnimationParam& request);
    /// Fades to the clip that was placed.
    bool StartAnimation(const UEAnimationParam& request);
    /// The base layer only counts as stopped: its clip goes on.
    void StopAnimation();
    /// Poses the current clip at once, and leaves the animator switched off.
    bool SetAnimationTime(float seconds);
    void ResetSpeed(float speed);
    /// Tells the animator only.
    void SetSpeed(float speed);

    ANIM_STOP_STATE GetState() const { return mState; }
    /// Also after a clip has reached its end.
    bool IsPlaying() const { return mState == ANIM_STOP_STATE::ANIM_PLAY; }
    bool IsStoped() const { return mState == ANIM_STOP_STATE::ANIM_STOPED; }
    /// The clip's length in seconds.
    float GetClipTime() const { return ClipTime; }
    float GetSpeed() const { return mSpeed; }
    std::string GetActiveClipName() const;
    /// It grows past 1. Both answer 0 without an animator.
    float NormalizedTime() const;
    float SpeedMultiplier() const;

    // These two act when `layer` is another one.
    void RecordeNormalizedTime(UEAnimatorLayer layer);
    void ResetState(UEAnimatorLayer layer);

    void Update();
    void OnReset();
    void OnResetImmParam();
    /// That of the current slot.
    void ReleaseClipAsset();
    /// Stops, and gives both clips back.
    void Release();
    void Destroy();

private:
    int Index() const { return static_cast<int>(Layer); }
    bool IsAnimatorReady() const;
    ClipInfo& CurrentSlot() { return swapFlag ? mUpClip : mDownClip; }
    int CurrentStateHash() const;
    /// Loads the clip into the other slot, which becomes the current one.
    bool PlaceClip(const UEAnimationParam& request);
    void MarkStopped();
    // Every change of these two goes through here, for the board.
    void State(ANIM_STOP_STATE state);
    void SpeedWaits(bool waits);
    void Post() const;

    uint32_t* mBoard = nullptr;
    Ref<OverrideController> mAnimatorControl;
    float mSpeed = 1;
    float mNormalizedTime = 0;
    float ClipTime = 0;
    /// The first slot is the current one.
    bool swapFlag = false;
    ClipInfo mUpClip;
    ClipInfo mDownClip;
};

} // namespace RUDavado
