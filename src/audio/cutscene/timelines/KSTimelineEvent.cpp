/*
 * Turns the passing of time into calls on the events below this object. Each step compares the
 * time of the last step with the new one, and from the two decides whether an event fires, is
 * processed, ends or is undone. Stopping and skipping judge by the same remembered times. An event
 * may stop the cut-scene from within its own call, so a running step watches a counter of stops
 * and leaves the remaining events alone once it changes.
 */
#include "audio/cutscene/timelines/KSTimelineEvent.h"

#include "audio/cutscene/KSSequencer.h"
#include "audio/cutscene/events/PlaybackEvents.h"
#include "host/object/Scene.h"

#include <algorithm>

namespace Morrow {
namespace {

/// Just past 0, so that events at time 0 fire once.
constexpr float kFirstInstant = 0.00001f;

bool IsCallable(const Handle<KSEventBase>& event) {
    return event && event->AffectedObject() && event->IsSupported();
}

// A previous time of 0 means that nothing has run yet, so even an event at time 0 has not passed.
bool HasPassed(float previous, const KSEventBase& event) {
    return previous > 0 && previous >= event.firetime;
}

} // namespace

void KSTimelineEvent::Initialise() {
    for (const Handle<KSEventBase>& event : Events(true))
        event->FixupAdditionalObjects();
}

void KSTimelineEvent::PreLoad() {
    for (const Handle<KSEventBase>& event : Events(true))
        event->PreLoad();
}

void KSTimelineEvent::StartTimeline() {
    Process(kFirstInstant, 1);
}

void KSTimelineEvent::Process(float sequencerTime, float playbackRate) {
    // Going forward, the remembered time must end up above 0. Otherwise HasPassed would stay false
    // and an event at time 0 would fire again in the next step.
    const float now = playbackRate >= 0 ? std::max(sequencerTime, kFirstInstant) : sequencerTime;
    const float previous = std::exchange(elapsedTime, now);
    const uint32_t stops = mStops;
    // When time runs back, later events come first, so they are undone in the reverse of the order
    // in which they fired.
    for (const Handle<KSEventBase>& event : Events(now >= previous)) {
        // Asked again before each call, because the call before it may have stopped the timeline
        // or destroyed the event.
        const auto mayCall = [&] { return stops == mStops && IsCallable(event); };
        if (const auto replay = As<KSReplayCustomSequenceEvent>(event)) {
            if (mayCall())
                replay->ProcessReplay(now);
            continue;
        }
        if (mayCall() && playbackRate >= 0 && !HasPassed(previous, *event) && event->firetime <= now) {
            // Noted before the call, so that a StopTimeline from inside FireEvent already counts
            // this event as fired.
            mFired.Add(event);
            event->FireEvent();
        }
        if (!mayCall())
            continue;
        const float start = event->firetime;
        const float end = start + event->duration;
        // With firetime 2 and duration 3, a step from 4.9 to 5.1 crosses the end at 5. The event
        // is then processed once more, with 3.1, before it ends, so a running time can exceed the
        // duration.
        const bool ends = !event->IsFireAndForget() && previous < end && end <= now;
        if (ends || (start < now && now <= end))
            event->ProcessEvent(now - start);
        if (ends && mayCall())
            event->EndEvent();
        if (start <= previous && now < start && mayCall())
            event->UndoEvent();
    }
    mFired.Clear();
    // Taken from the member and not from `now`, because a StopTimeline during the loop has reset
    // elapsedTime.
    mSettledTime = elapsedTime;
}

void KSTimelineEvent::StopTimeline() {
    ++mStops;
    elapsedTime = 0;
    const float settled = std::exchange(mSettledTime, 0.0f);
    const List<Handle<KSEventBase>> fired = std::exchange(mFired, {});
    for (const Handle<KSEventBase>& event : Events(false)) {
        if (!IsCallable(event))
            continue;
        // If the last whole step ended at 4 and an event at 5 stops the cut-scene during a step to
        // 6, that event gets StopEvent, while one at 5.5 gets SkipEvent.
        if (HasPassed(settled, *event) || fired.Contains(event))
            event->StopEvent();
        else
            event->SkipEvent();
    }
}

void KSTimelineEvent::EndTimeline() {
    for (const Handle<KSEventBase>& event : Events(false)) {
        if (IsCallable(event) && event->firetime <= elapsedTime) {
            event->EndEvent();
            event->EndEventBySeqEnd();
        }
    }
}

void KSTimelineEvent::PauseTimeline() {
    for (const Handle<KSEventBase>& event : Events(true)) {
        if (IsCallable(event))
            event->PauseEvent();
    }
}

void KSTimelineEvent::ResumeTimeline() {
    const float now = Sequence()->RunningTime();
    for (const Handle<KSEventBase>& event : Events(true)) {
        if (IsCallable(event) && event->firetime <= now && now < event->firetime + event->duration)
            event->ResumeEvent();
    }
}

void KSTimelineEvent::SkipTimelineTo(float time) {
    const float previous = std::exchange(elapsedTime, time);
    // Events before the target time now count as reached, so a stop right after the jump gives
    // them StopEvent.
    mSettledTime = time;
    for (const Handle<KSEventBase>& event : Events(true)) {
        if (!IsCallable(event) || event->OwnTransform().ParentPointer() != &OwnTransform())
            continue;
        // Of the events jumped over, only fire-and-forget ones marked fireOnSkip are fired.
        if (event->IsFireAndForget() && event->fireOnSkip && !HasPassed(previous, *event) && event->firetime < time &&
            Sequence()->IsPlaying())
            event->FireEvent();
    }
}

void KSTimelineEvent::ManuallySetTime(float sequencerTime) {
    for (const Handle<KSEventBase>& event : Events(true)) {
        if (IsCallable(event))
            event->ManuallySetTime(sequencerTime - event->firetime);
    }
}

void KSTimelineEvent::ResetCachedData() {
    mEvents.Clear();
}

void KSTimelineEvent::Release() {
    ++mStops;
    for (const Handle<KSEventBase>& event : Events(false)) {
        if (event)
            event->Destroy();
    }
}

List<Handle<KSEventBase>> KSTimelineEvent::Events(bool ascending) {
    if (mEvents.empty())
        mEvents = GetComponentsInChildren<KSEventBase>();
    // Callers loop over a copy, so an event that empties the cache through ResetCachedData does
    // not disturb them. Handles whose event is gone are dropped before the sort reads their fire
    // times.
    List<Handle<KSEventBase>> sorted;
    for (const Handle<KSEventBase>& event : mEvents) {
        if (event)
            sorted.Add(event);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->firetime < b->firetime; });
    if (!ascending)
        std::reverse(sorted.begin(), sorted.end());
    return sorted;
}

} // namespace Morrow
