#include "action/items/UERoleEffectAction.h"

#include "entity/UEEntity.h"
#include "files/KeyedTransfer.h"
#include "host/reflect/EnumNames.h"

namespace RUDavado {
namespace {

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
    // TODO(attack): fill mEffectParam, and start it on the entity or in the scene (the action engineer wires this)
    Enable = false;
    return true;
}

void UERoleEffectAction::OnStop() {
    // TODO(attack): remove or release the effect of mEffectParam (the action engineer wires this)
    UEActionBase::OnStop();
}

} // namespace RUDavado
