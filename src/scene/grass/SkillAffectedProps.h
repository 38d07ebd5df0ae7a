#pragma once

// The behaviours with which a level's props react to skill hits. Main thread only.

#include "core/Prelude.h"
#include "host/math/Vector3.h"
#include "host/object/Behaviour.h"
#include "host/object/Delegate.h"

namespace Host {
class ClipPlayer;
class Material;
class Mesh;
} // namespace Host

namespace RUDavado {

/// One skill hit. Each hit is a new object, and is told from the others by that.
class UEScnSkillAffectedObjParam : public Object {
public:
    static constexpr float kMaxPower = 10;

    UEScnSkillAffectedObjParam(float radius, float strength, const Vector3& center)
        : effectRadius(radius), power(strength), centerPos(center) {}

    float effectRadius;
    float power;
    Vector3 centerPos;
};

using ScnSkillAffectedEvent = Delegate<void(const Ref<UEScnSkillAffectedObjParam>&)>;

/// Relays hits to one listener.
class UEScnSkillAffectedObjEventSender {
public:
    static inline ScnSkillAffectedEvent eventSender;

    static void OnEvent(const Ref<UEScnSkillAffectedObjParam>& param);
};

class UEScnSkillAffectedObjBase : public Behaviour {
public:
    virtual void OnEvent(const Ref<UEScnSkillAffectedObjParam>& param);
    virtual Ref<Material> GetMaterial() const;
};

/// A tuft that bends. Its shader does the bending, by the value `kPowerProperty`.
class UEScnSkillAffectedGrass : public UEScnSkillAffectedObjBase {
public:
    static constexpr char kPowerProperty[] = "_power";

    Ref<Mesh> GetMesh() const { return _ownMesh; }
    Ref<Material> GetMaterial() const override;

protected:
    void Awake() override;
    void Start() override;

private:
    Ref<Mesh> _ownMesh;
    Ref<Material> _sharedMaterial;
};

/// A prop that plays its default clip at the first hit that is strong enough.
class UEScnSkillAffectedPlayAniObj : public UEScnSkillAffectedObjBase {
public:
    /// The least power that sets it off, from 0 to 10.
    UE_SAVED float _activePower = 5;
    bool _isPlayed = false;

    /// Here the hit's radius is held against the square of the distance, which levels are tuned to.
    bool IsSetOffBy(const UEScnSkillAffectedObjParam& hit) const;
    /// Plays whatever the hit is.
    void OnEvent(const Ref<UEScnSkillAffectedObjParam>& param) override;

protected:
    void Start() override;

private:
    Handle<ClipPlayer> _ani;
};

} // namespace RUDavado
