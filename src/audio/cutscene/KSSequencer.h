#pragma once

#include "audio/cutscene/Morrow.h"
#include "host/object/Behaviour.h"

namespace Morrow {

enum class ShowDataType { Show_Player = 1, Show_Npc = 2 };

/// Plays the timelines below it. It sits on a cut-scene's root, and `UEKSequencerMan` advances it.
class UE_SCRIPT KSSequencer : public Behaviour {
public:
    using PlaybackDelegate = Event<void(Handle<KSSequencer>)>;
    using UpdateDelegate = Event<void(Handle<KSSequencer>, float)>;

    /// The cut-scene lasts `CameraTransTime` longer.
    UE_SAVED bool NeedTrans = false;
    UE_SAVED float CameraTransTime = 0;
    /// Added to the time that the timelines get.
    float replayTimeDelta = 0;

    PlaybackDelegate PlaybackInited;
    PlaybackDelegate PlaybackStarted;
    PlaybackDelegate PlaybackStopped;
    PlaybackDelegate PlaybackPaused;
    PlaybackDelegate PlaybackFinished;
    PlaybackDelegate OnRunningTimeSet;
    UpdateDelegate BeforeUpdate;
    UpdateDelegate AfterUpdate;

    /// Starts or resumes.
    void Play();
    void Pause();
    /// Undoes what has been fired, and rewinds.
    void Stop();
    void TogglePlayback();
    void UpdateSequencer(float deltaTime);
    /// The next update jumps there.
    void SkipTimelineTo(float time);
    void SetPlaybackRate(float rate);
    void SetPlaybackTime(float time);

    /// Cuts to the camera of the keyframe at time 0, if there is one.
    Handle<Camera> GetStartCamera();
    /// Cuts leave the cameras on that layer alone.
    void SetCameraIgnore(bool enable, int layer);
    void CloseAllCameras();
    /// Loads the actions and effects of every timeline at once.
    void PreLoadEffect();
    /// Ends playback for good, and gives back cameras and whatever else is borrowed. For the owner, before it destroys
    /// the object.
    UE_HIDDEN void Release();
    /// Changes with every stop. Whoever calls out compares it afterwards, since a script may have ended the cut-scene.
    UE_HIDDEN uint32_t Run() const { return mRun; }

    UE_PROPERTY bool IsInit() const { return isInit; }
    UE_PROPERTY bool IsPlaying() const { return playing; }
    UE_PROPERTY bool IsComplete() const { return !playing && runningTime >= TotalLength(); }
    UE_PROPERTY bool HasSequenceBeenStarted() const { return !isFreshPlayback; }
    UE_PROPERTY float TotalLength() const { return NeedTrans ? duration + CameraTransTime : duration; }
    UE_PROPERTY float RunningTime() const { return runningTime; }
    UE_PROPERTY void RunningTime(float time) { SetPlaybackTime(time); }
    UE_PROPERTY float PlaybackRate() const { return playbackRate; }
    UE_PROPERTY void PlaybackRate(float rate) { SetPlaybackRate(rate); }
    UE_PROPERTY float Duration() const { return duration; }
    UE_PROPERTY void Duration(float seconds) { duration = seconds; }
    UE_PROPERTY bool CanSkip() const { return canSkip; }
    UE_PROPERTY void CanSkip(bool can) { canSkip = can; }
    /// A `ShowDataType`, for scripts.
    UE_PROPERTY int ShowDataSet() const { return showDataSet; }
    UE_PROPERTY void ShowDataSet(int set) { showDataSet = set; }
    UE_PROPERTY bool IsLooping() const { return isLoopingSequence; }
    UE_PROPERTY void IsLooping(bool is) { isLoopingSequence = is; }
    UE_PROPERTY bool IsPingPonging() const { return isPingPongingSequence; }
    UE_PROPERTY void IsPingPonging(bool is) { isPingPongingSequence = is; }
    UE_PROPERTY bool IsNoStop() const { return isNoStopSequence; }
    UE_PROPERTY void IsNoStop(bool is) { isNoStopSequence = is; }
    UE_PROPERTY const std::string& SequencePath() const { return mSequencePath; }
    UE_PROPERTY void SequencePath(const std::string& path) { mSequencePath = path; }
    UE_PROPERTY List<Handle<KSTimelineContainer>> TimelineContainers();

    // Each is made when the template has none.
    UE_PROPERTY Handle<Transform> UIRoot();
    UE_PROPERTY Handle<Label> ScreenText();
    UE_PROPERTY Handle<Transform> Skeletal2DRoot();
    /// An object below the root, by a path with or without "/", the root's name and "/" in front.
    Handle<Transform> FindBelow(const std::string& path) const;
    /// The same, or else anywhere in the scene.
    Handle<Transform> FindAnywhere(const std::string& path) const;

    // For authoring.
    Handle<KSTimelineContainer> CreateNewTimelineContainer(const Handle<Transform>& affectedObject);
    bool HasTimelineContainerFor(const Handle<Transform>& affectedObject);
    Handle<KSTimelineContainer> GetTimelineContainerFor(const Handle<Transform>& affectedObject);
    void DeleteTimelineContainer(const Handle<KSTimelineContainer>& container);
    void RemoveObservedObject(const Handle<Transform>& observedObject);
    void ResetCachedData();

protected:
    void Start() override;

private:
    List<Handle<KSTimelineBase>> Timelines();
    void Notify(void (KSTimelineBase::*notification)());
    /// Answers false when the cut-scene was stopped meanwhile.
    bool Advance(float seconds);
    bool HasReachedEnd() const;
    void Restart();
    void End();
    void ApplyPendingSkip();

    UE_SAVED List<Handle<Transform>> observedObjects;
    UE_SAVED float runningTime = 0;
    UE_SAVED float playbackRate = 1;
    UE_SAVED int version = 2;
    UE_SAVED float duration = 10;
    UE_SAVED bool isLoopingSequence = false;
    UE_SAVED bool isPingPongingSequence = false;
    UE_SAVED bool isNoStopSequence = false;
    /// For authoring tools: the manager's tick drives playback either way.
    UE_SAVED bool updateOnFixedUpdate = true;
    UE_SAVED bool autoplay = false;
    UE_SAVED int showDataSet = 0;
    UE_SAVED bool canSkip = true;
    UE_SAVED float minPlaybackRate = -100;
    UE_SAVED float maxPlaybackRate = 100;
    UE_SAVED Handle<Label> screenText;
    bool playing = false;
    bool isFreshPlayback = true;
    bool isInit = false;
    float previousTime = 0;
    float setSkipTime = -1;
    List<Handle<KSTimelineContainer>> timelineContainers;
    std::string mSequencePath;
    uint32_t mRun = 0;
};

} // namespace Morrow
