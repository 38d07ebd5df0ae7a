#pragma once

#include "attack/data/UEAttackActionComponentData.h"

namespace RUDavado {

/// Base of the records of a line between two hang points. The setters of lengths ignore a value of 0 or less, and
/// every setter shows at once on the chain that plays the record in the editor.
class ChainRecord : public UEAttackActionComponentData {
public:
    /// The template of the lightning line. Empty for none.
    std::string LightEffectName;
    /// "EmitterToEmitter" ends the line on the attacker; any other text on the target.
    std::string TargetType = "EmitterToTarget";
    std::string EmitterBindPoint = "default";
    std::string TargetBindPoint = "default";
    /// Seconds. With 0 the chain stays until one of its ends goes.
    float MaxHitTime = 0;

    float IronStartWidth() const { return _IronStartWidth; }
    void IronStartWidth(float width) { SetLength(_IronStartWidth, width); }
    float IronEndWidth() const { return _IronEndWidth; }
    void IronEndWidth(float width) { SetLength(_IronEndWidth, width); }

    void OnResetClass() override;
    bool CloneData(const Ref<UEAttackActionComponentData>& data) override;

protected:
    static constexpr float kDefaultWidth = 0.2f;

    using UEAttackActionComponentData::UEAttackActionComponentData;

    void OnConstructed() override;
    void SetLength(float& field, float value);
    void TransferLength(FieldTransfer& io, float& field);
    virtual void OnLookChanged() = 0;

    float _IronStartWidth = kDefaultWidth;
    float _IronEndWidth = kDefaultWidth;
    float _IronSetpLength = 1;
};

/// A chain that grows towards its far end, with an optional lightning line along it.
class UEAttackIronChainData : public ChainRecord {
public:
    UEAttackIronChainData() : ChainRecord(UEAttackActionType::IronChainEffect) {}

    /// The template of the chain. Empty for none.
    std::string EffectName;

    /// Of one link.
    float IronSetpLength() const { return _IronSetpLength; }
    void IronSetpLength(float length) { SetLength(_IronSetpLength, length); }
    /// The seconds in which it reaches the far end.
    float MoveTime() const { return _MoveTime; }
    void MoveTime(float seconds);

    void UpdateIronChain();

    void OnResetClass() override;
    bool CloneData(const Ref<UEAttackActionComponentData>& data) override;
    List<std::string> GetEffectPathName() const override;

protected:
    void TransferFields(FieldTransfer& io) override;
    void OnLookChanged() override { UpdateIronChain(); }

private:
    float _MoveTime = 0;
};

/// A jagged bolt.
class UEAttackLightningChainData : public ChainRecord {
public:
    UEAttackLightningChainData() : ChainRecord(UEAttackActionType::LightningChainEffect) {}

    std::string EmitterAttachHangerName;

    float IronStepLength() const { return _IronSetpLength; }
    void IronStepLength(float length) { SetLength(_IronSetpLength, length); }
    float IronDisplacement() const { return _Displacement; }
    void IronDisplacement(float length) { SetLength(_Displacement, length); }
    /// The seconds between two shapes.
    float SegmentTime() const { return _SegmentTime; }
    void SegmentTime(float seconds);

    void UpdateLightningChain();

    void OnResetClass() override;
    bool CloneData(const Ref<UEAttackActionComponentData>& data) override;
    List<std::string> GetEffectPathName() const override;

protected:
    void TransferFields(FieldTransfer& io) override;
    void OnLookChanged() override { UpdateLightningChain(); }

private:
    float _Displacement = 0;
    float _SegmentTime = 0;
};

} // namespace RUDavado
