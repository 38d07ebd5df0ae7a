/*
 * Starts an attack presentation by copying the play request and the item into one request for the
 * attack manager. The item names the asset and says whether it may play here, while the play
 * request supplies the target, the effect level and the limits. The action keeps no handle to what
 * it started, so stopping it has nothing to undo. Preloading takes a separate, shorter path to the
 * same manager.
 */
#include "action/items/UEAttAction.h"

#include "action/UELogicActionBar.h"
#include "attack/UEAttackActionMan.h"
#include "client/RUDavadoRoot.h"
#include "entity/UEEntity.h"
#include "files/KeyedTransfer.h"
#include "host/text/Numbers.h"

namespace RUDavado {
namespace {

constexpr uint32_t kBeginTargetVersion = 9;
constexpr uint32_t kEditorOnlyVersion = 18;

// Null while there is no root, so both callers test the result before using it.
Ref<UEAttackActionMan> Attacks() {
    return RUDavadoRoot::Root() ? RUDavadoRoot::UEAttackActionMan() : nullptr;
}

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
    // This case reports true although nothing plays, so the action counts as begun. A missing
    // target or the level NO_PLAY, tested further down, reports false instead.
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
    if (const Ref<UEAttackActionMan> attacks = Attacks())
        attacks->AddAttackAction(MakeRequest(*item));
    return true;
}

UEAttackActionParam UEAttAction::MakeRequest(const UEActionAttackActionData& item) const {
    const UEActionParam& play = ActionBar->Param();
    UEAttackActionParam request(item.AttackActionName);
    request.HideRoleEffect = play.hideroleeffect;
    // CanPlayIgnoreAll lifts whatever level the play carries to NORMAL. It can't revive NO_PLAY,
    // since BeginAction has returned before it gets here.
    request.EffectLv = item.CanPlayIgnoreAll ? EffectLV::NORMAL : play.effectlv;
    request.TargetEntityID = play.targetentityid;
    request.CastEntityID = Entity()->GUID();
    request.hitlimittime = play.hitlimittime;
    request.TargetPos = play.targetPos;
    // Both positions are sent along with the flag, so the choice between them is left to the
    // receiver.
    request.BeginTargetPos = ActionBar->BeginTargetPos;
    request.UsingBeginTargetPos = item.UsingBeginTargetPos;
    request.StayType = Entity()->StayType;
    request.hidehiteffect = play.hidehiteffect;
    request.AudioPathName = play.attAudioPathName;
    request.SoundPlayDistance = play.soundplaydistance;
    return request;
}

void UEAttAction::PreLoad(LOADPRIORITY priority, ASSET_STAY_TYPE staytype) {
    const auto item = GetData<UEActionAttackActionData>();
    const Ref<UEAttackActionMan> attacks = Attacks();
    if (!item || !attacks)
        return;
    // Holds just the asset, the priority and the stay type. Nothing is read from the action bar or
    // the entity, so no play request is needed yet.
    UEAttackActionParam request(item->AttackActionName);
    request.Priority = priority;
    request.StayType = staytype;
    attacks->PreLoad(request);
}

} // namespace RUDavado
