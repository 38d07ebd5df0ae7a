/*
 * Keeps a model's animation states in a list and finds them by clip name or by its hash. Reading,
 * cloning and the editing tools make their states through AppendState, which takes one from a pool
 * shared between records and ties it to this record. OnResetClass sends the states back to that
 * pool, while Transfer and CloneData merely drop the ones they replace.
 */
#include "model/data/UEAnimationData.h"

#include "core/containers/FreeList.h"
#include "files/KeyedTransfer.h"
#include "host/object/FrameLoop.h"
#include "model/UEEntityModel.h"
#include "model/part/UEModelSkeleImplement.h"

namespace RUDavado {
namespace {

FreeList<UEAnimationStateData> mCachedLstStateData;

const FrameHook dropStates(FramePhase::Shutdown, [] { mCachedLstStateData.Clear(); });

} // namespace

Ref<UEAnimationStateData> UEAnimationData::GetAnimStateDataByClipNameHash(uint32_t hash) const {
    for (const Ref<UEAnimationStateData>& state : mLstStateData) {
        if (state->ClipNameHashCode() == hash)
            return state;
    }
    return nullptr;
}

Ref<UEAnimationStateData> UEAnimationData::GetAnimStateDataByClipName(const std::string& name) const {
    for (const Ref<UEAnimationStateData>& state : mLstStateData) {
        if (state->AnimDataClipName() == name)
            return state;
    }
    return nullptr;
}

// `None` stands both for an unknown name and for a state whose own layer is `None`.
UEAnimatorLayer UEAnimationData::GetAnimLayerByName(const std::string& name) const {
    const Ref<UEAnimationStateData> state = GetAnimStateDataByClipName(name);
    return state ? state->GetAnimLayer() : UEAnimatorLayer::None;
}

Handle<UEAnimationClipConfig> UEAnimationData::GetClipConf() const {
    const Ref<UEEntityModel> model = GetEntityModel<UEEntityModel>();
    return model && model->Skeleton() ? model->Skeleton()->ClipConf : nullptr;
}

void UEAnimationData::Transfer(KeyedTransfer& io) {
    if (io.IsReading()) {
        // Text may have the header that no writer writes.
        if (io.IsText())
            UEModelCompData::Transfer(io);
        mLstStateData.Clear();
    }
    const int count = io.Count("animstatedata-count", mLstStateData.Count());
    // AppendState gives a state its parent before the fields are read, because SetClipLength does
    // nothing without one.
    for (int i = 0; i < count; ++i)
        (io.IsReading() ? AppendState() : mLstStateData[i])->Transfer(io);
}

bool UEAnimationData::CloneData(const UEModelCompData& other) {
    UEModelCompData::CloneData(other);
    const auto* source = dynamic_cast<const UEAnimationData*>(&other);
    // Copying the list before the clear lets a record be cloned onto itself. A record of another
    // class leaves this list empty.
    const auto states = source ? source->mLstStateData : List<Ref<UEAnimationStateData>>();
    mLstStateData.Clear();
    for (const Ref<UEAnimationStateData>& state : states)
        AppendState()->Clone(*state);
    return source != nullptr;
}

void UEAnimationData::OnResetClass() {
    UEModelCompData::OnResetClass();
    for (const Ref<UEAnimationStateData>& state : std::exchange(mLstStateData, {})) {
        // Reset comes before pooling: InitStateData later sets just the parent and the display
        // flag, so old names and entries would turn up in the next record.
        state->OnResetClass();
        mCachedLstStateData.Keep(state);
    }
    mSearchText.clear();
}

Ref<UEAnimationStateData> UEAnimationData::GetStateData() {
    return mCachedLstStateData.TakeOrNew();
}

Ref<UEAnimationStateData> UEAnimationData::AppendState() {
    const Ref<UEAnimationStateData> state = GetStateData();
    state->InitStateData(this);
    mLstStateData.Add(state);
    return state;
}

Ref<UEAnimationStateData> UEAnimationData::CreateAnimationStateData() {
    const Ref<UEAnimationStateData> state = AppendState();
    state->CreateClipData(false);
    return state;
}

void UEAnimationData::SearchName() {
    for (const Ref<UEAnimationStateData>& state : mLstStateData)
        state->SearchName(mSearchText);
}

} // namespace RUDavado
