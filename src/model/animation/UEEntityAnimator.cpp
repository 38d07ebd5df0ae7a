/*
 * Plays, stops, seeks and re-speeds an entity's animation states by spreading each over the
 * motions of its layers. A state is found by the hash of its clip name; each of its clip entries
 * names a layer and fills in a request, which PlayAnimation hands to that layer's motion. The
 * motions share one override controller, which is rebuilt when the animator changes. InitComp
 * creates them, and later calls count on each layer having one. The motions set bits in
 * mTickBoard, and Update ticks the layers whose bits are set.
 */
#include "model/animation/UEEntityAnimator.h"

#include "client/RUDavadoRoot.h"
#include "core/UEGameObjectUtil.h"
#include "entity/UEEntity.h"
#include "host/animation/Animator.h"
#include "host/reflect/EnumNames.h"
#include "model/UEEntityModel.h"
#include "model/data/UEAnimationData.h"
#include "model/part/UEModelAnimationImplement.h"

#include <bit>

namespace RUDavado {
namespace {

/// Calls `visit` for each entry of a state, last to first, until it answers false. A play may run scripts, so the
/// list is walked by index and each entry held while it is visited; the walk allocates nothing.
template <class Visit>
void EntriesLastToFirst(const UEAnimationStateData& state, Visit visit) {
    // A reference into the state, so the caller must hold the state for the whole walk.
    const auto& entries = state.AnimList();
    for (int i = entries.Count() - 1; i >= 0; --i) {
        // If the first visit shortened the list from 5 entries to 2, the indexes 3 and 2 are
        // passed over until 1 fits.
        if (i >= entries.Count())
            continue;
        const Ref<UEAnimationClipData> entry = entries[i];
        if (!visit(entry))
            return;
    }
}

} // namespace

/// Lends the animator's kept request for one walk over a state's entries, holding a copy of the caller's. A play set
/// off while one is under way, by a script, gets a request of its own.
class UEEntityAnimator::EntryRequest {
public:
    // The exchange returns the old flag: the first borrower reads false and gets the kept request;
    // a nested one reads true, fills its own and leaves the flag alone when it ends.
    EntryRequest(UEEntityAnimator& owner, const UEAnimationParam& request)
        : mOwner(owner), mLent(!std::exchange(owner.mEntryRequestLent, true)) {
        (mLent ? mOwner.mEntryRequest : mOwn) = request;
    }
    ~EntryRequest() {
        if (!mLent)
            return;
        // The kept request must hold no clip between plays.
        mOwner.mEntryRequest.Clip = nullptr;
        mOwner.mEntryRequestLent = false;
    }
    EntryRequest(const EntryRequest&) = delete;
    EntryRequest& operator=(const EntryRequest&) = delete;

    UEAnimationParam& operator*() { return mLent ? mOwner.mEntryRequest : mOwn; }

private:
    UEEntityAnimator& mOwner;
    const bool mLent;
    UEAnimationParam mOwn;
};

UEEntityAnimator::~UEEntityAnimator() {
    // Motions are held by reference and may outlive this object, while their board pointer leads
    // into it.
    LeaveBoard();
}

void UEEntityAnimator::LeaveBoard() {
    for (const Ref<UEAnimatorMotion>& motion : LayerMotionDic) {
        if (motion)
            motion->Board(nullptr);
    }
}

void UEEntityAnimator::SetAnimator(const Handle<Host::Animator>& animator) {
    if (animator == mAnimator)
        return;
    // The override controller, and the clips in it, were set up for the animator that goes.
    ReleaseController();
    mAnimator = animator;
    RenewController();
    // A pause outlasts the change of animator, so the new one starts switched off.
    if (mAnimator && mPause)
        mAnimator->Enabled(false);
}

void UEEntityAnimator::ReleaseController() {
    // Each motion gives its clips back while the controller they lie in still exists.
    for (const Ref<UEAnimatorMotion>& motion : LayerMotionDic) {
        if (motion)
            motion->Destroy();
    }
    const Ref<OverrideController> controller = std::exchange(mAnimatorControl, nullptr);
    if (!controller)
        return;
    // Put back only where ours is still installed; another controller set in the meantime stays.
    if (mAnimator && mAnimator->controller == controller)
        mAnimator->controller = controller->Base();
    controller->Base(nullptr);
    UEGameObjectUtil::Destroy(controller);
}

void UEEntityAnimator::RenewController() {
    mAnimatorControl = New<OverrideController>();
    for (int layer = 0; layer < kLayerCount; ++layer) {
        Ref<UEAnimatorMotion>& motion = LayerMotionDic[layer];
        if (motion) {
            // Destroy took both references from a kept motion, so it is set up again here rather
            // than replaced, and whoever holds it keeps the right one.
            motion->SetController(mAnimatorControl);
            motion->SetAnimator(mAnimator);
        } else {
            motion = New<UEAnimatorMotion>(static_cast<UEAnimatorLayer>(layer), mAnimator, mAnimatorControl);
        }
        motion->Board(&mTickBoard);
    }
}

void UEEntityAnimator::PauseAnimation(bool pause) {
    if (pause == mPause || !mAnimator)
        return;
    mAnimator->Enabled(!pause);
    mPause = pause;
}

Ref<UEAnimatorMotion> UEEntityAnimator::GetMotion(UEAnimatorLayer layer) const {
    const int index = static_cast<int>(layer);
    return index >= 0 && index < kLayerCount ? LayerMotionDic[index] : nullptr;
}

bool UEEntityAnimator::IsAnimPlaying(UEAnimatorLayer layer) const {
    const Ref<UEAnimatorMotion> motion = GetMotion(layer);
    return motion && motion->IsPlaying();
}

bool UEEntityAnimator::IsPlayingAbove(UEAnimatorLayer layer) const {
    // A larger enum value is a higher layer. The motions are read without a null test, so
    // RenewController must have run.
    return std::any_of(LayerMotionDic.begin(), LayerMotionDic.end(),
                       [layer](const auto& motion) { return motion->Layer > layer && motion->IsPlaying(); });
}

bool UEEntityAnimator::IsAnimValid() const {
    const Ref<UEEntity> entity = Entity();
    return mAnimator && !mPause && entity && entity->IsLoaded() && entity->RendererVisible();
}

bool UEEntityAnimator::IsClipAnimVaild(const std::string& name) const {
    return IsAnimValid();
}

float UEEntityAnimator::GetMoveLeftTime() const {
    const Ref<UEAnimatorMotion> run = GetMotion(UEAnimatorLayer::RunLayer);
    if (!run)
        return 0;
    const float cycles = run->NormalizedTime();
    const float speed = run->GetSpeed() > 0 ? run->GetSpeed() : 1;
    // Only the rest of the current cycle counts: at 2.25 cycles of a 2 second clip at speed 1.5,
    // (1 - 0.25) * 2 / 1.5 = 1 second is left.
    return (1 - (cycles - std::floor(cycles))) * run->GetClipTime() / speed;
}

Ref<UEAnimationStateData> UEEntityAnimator::FindState(uint32_t hash) const {
    return hash != 0 && Model ? Model->GetAnimDataByClipNameHash(hash) : nullptr;
}

bool UEEntityAnimator::PlayActionAnimation(UEAnimationParam request) {
    const Ref<UEAnimationStateData> state = FindState(request.ClipPathNameHash);
    if (!state || !IsAnimValid())
        return false;
    EntryRequest lent(*this, request);
    UEAnimationParam& entryRequest = *lent;
    bool played = true;
    EntriesLastToFirst(*state, [&](const Ref<UEAnimationClipData>& entry) {
        if (!GetMotion(entry->ActionLayer())) {
            played = false;
            return false;
        }
        // A higher layer at play takes precedence, so the walk ends and counts as played, whatever
        // earlier entries returned. Layers started by this same walk count too: once an entry on
        // layer 3 plays, one on layer 2 is no longer started.
        if (IsPlayingAbove(entry->ActionLayer())) {
            played = true;
            return false;
        }
        entry->GetAnimClip(entryRequest);
        // This operator does not short-circuit: one entry's failure still leaves the rest to be
        // tried.
        played &= PlayAnimation(entryRequest);
        return true;
    });
    return played;
}

bool UEEntityAnimator::SynchronousMotion(UEAnimationParam request) {
    const Ref<UEAnimationStateData> state = FindState(request.ClipPathNameHash);
    if (request.ClipName.empty() || !state || !IsAnimValid())
        return false;
    EntryRequest lent(*this, request);
    UEAnimationParam& entryRequest = *lent;
    bool played = true;
    EntriesLastToFirst(*state, [&](const Ref<UEAnimationClipData>& entry) {
        const Ref<UEAnimatorMotion> motion = GetMotion(entry->ActionLayer());
        if (!motion) {
            played = false;
            return false;
        }
        // Only idle layers are filled. A busy one makes the answer false, but the walk goes on to
        // the others.
        if (motion->IsPlaying()) {
            played = false;
            return true;
        }
        entryRequest.Weight = entry->Weight();
        entry->GetAnimClip(entryRequest);
        played &= PlayAnimation(entryRequest);
        return true;
    });
    return played;
}

bool UEEntityAnimator::StopActionAnimation(uint32_t hash) {
    const auto record = Model && Model->ModelAnimation ? Model->ModelAnimation->GetData<UEAnimationData>() : nullptr;
    if (hash == 0 || !Entity() || !record)
        return false;
    // The whole list is searched, so several states with the same hash are all stopped. The answer
    // is true even when none matches.
    for (const Ref<UEAnimationStateData>& state : record->ClipData()) {
        if (state->ClipNameHashCode() != hash)
            continue;
        for (const Ref<UEAnimationClipData>& entry : state->AnimList())
            StopMotion(entry->ActionLayer());
    }
    return true;
}

bool UEEntityAnimator::ResetActionAnimSpeed(uint32_t hash, float speed) {
    const Ref<UEAnimationStateData> state = FindState(hash);
    // Infinity and NaN are turned away before they reach the animator's speed parameter.
    if (!std::isfinite(speed) || !state || state->AnimList().empty())
        return false;
    for (const Ref<UEAnimationClipData>& entry : state->AnimList()) {
        if (const Ref<UEAnimatorMotion> motion = GetMotion(entry->ActionLayer()))
            motion->ResetSpeed(speed);
    }
    return true;
}

bool UEEntityAnimator::SetAnimationTime(UEAnimationParam request) {
    const Ref<UEAnimationStateData> state = FindState(request.ClipPathNameHash);
    if (!state)
        return false;
    // Each motion leaves the animator switched off after posing, and mPause has to agree with
    // that. The pause stays after the call, until PauseAnimation(false).
    PauseAnimation(true);
    bool posed = true;
    EntriesLastToFirst(*state, [&](const Ref<UEAnimationClipData>& entry) {
        const Ref<UEAnimatorMotion> motion = GetMotion(entry->ActionLayer());
        if (!motion) {
            posed = false;
            return false;
        }
        // The motion poses whichever clip its current slot holds; no clip is loaded here.
        posed &= motion->SetAnimationTime(request.CliptimeInNormalize);
        return true;
    });
    return posed;
}

bool UEEntityAnimator::PlayAnimation(const UEAnimationParam& request) {
    if (!IsAnimValid())
        return false;
    const Ref<UEAnimatorMotion> motion = GetMotion(request.Layer);
    if (!motion) {
        UELogMan::LogError(
            fmt::format("PlayAnimatoin of no motion: {} layer: {}", request.ClipName, EnumName(request.Layer)));
        return false;
    }
    if (!motion->SetClip(request))
        return false;
    mEverPlay = true;
    return motion->StartAnimation(request);
}

void UEEntityAnimator::StopMotion(UEAnimatorLayer layer) {
    if (const Ref<UEAnimatorMotion> motion = GetMotion(layer))
        motion->StopAnimation();
}

bool UEEntityAnimator::PlayAnimation(const std::string& clipname, int mode) const {
    return !clipname.empty() && IsClipAnimVaild(clipname);
}

bool UEEntityAnimator::StopAnimation(const std::string& clipname) const {
    return !clipname.empty() && IsClipAnimVaild(clipname);
}

bool UEEntityAnimator::IsPlaying(const std::string& name) const {
    return false;
}

float UEEntityAnimator::SetClipSpeed(const std::string& name, float time) const {
    return 0;
}

void UEEntityAnimator::InitComp() {
    UEEntityComponent::InitComp();
    RenewController();
}

void UEEntityAnimator::OnBegin() {
    UEEntityComponent::OnBegin();
    OnLoadGameObject();
}

void UEEntityAnimator::OnLoadGameObject() {
    if (RUDavadoRoot::IsEditor()) {
        ReleaseController();
        // Detached before the array drops them, as a motion held elsewhere would go on writing its
        // bit to this board.
        LeaveBoard();
        LayerMotionDic = {};
        RenewController();
    } else if (mAnimator && mAnimator->IsInitialized()) {
        // Raises the stop flag on idle layers; the base layer ignores it.
        for (const Ref<UEAnimatorMotion>& motion : LayerMotionDic) {
            // Showing the actor may just have started a layer again.
            if (!motion->IsPlaying())
                motion->OnResetImmParam();
        }
    }
}

void UEEntityAnimator::Update(float deltime) {
    if (mPause)
        return;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        // Read again for each layer: one motion's tick may start or stop another's.
        if (mTickBoard & (1u << layer))
            LayerMotionDic[layer]->Update();
    }
}

// Steps 0, 1 and 2 belong in that order, as each reads memory that the one before asked for. They
// are hints to the cache and change no state.
void UEEntityAnimator::PrefetchTick(int step) const {
    if (step == 0) {
        __builtin_prefetch(this);
        __builtin_prefetch(&mTickBoard);
        __builtin_prefetch(&mAnimator);
        __builtin_prefetch(LayerMotionDic.data());
        __builtin_prefetch(LayerMotionDic.data() + kLayerCount - 1);
    } else if (step == 1) {
        // Clearing the lowest set bit each time visits just the layers due for a tick: a board of
        // 10 has bits 1 and 3, and fetches motions 1 and 3.
        for (uint32_t board = mTickBoard; board != 0; board &= board - 1)
            __builtin_prefetch(LayerMotionDic[std::countr_zero(board)].GetStored());
        __builtin_prefetch(mAnimator.Identity());
    } else if (step == 2) {
        // A component's flags lie in the first lines of its object.
        if (const auto* animator = reinterpret_cast<const char*>(mAnimator.GetObject())) {
            __builtin_prefetch(animator);
            __builtin_prefetch(animator + 64);
        }
    }
}

void UEEntityAnimator::OnReset() {
    // The base layer is left playing, since its motion ignores the reset.
    for (const Ref<UEAnimatorMotion>& motion : LayerMotionDic)
        motion->OnReset();
    mEverPlay = false;
}

void UEEntityAnimator::OnDestroy() {
    mPause = false;
    mEverPlay = false;
    // Needs mAnimator, to give it its own controller back, so that reference is dropped
    // afterwards.
    ReleaseController();
    mAnimator.Reset();
    Model.Reset();
    UEEntityComponent::OnDestroy();
}

} // namespace RUDavado
