/*
 * Holds one animation as an asset path, a short clip name, the hash of that name, and the clip
 * entries that play it. SetAnimClipName keeps the first three in step, and SetPathName carries the
 * name on to the entries. One Transfer serves binary and text files in both directions. Entries
 * are made by AppendEntry from a shared pool and return to it in OnResetClass. InitStateData has
 * to come first, as the clip configuration, the clip length and the preview are all reached
 * through the parent.
 */
#include "model/data/UEAnimationStateData.h"

#include "action/UEActionDef.h"
#include "client/RUDavadoRoot.h"
#include "client/RUDavadoUtil.h"
#include "core/containers/FreeList.h"
#include "files/KeyedTransfer.h"
#include "files/RUDavadoFileUtil.h"
#include "host/animation/AnimationClip.h"
#include "host/object/FrameLoop.h"
#include "host/text/Strings.h"
#include "model/animation/UEAnimationClipConfig.h"
#include "model/data/UEAnimationData.h"
#include "model/data/UEModelData.h"
#include "resource/UEResourceMan.h"

namespace RUDavado {
namespace {

constexpr uint32_t kStoredClipNameVersion = 11;

FreeList<UEAnimationClipData> mCachedLstClipData;

const FrameHook dropEntries(FramePhase::Shutdown, [] { mCachedLstClipData.Clear(); });

std::string LayerLabel(const UEAnimationClipData& entry) {
    return UEActionDef::AnimationLayerType.ValueOr(entry.Layer(), entry.Layer());
}

} // namespace

void UEAnimationStateData::IsSplitAnim(bool split) {
    if (split == mIsSplitAnim)
        return;
    // The entries must exist before SetPathName, which picks their names by the split flag and by
    // position. With an empty path the new entries are left unnamed by this call.
    CreateClipData(split);
    SetPathName(mAnimName);
}

UEAnimatorLayer UEAnimationStateData::GetAnimLayer() const {
    UEAnimatorLayer layer = UEAnimatorLayer::None;
    for (const Ref<UEAnimationClipData>& entry : mAnimList) {
        // In a split state the lower half is passed over even if its layer is higher. Without
        // entries the result is `None`.
        if (mIsSplitAnim ? entry->GetMixType() == UEActionMixType::UpMix : entry->ActionLayer() > layer)
            layer = entry->ActionLayer();
    }
    return layer;
}

Ref<AnimationClip> UEAnimationStateData::GetAnimClip(const std::string& name) const {
    const Handle<UEAnimationClipConfig> config = mParent ? mParent->GetClipConf() : nullptr;
    return config ? config->GetAnimationClipByName(name) : nullptr;
}

bool UEAnimationStateData::IsClipNameValid(const std::string& name) const {
    // A split state answers to its plain clip name, not to the suffixed names of its two entries.
    if (mIsSplitAnim)
        return name == mAnimDataClipName;
    return std::any_of(mAnimList.begin(), mAnimList.end(),
                       [&](const auto& entry) { return entry->ClipName() == name; });
}

void UEAnimationStateData::InitStateData(const Ref<UEAnimationData>& parent) {
    mParent = parent;
    // A fresh or reset state is hidden, so this makes it show until a search decides otherwise.
    mSearchDisplay = true;
}

bool UEAnimationStateData::Load(const Ref<UEBinaryFile>& file, uint32_t version) {
    return Transfer(KeyedTransfer::Reading(file, version));
}

bool UEAnimationStateData::LoadText(const Ref<UEEditTextFile>& file, uint32_t version) {
    return Transfer(KeyedTransfer::Reading(file, version));
}

bool UEAnimationStateData::Save(const Ref<UEBinaryFile>& file) {
    return Transfer(KeyedTransfer::Writing(file));
}

bool UEAnimationStateData::SaveText(const Ref<UEEditTextFile>& file) {
    return Transfer(KeyedTransfer::Writing(file));
}

bool UEAnimationStateData::Transfer(KeyedTransfer io) {
    if (!io)
        return false;
    io("AnimName", mAnimName);
    // Gives files older than version 11 their clip name. A stored name, read next, replaces the
    // derived one and may differ from it, hence the second hash; the hash itself is not in the
    // file.
    SetAnimClipName(mAnimName);
    if (io.Since(kStoredClipNameVersion)) {
        io("mAnimDataClipName", mAnimDataClipName);
        mClipNameHash = RUDavadoUtil::GetStringHashCode(mAnimDataClipName);
    }
    if (io.IsReading()) {
        // The length is not stored either. It is looked up by the path, so this has to follow the
        // reading of `AnimName`.
        SetClipLength();
        Clear();
    }
    // Goes straight to the field, because the setter would create default entries ahead of those
    // in the file.
    io.ByteBool("IsSplitAnim", mIsSplitAnim);
    const int count = io.Count("count", mAnimList.Count());
    for (int i = 0; i < count; ++i)
        (io.IsReading() ? AppendEntry() : mAnimList[i])->Transfer(io);
    return true;
}

bool UEAnimationStateData::Clone(const UEAnimationStateData& other) {
    mAnimName = other.mAnimName;
    mAnimDataClipName = other.mAnimDataClipName;
    mClipNameHash = other.mClipNameHash;
    mIsSplitAnim = other.mIsSplitAnim;
    mAnimLength = other.mAnimLength;
    // Holds the entries across the clear, so that a state can be cloned onto itself. Parent and
    // display flag are not copied: they belong to this state's own record.
    const List<Ref<UEAnimationClipData>> entries = other.mAnimList;
    Clear();
    for (const Ref<UEAnimationClipData>& entry : entries)
        AppendEntry()->Clone(*entry);
    return true;
}

void UEAnimationStateData::Clear() {
    mAnimList.Clear();
}

// The entries go to the pool first, since the assignment at the end empties the list along with
// the parent and every other field.
void UEAnimationStateData::OnResetClass() {
    for (const Ref<UEAnimationClipData>& entry : mAnimList) {
        entry->OnResetClass();
        mCachedLstClipData.Keep(entry);
    }
    *this = {};
}

Ref<UEAnimationClipData> UEAnimationStateData::GetClipData() {
    return mCachedLstClipData.TakeOrNew();
}

Ref<UEAnimationClipData> UEAnimationStateData::AppendEntry() {
    const Ref<UEAnimationClipData> entry = GetClipData();
    entry->InitClipData(this);
    mAnimList.Add(entry);
    return entry;
}

void UEAnimationStateData::SetAnimClipName(const std::string& path) {
    // `path` may be `mAnimName` itself, as it is when Transfer calls; assigning a string to itself
    // leaves it intact.
    mAnimName = path;
    // The last piece is the extension. A path of one piece is its own name.
    const auto pieces = Text::SplitAny(mAnimName, "&.", Text::EmptyPieces::Drop);
    // "role&run.anim" splits into "role", "run" and "anim", so 3 - 2 = 1 picks "run". "run." has
    // one piece once the empty one is dropped, and stays "run." as a whole. Slashes do not split.
    mAnimDataClipName = pieces.size() >= 2 ? pieces[pieces.size() - 2] : mAnimName;
    mClipNameHash = RUDavadoUtil::GetStringHashCode(mAnimDataClipName);
}

void UEAnimationStateData::SetPathName(const std::string& path) {
    if (path.empty())
        return;
    SetAnimClipName(path);
    SetClipLength();
    // Upper half first, lower half second, in the order in which CreateClipData adds them. A split
    // state with fewer than two entries gets no new entry names.
    if (!mIsSplitAnim && !mAnimList.empty()) {
        mAnimList[0]->ClipName(mAnimDataClipName);
    } else if (mAnimList.Count() >= 2) {
        mAnimList[0]->ClipName(mAnimDataClipName + UEActionDef::AnimationMixUpName);
        mAnimList[1]->ClipName(mAnimDataClipName + UEActionDef::AnimationMixDownName);
    }
}

void UEAnimationStateData::CreateClipData(bool split) {
    // The old entries are dropped along with their names and layers. The new ones have no name
    // from here; IsSplitAnim calls SetPathName for that.
    Clear();
    mIsSplitAnim = split;
    AppendEntry()->SetMixType(split ? UEActionMixType::UpMix : UEActionMixType::None);
    if (split)
        AppendEntry()->SetMixType(UEActionMixType::DownMix);
}

void UEAnimationStateData::SetAnimLayer(UEAnimatorLayer layer) {
    for (const Ref<UEAnimationClipData>& entry : mAnimList)
        entry->ActionLayer(layer);
}

void UEAnimationStateData::SetClipLength() {
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr();
    if (!RUDavadoRoot::IsEditor() || !mParent || !resources)
        return;
    // When the path leads to no clip, the previous length stays.
    if (const Ref<AnimationClip> clip = As<AnimationClip>(resources->GetObjectInResources(mAnimName)))
        mAnimLength = clip->Length();
}

void UEAnimationStateData::PlayAnim() {
    if (mParent && mParent->ModelData)
        mParent->ModelData->PlayAnimByClipNameInEditor(mAnimDataClipName);
}

void UEAnimationStateData::SearchName(const std::string& text) {
    mSearchDisplay = Text::Contains(Text::ToLower(mAnimDataClipName), text);
}

std::string UEAnimationStateData::GetDisplayNameInEditor() const {
    std::string name = mAnimDataClipName;
    // A clip "run" whose two entries are labelled "A" and "B" shows as "run-A-B". With three or
    // more entries the name stands alone.
    if (RUDavadoRoot::IsEditor() && mAnimList.Count() <= 2) {
        for (const Ref<UEAnimationClipData>& entry : mAnimList)
            name += "-" + LayerLabel(*entry);
    }
    return name;
}

bool UEAnimationStateData::NeedRelativeName(const std::string& path) const {
    // Either folder counts wherever it occurs in the path, not just at its start.
    return Text::Contains(path, RUDavadoFileUtil::msModelPath) || Text::Contains(path, RUDavadoFileUtil::msMapResPath);
}

} // namespace RUDavado
