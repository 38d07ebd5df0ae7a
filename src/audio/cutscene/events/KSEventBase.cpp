/*
 * Gives timed events access to their surroundings and pairs each change with its reversal.
 * Container and sequencer are looked up among the parents on request, and the affected object
 * comes from the container. KSRevertibleEvent turns notifications into Apply, Follow and Undo,
 * with mApplied as the gate; KSTransientEvent adds the end of the event as a reason to revert.
 */
#include "audio/cutscene/events/KSEventBase.h"

#include "audio/cutscene/KSSequencer.h"
#include "audio/cutscene/KSTimelineContainer.h"
#include "entity/UEActorEntity.h"
#include "host/object/Scene.h"

#include <algorithm>

namespace Morrow {

Handle<KSTimelineContainer> KSEventBase::TimelineContainer() const {
    return GetComponentInParent<KSTimelineContainer>(true);
}

Handle<KSSequencer> KSEventBase::Sequence() const {
    return GetComponentInParent<KSSequencer>(true);
}

Handle<SceneObject> KSEventBase::AffectedObject() const {
    const Handle<KSTimelineContainer> container = TimelineContainer();
    return container && container->affectedObject ? container->affectedObject->GetSceneObject() : nullptr;
}

void KSEventBase::FixupAdditionalObjects() {
    if (serializedAdditionalObjectsPaths.empty() || HasValidAdditionalObjects())
        return;
    List<Handle<Transform>> found;
    // The order of the paths is kept, because the default SetAdditionalObjects uses just the first
    // entry.
    for (const std::string& path : serializedAdditionalObjectsPaths)
        found.Add(Sequence()->FindAnywhere(path));
    SetAdditionalObjects(found);
}

List<Handle<Transform>> KSEventBase::GetAdditionalObjects() {
    const Handle<Transform>* target = TargetField();
    return target ? List<Handle<Transform>>{*target} : List<Handle<Transform>>();
}

void KSEventBase::SetAdditionalObjects(const List<Handle<Transform>>& objects) {
    if (Handle<Transform>* target = TargetField(); target && !objects.empty())
        *target = objects[0];
}

bool KSEventBase::HasValidAdditionalObjects() {
    return TargetField() && *TargetField();
}

Ref<UEActorEntity> KSEventBase::Entity() const {
    return TimelineContainer()->Entity();
}

// With a duration of 4, a time of 1 gives 0.25 and a time of 5 gives 1.
float KSEventBase::Progress(float runningTime) const {
    return duration > 0 ? std::clamp(runningTime / duration, 0.0f, 1.0f) : 1;
}

void KSRevertibleEvent::FireEvent() {
    mApplied = true;
    Apply();
}

void KSRevertibleEvent::ProcessEvent(float runningTime) {
    if (mApplied)
        Follow(runningTime);
}

void KSRevertibleEvent::UndoEvent() {
    // The flag is cleared before Undo runs, so a stop that follows an end does not revert again.
    if (std::exchange(mApplied, false))
        Undo();
}

void KSRevertibleEvent::StopEvent() {
    UndoEvent();
}

void KSTransientEvent::EndEvent() {
    UndoEvent();
}

void KSTransientEvent::Destroy() {
    // Undo methods may use the affected object without a check, so nothing is reverted once it is
    // gone.
    if (AffectedObject())
        UndoEvent();
}

} // namespace Morrow
