#include "action/items/UEAttAction.h"

#include "action/UELogicActionBar.h"
#include "client/RUDavadoRoot.h"
#include "entity/UEEntity.h"
#include "files/KeyedTransfer.h"
#include "host/text/Numbers.h"

namespace RUDavado {
namespace {

constexpr uint32_t kBeginTargetVersion = 9;
constexpr uint32_t kEditorOnlyVersion = 18;

} // namespace

bool UEActionAttackActionData::CanPlayAtt() const {
    return RUDavadoRoot::IsEditor() || !UsingInEditor;
}

void UEActionAttackActionData::OnResetClass() {
    *this = {};
}

bool UEActionAttackActionData::CloneData(const UEActionData& source) {
    return CopyFields<UEActionAttackActionData>(source);
}

void UEActionAttackActionData::TransferFields(KeyedTransfer& io) {
    io("AttackActionName", AttackActionName);
    if (io.Since(kBeginTargetVersion))
        io.ByteBool("UsingBeginTargetPos", UsingBeginTargetPos);
    if (io.Since(kEditorOnlyVersion))
        io.ByteBool("UsingInEditor", UsingInEditor);
}

bool UEAttAction::BeginAction() {
    if (!UEActionBase::BeginAction())
        return false;
    const auto item = GetData<UEActionAttackActionData>();
    const UEActionParam& play = ActionBar->Param();
    if (!item || !item->CanPlayAtt() || !play.showeffect) {
        Enable = false;
        UELogMan::LogError(fmt::format("play att enable ActionBar.Param.showeffect: {} entity id : {}",
                                       Text::ToString(play.showeffect), Entity()->GUID()));
        return true;
    }
    if (play.targetentityid == 0 || play.effectlv == EffectLV::NO_PLAY) {
        Enable = false;
        return false;
    }
    // TODO(attack): UEAttackActionMan's AddAttackAction (the action engineer wires this)
    return true;
}

void UEAttAction::PreLoad(LOADPRIORITY priority, ASSET_STAY_TYPE staytype) {
    // TODO(attack): UEAttackActionMan's PreLoad (the action engineer wires this)
}

} // namespace RUDavado
