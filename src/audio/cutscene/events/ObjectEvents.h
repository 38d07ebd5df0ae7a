#pragma once

#include "audio/cutscene/events/KSEventBase.h"
#include "host/math/Curve.h"
#include "host/math/Quaternion.h"
#include "host/physics/RigidBody.h"

namespace Morrow {

/// Base of the events that move the affected object. Undoing one puts it back, under its old parent.
class KSPoseEvent : public KSRevertibleEvent {
protected:
    Transform& Moved() const;
    void Apply() override;
    virtual void Move();
    void Undo() override;

    Vector3 sourcePosition;
    Quaternion sourceRotation;

private:
    Handle<Transform> mSourceParent;
};

class KSAttachToParentEvent : public KSPoseEvent {
public:
    UE_SAVED Handle<Transform> parentObject;

protected:
    Handle<Transform>* TargetField() override { return &parentObject; }
    void Move() override;
};

/// Also moves the object to the parent's origin.
class KSParentAndResetObjectEvent : public KSAttachToParentEvent {
protected:
    void Move() override;
};

class KSWarpToObject : public KSPoseEvent {
public:
    UE_SAVED Handle<Transform> objectToWarpTo;
    UE_SAVED bool useObjectRotation = false;

protected:
    Handle<Transform>* TargetField() override { return &objectToWarpTo; }
    void Move() override;
};

class KSLookAtObjectEvent : public KSPoseEvent {
public:
    UE_SAVED Handle<Transform> objectToLookAt;
    /// How far the object has turned, from 0 to 1.
    UE_SAVED Curve inCurve = Curve::Constant(0, 1, 1);

protected:
    Handle<Transform>* TargetField() override { return &objectToLookAt; }
    void Follow(float runningTime) override;
};

class KSMatchObjectEvent : public KSPoseEvent {
public:
    UE_SAVED Handle<Transform> objectToMatch;
    /// How far the object has taken the other's pose, from 0 to 1.
    UE_SAVED Curve inCurve = Curve::Constant(0, 1, 1);

protected:
    Handle<Transform>* TargetField() override { return &objectToMatch; }
    void Follow(float runningTime) override;
};

/// Keeps the affected object at a bone or attach point of an actor.
class KSMatchAttachOfModEvent : public KSPoseEvent {
public:
    UE_SAVED Handle<Transform> objectToMatch;
    UE_SAVED bool MatchPos = false;
    UE_SAVED bool MatchRot = false;
    UE_SAVED Vector3 Offset;
    /// Without `objectToMatch`: the name of the actor's object, and the path below its model.
    UE_SAVED std::string ModPath;
    UE_SAVED std::string AttachPath;

    void EndEvent() override;

protected:
    Handle<Transform>* TargetField() override { return &objectToMatch; }
    void Move() override;
    void Follow(float runningTime) override;

private:
    bool FindMatch();
};

class KSRotateObjectEvent : public KSPoseEvent {
public:
    /// Degrees per second, about the object's own `rotationAxis`.
    UE_SAVED float rotateSpeedPerSecond = 90;
    UE_SAVED Vector3 rotationAxis{0, 1, 0};

protected:
    void Follow(float runningTime) override;
};

class KSEnableComponentEvent : public KSRevertibleEvent {
public:
    UE_SAVED std::string componentName;
    UE_SAVED bool enableComponent = false;

protected:
    void Apply() override;
    void Undo() override;

private:
    Handle<Component> mComponent;
    bool mWasEnabled = false;
};

/// Makes a copy of a template where `spawnTransform`, or else the affected object, stands.
class KSSpawnTemplateEvent : public KSRevertibleEvent {
public:
    UE_SAVED Ref<Template> spawnTemplate;
    UE_SAVED Handle<Transform> spawnTransform;
    UE_SAVED bool destroyAtEnd = false;

    void EndEvent() override;
    void Destroy() override;

protected:
    Handle<Transform>* TargetField() override { return &spawnTransform; }
    void Apply() override;
    void Undo() override;

private:
    Handle<SceneObject> mSpawned;
};

class KSApplyForceEvent : public KSEventBase {
public:
    UE_SAVED Vector3 direction{0, 1, 0};
    UE_SAVED float strength = 1;
    UE_SAVED ForceMode type = ForceMode::Impulse;

    void FireEvent() override;
};

class KSSleepRigidBody : public KSEventBase {
public:
    void FireEvent() override;
};

class KSParticleEmitterStartEvent : public KSEventBase {
public:
    void FireEvent() override;
};

class KSParticleEmitterStopEvent : public KSEventBase {
public:
    void FireEvent() override;
};

} // namespace Morrow
