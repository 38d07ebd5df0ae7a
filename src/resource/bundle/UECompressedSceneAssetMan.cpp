/*
 * Takes a level request from GetScene through the opening of its bundle to the start and arrival
 * of the level. mNewScene is the level wanted, mCurScene the one started last, and mStartedLevels
 * the started levels not settled yet, each with one hold on its bundle. OnLoadBundle calls
 * LoadScene only for the bundle still wanted; OnSceneLevelLoaded settles arrivals and Update
 * settles failures. Both must take an entry off the list before CloseBundle, which looks for
 * remaining entries with the same bundle.
 */
#include "resource/bundle/UECompressedSceneAssetMan.h"

#include "client/RUDavadoRoot.h"
#include "core/UELogMan.h"
#include "files/RUDavadoFileUtil.h"
#include "host/asset/LevelLoader.h"
#include "host/object/Log.h"
#include "host/text/Numbers.h"
#include "host/text/Strings.h"
#include "resource/ResourceSupport.h"
#include "resource/UEResourceMan.h"
#include "resource/bundle/UEBundle.h"
#include "resource/queue/UEBundleLoadingMan.h"

namespace RUDavado {

using enum SCENE_LOADING_STATE;

bool UECompressedSceneAssetMan::StartedLevel::HasFailed() const {
    return !request || (request->IsDone() && !request->Result());
}

bool UECompressedSceneAssetMan::StartedLevel::IsActiveLevel() const {
    const Ref<Level> active = Level::Active();
    if (!active || !request || !request->IsDone())
        return false;
    if (request->Result())
        return request->Result() == active;
    // A request has no result yet while its level is being announced.
    return Text::EqualsIgnoreCase(active->Name(), RUDavadoFileUtil::GetFileNameWithoutExtentByPathName(scene));
}

UECompressedSceneAssetMan::UECompressedSceneAssetMan(const Ref<UEDLCMan>& parent) : UEAssetMan(parent) {}

bool UECompressedSceneAssetMan::GetScene(const std::string& name, const SceneCallback& callback) {
    if (name.empty()) {
        UELogMan::LogMsg("SceneMan: can not find scene scenename is empty! " + StateSuffix());
        return false;
    }
    // The level that is in may be loaded again; one that is still on its way is not asked for twice.
    const bool reloadsTheLevelThatIsIn = mState == SCENE_LOADED && name == mCurScene;
    if (!reloadsTheLevelThatIsIn && (name == mCurScene || name == mNewScene)) {
        UELogMan::LogMsg("SceneMan: load the same scene of " + name + StateSuffix());
        return false;
    }
    const Ref<UEBundle> bundle = GetBundle(name);
    if (!bundle) {
        UELogMan::LogMsg("can not find scene in bundlemap of " + name + StateSuffix());
        callback();
        return false;
    }

    mNewScene = name;
    // While A is still loading, a request for B overtakes it: with B's bundle closed the state
    // becomes SCENE_BUNDLE_CHANGED_LOADING, with it open SCENE_BUNDLE_CHANGE_LOADED. The state
    // must be set before LoadScene, which starts a level only in the two states that stand for an
    // open bundle.
    const bool overtakes = !mStartedLevels.empty();
    if (bundle->IsLoaded()) {
        UELogMan::LogMsg("GetScene of bundle is loaded" + bundle->BundleName + StateSuffix());
        mState = overtakes ? SCENE_BUNDLE_CHANGE_LOADED : SCENE_BUNDLE_LOADED;
        LoadScene();
    } else {
        mState = overtakes ? SCENE_BUNDLE_CHANGED_LOADING : SCENE_BUNDLE_LOADING;
        OpenBundle(bundle);
    }
    return true;
}

void UECompressedSceneAssetMan::OpenBundle(const Ref<UEBundle>& bundle) {
    const auto opening = New<UEBundleLoadParam>(bundle, BundleCallback(this, &UECompressedSceneAssetMan::OnLoadBundle));
    opening->BundleLoadPriority = LOADPRIORITY::HIGHEST;
    opening->BundleLoadAsyncType = LOAD_ASYNC::SYNC;
    RUDavadoRoot::ResMgrImp()->BundleLoadingMan()->AddLoader(opening);
    UELogMan::LogMsg("GetScene of load scenebundle " + bundle->BundleName + StateSuffix());
    if (!mDicLoadingBundle.TryAdd(bundle->BundleName, bundle)) {
        UELogMan::LogError("UECompressedSceneAssetMan GetScene() is already loading bundle " + bundle->BundleName +
                           StateSuffix());
    }
}

void UECompressedSceneAssetMan::OnLoadBundle(const std::string& name, const Ref<UEBundleLoading>& loading) {
    const Ref<UEBundle> bundle = GetLoadingBundle(name);
    if (!bundle) {
        UELogMan::LogMsg(
            fmt::format("UECompressedSceneAssetMan OnLoadBundle of null: {} state: {}", name, EnumName(mState)));
        return;
    }
    mDicLoadingBundle.Remove(name);
    const bool waiting = mState == SCENE_BUNDLE_LOADING || mState == SCENE_BUNDLE_CHANGED_LOADING;
    // Compared by bundle with the newest request. If A's bundle comes in after B was asked for,
    // and B lies elsewhere, A's bundle is not wanted; if both lie in one bundle, its arrival
    // serves B.
    const bool wanted = waiting && GetBundle(mNewScene) == bundle;
    if (!loading->IsBundleValid() && !bundle->IsLoaded()) {
        OnBundleFailed(name, loading, wanted);
        return;
    }

    bundle->SetAssetBundle(loading->GetAssetBundle());
    if (wanted) {
        mState = mState == SCENE_BUNDLE_LOADING ? SCENE_BUNDLE_LOADED : SCENE_BUNDLE_CHANGE_LOADED;
        UELogMan::LogMsg("OnLoadBundle of set bundle begin load scene: " + name + StateSuffix());
        LoadScene();
    } else if (loading->Param->AssetCallBacks.empty()) {
        // Its request has been overtaken, and no asset waits for it.
        HoldBundle(bundle);
        // CloseBundle gives up a hold, so one is taken just before to keep the holds even.
        CloseBundle(bundle);
    }
}

void UECompressedSceneAssetMan::OnBundleFailed(const std::string& name, const Ref<UEBundleLoading>& loading,
                                               bool wanted) {
    UELogMan::LogException(fmt::format("OnLoadBundle of loading bundle failed: {} isdone: {} bundle is null {}", name,
                                       Text::ToString(loading->IsDone()), StateSuffix()));
    Log::Error("OnLoadBundle of loading bundle failed bundle is null of " + name);
    if (wanted)
        AbandonRequest();
}

void UECompressedSceneAssetMan::LoadScene() {
    if (mState != SCENE_BUNDLE_CHANGE_LOADED && mState != SCENE_BUNDLE_LOADED) {
        UELogMan::LogError(fmt::format("LoadScene error: {} load state: {} curscene: {} newscene: {}", mNewScene,
                                       EnumName(mState), mCurScene, mNewScene));
        return;
    }
    UELogMan::LogMsg(fmt::format("LoadScene curstate: {} begin load scene: {}", EnumName(mState), mNewScene));
    mCurScene = mNewScene;
    // Cleared here, so that a failure of this start cannot lead AbandonRequest back to
    // SCENE_LOADED.
    mCurSceneEntered = false;
    mState = SCENE_LOADING;

    const Ref<UEBundle> bundle = GetBundle(mCurScene);
    mCurSceneBundleName = bundle->BundleName;
    HoldBundle(bundle);
    // By its whole path, since a level of the same name may lie in another open bundle.
    mStartedLevels.Add({mCurScene, bundle, LevelLoader::LoadAsync(bundle->GetAssetPathNameForLoad(mCurScene))});
}

bool UECompressedSceneAssetMan::OnSceneLevelLoaded() {
    UELogMan::LogMsg(fmt::format("OnSceneLevelLoaded curstate: {} mNewScene: {} mCurScene: {}", EnumName(mState),
                                 mNewScene, mCurScene));
    // With no started level behind the report, the answer is true only if the list is empty and no
    // overtaking request is waiting for its bundle.
    const auto reported = std::ranges::find_if(mStartedLevels, &StartedLevel::IsActiveLevel);
    if (reported == mStartedLevels.end())
        return mStartedLevels.empty() && mState != SCENE_BUNDLE_CHANGED_LOADING;

    // Those before it have failed, or came in unreported.
    for (auto left = reported - mStartedLevels.begin() + 1; left > 0; --left)
        CloseBundle(mStartedLevels.TakeAt(0).bundle);
    // If B overtook A and both were started, A's arrival leaves B in the list and answers false;
    // B's arrival empties the list and answers true. If B's bundle is still opening when A
    // arrives, the list is empty but the state is not SCENE_LOADING, so A is refused as well.
    if (!mStartedLevels.empty() || mState != SCENE_LOADING) {
        UELogMan::LogMsg(fmt::format("OnSceneLevelLoaded mNewScene: {} Cur scene: {} load state: {}", mNewScene,
                                     mCurScene, EnumName(mState)));
        return false;
    }
    mState = SCENE_LOADED;
    mCurSceneEntered = true;
    return true;
}

void UECompressedSceneAssetMan::Update() {
    // Goes backwards because TakeAt shortens the list. Failures can also cascade this way: if B
    // fails, AbandonRequest makes the older A current again, and if A has failed too, the next
    // step abandons that as well.
    for (int i = mStartedLevels.Count() - 1; i >= 0; --i) {
        if (!mStartedLevels[i].HasFailed())
            continue;
        const StartedLevel failed = mStartedLevels.TakeAt(i);
        CloseBundle(failed.bundle);
        if (failed.scene == mCurScene && mState == SCENE_LOADING)
            AbandonRequest();
    }
    UEAssetMan::Update();
}

void UECompressedSceneAssetMan::AbandonRequest() {
    // With the name cleared, GetScene no longer refuses the failed level as a repeat.
    mNewScene.clear();
    if (!mStartedLevels.empty()) {
        // The level that was overtaken is the one to enter after all.
        mCurScene = mStartedLevels.back().scene;
        mCurSceneBundleName = mStartedLevels.back().bundle->BundleName;
        mState = SCENE_LOADING;
    } else if (mCurSceneEntered) {
        // Only the opening of a newer bundle failed, so the level entered before is still the
        // current one.
        mState = SCENE_LOADED;
    } else {
        mCurScene.clear();
        mState = NONE;
    }
}

void UECompressedSceneAssetMan::CloseBundle(const Ref<UEBundle>& bundle) {
    // Two started levels can share a bundle, and unloading it for one would take it from the
    // other, so then just the hold is given up. The same goes for a bundle that must stay open.
    const bool holdsAnotherLevel = std::ranges::count(mStartedLevels, bundle, &StartedLevel::bundle) > 0;
    if (holdsAnotherLevel || bundle->IsNotUnLoadPackage())
        ReleaseHold(bundle);
    else
        UnloadBundle(bundle->BundleName, false);
}

void UECompressedSceneAssetMan::Release() {
    UEAssetMan::Release();
    UELogMan::LogMsg(fmt::format("Release: {} mNewScene: {} mCurScene: {}", EnumName(mState), mNewScene, mCurScene));
    // An empty list and a cleared flag steer AbandonRequest into its last branch, so that both
    // names are emptied and the state ends as NONE.
    mStartedLevels.Clear();
    mCurSceneEntered = false;
    AbandonRequest();
}

bool UECompressedSceneAssetMan::HasAssetLoaded(const std::string& name) const {
    return false;
}

std::string UECompressedSceneAssetMan::StateSuffix() const {
    return fmt::format(" state: {} curscene: {} newscene: {}", EnumName(mState), mCurScene, mNewScene);
}

} // namespace RUDavado
