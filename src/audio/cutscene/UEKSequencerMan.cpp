/*
 * Takes one cut-scene from a template path to its finished callback. `PlaySequencer` clears the
 * previous one and loads the template; `PreloadProcess` then adopts the instance and loads the
 * actors below its "PreLoad" object. Actors and sequencer may become ready in any order, so each
 * reports to `StartWhenReady`, which hands over to `OnModLoaded` once nothing is outstanding. Play
 * starts there, or after a camera blend that `Tick` advances. Once a sequencer exists, its natural
 * end, a stop and a failed actor all meet in `PlayFinished`, and `Reset` is the shared teardown.
 */
#include "audio/cutscene/UEKSequencerMan.h"

#include "audio/cutscene/KSSequencer.h"
#include "audio/cutscene/PreLoadMod.h"
#include "client/RUDavadoRoot.h"
#include "client/RUDavadoUtil.h"
#include "core/UELogMan.h"
#include "files/StringsMap.h"
#include "files/UELanguage.h"
#include "host/object/FrameLoop.h"
#include "host/object/Log.h"
#include "host/object/Scene.h"
#include "host/render/Camera.h"
#include "render/camera/UECamera.h"

#include <algorithm>

namespace RUDavado {
namespace {

constexpr const char* kTextTable = "Assets&Resources&Config&Language&ksequencer_text.txt";
constexpr int kInterfaceLayer = 16;
/// A longer frame, such as one that loaded something, counts as `kStepAfterHitch`.
constexpr float kLongestStep = 0.5f;
constexpr float kStepAfterHitch = 0.033f;

Ref<UEKSequencerMan> msInstance;

// Lets the instance go in the host's shutdown phase instead of leaving it to static destruction.
const FrameHook forgetAtShutdown(FramePhase::Shutdown, [] { msInstance = nullptr; });

} // namespace

Ref<UEKSequencerMan> UEKSequencerMan::Instance() {
    if (!msInstance)
        msInstance = New<UEKSequencerMan>();
    return msInstance;
}

bool UEKSequencerMan::IsInEditorMode() {
    return msInstance && msInstance->bEditor;
}

bool UEKSequencerMan::Init(const BeforePreLoadMod& beforePreLoadModCallback,
                           const Delegate<void()>& onModLoadedCallback) {
    mBeforePreLoadModCallback = beforePreLoadModCallback;
    mOnModLoadedCallback = onModLoadedCallback;
    mTextMap = New<StringsMap>();
    // A failed load returns false but leaves the hooks set, so cut-scenes can still be played.
    if (mTextMap->LoadData(UELanguage::GetPathByCurLanguage(kTextTable, ENUM_LANGUAGE_RES::LANGUAGE_RES_CONFIG_TXT)))
        return true;
    UELogMan::LogError("ksequencer_text string load error!");
    return false;
}

void UEKSequencerMan::PlaySequencer(const std::string& path, float time, bool bui, bool sync,
                                    const Delegate<void()>& finishedCallback, bool shadow,
                                    const Handle<Transform>& parent) {
    // The old cut-scene's finished callback runs inside this call, before anything of the new one
    // is stored. An empty path therefore amounts to a plain stop.
    StopCurSequencer();
    if (path.empty())
        return;
    // Needed after the stop as well: with no sequencer yet, `StopCurSequencer` returns early and
    // leaves the callback and settings of a template that was still loading. A cut-scene started
    // by the old finished callback is dropped here too.
    Reset(true);
    // Checked after the reset, so a rejected path leaves the manager idle, and its
    // `finishedCallback` is never stored or run.
    if (!path.ends_with(".template")) {
        UELogMan::LogError("the path is Error." + path);
        return;
    }
    // All of this must be stored before the load, because a sync load runs through to the actors,
    // and possibly to the start of play, before `LoadSequencer` returns.
    mCurSequencerPath = path;
    mTime = time;
    mFinishedCallback = finishedCallback;
    mIsSync = sync;
    mIsShowUI = bui;
    mIsShadow = shadow;
    LoadSequencer(path, sync, parent);
}

void UEKSequencerMan::StopCurSequencer() {
    // Stands before the null check so that a template still loading is let go even though no
    // sequencer exists.
    ReleaseSequencerAssetRes();
    // A copy, because `Stop` may itself lead to `PlayFinished`, which empties `mCurSequencer`. The
    // call below then fails the comparison there, and the finished callback does not run twice.
    const Handle<Morrow::KSSequencer> sequencer = mCurSequencer;
    if (!sequencer)
        return;
    sequencer->Stop();
    PlayFinished(sequencer);
}

void UEKSequencerMan::PauseCurSequencer() {
    // `Reset` leaves this flag alone, which is how a pause carries over to the next cut-scene.
    mIsPause = true;
    Guarded(&Morrow::KSSequencer::Pause);
}

void UEKSequencerMan::ResumeCurSequencer() {
    mIsPause = false;
    PlayCurSequencer();
}

void UEKSequencerMan::Tick(float deltime) {
    // The local reference stays usable if the update ends the cut-scene and empties
    // `mCurSequencer`. A frame of 2 s advances the sequencer by 0.033 s, one of 0.4 s by the full
    // 0.4 s; the blend below gets the frame time unaltered.
    if (const Ref<Morrow::KSSequencer> sequencer = mCurSequencer; sequencer && !RUDavadoRoot::IsEditor())
        sequencer->UpdateSequencer(deltime > kLongestStep ? kStepAfterHitch : deltime);
    // A length of 0 means no blend is pending: `OnModLoaded` sets it when there is nothing to
    // blend, `Blend` when it is done.
    if (mIsPlaying && mTime != 0)
        Blend(deltime);
}

std::optional<std::string> UEKSequencerMan::GetString(const std::string& key) const {
    return mTextMap ? mTextMap->GetString(key) : std::nullopt;
}

bool UEKSequencerMan::IsCurSequencerCanSkip() const {
    return mCurSequencer && mCurSequencer->CanSkip();
}

int UEKSequencerMan::GetShowDataSet() const {
    return mCurSequencer ? mCurSequencer->ShowDataSet() : 0;
}

void UEKSequencerMan::PreloadProcess(const Handle<SceneObject>& sequence, const Delegate<void()>& onAllModelLoaded) {
    const auto sequencer = sequence->GetComponent<Morrow::KSSequencer>();
    if (!sequencer) {
        UELogMan::LogError("The cut-scene has no KSSequencer on its root: " + sequence->Name());
        return;
    }
    mOnAllModelLoaded = onAllModelLoaded;
    mCurSequencer = sequencer;
    sequencer->SequencePath(mCurSequencerPath);
    sequencer->PlaybackInited.Set([this](Handle<Morrow::KSSequencer>) { StartWhenReady(); });

    // The list is filled completely before the first actor loads. If each were loaded as it was
    // found, the first to finish would look like all of them and start the cut-scene too early.
    mModList.Clear();
    if (const Handle<Transform> preload = sequence->OwnTransform().Find("PreLoad")) {
        for (const Handle<Transform>& child : preload->Children()) {
            if (const auto actor = child->GetComponent<PreLoadMod>())
                mModList.Add(actor);
        }
    }
    // The hook, or a failed load, may end the cut-scene at any step.
    for (const Handle<PreLoadMod>& actor : List(mModList)) {
        // The loop runs over a copy because `ReleaseModRes` empties `mModList` when the cut-scene
        // ends midway. The check is repeated below since the hook itself may end the cut-scene or
        // destroy the actor.
        if (mCurSequencer == sequencer)
            mBeforePreLoadModCallback(actor);
        if (mCurSequencer == sequencer && actor)
            LoadActor(*actor);
    }
    // Covers a cut-scene without actors, where no model callback would ever come.
    StartWhenReady();
}

void UEKSequencerMan::ResetModTransform() {
    for (const Handle<PreLoadMod>& actor : mModList) {
        if (actor)
            actor->ResetTransform();
    }
}

void UEKSequencerMan::ReleaseModRes() {
    for (const Handle<PreLoadMod>& actor : std::exchange(mModList, {})) {
        if (actor)
            actor->DestroyModel();
    }
}

void UEKSequencerMan::ReleaseSequencerInstanceRes() {
    if (const Handle<Morrow::KSSequencer> sequencer = std::exchange(mCurSequencer, {})) {
        // `mCurSequencer` is already empty here, so a finish reported during the release is
        // ignored by `PlayFinished`.
        sequencer->Release();
        Objects::Destroy(sequencer->GetSceneObject());
    }
}

void UEKSequencerMan::ReleaseKSequencerMan() {
    Reset(true);
}

// Only `PlayFinished` passes false, because it still has to run the callback after the teardown.
void UEKSequencerMan::Reset(bool isClearCallBack) {
    ReleaseSequencerAssetRes();
    // Events let go of the actors before the pool gets those back.
    ReleaseSequencerInstanceRes();
    ReleaseModRes();
    mOnAllModelLoaded = nullptr;
    mIsSync = mIsShadow = mIsPlaying = mIsShowUI = false;
    mParentTransform = mPreCamera = mCurCamera = nullptr;
    mTime = mCurTime = 0;
    if (isClearCallBack)
        mFinishedCallback = nullptr;
}

void UEKSequencerMan::ReleaseSequencerAssetRes() {
    mTemplate.Release();
    mCurSequencerPath.clear();
}

void UEKSequencerMan::LoadSequencer(const std::string& path, bool sync, const Handle<Transform>& parent) {
    mParentTransform = parent;
    if (sync)
        OnSequencerAssetLoaded(path, mTemplate.Load(path));
    else
        mTemplate.Request(path, {this, &UEKSequencerMan::OnSequencerAssetLoaded});
}

void UEKSequencerMan::OnSequencerAssetLoaded(const std::string& name, const Ref<Object>& asset) {
    const Ref<Template> source = As<Template>(asset);
    if (!source)
        return;
    const Handle<SceneObject> instance = source->Instantiate();
    instance->KeepAcrossLevels();
    instance->Name(source->Root()->Name());
    if (mParentTransform) {
        instance->OwnTransform().SetParent(mParentTransform);
        instance->OwnTransform().LocalPosition(Vector3());
        instance->OwnTransform().LocalRotation(Quaternion::Identity());
    }
    // An instance without a sequencer is not taken over, so nothing else would destroy it: the
    // check below does.
    PreloadProcess(instance, {this, &UEKSequencerMan::OnModLoaded});
    if (!instance->GetComponent<Morrow::KSSequencer>())
        Objects::Destroy(instance);
}

void UEKSequencerMan::LoadActor(PreLoadMod& actor) {
    // Both callbacks must be bound before the load, which can succeed or fail before it returns.
    actor.modelLoaded = {this, &UEKSequencerMan::StartWhenReady};
    actor.modelFailed = {this, &UEKSequencerMan::StopCurSequencer};
    if (bEditor)
        actor.LoadModelForEditor();
    else
        actor.LoadModel(mIsSync, mIsShadow);
}

bool UEKSequencerMan::IsAllModLoaded() const {
    // A destroyed actor counts as ready, so it cannot hold up the start. An empty list is ready
    // too.
    return std::all_of(mModList.begin(), mModList.end(),
                       [](const Handle<PreLoadMod>& actor) { return !actor || actor->isLoaded; });
}

void UEKSequencerMan::StartWhenReady() {
    // Taking the delegate out before calling it makes the handover happen once. Later calls find
    // it empty, so an empty delegate must be callable.
    if (mCurSequencer && mCurSequencer->IsInit() && IsAllModLoaded())
        std::exchange(mOnAllModelLoaded, {})();
}

void UEKSequencerMan::OnModLoaded() {
    if (mIsSync)
        Guarded(&Morrow::KSSequencer::PreLoadEffect);
    if (!mCurSequencer)
        return;
    mCurSequencer->SetCameraIgnore(true, kInterfaceLayer);
    mCurSequencer->PlaybackFinished.Set({this, &UEKSequencerMan::PlayFinished});
    mIsPlaying = true;
    RUDavadoUtil::SetCameraCullAndDistance(false, 200);

    if (const Handle<Camera> camera = mTime > 0 ? mCurSequencer->GetStartCamera() : nullptr) {
        mPreCamera = RUDavadoRoot::UECamera()->GetCameraMainTransform();
        mCurCamera = camera->GetTransform();
        // The blend moves the start camera itself, so its authored pose has to be saved before
        // `PlaceStartCamera` first overwrites it.
        mDestPosition = mCurCamera->Position();
        mDestRotation = mCurCamera->Rotation();
        PlaceStartCamera(0);
    } else {
        mTime = 0;
        PlayCurSequencer();
        if (mIsPause)
            PauseCurSequencer();
    }
    // With a blend this hook runs as the blend begins, not when the sequencer starts to play.
    mOnModLoadedCallback();
}

void UEKSequencerMan::Blend(float deltime) {
    // With a length of 1 s and frames of 0.25 s, four calls place the camera at shares 0, 0.25,
    // 0.5 and 0.75; the fifth finds 1 s elapsed and goes on to play or pause.
    if (mTime > mCurTime) {
        PlaceStartCamera(mCurTime / mTime);
        mCurTime += deltime;
        return;
    }
    mTime = mCurTime = 0;
    if (mIsPause)
        PauseCurSequencer();
    else
        PlayCurSequencer();
}

void UEKSequencerMan::PlaceStartCamera(float share) {
    // If either camera is gone the move is skipped, but `Blend` keeps counting and still starts
    // the cut-scene.
    if (!mPreCamera || !mCurCamera)
        return;
    // The near end is read afresh on each call, so the blend follows a main camera that is still
    // moving.
    mCurCamera->Position(Vector3::Slerp(mPreCamera->Position(), mDestPosition, share));
    mCurCamera->Rotation(Quaternion::Slerp(mPreCamera->Rotation(), mDestRotation, share));
}

void UEKSequencerMan::PlayCurSequencer() {
    Guarded(&Morrow::KSSequencer::Play);
}

void UEKSequencerMan::PlayFinished(Handle<Morrow::KSSequencer> sequencer) {
    // A script may have finished or replaced it while it was stopping.
    if (sequencer != mCurSequencer)
        return;
    Reset(false);
    // The callback is moved out before it runs, so it may call `PlaySequencer` and the callback
    // stored by that call is kept.
    std::exchange(mFinishedCallback, {})();
}

void UEKSequencerMan::Guarded(void (Morrow::KSSequencer::*step)()) {
    // Only exceptions derived from `std::exception` stop here. The caller then carries on, so
    // `OnModLoaded` still reaches its hook after a failed `Play`.
    try {
        if (const Ref<Morrow::KSSequencer> sequencer = mCurSequencer)
            std::invoke(step, *sequencer);
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
    }
}

} // namespace RUDavado
