#pragma once

#include "audio/cutscene/events/KSEventBase.h"
#include "audio/cutscene/timelines/KSCameraTransition.h"
#include "host/math/Curve.h"
#include "host/math/Vector2.h"

namespace Morrow {

/// Drives the far plane of the affected camera.
class KSCameraCullEvent : public KSRevertibleEvent {
public:
    UE_SAVED Curve cullCurve{List<CurveKey>{{0, 0}, {0.5f, 100}, {2, 3000}}};
    UE_SAVED bool ResetWhenEnd = false;
    /// The least distance between the two planes.
    UE_SAVED float speed = 0.1f;

    void EndEvent() override;
    void EndEventBySeqEnd() override;

protected:
    void Apply() override;
    void Follow(float runningTime) override;
    void Undo() override;

private:
    void SetFar(float distance);

    Handle<Camera> cam;
    float preCull = -1;
    float near = 0.3f;
};

class KSCameraSetCullingMask : public KSRevertibleEvent {
public:
    UE_SAVED int newLayerMask = -1;

protected:
    void Apply() override;
    void Undo() override;

private:
    int mPrevious = -1;
};

/// Cross-fades to the second camera, which stays on.
class KSCameraDissolveTransition : public KSTransientEvent {
public:
    UE_SAVED Handle<Camera> sourceCamera;
    UE_SAVED Handle<Camera> destinationCamera;

protected:
    void Apply() override;
    void Follow(float runningTime) override;
    void Undo() override;

private:
    Handle<KSCameraTransition> mTransition;
};

/// Base of the events that put a fresh image effect on the affected camera for their duration.
class KSImageEffectEvent : public KSTransientEvent {
public:
    /// All but bloom are too costly for low-memory devices.
    bool IsSupported() override;

protected:
    void Undo() override;

    Handle<Behaviour> mEffect;
};

class KSBloomEvent : public KSImageEffectEvent {
public:
    UE_SAVED float bloomIntensity = 0.5f;
    UE_SAVED float bloomThreshhold = 0.5f;

    bool IsSupported() override { return true; }

protected:
    void Apply() override;
};

class KSHeatDistortionEvent : public KSImageEffectEvent {
public:
    UE_SAVED float heatTime = 1;
    UE_SAVED float heatForce = 0.02f;
    UE_SAVED float heatScale = 1;

protected:
    void Apply() override;
    void Follow(float runningTime) override;
};

class KSMotionBlurEvent : public KSImageEffectEvent {
public:
    UE_SAVED Curve offsetCurve = Curve::Constant(0, 1, 0.1f);
    UE_SAVED Vector2 center{0.5f, 0.5f};

protected:
    void Apply() override;
    void Follow(float runningTime) override;
};

class KSSepiaToneEvent : public KSImageEffectEvent {
public:
    /// Whether it fades at all, which way, and for how long.
    UE_SAVED bool fade = false;
    UE_SAVED bool fadeIn = true;
    UE_SAVED float fadeLength = 1;

protected:
    void Apply() override;
    void Follow(float runningTime) override;
};

} // namespace Morrow
