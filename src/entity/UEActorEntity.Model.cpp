// What an actor asks of its model: transforms, renderers, skins and attachments.

#include "entity/UEActorEntity.h"
#include "core/math/SplitVector.h"
#include "entity/UEEntityEffectComponent.h"
#include "files/RUDavadoFileUtil.h"
#include "host/render/Renderer.h"
#include "host/text/Strings.h"
#include "model/UEEntityModel.h"
#include "model/UEModelBoneDef.h"
#include "model/animation/UEEntityAnimator.h"
#include "model/part/UEModelSkinImplement.h"

namespace RUDavado {
namespace {

// The methods here that take hanger, hang point or bone ids turn them into names through this
// function, since the model itself is asked by name.
std::string BoneName(int id) {
    return UEModelBoneDef::GetBoneNameByID(id);
}

/// Zero without a transform.
Vector3 PositionOf(const Handle<Transform>& transform) {
    return transform ? transform->Position() : Vector3::Zero();
}

} // namespace

Handle<Transform> UEActorEntity::GetBindPoint(const std::string& name) const {
    // With no hanger and isattach false, the look-up tries the skeleton before the attachments.
    return GetBindPoint(name, "", false);
}

Handle<Transform> UEActorEntity::GetBindPoint(const std::string& name, const std::string& attachHangerName,
                                              bool isattach) const {
    // Having a model is not enough: while it is still loading, the base class answers.
    // GetModelTransform does not test for arrival itself, so a direct call to it can reach a model
    // that is still loading.
    if (mModel && HasArrived())
        return GetModelTransform(name, attachHangerName, isattach);
    return UEEntity::GetBindPoint(name);
}

Handle<Transform> UEActorEntity::GetBindPoint(const std::string& name, const std::string& attachHangerName,
                                              KnownBone& known) const {
    // A skeleton's table only grows until the model drops it, and a destroyed bone tests false, so a bone found in it
    // stays the answer that a look-up would give.
    const bool inModel = mModel && HasArrived();
    // Two things must hold: the bone still exists, and the skeleton's number is the one it was
    // found under. The name and the hanger are not compared, so a caller must keep a separate
    // KnownBone for each bind point and actor. An empty one fails the test and leads to a normal
    // look-up.
    if (inModel && known.bone && known.skeleton == mModel->SkeletonGeneration())
        return known.bone;
    const Handle<Host::Transform> point = GetBindPoint(name, attachHangerName, false);
    // Cleared before the test below, so that a miss, or a point from elsewhere, does not leave an
    // old bone behind.
    known = {};
    // GetBindPoint may also answer with a transform of an attachment or of the base class. The
    // skeleton's number says nothing about how long those stay right, so only a point that the
    // skeleton itself returns for this name is remembered; others are looked up afresh on the next
    // call.
    if (inModel && point && point == mModel->GetSkeletonTransform(name))
        known = {mModel->SkeletonGeneration(), point};
    return point;
}

Handle<Transform> UEActorEntity::GetTransform(const std::string& name) const {
    if (!mModel || !HasArrived())
        return UEEntity::GetTransform(name);
    // Narrower than GetModelTransform: only an empty name means the model's root, msDefaultBind
    // gets no special treatment, and attachments are not searched.
    return name.empty() ? mModel->ModelTransform() : mModel->GetSkeletonTransform(name);
}

std::optional<List<Handle<Transform>>> UEActorEntity::GetTransforms() const {
    // Asks the model as soon as there is one, without waiting for arrival as GetTransform does.
    return mModel ? mModel->GetSkeletonTransforms().Values() : UEEntity::GetTransforms();
}

Handle<Transform> UEActorEntity::GetModelTransform(const std::string& name, const std::string& attachHangerName,
                                                   bool isattach) const {
    if (!mModel)
        return nullptr;
    if (!isattach) {
        // Both an empty name and msDefaultBind, in upper or lower case, mean the root of the
        // model. This is tested before the skeleton, so a bone of that name would not be found.
        if (name.empty() || Text::EqualsIgnoreCase(name, RUDavadoFileUtil::msDefaultBind))
            return mModel->ModelTransform();
        if (const Handle<Host::Transform> bone = mModel->GetSkeletonTransform(name))
            return bone;
    }
    // Reached in two ways: at once when isattach is set, or after the skeleton had no bone of this
    // name. A call with isattach false can therefore still answer with a transform of an
    // attachment.
    return mModel->GetAttachTransform(name, attachHangerName, true);
}

Handle<Transform> UEActorEntity::GetModelTransform(int nameid) const {
    if (!mModel)
        return nullptr;
    const std::string name = BoneName(nameid);
    // An id without a name stands for the model's root, so a non-null answer does not prove that
    // the id belongs to a bone.
    if (name.empty())
        return mModel->ModelTransform();
    const Handle<Host::Transform> bone = mModel->GetSkeletonTransform(name);
    return bone ? bone : mModel->GetAttachTransform(name, "", false);
}

void UEActorEntity::GetModelTransformPositionFloat3(int nameid, Out<float> x, Out<float> y, Out<float> z) const {
    // A missing transform writes 0, 0, 0, which a caller cannot tell from a bone at the world
    // origin. Use GetModelTransform where the difference matters.
    SplitVector(PositionOf(GetModelTransform(nameid)), x, y, z);
}

Handle<Transform> UEActorEntity::GetNearestBJHangPoint(const Vector3& curPos) const {
    // Without a model the entity's own transform stands in, so the position variant below then
    // gives the entity's position.
    return mModel ? mModel->GetNearestBJHangPoint(curPos) : mTransform;
}

void UEActorEntity::GetNearestBJHangPointPositionFloat3(const Vector3& curPos, Out<float> x, Out<float> y,
                                                        Out<float> z) const {
    SplitVector(PositionOf(GetNearestBJHangPoint(curPos)), x, y, z);
}

List<Handle<Renderer>> UEActorEntity::GetActiveRenderer(bool inattach, bool incombine) {
    return mModel ? mModel->GetActiveRenderer(inattach, incombine) : UEEntity::GetActiveRenderer(inattach, incombine);
}

Handle<Renderer> UEActorEntity::GetSpecialRender(UEMODEL_TYPE modeltype, const std::string& subattacher) {
    // The model is asked only when an attacher is named. With an empty name the base class
    // answers, even for an actor with a model; GetEntityRender is the call that asks the model for
    // its skin.
    if (mModel && !subattacher.empty())
        return mModel->GetSpecialRender(modeltype, subattacher);
    return UEEntity::GetSpecialRender(modeltype, subattacher);
}

Handle<Renderer> UEActorEntity::GetEntityRender() const {
    if (mModel)
        return mModel->GetSpecialRender(UEMODEL_TYPE::SKIN, "");
    return mGameObject ? mGameObject->GetComponent<Renderer>() : nullptr;
}

void UEActorEntity::SetRenderLayer(int layer, const std::string& excepthang) {
    UEEntity::SetRenderLayer(layer, excepthang);
    if (mModel)
        mModel->SetRenderLayer(layer, excepthang);
}

bool UEActorEntity::SetVisible(bool bVisible) {
    UEEntity::SetVisible(bVisible);
    // Only showing is passed on to the model from here; for hiding, the base call is all that
    // runs.
    if (bVisible && mModel)
        mModel->SetVisible(true);
    return true;
}

void UEActorEntity::SetAnimator() {
    // OnDestroy drops AnimatorComp, so after it this does nothing until InitClass has added the
    // component again.
    if (AnimatorComp)
        AnimatorComp->SetAnimator(Animator());
}

void UEActorEntity::SetSpecialParticleRender() {
    if (EffectMan)
        EffectMan->SetSpecialParticleRender();
}

bool UEActorEntity::HasDefaultSkinInModel() const {
    return mModel && mModel->HasDefaultSkin;
}

bool UEActorEntity::SetModelSkin(const std::string& name, int type) {
    return mModel && mModel->SetModelSkin(name, static_cast<SkinModelType>(type));
}

bool UEActorEntity::SetDefaultSkin() {
    return mModel && mModel->SetDefaultSkin(SkinModelType::All);
}

void UEActorEntity::RemoveDefaultSkin() {
    // This is the general RemoveSkin with SkinModelType::All, the same value that SetDefaultSkin
    // uses. Nothing in the call limits it to default skins.
    if (mModel)
        mModel->RemoveSkin(SkinModelType::All);
}

bool UEActorEntity::FashionDyeing(const Ref<FashionDyeingInfo>& info) {
    return mModel && mModel->FashionDyeing(info);
}

std::optional<List<Ref<Material>>> UEActorEntity::GetSkinInstanceMaterials(int type) const {
    const auto skin = mModel ? mModel->GetSkinImplementByType(static_cast<SkinModelType>(type)) : nullptr;
    // Covers both an actor without a model and a model without a skin of this type. If there is a
    // skin, its own answer is passed on as it is.
    if (!skin)
        return std::nullopt;
    return skin->GetIntanceMaterials();
}

void UEActorEntity::AddSwingBone() {
    if (mModel)
        mModel->AddSwingBone();
}

void UEActorEntity::RemoveSwingBone() {
    if (mModel)
        mModel->RemoveSwingBone();
}

bool UEActorEntity::SetDefaultAttacher() {
    return mModel && mModel->SetDefaultAttacher();
}

void UEActorEntity::RemoveDefaultAttacher() {
    if (mModel)
        mModel->RemoveDefaultAttacher();
}

bool UEActorEntity::EquipAttacher(int hangerid, const std::string& file, int hhid, int ccid) {
    // The ids are not checked here: whatever BoneName gives for them goes to the model, and the
    // result is the model's own verdict.
    return mModel && mModel->EquipAttacher(BoneName(hangerid), file, BoneName(hhid), BoneName(ccid));
}

bool UEActorEntity::AddEntityAttacher(int hangerid, const Ref<UEEntity>& entity, int hhid, int ccid) {
    return mModel && mModel->AddEntityAttacher(BoneName(hangerid), entity, BoneName(hhid), BoneName(ccid));
}

bool UEActorEntity::AddObjectAttacher(int hangerid, const std::optional<std::string>& file, int hhid, int ccid) {
    // The optional is handed over unchanged, so the model can still tell no file from an empty
    // file name.
    return mModel && mModel->AddObjectAttacher(BoneName(hangerid), file, BoneName(hhid), BoneName(ccid));
}

Ref<Object> UEActorEntity::GetModelAttacher(int hangerid) const {
    return mModel ? mModel->GetModelAttacher(BoneName(hangerid)) : nullptr;
}

void UEActorEntity::RemoveAttacher(int hangerid) {
    if (mModel)
        mModel->RemoveAttacher(BoneName(hangerid));
}

bool UEActorEntity::DettachEntityHanger(int hangerid) {
    return mModel && mModel->DettachEntityHanger(BoneName(hangerid));
}

void UEActorEntity::ChangeAttacherHangPoint(int hangerid, int newhhid, int newccid) {
    // Callers choose only the hanger and the two points; the follow type is fixed to NONE.
    if (mModel)
        mModel->ChangeAttacherHangPoint(BoneName(hangerid), BoneName(newhhid), BoneName(newccid),
                                        ATTACH_FOLLOW_TYPE::NONE);
}

} // namespace RUDavado
