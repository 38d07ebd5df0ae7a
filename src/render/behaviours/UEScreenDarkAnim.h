#pragma once

#include "core/Prelude.h"
#include "host/math/Color.h"
#include "host/math/Curve.h"
#include "host/object/Behaviour.h"

namespace Host {
class PropertyBlock;
class Renderer;
} // namespace Host

namespace RUDavado {

/// Base of the behaviours that write a curve's value into their renderer's property block in every frame.
class UEScreenDarkAnim : public Behaviour {
public:
    /// Over seconds. An empty one becomes an ease of one second.
    UE_SAVED Host::Curve Curve;
    UE_SAVED bool Loop = false;

protected:
    /// The ends of the default curve.
    UEScreenDarkAnim(float firstValue, float lastValue) : mFirstValue(firstValue), mLastValue(lastValue) {}

    virtual void Write(PropertyBlock& block, float value) = 0;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    Handle<Renderer> mRenderer;

private:
    float mFirstValue;
    float mLastValue;
    float mCurTime = 0;
    Ref<PropertyBlock> mPb;
};

/// Drives the alpha of "_TintColor"; by default from 1 to 0.
class UEScreenDarkAnimAlpha : public UEScreenDarkAnim {
public:
    /// Uses `Color` as it is set, instead of the material's tint.
    UE_SAVED bool OverrideColor = false;
    UE_SAVED Host::Color Color;

    UEScreenDarkAnimAlpha() : UEScreenDarkAnim(1, 0) {}

protected:
    void Awake() override;
    void Write(PropertyBlock& block, float value) override;
};

/// Drives "_Process"; by default from 0 to 1.
class UEScreenDarkAnimProcess : public UEScreenDarkAnim {
public:
    UEScreenDarkAnimProcess() : UEScreenDarkAnim(0, 1) {}

protected:
    void Write(PropertyBlock& block, float value) override;
};

} // namespace RUDavado
