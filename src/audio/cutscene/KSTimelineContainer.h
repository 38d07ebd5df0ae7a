#pragma once

#include "audio/cutscene/Morrow.h"
#include "host/object/Behaviour.h"

namespace Morrow {

/// The timelines that drive one object of a cut-scene.
class UE_SCRIPT KSTimelineContainer : public Behaviour {
public:
    UE_SAVED Handle<Transform> affectedObject;
    /// Finds the affected object when that is not set.
    UE_SAVED std::string affectedObjectPath;
    UE_SAVED int index = 0;
    /// The actor; by default the one on the affected object.
    UE_SAVED Handle<PreLoadMod> mod;

    UE_PROPERTY Handle<KSSequencer> Sequence() const;
    UE_PROPERTY List<Handle<KSTimelineBase>> Timelines();
    UE_PROPERTY Handle<PreLoadMod> PreloadMod();
    /// Null until the actor has loaded.
    UE_PROPERTY Ref<UEActorEntity> Entity();

    /// Looks the affected object up by its path.
    void Bind();
    void ProcessTimelines(float sequencerTime, float playbackRate);
    void SkipTimelineTo(float time);
    void ManuallySetTime(float sequencerTime);
    void ResetCachedData();

protected:
    void Start() override;

private:
    /// Ends early when a step stops the cut-scene.
    void ForEachTimeline(const std::function<void(KSTimelineBase&)>& step);

    List<Handle<KSTimelineBase>> timelines;
};

/// Base of the timelines below a container. Its notifications do nothing.
class UE_SCRIPT KSTimelineBase : public Behaviour {
public:
    UE_PROPERTY Handle<KSTimelineContainer> TimelineContainer() const;
    UE_PROPERTY Handle<KSSequencer> Sequence() const;
    UE_PROPERTY Handle<Transform> AffectedObject() const;
    /// Whether there is anything for it to stop or end.
    virtual bool HasSubject() const;

    /// In the sequencer's first frame, to resolve paths.
    virtual void Initialise() {}
    virtual void PreLoad() {}
    virtual void StopTimeline() {}
    virtual void StartTimeline() {}
    virtual void EndTimeline() {}
    virtual void PauseTimeline() {}
    virtual void ResumeTimeline() {}
    virtual void SkipTimelineTo(float time) {}
    virtual void Process(float sequencerTime, float playbackRate) {}
    virtual void ManuallySetTime(float sequencerTime) {}
    virtual void LateBindAffectedObjectInScene(const Handle<Transform>& newAffectedObject) {}
    virtual std::string GetJson() { return {}; }
    virtual void ResetCachedData() {}
    /// The cut-scene is about to be destroyed.
    virtual void Release() {}
};

} // namespace Morrow
