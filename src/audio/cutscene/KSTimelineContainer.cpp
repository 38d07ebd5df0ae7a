/*
 * Ties a group of timelines to one scene object and passes the sequencer's time, jumps and resets
 * on to them. These passes go through `ForEachTimeline`, which does nothing without a sequencer
 * above it and skips the rest once the run changes. Timelines look up their container and sequence
 * through their parents at each call, so they follow a change in the hierarchy.
 */
#include "audio/cutscene/KSTimelineContainer.h"

#include "audio/cutscene/KSSequencer.h"
#include "audio/cutscene/PreLoadMod.h"
#include "client/RUDavadoRoot.h"
#include "entity/UEActorEntity.h"
#include "host/object/Scene.h"

namespace Morrow {

Handle<KSSequencer> KSTimelineContainer::Sequence() const {
    return GetComponentInParent<KSSequencer>(true);
}

List<Handle<KSTimelineBase>> KSTimelineContainer::Timelines() {
    if (timelines.empty())
        timelines = GetComponentsInChildren<KSTimelineBase>();
    return timelines;
}

Handle<PreLoadMod> KSTimelineContainer::PreloadMod() {
    if (!RUDavadoRoot::IsRunning())
        return nullptr;
    // Only a component that was found is kept, so one added to the object later is still picked
    // up.
    if (!mod && affectedObject)
        mod = affectedObject->GetComponent<PreLoadMod>();
    return mod;
}

Ref<UEActorEntity> KSTimelineContainer::Entity() {
    const Handle<PreLoadMod> actor = PreloadMod();
    return actor && actor->isLoaded ? actor->GetEntity() : nullptr;
}

void KSTimelineContainer::Bind() {
    // An object that is already set wins over the path. If the path finds nothing, a later call
    // can try again.
    if (!affectedObject && !affectedObjectPath.empty() && Sequence())
        affectedObject = Sequence()->FindAnywhere(affectedObjectPath);
}

void KSTimelineContainer::ProcessTimelines(float sequencerTime, float playbackRate) {
    // An inactive container gets no playback time, though jumps and manually set times still reach
    // its timelines.
    if (OwnObject().ActiveInHierarchy())
        ForEachTimeline([&](KSTimelineBase& timeline) { timeline.Process(sequencerTime, playbackRate); });
}

void KSTimelineContainer::SkipTimelineTo(float time) {
    ForEachTimeline([&](KSTimelineBase& timeline) { timeline.SkipTimelineTo(time); });
}

void KSTimelineContainer::ManuallySetTime(float sequencerTime) {
    ForEachTimeline([&](KSTimelineBase& timeline) { timeline.ManuallySetTime(sequencerTime); });
}

void KSTimelineContainer::ResetCachedData() {
    // Has to come first, so that the pass below searches for the timelines again.
    timelines.Clear();
    ForEachTimeline(&KSTimelineBase::ResetCachedData);
}

void KSTimelineContainer::Start() {
    Bind();
}

void KSTimelineContainer::ForEachTimeline(const std::function<void(KSTimelineBase&)>& step) {
    // Held for the whole loop, because the run is read again after steps that may end the
    // cut-scene.
    const Ref<KSSequencer> sequence = Sequence();
    if (!sequence)
        return;
    const uint32_t run = sequence->Run();
    for (const Handle<KSTimelineBase>& timeline : Timelines()) {
        if (timeline && run == sequence->Run())
            step(*timeline);
    }
}

Handle<KSTimelineContainer> KSTimelineBase::TimelineContainer() const {
    return GetComponentInParent<KSTimelineContainer>(true);
}

Handle<KSSequencer> KSTimelineBase::Sequence() const {
    return GetComponentInParent<KSSequencer>(true);
}

Handle<Transform> KSTimelineBase::AffectedObject() const {
    const Handle<KSTimelineContainer> container = TimelineContainer();
    return container ? container->affectedObject : nullptr;
}

bool KSTimelineBase::HasSubject() const {
    // `KSSequencer` asks this before it stops or ends a timeline, and passes over those whose
    // object is gone.
    return static_cast<bool>(AffectedObject());
}

} // namespace Morrow
