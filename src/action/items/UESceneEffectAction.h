#pragma once

#include "action/items/EffectItem.h"
#include "host/math/Vector3.h"

namespace RUDavado {

/// An item that places an effect in the scene near the character, until the action stops.
class UEActionSceneEffectData : public EffectItemData {
public:
    UEActionSceneEffectData() : EffectItemData(UEActionDataType::SceneEffect) {}

    /// From the character's position.
    Vector3 Offset;
    /// Euler degrees.
    Vector3 Rot;
    // The offset and the rotation turn with the character.
    bool OffsetFollow = true;
    bool RotFollow = false;
    bool SetToGround = false;
    /// It stands where the character stood when the action began, without the offset and without turning.
    bool UsingBeginCastPos = false;
    // For editing tools, and not stored.
    std::string OffsetFollowDesc;
    std::string RotFollowDesc;
    std::string UsingCastPosDesc;

    void OnResetClass() override;
    bool CloneData(const UEActionData& source) override;

protected:
    void TransferFields(KeyedTransfer& io) override;
};

class UESceneEffectAction : public EffectItemAction {
public:
    bool BeginAction() override;
    void OnStop() override;
    bool CanPlay() override;

private:
    void PlaceRequest(const UEActionSceneEffectData& item);
};

} // namespace RUDavado
