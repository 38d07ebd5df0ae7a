// Where things are on a model: hang points, renderers, parts and animation states.

#include "model/UEEntityModel.h"
#include "core/UELogMan.h"
#include "entity/UEActorEntity.h"
#include "files/RUDavadoFileUtil.h"
#include "host/math/Math.h"
#include "host/reflect/EnumNames.h"
#include "host/render/MeshRenderer.h"
#include "host/render/SkinnedMeshRenderer.h"
#include "host/text/Strings.h"
#include "model/UEModelBoneDef.h"
#include "model/data/UEAnimationData.h"
#include "model/data/UEModelAABBData.h"
#include "model/part/UEModelAnimationImplement.h"
#include "model/part/UEModelAttachImplement.h"
#include "model/part/UEModelNodeImplement.h"
#include "model/part/UEModelSkeleImplement.h"
#include "model/part/UEModelSkinImplement.h"

namespace RUDavado {
namespace {

/// The first part that is a `T` and `matches`.
template <class T, class Predicate>
Ref<T> FindPart(const UEEntityModel::PartList& parts, Predicate matches) {
    for (const Ref<UEModelImplement>& part : parts) {
        // As gives null for a part of another kind, and matches is then not called.
        if (const Ref<T> candidate = As<T>(part); candidate && matches(*candidate))
            return candidate;
    }
    return nullptr;
}

using StateText = const std::string& (UEAnimationStateData::*)() const;

// The text argument picks which name of a state is listed. No value means that there is no entity,
// scene object or record; an empty list means a record without states.
std::optional<List<std::string>> ListStates(const UEEntityModel& model, StateText text) {
    const Ref<UEEntity> entity = model.Entity();
    const Ref<UEAnimationData> record = model.GetModelData<UEAnimationData>();
    if (!entity || !entity->GameObject() || !record)
        return std::nullopt;
    List<std::string> texts;
    for (const Ref<UEAnimationStateData>& state : record->ClipData())
        texts.Add(std::invoke(text, *state));
    return texts;
}

} // namespace

// The folder of the skeleton's file, or an empty text without a skeleton.
std::string UEEntityModel::GetModelPath() const {
    return mSkeleton ? RUDavadoFileUtil::GetFileDirByPathName(mSkeleton->PathName()) : "";
}

Ref<UEActorEntity> UEEntityModel::ActorEntity() const {
    return As<UEActorEntity>(Owner());
}

int UEEntityModel::GetEntityLayer() const {
    const Ref<UEEntity> entity = Entity();
    return entity ? entity->Layer() : 0;
}

bool UEEntityModel::CanUseLowRes() const {
    constexpr int otherPlayerType = 2;
    const Ref<UEEntity> entity = Entity();
    return entity && (entity->EntityType == UEEntity::kHostPlayerType || entity->EntityType == otherPlayerType);
}

// Fills the tables that name lookups and hang points use. It can run again: TryAdd keeps the entry
// already under a name, and the hang point list is checked for the transform first.
void UEEntityModel::SetupTransforms() {
    const auto transforms = mSkeleton ? mSkeleton->GetSkeletonTransform() : std::nullopt;
    if (!transforms)
        return;
    for (const Handle<Transform>& transform : *transforms) {
        const std::string& name = transform->Name();
        mDictSkeletonTransforms.TryAdd(name, transform);
        // The centroid needs an exact match, while PrefixBJ may stand anywhere in a name. A
        // centroid is not listed as a hang point even if its name also holds that text.
        if (name == UEModelBoneDef::CENTROID)
            SpinTrans = transform;
        else if (Text::Contains(name, UEModelBoneDef::PrefixBJ) && !mListBJHangPointTransforms.Contains(transform))
            mListBJHangPointTransforms.Add(transform);
    }
    // Added after the bones, so a bone with the same name keeps its entry.
    if (NodeImplement && NodeImplement->NodeTrans)
        mDictSkeletonTransforms.TryAdd(NodeImplement->NodeTrans->Name(), NodeImplement->NodeTrans);
}

Handle<Transform> UEEntityModel::GetSkeletonTransform(const std::string& name) const {
    return mDictSkeletonTransforms.ValueOr(name);
}

// Despite the parameter's name, the text may be anywhere in the bone's name: "Hand" also finds
// "Bip001 L Hand".
List<std::string> UEEntityModel::GetBoneListByPreName(const std::string& prename) const {
    List<std::string> names = mDictSkeletonTransforms.Keys();
    names.RemoveAll([&](const std::string& name) { return !Text::Contains(name, prename); });
    return names;
}

// Starts from the model's own transform, which is the answer when the list holds no hang points.
// Without that transform the answer is null, even if hang points are known.
Handle<Transform> UEEntityModel::GetNearestBJHangPoint(const Vector3& curPos) const {
    Handle<Transform> nearest = ModelTransform();
    if (!nearest)
        return nullptr;
    if (mListBJHangPointTransforms.Count() == 1)
        return mListBJHangPointTransforms[0];
    float leastSqrDistance = Math::MaxFloat;
    for (const Handle<Transform>& point : mListBJHangPointTransforms) {
        // Squares keep the order of the distances without a root: 2 and 3 compare as 4 and 9. A
        // null point counts as MaxFloat, which the strict comparison below never accepts.
        const float sqrDistance = point ? (point->Position() - curPos).SqrMagnitude() : Math::MaxFloat;
        if (sqrDistance < leastSqrDistance) {
            leastSqrDistance = sqrDistance;
            nearest = point;
        }
    }
    return nearest;
}

Handle<Transform> UEEntityModel::GetAttachTransform(const std::string& name, const std::string& hangerName,
                                                    bool usemodeltrans) const {
    // An empty name or the default bind stands for any hanger, and then the first attachment in
    // the list is used.
    const bool anyHanger = hangerName.empty() || hangerName == RUDavadoFileUtil::msDefaultBind;
    const auto attachment = FindPart<UEModelAttachImplement>(
        mListImplement, [&](const UEModelAttachImplement& part) { return anyHanger || part.HangerName == hangerName; });
    // A found attachment has the last word, even with null; the model's transform is for when no
    // attachment matched.
    if (attachment)
        return attachment->GetTransformByName(name);
    return usemodeltrans ? ModelTransform() : nullptr;
}

Handle<Transform> UEEntityModel::ModelTransform() const {
    return mSkeleton ? mSkeleton->GetTransform() : nullptr;
}

Vector3 UEEntityModel::GetCenterPos() const {
    // Zero also stands for a model without a centroid, so a caller cannot tell that from a centre
    // at the origin.
    return SpinTrans ? SpinTrans->Position() : Vector3::Zero();
}

// When this is false for lack of data, aabb has not been written.
bool UEEntityModel::GetModelAABB(InOut<AABB> aabb) const {
    return mData && mData->AABBInfo() && mData->AABBInfo()->GetAABB(aabb);
}

void UEEntityModel::LogRendererError(const std::string& head, UEMODEL_TYPE type, const std::string& subattacher) const {
    const Ref<UEEntity> entity = Entity();
    UELogMan::LogError(
        fmt::format("Model GetSpecialRender {} RelativeModelType: {} SubRelativeAttacher: {} entity: {} modelname: {}",
                    head, EnumName(type), subattacher, entity ? entity->GUID() : 0, GetModelPath()));
}

// Skin and entity both give the skeleton's renderer. A missing skeleton is logged; a missing
// attachment or another type gives null without a message.
Handle<Renderer> UEEntityModel::GetSpecialRender(UEMODEL_TYPE modeltype, const std::string& subattacher) const {
    if (modeltype == UEMODEL_TYPE::SKIN || modeltype == UEMODEL_TYPE::ENTITY) {
        if (mSkeleton)
            return mSkeleton->SkeletonRender;
        LogRendererError("Skeleton is null!", modeltype, subattacher);
    } else if (modeltype == UEMODEL_TYPE::ATTACH) {
        if (const Ref<UEModelAttachImplement> attachment = GetAttachImplementByHangerName(subattacher))
            return attachment->GetSpecialRender();
    }
    return nullptr;
}

Handle<MeshRenderer> UEEntityModel::GetSpecialFilter(UEMODEL_TYPE modeltype, const std::string& subattacher) const {
    if (modeltype != UEMODEL_TYPE::ATTACH)
        return nullptr;
    // GetModelAttacher has already turned an actor into its scene object, so the cast fails for a
    // hanger with nothing on it or an object of another kind.
    const Ref<SceneObject> weapon = As<SceneObject>(GetModelAttacher(subattacher));
    if (!weapon) {
        LogRendererError("get weapon error!", modeltype, subattacher);
        return nullptr;
    }
    const Handle<MeshRenderer> renderer = weapon->GetComponentInChildren<MeshRenderer>();
    if (!renderer)
        LogRendererError("get weapon Renderer error!", modeltype, subattacher);
    return renderer;
}

// The answer refers to mRenderers, which the next call clears and fills again. A caller that needs
// the list for longer must copy it.
const List<Handle<Renderer>>& UEEntityModel::GetActiveRenderer(bool inattach, bool incombine) {
    mRenderers.Clear();
    ForEachPart([&](UEModelImplement& part) { part.GetActiveRenderer(mRenderers, inattach, incombine); });
    return mRenderers;
}

void UEEntityModel::SetRenderLayer(int layer, const std::string& excepthang) {
    ForEachPart([&](UEModelImplement& part) { part.SetRenderLayer(layer, excepthang); });
}

// The first match wins. EquipAttacher and AddEntityAttacher add a part after this finds none, so
// they do not give two parts one name.
Ref<UEModelAttachImplement> UEEntityModel::GetAttachImplementByHangerName(const std::string& name) const {
    return FindPart<UEModelAttachImplement>(
        mListImplement, [&](const UEModelAttachImplement& part) { return part.HangerName == name; });
}

Ref<UEModelSkinImplement> UEEntityModel::GetSkinImplementByType(SkinModelType type) const {
    return FindPart<UEModelSkinImplement>(mListImplement,
                                          [&](const UEModelSkinImplement& part) { return part.IsSkinType(type); });
}

Ref<Object> UEEntityModel::GetAttacher(const std::string& hanger) const {
    const Ref<UEModelAttachImplement> attachment = GetAttachImplementByHangerName(hanger);
    if (!attachment)
        return nullptr;
    // A hung entity goes before a loaded object.
    if (attachment->ChildEntity())
        return attachment->ChildEntity();
    return attachment->CompObject();
}

// An actor is answered by its scene object, and anything else, including null, as GetAttacher gave
// it.
Ref<Object> UEEntityModel::GetModelAttacher(const std::string& hanger) const {
    const Ref<Object> attacher = GetAttacher(hanger);
    if (const Ref<UEActorEntity> actor = As<UEActorEntity>(attacher))
        return actor->GameObject();
    return attacher;
}

// Null without an animation part, so callers must check before reading the state.
Ref<UEAnimationStateData> UEEntityModel::GetAnimDataByClipName(const std::string& clipname) const {
    const auto animation = GetModelImplement<UEModelAnimationImplement>();
    return animation ? animation->GetAnimDataByClipName(clipname) : nullptr;
}

Ref<UEAnimationStateData> UEEntityModel::GetAnimDataByClipNameHash(uint32_t clipnamehash) const {
    const auto animation = GetModelImplement<UEModelAnimationImplement>();
    return animation ? animation->GetAnimDataByClipNameHash(clipnamehash) : nullptr;
}

std::optional<List<std::string>> UEEntityModel::GetAnimationClipList() const {
    return ListStates(*this, &UEAnimationStateData::AnimDataClipName);
}

std::optional<List<std::string>> UEEntityModel::GetAnimationClipPathNameList() const {
    return ListStates(*this, &UEAnimationStateData::GetAnimNamePath);
}

} // namespace RUDavado
