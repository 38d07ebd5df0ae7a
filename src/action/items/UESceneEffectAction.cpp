#include "action/items/UESceneEffectAction.h"

#include "files/KeyedTransfer.h"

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
    // TODO(attack): fill mEffectParam, and start it in the scene (the action engineer wires this)
    Enable = false;
    return true;
}

void UESceneEffectAction::OnStop() {
    UEActionBase::OnStop();
    // TODO(attack): mEffectParam's Destroy (the action engineer wires this)
}

} // namespace RUDavado
