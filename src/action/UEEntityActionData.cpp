/*
 * Stores one named action with its timed items, and moves it between files, copies and the item
 * caches. `Transfer` handles the head first, then a count, then each item behind its type, and the
 * same calls serve reading and writing. Items are taken from their caches by type and bound to
 * this record before they are filled. The editing functions go from the items' animation names to
 * the model's animation states, and from there to clips and layers.
 */
#include "action/UEEntityActionData.h"

#include "action/ActionFormat.h"
#include "action/UELogicActionBar.h"
#include "action/items/EffectItem.h"
#include "action/items/UEAnimationAction.h"
#include "client/RUDavadoRoot.h"
#include "client/RUDavadoUtil.h"
#include "core/UEMonoHelperUtil.h"
#include "entity/UEActorEntity.h"
#include "host/animation/AnimationClip.h"
#include "host/reflect/EnumNames.h"
#include "host/text/Numbers.h"
#include "model/UEEntityModel.h"
#include "model/data/UEAnimationData.h"
#include "model/part/UEModelAnimationImplement.h"
#include "resource/UEResourceMan.h"

namespace RUDavado {
namespace {

// The first file versions that hold each field, or, for the layer, hold it as a number. They
// describe files already written, so changing one shifts every later read of such a binary file.
constexpr uint32_t kBranchVersion = 6;
constexpr uint32_t kPriorityVersion = 7;
constexpr uint32_t kLayerNumberVersion = 11;
constexpr uint32_t kLifeOnMoveVersion = 16;

Ref<UEAnimationStateData> FindState(const Ref<UEEntityModel>& model, const std::string& name) {
    const Ref<UEAnimationData> animations = model ? model->GetModelData<UEAnimationData>() : nullptr;
    return animations ? animations->GetAnimStateDataByClipName(name) : nullptr;
}

} // namespace

void UEEntityActionData::ActName(const std::string& name) {
    mActName = name;
    // Playback looks actions up by hash, so name and hash have to change together.
    mNameHashCode = RUDavadoUtil::GetStringHashCode(name);
}

std::string UEEntityActionData::Layer() const {
    return EnumName(mLayer);
}

void UEEntityActionData::Layer(const std::string& name) {
    ActionFormat::SetByMemberName(mLayer, name);
}

std::string UEEntityActionData::Branch() const {
    return Text::ToString(mBranch);
}

void UEEntityActionData::Branch(const std::string& number) {
    const std::optional<int> branch = Text::ParseInt(number);
    // The check comes before the assignment, so a failed call leaves the old branch in place.
    if (!branch)
        throw Error("\"" + number + "\" is no branch number.");
    mBranch = *branch;
}

bool UEEntityActionData::IsBranch(int branch) const {
    // The wildcard works from both sides: a request for -1 matches an action of branch 2, and an
    // action of branch -1 matches a request for 0. A request for 1 does not match branch 2.
    return branch == kEveryBranch || mBranch == kEveryBranch || branch == mBranch;
}

std::string UEEntityActionData::Priority() const {
    return EnumName(mPriority);
}

void UEEntityActionData::Priority(const std::string& text) {
    // A number is tried first and cast as it stands; only other text is looked up as a member
    // name.
    const std::optional<int> number = Text::ParseInt(text);
    mPriority = number ? static_cast<LOADPRIORITY>(*number) : ParseEnum<LOADPRIORITY>(text);
}

void UEEntityActionData::OnResetClass() {
    // The items have to leave before the reset below, which would drop them instead of giving them
    // back.
    for (const Ref<UEActionData>& item : std::exchange(LstData, {}))
        UEMonoHelperUtil::AddActionDataClass(item);
    // The reset puts every field back to its default, the model and the bar included, so the
    // description is carried around it. Whoever reuses the record must set its model again.
    std::string description = std::move(Explain);
    *this = {};
    Explain = std::move(description);
}

void UEEntityActionData::AddActionData(const Ref<UEActionData>& item) {
    if (item)
        LstData.Add(item);
}

void UEEntityActionData::DelData(int index) {
    LstData.RemoveAt(index);
}

bool UEEntityActionData::Load(const Ref<UEBinaryFile>& file, uint32_t version) {
    return Transfer(KeyedTransfer::Reading(file, version));
}

bool UEEntityActionData::LoadText(const Ref<UEEditTextFile>& file, uint32_t version) {
    // Text is read at its one fixed version, whatever `version` says.
    return Transfer(KeyedTransfer::Reading(file, ActionFormat::kTextVersion));
}

bool UEEntityActionData::Save(const Ref<UEBinaryFile>& file) {
    return Transfer(KeyedTransfer::Writing(file));
}

bool UEEntityActionData::SaveText(const Ref<UEEditTextFile>& file) {
    return Transfer(KeyedTransfer::Writing(file));
}

bool UEEntityActionData::Transfer(KeyedTransfer io) {
    if (!io)
        return false;
    if (io.IsReading())
        LstData.Clear();
    TransferHead(io);
    // Reading takes the count from the file; writing stores the size of the list.
    const int count = io.Count("count", LstData.Count());
    for (int i = 0; i < count; ++i) {
        if (io.IsReading()) {
            if (!ReadItem(io))
                return false;
        } else {
            // The type goes ahead of the item's fields, because `ReadItem` needs it to create the
            // right class before it can read them.
            UEActionDataType type = LstData[i]->ActionType();
            io("ActionType", type);
            LstData[i]->Transfer(io);
        }
    }
    return true;
}

void UEEntityActionData::TransferHead(KeyedTransfer& io) {
    io("mVersion", Version);
    // Older files store the layer as its member name. Text that names no member leaves `mLayer` as
    // it was, which is `NONE` in a fresh record.
    if (io.Since(kLayerNumberVersion)) {
        io("mLayer", mLayer);
    } else {
        std::string name;
        io("mLayer", name);
        Layer(name);
    }
    io("ActName", mActName);
    ActionFormat::TransferNameHash(io, "mNameHashCode", mActName, mNameHashCode);
    io("mLifeTime", LiftTime);
    // A field that the file is too old to hold is skipped and keeps its value. In a fresh record
    // that is 3 seconds here, branch 0 and priority `NORMAL` below.
    if (io.Since(kLifeOnMoveVersion))
        io("mLifeTimeOnMove", LiftTimeOnMove);
    io.ByteBool("IsLoop", IsLoop);
    if (io.Since(kBranchVersion))
        io("mBranch", mBranch);
    if (io.Since(kPriorityVersion))
        io("mPriority", mPriority);
}

bool UEEntityActionData::ReadItem(KeyedTransfer& io) {
    UEActionDataType type = UEActionDataType::None;
    io("ActionType", type);
    const Ref<UEActionData> item = TakeItem(type);
    if (!item) {
        UELogMan::LogError(
            fmt::format("The action \"{}\" has an item of the unknown type {}.", mActName, EnumName(type)));
        return false;
    }
    // Added before its fields are read, so an item that fails stays in the list, partly filled.
    // Treat the record as unusable when loading answers false.
    LstData.Add(item);
    return item->Transfer(io);
}

Ref<UEActionData> UEEntityActionData::TakeItem(UEActionDataType type) {
    // May be null for a type without a record class, so both callers check the result.
    const Ref<UEActionData> item = UEMonoHelperUtil::GetActionDataClass(type);
    if (item)
        item->InitClass(this);
    return item;
}

bool UEEntityActionData::CloneData(const UEEntityActionData& source) {
    Version = source.Version;
    mActName = source.mActName;
    mNameHashCode = source.mNameHashCode;
    LiftTime = source.LiftTime;
    LiftTimeOnMove = source.LiftTimeOnMove;
    // Goes through the member's name, so the setter's rule applies: text that names no member
    // changes nothing.
    Layer(source.Layer());
    IsLoop = source.IsLoop;
    mBranch = source.mBranch;
    mPriority = source.mPriority;

    // The copies are gathered aside and swapped in at the end, so the source's list stays whole
    // during the loop even when the source is this record.
    List<Ref<UEActionData>> copies;
    for (const Ref<UEActionData>& item : source.LstData) {
        // An item without a record class, or one that refuses the copy, is left out, and the
        // answer is still true. The new list can therefore be shorter than the source's.
        if (const Ref<UEActionData> copy = TakeItem(item->ActionType()); copy && copy->CloneData(*item))
            copies.Add(copy);
    }
    LstData = std::move(copies);
    return true;
}

bool UEEntityActionData::PreLoadData(LOAD_ASYNC loadtype) {
    bool allAgreed = true;
    // `&=` still calls the item after an earlier refusal, where `&&` would stop asking. The loop
    // runs over a copy, so it stays valid if a preload changes `LstData`.
    for (const Ref<UEActionData>& item : List(LstData))
        allAgreed &= item->PreLoadData(loadtype);
    return allAgreed;
}

List<std::string> UEEntityActionData::GetActionEffectRefLst() const {
    List<std::string> names;
    for (const Ref<UEActionData>& item : LstData) {
        if (const Ref<EffectItemData> effect = As<EffectItemData>(item); effect && !effect->EffectName.empty())
            names.Add(effect->EffectName);
    }
    return names;
}

// One name for each animation item, in item order, with repeats kept. The layer functions below
// depend on that order.
List<std::string> UEEntityActionData::AnimationNames() const {
    List<std::string> names;
    for (const Ref<UEActionData>& item : LstData) {
        if (const Ref<UEActionAnimationData> animation = As<UEActionAnimationData>(item))
            names.Add(animation->Animation());
    }
    return names;
}

UEAnimatorLayer UEEntityActionData::GetHighestLayer(const Ref<UEActorEntity>& actor) const {
    UEAnimatorLayer highest = UEAnimatorLayer::None;
    if (!actor || !actor->Model() || !actor->Model()->ModelAnimation)
        return highest;
    for (const std::string& name : AnimationNames())
        highest = std::max(highest, actor->Model()->ModelAnimation->GetAnimLayerByName(name));
    return highest;
}

void UEEntityActionData::SetDirty() {
    if (ActionBar)
        ActionBar->SetDirty();
}

std::string UEEntityActionData::GetModName() const {
    return mModel ? mModel->GetModName() : "";
}

Ref<UEEntityModel> UEEntityActionData::EditedModel() const {
    // While a bar is set its model is the answer, even if that is null; the record's own model
    // counts only without a bar.
    if (ActionBar)
        return ActionBar->OwnerModel();
    return mModel;
}

Ref<AnimationClip> UEEntityActionData::FindClip(const Ref<UEEntityModel>& model, const std::string& name) {
    const Ref<UEAnimationStateData> state = FindState(model, name);
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr();
    // Null as soon as one link is missing: the model, its animation data, the state, the resource
    // manager, or an asset that is a clip.
    return state && resources ? As<AnimationClip>(resources->GetObjectInResources(state->AnimName())) : nullptr;
}

float UEEntityActionData::GetAnimTimeByAnimName(const std::string& name) const {
    const Ref<AnimationClip> clip = FindClip(EditedModel(), name);
    return clip ? clip->Length() : 0;
}

bool UEEntityActionData::IsAnimLoopOfAnimName(const std::string& name) const {
    if (ActionBar)
        return ActionBar->IsAnimLoopOfAnimName(name);
    const Ref<AnimationClip> clip = FindClip(mModel, name);
    return clip && clip->IsLooping();
}

List<Ref<UEAnimationStateData>> UEEntityActionData::AnimationStates() const {
    List<Ref<UEAnimationStateData>> states;
    for (const std::string& name : AnimationNames()) {
        // Names without a state are skipped, so an index here is not an item index. With three
        // animation items of which the second has no state, index 1 is the third item.
        if (const Ref<UEAnimationStateData> state = FindState(EditedModel(), name))
            states.Add(state);
    }
    return states;
}

List<UEAnimatorLayer> UEEntityActionData::GetAnimLayers() const {
    List<UEAnimatorLayer> layers;
    for (const Ref<UEAnimationStateData>& state : AnimationStates())
        layers.Add(state->GetAnimLayer());
    return layers;
}

void UEEntityActionData::SetAnimLayers(const List<UEAnimatorLayer>& layers) {
    // Built the same way as for `GetAnimLayers`, so positions agree as long as the items and
    // states have not changed in between. Surplus entries on either side are ignored. The layers
    // are set on the animation states, not on this record, so two items that share a state end
    // with the later value.
    const List<Ref<UEAnimationStateData>> states = AnimationStates();
    for (int i = 0; i < std::min(states.Count(), layers.Count()); ++i)
        states[i]->SetAnimLayer(layers[i]);
}

} // namespace RUDavado
