#pragma once

#include "attack/play/UEAttackActionCompImplement.h"

namespace RUDavado {

class FlightRecord;

/// Base of the components that launch their record's projectiles, and finish when all of them have ended.
class FlightComponent : public UEAttackActionCompImplement {
public:
    bool Update(float deltime) override;
    void OnTrigger() override;
    void PreCacheAction() override;

protected:
    /// With `reversed`, the record's flight runs from the target's bind point to the emitter's.
    virtual bool SwapsEntities(bool reversed) const = 0;
    /// The end of a flight to a point of the scene. `start` may be null.
    virtual Vector3 ScenePoint(const FlightRecord& record, const Ref<UEEntity>& start,
                               const std::string& useType) const = 0;
    virtual void OnProjectileHit(const Vector3& offset) {}

private:
    Ref<UEAttackActionEvent> MakeProjectile(const FlightRecord& record, UEMoveMode mode) const;
    void SetEnds(UEAttackActionEvent& projectile, const FlightRecord& record) const;
};

/// The projectiles with which an attack begins. It launches none while the effect pool is full.
class UEAttackFlyImplement : public FlightComponent {
public:
    /// Called for each projectile that ends.
    Callback PartFinishCallback;
    /// From the target to the point at which that projectile aimed.
    Vector3 Offset;

    void OnTrigger() override;
    void OnPartFinished();
    void OnFinished() override;

protected:
    bool SwapsEntities(bool reversed) const override { return reversed; }
    Vector3 ScenePoint(const FlightRecord& record, const Ref<UEEntity>& start,
                       const std::string& useType) const override;
    void OnProjectileHit(const Vector3& offset) override;
};

/// The projectiles that leave when one of those has arrived. They cause no hit.
class UEAttackFlyBackImplement : public FlightComponent {
protected:
    bool SwapsEntities(bool reversed) const override { return false; }
    Vector3 ScenePoint(const FlightRecord& record, const Ref<UEEntity>& start,
                       const std::string& useType) const override;
};

} // namespace RUDavado
