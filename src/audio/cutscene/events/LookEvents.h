/*
 * Declares the events that alter the look of objects and surroundings. Those on materials and
 * renderers derive from KSRevertibleEvent, so their change outlasts the duration and goes back on
 * a stop or an undo. Those on ambient light, sky and shadows are transient and also revert when
 * the duration ends.
 */
#pragma once

#include "audio/cutscene/events/KSEventBase.h"
#include "host/math/Color.h"
#include "host/math/Curve.h"

namespace Morrow {

/// Base of the events that change the material of the affected object, on a copy of their own.
class KSMaterialEvent : public KSRevertibleEvent {
protected:
    // Called with 0 on firing and then with the running time, always on the copy, so it may
    // overwrite values freely.
    virtual void Change(Material& material, float runningTime) = 0;
    void Apply() override;
    void Follow(float runningTime) override;
    void Undo() override;

private:
    // Null when the object had no renderer or material at firing; Undo then leaves the renderer
    // alone.
    Ref<Material> mOriginal;
    Ref<Material> mCopy;
};

class KSChangeColor : public KSMaterialEvent {
public:
    UE_SAVED Color newColor{1, 1, 1, 1};

protected:
    void Change(Material& material, float runningTime) override;
};

class KSChangeTexture : public KSMaterialEvent {
public:
    UE_SAVED Ref<Texture> newTexture;

protected:
    void Change(Material& material, float runningTime) override;
};

/// Drives one number of the material.
class KSChangeMaterialProperty : public KSMaterialEvent {
public:
    UE_SAVED std::string propertyName;
    UE_SAVED Curve valueCurve;

protected:
    void Change(Material& material, float runningTime) override;
};

class KSMeshRenderDisable : public KSRevertibleEvent {
public:
    // The state to set while applied, so the default hides the object and true shows it.
    UE_SAVED bool enable = false;

protected:
    void Apply() override;
    void Undo() override;

private:
    bool mWasEnabled = true;
};

class KSSetAmbientLightEvent : public KSTransientEvent {
public:
    UE_SAVED Color lightColor{1, 1, 1, 1};

protected:
    void Apply() override;
    void Undo() override;

private:
    Color mPrevious;
};

class KSChangeSkyMaterial : public KSTransientEvent {
public:
    // Off by default, in which case the new sky remains after the event.
    UE_SAVED bool RevertWhenEnd = false;
    UE_SAVED std::string SkyMaterialPath;

protected:
    void Apply() override;
    void Undo() override;

private:
    // Both directions pass SkyMaterialPath; only the flag tells setting from reverting.
    void Override(bool use);
};

/// Drives the radius within which shadows show.
class KSShadowDistanceEvent : public KSTransientEvent {
public:
    UE_SAVED Curve distanceCurve = Curve::Constant(0, 5, 5);

protected:
    void Apply() override;
    void Follow(float runningTime) override;
    void Undo() override;

private:
    float preShadowDistance = 10;
};

} // namespace Morrow
