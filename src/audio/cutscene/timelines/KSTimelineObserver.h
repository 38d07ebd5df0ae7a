#pragma once

#include "audio/cutscene/KSTimelineContainer.h"
#include "audio/cutscene/timelines/KSCameraTransition.h"

namespace Morrow {

/// One cut.
struct UE_RECORD KSObserverKeyframe {
    float fireTime = 0;
    Handle<Camera> camera;
    /// Finds the camera below the cut-scene's root.
    std::string cameraPath;
    TypeOfTransition transitionType = TypeOfTransition::Cut;
    float transitionDuration = 0;
    /// These draw with the old camera during the transition, and those with the new one from the cut on.
    List<Handle<Camera>> additionalSourceCameras;
    List<Handle<Camera>> additionalDestinationCameras;
    /// The camera culls as the main one does.
    bool cameraCull = false;
};

/// Cuts between cameras. The scene's own are off meanwhile, and come back when the cut-scene stops or ends.
class UE_SCRIPT KSTimelineObserver : public KSTimelineBase {
public:
    UE_SAVED List<KSObserverKeyframe> observerKeyframes;
    /// Cameras whose object is on one of these layers are left alone.
    UE_SAVED int layersToIgnore = 0;

    bool HasSubject() const override { return true; }
    void Initialise() override;
    /// Fires the keyframe at time 0 ahead of playback.
    Handle<Camera> GetStartCamera();
    void StartTimeline() override;
    void Process(float sequencerTime, float playbackRate) override;
    void StopTimeline() override;
    void EndTimeline() override;
    void Release() override;

protected:
    void OnDestroy() override;

private:
    void ApplyCulling();
    void TakeOverCameras();
    /// -1 is no keyframe.
    void CutTo(int index);
    static void Switch(const KSObserverKeyframe& keyframe, bool on);

    bool HasDisableCamera = false;
    /// The scene's cameras that were on.
    List<Handle<Camera>> camerasAtLastSnapShot;
    int mActive = -1;
    Handle<KSCameraTransition> mTransition;
};

} // namespace Morrow
