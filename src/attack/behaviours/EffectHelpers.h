#pragma once

// Small behaviours of effect and weapon templates. Main thread only.

#include "host/math/Vector2.h"
#include "host/object/Behaviour.h"
#include "render/AssetLease.h"

namespace RUDavado {

/// Switches objects off whenever it is enabled, and on again after a delay.
class DelayPlayEffect : public Behaviour {
public:
    /// Seconds. With 0 they come on in the first frame.
    UE_SAVED float time = 0;
    UE_SAVED List<Handle<SceneObject>> effects;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void SwitchEffects(bool on);

    float counter = 0;
    bool mShown = false;
};

/// Hangs a copy of an effect template on its own object.
class UEWeaponEffectConfig : public Behaviour {
public:
    /// Empty for none.
    UE_SAVED std::string EffectPath;

    void OnLoadEffect(const std::string& name, const Ref<Object>& obj);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    AssetLease mTemplate;
    Handle<SceneObject> mCCObj;
};

/// Shrinks and turns the texture on its object's mesh, about the middle of the texture.
class UEEffectMatchGroundUVAni : public Behaviour {
public:
    /// The share of the mesh's area that the texture covers.
    UE_SAVED float scale = 1;
    /// Degrees.
    UE_SAVED float rotationY = 0;
    UE_SAVED bool isRotate = false;

    /// Stops it for good.
    UE_MESSAGE void AlreadyPlayedByUEEffect();

protected:
    void Update() override;

private:
    /// As the template has them.
    List<Vector2> uvNew;
    /// Keeps its memory from frame to frame.
    List<Vector2> mScaled;
    bool _isPlayUVAniByUEEffect = false;
};

/// Settings for editing tools. It does nothing in the client.
class ParticleScaler : public Behaviour {
public:
    UE_SAVED float particleScale = 1;
    UE_SAVED bool alsoScaleGameobject = true;
    UE_SAVED float prevScale = 0;
};

/// Templates may carry it. It does nothing.
class Kelvo5_6EffectPlay : public Behaviour {};

} // namespace RUDavado
