/*
 * Stores the placement fields of a scene effect item and turns them into one effect request when
 * the action begins. BeginAction fills and places the shared mEffectParam, hands it to the scene
 * and keeps the returned id in it, so that OnStop can end the same effect. The pose is worked out
 * once, at the start.
 */
#include "action/items/UESceneEffectAction.h"

#include "action/UELogicActionBar.h"
#include "client/RUDavadoRoot.h"
#include "entity/UEEntity.h"
#include "files/KeyedTransfer.h"
#include "scene/UEScene.h"

namespace RUDavado {
namespace {

constexpr uint32_t kGroundVersion = 5;
constexpr uint32_t kCastPosVersion = 9;

} // namespace

void UEActionSceneEffectData::OnResetClass() {
    *this = {};
}

bool UEActionSceneEffectData::CloneData(const UEActionData& source) {
    return CopyFields<UEActionSceneEffectData>(source);
}

void UEActionSceneEffectData::TransferFields(KeyedTransfer& io) {
    io("EffectName", EffectName);
    io("Offset", Offset);
    io("Rot", Rot);
    io.ByteBool("OffsetFollow", OffsetFollow);
    io.ByteBool("RotFollow", RotFollow);
    // Data older than version 5 does not have this key, and the field then keeps the value it had.
    if (io.Since(kGroundVersion))
        io.ByteBool("SetToGround", SetToGround);
    if (io.Since(kCastPosVersion))
        io.ByteBool("UsingBeginCastPos", UsingBeginCastPos);
}

bool UESceneEffectAction::CanPlay() {
    return GetData<UEActionSceneEffectData>() && IsEffectWanted() && UEActionBase::CanPlay();
}

bool UESceneEffectAction::BeginAction() {
    if (!UEActionBase::BeginAction())
        return false;
    const auto item = GetData<UEActionSceneEffectData>();
    BeginRequest(*item);
    PlaceRequest(*item);
    mEffectParam.SetEffectMask(UEScene::AddSceneEffectReturnID(mEffectParam));
    Enable = false;
    return true;
}

void UESceneEffectAction::PlaceRequest(const UEActionSceneEffectData& item) {
    mEffectParam.Rotation = Quaternion::Euler(item.Rot);
    if (item.UsingBeginCastPos) {
        mEffectParam.Position = ActionBar->BeginCastPos;
    } else {
        const Quaternion facing = Entity()->Rotation();
        mEffectParam.Position = Entity()->Position() + (item.OffsetFollow ? facing * item.Offset : item.Offset);
        // The facing stands on the left, so the item's own rotation applies first, within the
        // character's frame.
        if (item.RotFollow)
            mEffectParam.Rotation = facing * mEffectParam.Rotation;
    }
    // Comes last because the height is looked up at the finished position. It replaces any height
    // that Offset or the cast position gave.
    if (const Ref<UEScene> scene = RUDavadoRoot::Scene(); scene && item.SetToGround)
        mEffectParam.Position.y = scene->GetGroundHeight(mEffectParam.Position);
}

void UESceneEffectAction::OnStop() {
    UEActionBase::OnStop();
    mEffectParam.Destroy();
    mEffectParam.Reset();
}

} // namespace RUDavado
