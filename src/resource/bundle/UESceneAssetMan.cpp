/*
 * Loads a level directly from its bundle. `GetScene` opens the bundle, runs the caller's callback
 * and hands over to `LoadScene`, which starts the level load and listens for the scene's enter
 * event. That event leads to `OnLevelLoaded`, which stops listening and unloads the bundle.
 * `mCurScene` links the two ends: it holds the name without its extension, so the extension is
 * added again to find the bundle.
 */
#include "resource/bundle/UESceneAssetMan.h"

#include "client/RUDavadoRoot.h"
#include "core/UELogMan.h"
#include "files/RUDavadoFileUtil.h"
#include "host/asset/LevelLoader.h"
#include "host/text/Numbers.h"
#include "host/text/Strings.h"
#include "resource/ResourceSupport.h"
#include "resource/bundle/UEBundle.h"
#include "scene/UEScene.h"

namespace RUDavado {

UESceneAssetMan::UESceneAssetMan(const Ref<UEDLCMan>& parent) : UEAssetMan(parent) {}

bool UESceneAssetMan::GetScene(const std::string& name, const SceneCallback& callback) {
    if (name.empty()) {
        UELogMan::LogMsg("can not find scene scenename is empty! ");
        return false;
    }
    const Ref<UEBundle> bundle = GetBundle(name);
    if (!bundle) {
        UELogMan::LogMsg(fmt::format("can not find scene: {} in DLC Man!", name));
        return false;
    }
    // False here means that `callback` has not run and no level load was started.
    if (name == mCurScene || !bundle->LoadScene(name))
        return false;
    const std::string scenename = Text::Replace(name, RUDavadoFileUtil::Kelvo3dExt, "");
    callback();
    LoadScene(scenename);
    return true;
}

void UESceneAssetMan::LoadScene(const std::string& scenename) {
    mLoadTime = RealTimeNow();
    UELogMan::LogMsg("Begin load Scene: " + Text::ToString(mLoadTime));
    mCurScene = scenename;
    // Subscribed before the load starts, so an event raised during the load is not missed.
    if (const Ref<UEScene> scene = RUDavadoRoot::Scene())
        scene->OnEnterSceneCallBack.Add({this, &UESceneAssetMan::OnLevelLoaded});
    LevelLoader::Load(scenename);
}

void UESceneAssetMan::OnLevelLoaded() {
    // Removed again because `LoadScene` adds the handler for each load.
    if (const Ref<UEScene> scene = RUDavadoRoot::Scene())
        scene->OnEnterSceneCallBack.Remove({this, &UESceneAssetMan::OnLevelLoaded});
    if (const Ref<UEBundle> bundle = GetBundle(mCurScene + RUDavadoFileUtil::Kelvo3dExt))
        bundle->UnloadBundle(false);
    UELogMan::LogMsg("load Scene time: " + Text::ToString(RealTimeNow() - mLoadTime));
}

bool UESceneAssetMan::HasAssetLoaded(const std::string& name) const {
    return false;
}

} // namespace RUDavado
