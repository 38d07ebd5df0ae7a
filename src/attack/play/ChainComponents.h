#pragma once

#include "attack/chain/ChainParams.h"
#include "attack/effect/EffectLease.h"
#include "attack/play/UEAttackActionCompImplement.h"

namespace Host {
class Transform;
}

namespace RUDavado {

class ChainRecord;

/// Base of the components that keep lines stretched between two hang points, until the record's time is over or an
/// end goes. They play at every effect level.
class ChainComponent : public UEAttackActionCompImplement {
public:
    bool Update(float deltime) override;
    void OnTrigger() override;
    void OnReset() override;
    void PreCacheAction() override;
    /// Gives the lines back to the pool, and forgets the ends.
    virtual void ClearResources();

protected:
    /// The attachment on which the start point is looked for.
    virtual std::string EmitterHanger() const { return {}; }
    virtual void BeginLines(const Vector3& start, const Vector3& end) = 0;
    virtual void MoveLines(const Vector3& start, const Vector3& end) = 0;

private:
    bool FindEnds(const ChainRecord& record);

    Handle<Transform> _TargetTr;
    Handle<Transform> _EmitterTr;
};

class UEAttackIronChainImplement : public ChainComponent {
public:
    void SetData(const Ref<UEAttackActionComponentData>& data) override;
    void ClearResources() override;
    /// Shows the record's present look.
    void UpdateIronChain();

protected:
    void BeginLines(const Vector3& start, const Vector3& end) override;
    void MoveLines(const Vector3& start, const Vector3& end) override;

private:
    /// Answers whether it differed.
    bool TakeLook();

    UEChainParam mParam;
    EffectLease mIronEffect;
    EffectLease mLightningEffect;
};

class UEAttackLightningChainImplement : public ChainComponent {
public:
    void SetData(const Ref<UEAttackActionComponentData>& data) override;
    void ClearResources() override;
    /// Shows the record's present look.
    void UpdateLightningChainImp();

protected:
    std::string EmitterHanger() const override;
    void BeginLines(const Vector3& start, const Vector3& end) override;
    void MoveLines(const Vector3& start, const Vector3& end) override;

private:
    UELightningParam mParam;
    EffectLease mLightingEffect;
};

} // namespace RUDavado
