/*
 * Moves, attaches, spawns and pushes objects for cut-scene events. The pose events share
 * KSPoseEvent, whose Apply saves parent, position and rotation before calling Move, and whose Undo
 * writes them back. A kind overrides Move for a change made once at firing, or Follow for one that
 * depends on the running time. The component and spawn events keep what they touched for their
 * Undo, while the physics and particle events act once and store nothing.
 */
#include "audio/cutscene/events/ObjectEvents.h"

#include "host/object/Log.h"
#include "host/object/Scene.h"
#include "host/particle/ParticleSystem.h"

namespace Morrow {

Transform& KSPoseEvent::Moved() const {
    return AffectedObject()->OwnTransform();
}

void KSPoseEvent::Apply() {
    mSourceParent = Moved().Parent();
    sourcePosition = Moved().Position();
    sourceRotation = Moved().Rotation();
    Move();
}

// By default the firing takes the pose for time 0; kinds that override this do not get that first
// Follow.
void KSPoseEvent::Move() {
    Follow(0);
}

void KSPoseEvent::Undo() {
    // The parent goes back first, so that the pose written afterwards is final whatever the
    // reparenting did to it.
    if (Moved().Parent() != mSourceParent)
        Moved().SetParent(mSourceParent);
    Moved().Position(sourcePosition);
    Moved().Rotation(sourceRotation);
}

void KSAttachToParentEvent::Move() {
    if (parentObject)
        Moved().SetParent(parentObject);
}

void KSParentAndResetObjectEvent::Move() {
    // Without a parent the object must not be reset, or it would jump to the origin of its current
    // one.
    if (!parentObject)
        return;
    KSAttachToParentEvent::Move();
    Moved().LocalPosition(Vector3());
    Moved().LocalRotation(Quaternion::Identity());
}

void KSWarpToObject::Move() {
    if (!objectToWarpTo)
        return;
    Moved().Position(objectToWarpTo->Position());
    if (useObjectRotation)
        Moved().Rotation(objectToWarpTo->Rotation());
}

void KSLookAtObjectEvent::Follow(float runningTime) {
    if (!objectToLookAt)
        return;
    Moved().LookAt(objectToLookAt->Position());
    // LookAt has just turned the object fully, and that result serves as the target. Blending from
    // the saved rotation makes the outcome depend on the time alone, not on earlier calls.
    Moved().Rotation(Quaternion::Slerp(sourceRotation, Moved().Rotation(), inCurve.Evaluate(runningTime)));
}

void KSMatchObjectEvent::Follow(float runningTime) {
    if (!objectToMatch)
        return;
    // Blends from the saved pose to where the target is now, so a moving target is followed. With
    // a share of 0.25, a start at 0 and a target at 8, the object stands at 2.
    const float share = inCurve.Evaluate(runningTime);
    Moved().Position(Vector3::Lerp(sourcePosition, objectToMatch->Position(), share));
    Moved().Rotation(Quaternion::Slerp(sourceRotation, objectToMatch->Rotation(), share));
}

void KSMatchAttachOfModEvent::EndEvent() {
    UndoEvent();
}

// Only looks for the target at firing; the object itself first moves in Follow.
void KSMatchAttachOfModEvent::Move() {
    if (!FindMatch())
        Log::Warning("The KSMatchObjectEvent event does not provice a object to match");
}

void KSMatchAttachOfModEvent::Follow(float runningTime) {
    if (!FindMatch()) {
        Log::Warning("The KSMatchObjectEvent event does not provice a object to look at");
        return;
    }
    if (MatchRot)
        Moved().Rotation(objectToMatch->Rotation());
    if (MatchPos)
        Moved().Position(objectToMatch->Position() + Offset);
}

// Searches until a match is found and then keeps it. Follow calls this again each time, so an
// actor that appears late is still picked up. AttachPath is looked up from the actor's first
// child.
bool KSMatchAttachOfModEvent::FindMatch() {
    if (objectToMatch)
        return true;
    const Handle<SceneObject> actor = SceneObject::Find(ModPath);
    if (actor && actor->OwnTransform().ChildCount() > 0)
        objectToMatch = actor->OwnTransform().GetChild(0)->Find(AttachPath);
    return static_cast<bool>(objectToMatch);
}

void KSRotateObjectEvent::Follow(float runningTime) {
    // Starting again from the saved rotation keeps turns from adding up: at 90 degrees per second,
    // a running time of 2 gives 180 however often this is called.
    Moved().Rotation(sourceRotation);
    Moved().Rotate(rotationAxis, rotateSpeedPerSecond * runningTime);
}

void KSEnableComponentEvent::Apply() {
    mComponent = AffectedObject()->GetComponent(componentName);
    if (!mComponent)
        return;
    // Read before the change, as Undo puts this state back.
    mWasEnabled = mComponent->Enabled();
    mComponent->Enabled(enableComponent);
}

void KSEnableComponentEvent::Undo() {
    if (mComponent)
        mComponent->Enabled(mWasEnabled);
}

void KSSpawnTemplateEvent::EndEvent() {
    if (destroyAtEnd)
        UndoEvent();
}

// Leaves the choice to destroyAtEnd, so an object meant to stay also survives the cut-scene's
// clean-up.
void KSSpawnTemplateEvent::Destroy() {
    EndEvent();
}

void KSSpawnTemplateEvent::Apply() {
    if (!spawnTemplate)
        return;
    // Without a spawnTransform the new object takes the pose of the affected one.
    const Handle<Transform> place = spawnTransform ? spawnTransform : AffectedObject()->GetTransform();
    mSpawned = spawnTemplate->Instantiate();
    mSpawned->OwnTransform().Position(place->Position());
    mSpawned->OwnTransform().Rotation(place->Rotation());
}

void KSSpawnTemplateEvent::Undo() {
    Objects::Destroy(mSpawned);
}

void KSApplyForceEvent::FireEvent() {
    if (const auto body = AffectedObject()->GetComponent<RigidBody>())
        body->AddForce(direction * strength, type);
}

void KSSleepRigidBody::FireEvent() {
    if (const auto body = AffectedObject()->GetComponent<RigidBody>())
        body->Sleep();
}

void KSParticleEmitterStartEvent::FireEvent() {
    // A single particle system is started, the one this search returns.
    if (const auto particles = AffectedObject()->GetComponentInChildren<ParticleSystem>())
        particles->Play();
}

void KSParticleEmitterStopEvent::FireEvent() {
    if (const auto particles = AffectedObject()->GetComponentInChildren<ParticleSystem>())
        particles->Stop();
}

} // namespace Morrow
