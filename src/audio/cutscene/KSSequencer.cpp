/*
 * Drives a cut-scene's timelines from one running time. `UpdateSequencer` advances it, hands a
 * clamped copy to the containers, and at the end loops, turns round, holds or finishes. Callbacks
 * may stop the cut-scene in the middle of a pass, so `Stop` and `Release` raise a run count, and
 * passes such as `Notify` and `Advance` skip what is left once it changes. Playing also sets the
 * global fixed step, which stopping, finishing or releasing sets back to the idle value. The
 * container list is cached, so code that adds or deletes a container has to clear it.
 */
#include "audio/cutscene/KSSequencer.h"

#include "audio/cutscene/KSTimelineContainer.h"
#include "audio/cutscene/UEKSequencerMan.h"
#include "audio/cutscene/timelines/KSTimelineObserver.h"
#include "core/UELogMan.h"
#include "host/object/Scene.h"
#include "host/object/Time.h"
#include "host/render/Camera.h"
#include "host/system/Application.h"
#include "host/toolkit/layout/RootScaler.h"
#include "host/toolkit/panel/Panel.h"
#include "host/toolkit/text/Label.h"

#include <algorithm>

namespace Morrow {
namespace {

constexpr float kPlayingFixedStep = 0.01f;
constexpr float kIdleFixedStep = 0.05f;
constexpr float kStepForNegativeTime = 0.01f;
constexpr int kMostRestartsPerUpdate = 8;
constexpr int kInterfaceLayer = 16;

Handle<Transform> FindOrMakeChild(const Handle<Transform>& parent, const std::string& name) {
    const Handle<Transform> child = parent->Find(name);
    return child ? child : SceneObject::Create(name, parent)->GetTransform();
}

// The path comes from the manager, which must exist here, and not from a sequencer's own
// `SequencePath`.
void LogMissing(const std::string& what) {
    UELogMan::LogError(UEKSequencerMan::Instance()->SequencePath() + " " + what + " is null");
}

} // namespace

void KSSequencer::Play() {
    Time::FixedDelta(kPlayingFixedStep);
    PlaybackStarted(this);
    const bool fresh = std::exchange(isFreshPlayback, false);
    // Set before the timelines are told, so that a stop or pause made by one of them is not
    // overwritten.
    playing = true;
    previousTime = static_cast<float>(Time::GameSeconds());
    Notify(fresh ? &KSTimelineBase::StartTimeline : &KSTimelineBase::ResumeTimeline);
}

void KSSequencer::Pause() {
    PlaybackPaused(this);
    playing = false;
    Notify(&KSTimelineBase::PauseTimeline);
}

void KSSequencer::Stop() {
    Time::FixedDelta(kIdleFixedStep);
    // Raised before anything is called, so that passes already under way further up the stack end.
    // The loop below does not compare it, and so reaches each timeline that still has a subject.
    ++mRun;
    PlaybackStopped(this);
    for (const Handle<KSTimelineBase>& timeline : Timelines()) {
        if (timeline && timeline->HasSubject())
            timeline->StopTimeline();
    }
    playing = false;
    isFreshPlayback = true;
    runningTime = 0;
}

void KSSequencer::TogglePlayback() {
    if (playing)
        Pause();
    else
        Play();
}

void KSSequencer::UpdateSequencer(float deltaTime) {
    float step = deltaTime < 0 ? kStepForNegativeTime : deltaTime;
    // The first pass takes the whole step and later ones take 0, since `Restart` carries the
    // overshoot. With a length of 2, time 1.9 and a step of 2.5, the time is 4.4, then 2.4, then
    // 0.4, where the loop ends. The limit keeps a very short or empty loop from running forever.
    for (int restarts = 0; playing && restarts <= kMostRestartsPerUpdate; ++restarts) {
        if (!Advance(std::exchange(step, 0)) || !playing || !HasReachedEnd())
            break;
        if (isLoopingSequence) {
            Restart();
        } else if (isPingPongingSequence) {
            // Mirrors the overshoot at the end that was crossed: with a length of 10, 10.3 becomes
            // 9.7 going back, and -0.2 becomes 0.2 going forward.
            runningTime = playbackRate > 0 ? 2 * TotalLength() - runningTime : -runningTime;
            playbackRate = -playbackRate;
            return;
        } else if (isNoStopSequence) {
            // It goes on playing. The running time keeps growing, while `Advance` clamps what the
            // timelines get to the last moment.
            return;
        } else {
            End();
        }
    }
    ApplyPendingSkip();
}

void KSSequencer::SkipTimelineTo(float time) {
    // The timelines have to be started before a jump can be applied to them.
    if (runningTime <= 0 && !playing)
        Play();
    setSkipTime = time;
}

void KSSequencer::SetPlaybackRate(float rate) {
    // The default limits let negative rates through, which play backwards; 250 would become 100.
    playbackRate = std::max(minPlaybackRate, std::min(rate, maxPlaybackRate));
}

void KSSequencer::SetPlaybackTime(float time) {
    // The limit is `duration`, without the transition time: with 10 and 2 seconds, a request for
    // 11 gives 10.
    runningTime = std::max(0.0f, std::min(time, duration));
    // Setting a time counts as the start even though `playing` stays as it was, so a later `Play`
    // resumes the timelines and does not start them twice.
    if (std::exchange(isFreshPlayback, false))
        Notify(&KSTimelineBase::StartTimeline);
    const uint32_t run = mRun;
    for (const Handle<KSTimelineContainer>& container : TimelineContainers()) {
        if (container && run == mRun) {
            container->ManuallySetTime(runningTime);
            container->ProcessTimelines(runningTime + replayTimeDelta, playbackRate);
        }
    }
    OnRunningTimeSet(this);
}

Handle<Camera> KSSequencer::GetStartCamera() {
    const auto observer = GetComponentInChildren<KSTimelineObserver>();
    return observer ? observer->GetStartCamera() : nullptr;
}

void KSSequencer::SetCameraIgnore(bool enable, int layer) {
    // The observer takes a bit mask: an accepted layer 5 gives 32. A layer out of range gives 0,
    // which also avoids an invalid shift.
    if (const auto observer = GetComponentInChildren<KSTimelineObserver>())
        observer->layersToIgnore = enable && layer >= 0 && layer < SceneObject::LayerCount ? 1 << layer : 0;
}

void KSSequencer::CloseAllCameras() {
    if (const Handle<SceneObject> holder = SceneObject::Find("_Timelines for Observer")) {
        for (const Handle<Camera>& camera : holder->GetComponentsInChildren<Camera>())
            camera->Enabled(false);
    }
}

void KSSequencer::PreLoadEffect() {
    Notify(&KSTimelineBase::PreLoad);
}

void KSSequencer::Release() {
    // A sequence that was never started leaves the global fixed step alone.
    if (!isFreshPlayback)
        Time::FixedDelta(kIdleFixedStep);
    // Raised before `Notify` takes its copy, so older passes end while this one still reaches the
    // timelines.
    ++mRun;
    playing = false;
    setSkipTime = -1;
    PlaybackInited.Clear();
    PlaybackFinished.Clear();
    Notify(&KSTimelineBase::Release);
}

List<Handle<KSTimelineContainer>> KSSequencer::TimelineContainers() {
    // An empty result is not remembered: without containers, each call searches again.
    if (timelineContainers.empty())
        timelineContainers = GetComponentsInChildren<KSTimelineContainer>();
    return timelineContainers;
}

Handle<Transform> KSSequencer::UIRoot() {
    if (const Handle<Transform> authored = OwnTransform().Find("UI Root"))
        return authored;
    const Handle<SceneObject> root = SceneObject::Create("UI Root", GetTransform());
    root->Layer(kInterfaceLayer);
    // Placed in world space, so that the position of the cut-scene's own root does not shift the
    // interface.
    root->OwnTransform().Position(Vector3());
    root->OwnTransform().Rotation(Quaternion::Identity());
    root->AddComponent<RootScaler>();
    root->AddComponent<Panel>();
    return root->GetTransform();
}

Handle<Label> KSSequencer::ScreenText() {
    if (screenText)
        return screenText;
    SceneObject& holder = FindOrMakeChild(UIRoot(), "Label")->OwnObject();
    screenText = holder.GetComponent<Label>();
    // Only a label made here gets this size and position; one from the template keeps its own.
    if (!screenText) {
        screenText = holder.AddComponent<Label>();
        screenText->SetDimensions(1100, 100);
        screenText->FontSize(28);
        holder.OwnTransform().LocalPosition({0, -280, 0});
    }
    return screenText;
}

Handle<Transform> KSSequencer::Skeletal2DRoot() {
    return FindOrMakeChild(UIRoot(), "DB");
}

Handle<Transform> KSSequencer::FindBelow(const std::string& path) const {
    // Below a root named "Cut", "/Cut/Hero/Head" and "Hero/Head" both look up "Hero/Head".
    const std::string prefix = "/" + Name() + "/";
    return OwnTransform().Find(path.starts_with(prefix) ? path.substr(prefix.size()) : path);
}

Handle<Transform> KSSequencer::FindAnywhere(const std::string& path) const {
    // The cut-scene's own object wins over one elsewhere in the scene with the same path.
    if (const Handle<Transform> below = FindBelow(path))
        return below;
    const Handle<SceneObject> found = SceneObject::Find(path);
    return found ? found->GetTransform() : nullptr;
}

Handle<KSTimelineContainer> KSSequencer::CreateNewTimelineContainer(const Handle<Transform>& affectedObject) {
    const auto holder = SceneObject::Create("Timelines for " + affectedObject->Name(), GetTransform());
    const auto container = holder->AddComponent<KSTimelineContainer>();
    container->affectedObject = affectedObject;
    container->affectedObjectPath = "/" + affectedObject->Path();
    // Clearing forces a new search that counts the new container too: with two already there, the
    // count is 3 and the index 2.
    timelineContainers.Clear();
    container->index = TimelineContainers().Count() - 1;
    return container;
}

bool KSSequencer::HasTimelineContainerFor(const Handle<Transform>& affectedObject) {
    return static_cast<bool>(GetTimelineContainerFor(affectedObject));
}

Handle<KSTimelineContainer> KSSequencer::GetTimelineContainerFor(const Handle<Transform>& affectedObject) {
    for (const Handle<KSTimelineContainer>& container : TimelineContainers()) {
        if (container && container->affectedObject == affectedObject)
            return container;
    }
    return nullptr;
}

void KSSequencer::DeleteTimelineContainer(const Handle<KSTimelineContainer>& container) {
    // Destroyed at once, so that the next search cannot find it again.
    Objects::DestroyNow(container->GetSceneObject());
    timelineContainers.Clear();
}

void KSSequencer::RemoveObservedObject(const Handle<Transform>& observedObject) {
    observedObjects.Remove(observedObject);
}

void KSSequencer::ResetCachedData() {
    timelineContainers.Clear();
    for (const Handle<KSTimelineContainer>& container : TimelineContainers())
        container->ResetCachedData();
}

void KSSequencer::Start() {
    // Subjects are bound first, because `Initialise` may need them and a container's own `Start`
    // may not have run yet.
    for (const Handle<KSTimelineContainer>& container : TimelineContainers())
        container->Bind();
    Notify(&KSTimelineBase::Initialise);
    isInit = true;
    const uint32_t run = mRun;
    PlaybackInited(this);
    // A listener of `PlaybackInited` may have stopped or released the sequence, in which case
    // autoplay must not revive it.
    if (autoplay && run == mRun && Application::IsPlaying())
        Play();
}

List<Handle<KSTimelineBase>> KSSequencer::Timelines() {
    List<Handle<KSTimelineBase>> all;
    for (const Handle<KSTimelineContainer>& container : TimelineContainers()) {
        if (!container) {
            LogMissing("timelineContainer");
            continue;
        }
        for (const Handle<KSTimelineBase>& timeline : container->Timelines()) {
            if (timeline)
                all.Add(timeline);
            else
                LogMissing("timeline");
        }
    }
    return all;
}

void KSSequencer::Notify(void (KSTimelineBase::*notification)()) {
    const uint32_t run = mRun;
    for (const Handle<KSTimelineBase>& timeline : Timelines()) {
        // The handle is tested again here, since an earlier timeline's callback may have destroyed
        // this one after the list was gathered.
        if (timeline && run == mRun)
            std::invoke(notification, *timeline);
    }
}

bool KSSequencer::Advance(float seconds) {
    const uint32_t run = mRun;
    // The running time itself is not clamped, because `Restart` and the ping-pong turn need the
    // overshoot. With a length of 10, a time of 10.3 gives the timelines 10 and the listeners
    // 10.3.
    runningTime += seconds * playbackRate;
    const float sample = std::max(0.0f, std::min(runningTime, TotalLength()));
    BeforeUpdate(this, runningTime);
    for (const Handle<KSTimelineContainer>& container : TimelineContainers()) {
        if (container && run == mRun)
            container->ProcessTimelines(sample + replayTimeDelta, playbackRate);
    }
    if (run == mRun)
        AfterUpdate(this, runningTime);
    return run == mRun;
}

bool KSSequencer::HasReachedEnd() const {
    // At rate 0 the end is never reached, wherever the time stands.
    return playbackRate > 0 ? runningTime >= TotalLength() : playbackRate < 0 && runningTime <= 0;
}

void KSSequencer::Restart() {
    // Worked out before `Stop` rewinds the time. With a length of 10, 10.3 going forward continues
    // at 0.3, and -0.2 going back continues at 9.8.
    const float position = playbackRate > 0 ? runningTime - TotalLength() : TotalLength() + runningTime;
    const uint32_t nextRun = mRun + 1;
    Stop();
    // `Stop` raises the count by one. More than that means a callback stopped or released the
    // sequence as well, and its wish wins over the loop.
    if (mRun != nextRun)
        return;
    runningTime = position;
    Play();
}

void KSSequencer::End() {
    // Unlike `Stop`, this neither rewinds nor marks playback as fresh, so `IsComplete` answers
    // true after a forward run, and a later `Play` resumes.
    playing = false;
    Time::FixedDelta(kIdleFixedStep);
    for (const Handle<KSTimelineBase>& timeline : Timelines()) {
        if (timeline && timeline->HasSubject())
            timeline->EndTimeline();
    }
    PlaybackFinished(this);
}

void KSSequencer::ApplyPendingSkip() {
    // Zero and below mean that no jump is waiting.
    if (setSkipTime <= 0)
        return;
    // Emptied before the containers are called, so that a jump requested by a callback waits for
    // the next update.
    const float target = std::exchange(setSkipTime, -1.0f);
    const uint32_t run = mRun;
    for (const Handle<KSTimelineContainer>& container : TimelineContainers()) {
        if (container && run == mRun)
            container->SkipTimelineTo(target);
    }
    runningTime = target;
    previousTime = static_cast<float>(Time::GameSeconds());
}

} // namespace Morrow
