#pragma once

#include "audio/cutscene/Morrow.h"
#include "host/math/Quaternion.h"
#include "host/object/SceneObject.h"
#include "render/AssetLease.h"

namespace RUDavado {

class StringsMap;

/// Plays one cut-scene at a time: loads its template and actors, blends the camera in, and reports the end.
/// One for the process. Times are seconds. Main thread only.
class UE_SCRIPT UEKSequencerMan : public Object {
public:
    using BeforePreLoadMod = Delegate<void(Handle<PreLoadMod>)>;

    /// Actors load in their editor form.
    bool bEditor = false;

    UE_PROPERTY static Ref<UEKSequencerMan> Instance();
    /// Never makes the instance.
    UE_HIDDEN static bool IsInEditorMode();

    /// Keeps the hooks, which run before each actor loads and when a cut-scene is ready, and reads the text table.
    bool Init(const BeforePreLoadMod& beforePreLoadModCallback, const Delegate<void()>& onModLoadedCallback);
    /// Stops the current cut-scene first. `time` is the length of the blend from the main camera.
    void PlaySequencer(const std::string& path, float time, bool bui, bool sync,
                       const Delegate<void()>& finishedCallback, bool shadow, const Handle<Transform>& parent);
    /// The finished callback runs, unless the template is still loading.
    void StopCurSequencer();
    /// Later cut-scenes start paused too, until `ResumeCurSequencer`.
    void PauseCurSequencer();
    void ResumeCurSequencer();
    void Tick(float deltime);

    std::optional<std::string> GetString(const std::string& key) const;
    Handle<Morrow::KSSequencer> GetCurSequencer() const { return mCurSequencer; }
    std::string GetCurSequencerPath() const { return mCurSequencerPath; }
    UE_PROPERTY std::string SequencePath() const { return mCurSequencerPath; }
    bool IsShowUI() const { return mIsShowUI; }
    bool IsPlaying() const { return mIsPlaying; }
    bool IsCurSequencerCanSkip() const;
    int GetShowDataSet() const;

    /// Takes an instance over and loads its actors. The callback runs when they and the sequencer are ready.
    void PreloadProcess(const Handle<SceneObject>& sequence, const Delegate<void()>& onAllModelLoaded);
    void ResetModTransform();
    void ReleaseModRes();
    void ReleaseSequencerInstanceRes();
    /// Drops the cut-scene without its finished callback.
    void ReleaseKSequencerMan();

private:
    void Reset(bool isClearCallBack);
    void ReleaseSequencerAssetRes();
    void LoadSequencer(const std::string& path, bool sync, const Handle<Transform>& parent);
    void OnSequencerAssetLoaded(const std::string& name, const Ref<Object>& asset);
    void LoadActor(PreLoadMod& actor);
    bool IsAllModLoaded() const;
    void StartWhenReady();
    void OnModLoaded();
    void Blend(float deltime);
    void PlaceStartCamera(float share);
    void PlayCurSequencer();
    void PlayFinished(Handle<Morrow::KSSequencer> sequencer);
    /// Runs a step of the sequencer, if there is one, and logs what it throws.
    void Guarded(void (Morrow::KSSequencer::*step)());

    AssetLease mTemplate;
    List<Handle<PreLoadMod>> mModList;
    Ref<StringsMap> mTextMap;
    Delegate<void()> mOnAllModelLoaded;
    BeforePreLoadMod mBeforePreLoadModCallback;
    Delegate<void()> mOnModLoadedCallback;
    Delegate<void()> mFinishedCallback;
    Handle<Morrow::KSSequencer> mCurSequencer;
    Handle<Transform> mParentTransform;
    std::string mCurSequencerPath;
    bool mIsSync = false;
    bool mIsPause = false;
    bool mIsShadow = false;
    bool mIsShowUI = false;
    bool mIsPlaying = false;

    // The camera blend: its length, how much of it has run, and its two ends.
    float mTime = 0;
    float mCurTime = 0;
    Handle<Transform> mPreCamera;
    Handle<Transform> mCurCamera;
    Vector3 mDestPosition;
    Quaternion mDestRotation;
};

} // namespace RUDavado
