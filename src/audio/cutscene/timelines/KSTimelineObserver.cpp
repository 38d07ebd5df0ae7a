/*
 * Decides which camera shows the cut-scene at each moment. TakeOverCameras switches the other
 * cameras off and remembers those from outside the sequence, Process finds the keyframe that is
 * due, and CutTo swaps the cameras and may begin a transition, whose progress Process then moves.
 * Release undoes the take-over and serves stopping, ending and destruction alike. The active index
 * refers to the keyframes as sorted by TakeOverCameras, so that has to run before the first
 * Process.
 */
#include "audio/cutscene/timelines/KSTimelineObserver.h"

#include "audio/cutscene/KSSequencer.h"
#include "client/RUDavadoRoot.h"
#include "core/UELogMan.h"
#include "host/audio/AudioListener.h"
#include "host/object/Scene.h"
#include "host/render/Camera.h"
#include "render/camera/UECamera.h"

#include <algorithm>

namespace Morrow {
namespace {

/// Cut-scene cameras that cull leave this layer out.
constexpr int kHiddenLayer = 11;

Ref<UECamera> CameraOwner() {
    return RUDavadoRoot::IsRunning() ? RUDavadoRoot::UECamera() : nullptr;
}

} // namespace

void KSTimelineObserver::Initialise() {
    for (KSObserverKeyframe& keyframe : observerKeyframes) {
        const auto holder = keyframe.cameraPath.empty() ? nullptr : Sequence()->FindBelow(keyframe.cameraPath);
        // If the path leads to no camera, the one already set in the keyframe stays.
        if (const Handle<Camera> camera = holder ? holder->GetComponent<Camera>() : nullptr) {
            camera->allowHdr = false;
            keyframe.camera = camera;
        }
    }
}

Handle<Camera> KSTimelineObserver::GetStartCamera() {
    const auto isAtStart = [](const KSObserverKeyframe& keyframe) { return keyframe.fireTime == 0; };
    if (std::none_of(observerKeyframes.begin(), observerKeyframes.end(), isAtStart))
        return nullptr;
    TakeOverCameras();
    // A keyframe at exactly 0 exists and the list is sorted by now, so this step leaves mActive at
    // a valid index for the return below.
    Process(0, 1);
    return observerKeyframes[mActive].camera;
}

void KSTimelineObserver::StartTimeline() {
    // GetStartCamera may already have taken the cameras over.
    if (!HasDisableCamera) {
        ApplyCulling();
        TakeOverCameras();
    }
    Process(0, Sequence()->PlaybackRate());
}

void KSTimelineObserver::Process(float sequencerTime, float playbackRate) {
    // Finds the last keyframe not later than the time. With fire times 0, 3 and 7, a time of 5
    // gives 1; before the first keyframe it stays -1, which means no shot.
    int due = -1;
    while (due + 1 < observerKeyframes.Count() && observerKeyframes[due + 1].fireTime <= sequencerTime)
        ++due;
    if (due != mActive)
        CutTo(due);
    if (!mTransition)
        return;
    const KSObserverKeyframe& keyframe = observerKeyframes[mActive];
    const float elapsed = sequencerTime - keyframe.fireTime;
    // A duration of 0 falls to the other branch, so it is not divided by, and the transition ends
    // at once.
    if (elapsed < keyframe.transitionDuration)
        mTransition->progress = elapsed / keyframe.transitionDuration;
    else
        Objects::DestroyNow(mTransition);
}

void KSTimelineObserver::StopTimeline() {
    Release();
}

void KSTimelineObserver::EndTimeline() {
    Release();
}

void KSTimelineObserver::Release() {
    // The active shot goes off first. It may use a camera that is also in the snapshot, and that
    // one has to be on in the end.
    CutTo(-1);
    for (const Handle<Camera>& camera : std::exchange(camerasAtLastSnapShot, {})) {
        if (camera)
            camera->Enabled(true);
    }
    HasDisableCamera = false;
}

void KSTimelineObserver::OnDestroy() {
    Release();
}

void KSTimelineObserver::ApplyCulling() {
    const Ref<UECamera> owner = CameraOwner();
    for (const KSObserverKeyframe& keyframe : observerKeyframes) {
        if (!keyframe.cameraCull || !keyframe.camera)
            continue;
        // Sets every bit of the mask except that of the hidden layer.
        keyframe.camera->cullingMask = ~(1 << kHiddenLayer);
        if (owner && !owner->GetLayerCullDistances().empty())
            keyframe.camera->layerCullDistances = owner->GetLayerCullDistances();
    }
}

void KSTimelineObserver::TakeOverCameras() {
    // The flag holds until Release, so calling this again neither takes a second snapshot nor
    // reorders keyframes under a live index.
    if (std::exchange(HasDisableCamera, true) || observerKeyframes.empty())
        return;
    std::stable_sort(observerKeyframes.begin(), observerKeyframes.end(),
                     [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
    const Handle<Transform> root = Sequence()->GetTransform();
    // layersToIgnore has one bit per layer; a value of 32, for instance, leaves cameras on layer 5
    // running.
    for (const Handle<Camera>& camera : Camera::All()) {
        // One that draws into a texture does not compete for the screen.
        if (camera->targetTexture || (layersToIgnore >> camera->OwnObject().Layer() & 1))
            continue;
        camera->Enabled(false);
        // Cameras below the sequencer are switched off but not noted, so Release does not turn
        // them back on.
        if (!camera->OwnTransform().IsChildOf(root))
            camerasAtLastSnapShot.Add(camera);
    }
}

void KSTimelineObserver::CutTo(int index) {
    Objects::DestroyNow(mTransition);
    const int previous = std::exchange(mActive, index);
    // Off before on, so that a camera used by both shots ends up on.
    if (previous >= 0)
        Switch(observerKeyframes[previous], false);
    if (index < 0)
        return;
    const KSObserverKeyframe& keyframe = observerKeyframes[index];
    Switch(keyframe, true);
    // Jumping back to an earlier shot is a plain cut, whatever its transition type.
    if (keyframe.transitionType == TypeOfTransition::Cut || index < previous)
        return;
    if (index == 0 || !observerKeyframes[index - 1].camera) {
        UELogMan::LogWarning("Cannot use a transition as the first cut in a sequence.");
        return;
    }
    // The source is the neighbour in the list, not the shot that was active: a jump from keyframe
    // 0 to 3 blends from the camera of keyframe 2.
    List<Handle<Camera>> sources{observerKeyframes[index - 1].camera};
    for (const Handle<Camera>& camera : keyframe.additionalSourceCameras)
        sources.Add(camera);
    mTransition = KSCameraTransition::Begin(keyframe.transitionType, sources, keyframe.camera);
}

void KSTimelineObserver::Switch(const KSObserverKeyframe& keyframe, bool on) {
    for (const Handle<Camera>& camera : keyframe.additionalDestinationCameras) {
        if (camera)
            camera->Enabled(on);
    }
    if (!keyframe.camera)
        return;
    keyframe.camera->Enabled(on);
    if (const auto listener = keyframe.camera->GetComponent<AudioListener>())
        listener->Enabled(on);
    // The owner hears only of cameras coming on; switching a shot off does not call it.
    if (const Ref<UECamera> owner = CameraOwner(); owner && on)
        owner->CameraForSeq(keyframe.camera);
}

} // namespace Morrow
