#pragma once

#include "core/Prelude.h"
#include "entity/EntityTypes.h"
#include "host/object/Behaviour.h"

namespace Host {
class Animator;
class ParticleSystem;
class Renderer;
} // namespace Host

namespace RUDavado {

/// On the root of an effect template: how long the effect lives, what it leaves out at the reduced level, and what
/// emits from a character's mesh. It restarts the template's animators whenever it is enabled. Main thread only.
class UE_SCRIPT UEEffectSetting : public Behaviour {
public:
    /// Hidden at the level `LESS`.
    UE_SAVED List<Handle<SceneObject>> lowLevel;
    /// These emit from the mesh of the model part that the effect hangs on.
    UE_SAVED List<Handle<ParticleSystem>> dynamicSet;
    UE_SAVED bool AutoDestory = true;
    /// Seconds of game time from `Init`. With 0 or less the effect never ends by itself.
    UE_SAVED float LifeTime = 2;
    /// Runs once for each `Init`, when the lifetime is over.
    Delegate<void()> OnDestroyHandler;

    void Init(EffectLV lv);
    void SetLowLevelEffectObjActivity(bool active);
    void SetSpecialParticleRender(const Handle<Renderer>& render);
    /// Unbinds `dynamicSet`.
    void Reset();
    void OnDestroy() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    float curTime = 0;
    EffectLV level = EffectLV::NORMAL;
    List<Handle<Animator>> animators;
};

} // namespace RUDavado
