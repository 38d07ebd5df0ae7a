/*
 * Passes a command from a carrier to an actor attached to it: play a named action, or stop one
 * layer. The item's flag picks the command and also which fields are stored. The attached actor is
 * looked up by hanger name when the action begins, and no reference to it is kept.
 */
#include "action/items/UEEntityAttachActionAction.h"

#include "action/ActionFormat.h"
#include "action/UEActionParam.h"
#include "client/RUDavadoUtil.h"
#include "entity/UEActorEntity.h"
#include "host/reflect/EnumNames.h"
#include "model/UEEntityModel.h"

namespace RUDavado {

void UEActionEntityAttachActionData::LogicBar(const std::string& name) {
    mLogicBar = name;
    LogicBarHashCode = RUDavadoUtil::GetStringHashCode(name);
}

std::string UEActionEntityAttachActionData::Layer() const {
    return EnumName(mLayer);
}

void UEActionEntityAttachActionData::Layer(const std::string& name) {
    ActionFormat::SetByMemberName(mLayer, name);
}

void UEActionEntityAttachActionData::OnResetClass() {
    *this = {};
}

bool UEActionEntityAttachActionData::CloneData(const UEActionData& source) {
    // CopyFields overwrites the layer, so the own one is saved first. The exchange then puts it
    // back and passes the copied value on by name, and a name that matches no member leaves the
    // own layer in place.
    const UEACTIONLAYER ownLayer = mLayer;
    if (!CopyFields<UEActionEntityAttachActionData>(source))
        return false;
    // A value that is no layer is not copied.
    Layer(EnumName(std::exchange(mLayer, ownLayer)));
    return true;
}

void UEActionEntityAttachActionData::TransferFields(KeyedTransfer& io) {
    io("mAttachName", AttachName);
    // The flag must go before the branch, since a read uses it to know which fields follow.
    io.ByteBool("mPlayOrStop", PlayOrStop);
    if (PlayOrStop) {
        io("mLogicBar", mLogicBar);
        ActionFormat::TransferNameHash(io, "mLogicBarHashCode", mLogicBar, LogicBarHashCode);
    } else {
        io("mLayer", mLayer);
    }
}

bool UEEntityAttachActionAction::CanPlay() {
    return IsEntityLoaded();
}

bool UEEntityAttachActionAction::BeginAction() {
    if (!UEActionBase::BeginAction())
        return false;
    const auto item = GetData<UEActionEntityAttachActionData>();
    const Ref<UEEntityModel> model = Actor() ? Actor()->Model() : nullptr;
    const Ref<UEActorEntity> attached =
        item && model ? As<UEActorEntity>(model->GetAttacher(item->AttachName)) : nullptr;
    // An empty hanger, or an attachment that is no actor, isn't a failure: the action begins
    // without effect.
    if (!attached)
        return true;
    if (item->PlayOrStop) {
        UEActionParam request(item->LogicBar());
        request.actNameHashCode = item->LogicBarHashCode;
        attached->PlayAction(request);
    } else {
        attached->StopChannelAction(static_cast<int>(item->GetLayer()));
    }
    return true;
}

} // namespace RUDavado
