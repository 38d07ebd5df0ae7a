#pragma once

#include "attack/effect/UEEffectParam.h"
#include "audio/cutscene/events/KSEventBase.h"
#include "render/AssetLease.h"
#include "scenedata/events/CameraEvents.h"

namespace Morrow {

class KSCameraShakeEvent : public KSTransientEvent {
public:
    UE_SAVED CameraShakeType mode = CameraShakeType::Random;
    UE_SAVED float period = 0;
    UE_SAVED float amplitude = 1;
    UE_SAVED float weakvalue = 0;
    UE_SAVED bool loop = false;

protected:
    void Apply() override;
    void Undo() override;
};

/// Base of the events that borrow an effect from the pool.
class KSEffectEvent : public KSTransientEvent {
public:
    UE_SAVED std::string EffectPath;

    void PreLoad() override;
    void Destroy() override;

protected:
    /// Gives back the effect of an earlier firing.
    UEEffectParam& NewRequest();
    void Undo() override;

    UEEffectParam mRequest;

private:
    AssetLease mPreloaded;
};

class KSSceneEffectEvent : public KSEffectEvent {
public:
    UE_SAVED Vector3 EffectPosition;
    UE_SAVED Quaternion EffectRotation = Quaternion::Identity();

protected:
    void Apply() override;
};

class KSCameraEffectEvent : public KSEffectEvent {
public:
    /// An effect that asks to linger finishes under the main camera.
    UE_SAVED bool HasAfterStop = false;
    UE_SAVED bool AutoDestory = false;

protected:
    void Apply() override;
    void Undo() override;
};

/// Stretches an effect of size 1 by 1 over the view of the affected camera.
class KSCameraShadeEvent : public KSEffectEvent {
protected:
    void Apply() override;
};

} // namespace Morrow
