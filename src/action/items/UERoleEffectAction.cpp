/*
 * Starts an effect either on the entity or free in the scene, and settles what becomes of it when
 * the action stops. The effect parameter carries the whole exchange: beginning fills it, the start
 * returns a mask that is stored in it, and stopping uses it to find the effect again. Whether the
 * effect is tied to the action's life is decided by the item, and has to be written into the
 * parameter before the start.
 */
#include "action/items/UERoleEffectAction.h"

#include "entity/UEEntity.h"
#include "files/KeyedTransfer.h"
#include "host/object/Transform.h"
#include "host/reflect/EnumNames.h"
#include "scene/UEScene.h"

namespace RUDavado {
namespace {

// Each field group is read only from its version on. A file of version 19 has the local pose but
// no relative model, which then keeps its default.
constexpr uint32_t kLocalPoseVersion = 19;
constexpr uint32_t kRelativeModelVersion = 20;
constexpr uint32_t kHangerNameVersion = 22;
constexpr uint32_t kInactiveVersion = 29;
constexpr uint32_t kFollowScaleVersion = 31;

} // namespace

std::string UEActionRoleEffectData::RelativeModelType() const {
    return EnumName(mRelativeModelType);
}

void UEActionRoleEffectData::RelativeModelType(const std::string& name) {
    // An empty text keeps the present type and never reaches the parser.
    if (!name.empty())
        mRelativeModelType = ParseEnum<UEMODEL_TYPE>(name);
}

void UEActionRoleEffectData::OnResetClass() {
    *this = {};
}

bool UEActionRoleEffectData::CloneData(const UEActionData& source) {
    return CopyFields<UEActionRoleEffectData>(source);
}

void UEActionRoleEffectData::TransferFields(KeyedTransfer& io) {
    io("EffectName", EffectName);
    io("BindPoint", BindPoint);
    // The fields don't follow the order of their versions: this one, from 22, goes before the pose
    // from 19. Keep the sequence when adding a field.
    if (io.Since(kHangerNameVersion))
        io("BindAttachHangerName", BindAttachHangerName);
    io.ByteBool("DestroyByAction", DestroyByAction);
    io.ByteBool("AttachToActor", AttachToActor);
    if (io.Since(kLocalPoseVersion)) {
        io("LocalPosition", LocalPosition);
        io("LocalRotation", LocalRotation);
    }
    if (io.Since(kRelativeModelVersion)) {
        io("mRelativeModelType", mRelativeModelType);
        io("SubRelativeAttacher", SubRelativeAttacher);
    }
    if (io.Since(kInactiveVersion))
        io.ByteBool("CanPlayWithInactive", CanPlayWithInactive);
    if (io.Since(kFollowScaleVersion))
        io.ByteBool("FollowScale", FollowScale);
}

bool UERoleEffectAction::CanPlay() {
    const auto item = GetData<UEActionRoleEffectData>();
    return item && IsEntityLoaded() && IsEffectWanted() && (item->CanPlayWithInactive || Entity()->Visible());
}

bool UERoleEffectAction::BeginAction() {
    if (!UEActionBase::BeginAction())
        return false;
    const auto item = GetData<UEActionRoleEffectData>();
    BeginRequest(*item);
    mEffectParam.FollowScale = item->FollowScale;
    // An effect that may outlive the action is marked with its entity and the self-destroying
    // state. This must happen before the start below, which passes the parameter on.
    if (!item->DestroyByAction) {
        mEffectParam.EntityGUID = Entity()->GUID();
        mEffectParam.PlayState = EFFECT_PLAY_STATE::TO_BE_SET_AUTODESTROY;
    }
    mEffectParam.SetEffectMask(item->AttachToActor ? StartOnActor(*item) : StartInScene(*item));
    Enable = false;
    return true;
}

uint32_t UERoleEffectAction::StartOnActor(const UEActionRoleEffectData& item) {
    mEffectParam.LocalPosition = item.LocalPosition;
    mEffectParam.LocalRotation = item.LocalRotation;
    // The bind point counts only without a relative model. Otherwise it is left empty, and the
    // model type and SubRelativeAttacher say where the effect goes.
    mEffectParam.BindPoint = item.RelativeModelTypeEnum() == UEMODEL_TYPE::NONE ? item.BindPoint : "";
    mEffectParam.AttachHangerName = item.BindAttachHangerName;
    mEffectParam.RelativeModelType = item.RelativeModelTypeEnum();
    mEffectParam.SubRelativeAttacher = item.SubRelativeAttacher;
    return Entity()->AddEffect(mEffectParam);
}

uint32_t UERoleEffectAction::StartInScene(const UEActionRoleEffectData& item) {
    if (const Handle<Transform> point = Entity()->GetBindPoint(item.BindPoint, item.BindAttachHangerName, false)) {
        // The pose is worked out once, so the effect doesn't follow the point afterwards. With the
        // point at (1, 0, 0) turned by 180 degrees about y, a local position of (0, 0, 2) gives
        // (1, 0, -2). If no point is found, the request's pose stays as it is.
        mEffectParam.Position = point->Position() + point->Rotation() * item.LocalPosition;
        mEffectParam.Rotation = point->Rotation() * item.LocalRotation;
    }
    // One number stands for the whole scale, so an entity scaled (2, 1, 1) gets an effect of scale
    // 2.
    mEffectParam.Scale = Entity()->GetEntityScale().x;
    return UEScene::AddSceneEffectReturnID(mEffectParam);
}

void UERoleEffectAction::OnStop() {
    const auto item = GetData<UEActionRoleEffectData>();
    const Ref<UEEntity> entity = Entity();
    // An effect that has ended by itself may be in another's hands by now.
    if (item && mEffectParam.GetEffect()) {
        // A scene effect not tied to the action is left alone, while one on the entity is handed
        // to LeaveEffect.
        if (!item->AttachToActor) {
            if (item->DestroyByAction)
                UEScene::RemoveSceneEffect(mEffectParam);
        } else if (entity && item->DestroyByAction) {
            entity->RemoveEffect(mEffectParam.GetEffectMask());
        } else if (entity) {
            entity->LeaveEffect(mEffectParam.GetEffectMask());
        }
    }
    // Comes last because the branches above still read the effect and its mask from the parameter.
    mEffectParam.Reset();
    UEActionBase::OnStop();
}

} // namespace RUDavado
