#pragma once

#include "audio/cutscene/Morrow.h"
#include "host/object/Behaviour.h"

namespace Morrow {

/// Base of the timed events. The event timeline above it decides when each notification comes, and sends none while
/// the affected object is missing.
class UE_SCRIPT KSEventBase : public Behaviour {
public:
    UE_SAVED bool fireOnSkip = false;
    UE_SAVED float firetime = -1;
    /// Below 0 the event is fire-and-forget.
    UE_SAVED float duration = -1;
    /// Of objects outside the template. They are looked up in the first frame, for `SetAdditionalObjects`.
    UE_SAVED List<std::string> serializedAdditionalObjectsPaths;

    UE_PROPERTY bool IsFireAndForget() const { return duration < 0; }
    UE_PROPERTY Handle<KSTimelineContainer> TimelineContainer() const;
    UE_PROPERTY Handle<KSSequencer> Sequence() const;
    UE_PROPERTY Handle<SceneObject> AffectedObject() const;
    void FixupAdditionalObjects();

    virtual void FireEvent() = 0;
    /// `runningTime` counts from the fire time.
    virtual void ProcessEvent(float runningTime) {}
    virtual void PauseEvent() {}
    virtual void ResumeEvent() {}
    virtual void StopEvent() {}
    /// The cut-scene was stopped before the fire time.
    virtual void SkipEvent() {}
    virtual void EndEvent() {}
    virtual void EndEventBySeqEnd() {}
    virtual void UndoEvent() {}
    virtual void ManuallySetTime(float deltaTime) {}
    virtual List<Handle<Transform>> GetAdditionalObjects();
    virtual void SetAdditionalObjects(const List<Handle<Transform>>& objects);
    virtual bool HasValidAdditionalObjects();
    virtual void MakeUnique() {}
    virtual bool IsSupported() { return true; }
    /// Loads its assets at once.
    virtual void PreLoad() {}
    /// The cut-scene is about to be destroyed: give back what is borrowed.
    virtual void Destroy() {}

protected:
    /// The kind's field for a second object, if it has one.
    virtual Handle<Transform>* TargetField() { return nullptr; }
    /// The container's actor, or null.
    Ref<UEActorEntity> Entity() const;
    /// From 0 to 1 over the duration; 1 without one.
    float Progress(float runningTime) const;
};

/// An event whose change lasts until the cut-scene is stopped or rewound. `Undo` runs at most once for each `Apply`.
class KSRevertibleEvent : public KSEventBase {
public:
    void FireEvent() final;
    void ProcessEvent(float runningTime) final;
    void UndoEvent() final;
    void StopEvent() final;

protected:
    virtual void Apply() = 0;
    /// Between `Apply` and `Undo`.
    virtual void Follow(float runningTime) {}
    virtual void Undo() = 0;

private:
    bool mApplied = false;
};

/// An event that is also reverted when its duration, or the cut-scene, ends.
class KSTransientEvent : public KSRevertibleEvent {
public:
    void EndEvent() final;
    void Destroy() override;
};

} // namespace Morrow
