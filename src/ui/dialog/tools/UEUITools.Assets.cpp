/*
 * Loads dialog templates and UI assets, and decides which texture paths may be loaded. GetUIAsset
 * asks CanLoadAsset first and then hands over to GetAsset, which queues an asynchronous load. The
 * gate depends on two shared values, IsLoadUITexture and ConstTextures, which are reset at
 * shutdown.
 */
#include "ui/dialog/UEUITools.h"
#include "client/RUDavadoRoot.h"
#include "files/CommonUtility.h"
#include "host/object/FrameLoop.h"
#include "host/object/Scene.h"
#include "host/text/Strings.h"
#include "resource/UEResourceMan.h"
#include "ui/control/UIResConfig.h"

namespace UEDialog {

namespace {

const FrameHook kOpenGate(FramePhase::Shutdown, [] {
    UEUITools::IsLoadUITexture = false;
    UEUITools::ConstTextures.reset();
});

} // namespace

Ref<HostObject> UEUITools::GetPanelPrefab(const std::string& resPath, bool fromBundle) {
    const Ref<Object> asset = CommonUtility::GetAsset(resPath, fromBundle);
    const Ref<Template> prefab = As<Template>(asset);
    // The asset may be a template or a bare scene object; for anything else the root is null and
    // so is the result.
    const Handle<SceneObject> root = prefab ? prefab->Root() : Handle<SceneObject>(As<SceneObject>(asset));
    if (const Handle<UIResConfig> config = root ? root->GetComponent<UIResConfig>() : nullptr)
        config->Load();
    // Also done for an asset of the wrong kind, so that each bundle load is matched by a release.
    if (asset && fromBundle)
        CommonUtility::ReleaseAsset(resPath);
    return root ? As<HostObject>(asset) : nullptr;
}

Ref<HostObject> UEUITools::GetPrefab(const std::string& resPath, bool) {
    return GetPanelPrefab(resPath, static_cast<bool>(RUDavadoRoot::ResMgr()));
}

bool UEUITools::GetAsset(const std::string& resPath, const LoadCallback& callback) {
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr();
    return resources &&
           resources->GetAsset(resPath, callback, LOADPRIORITY::HIGH, ASSET_STAY_TYPE::USE_LIFE, LOAD_ASYNC::ASYNC);
}

bool UEUITools::GetUIAsset(const std::string& resPath, const LoadCallback& callback) {
    if (CanLoadAsset(resPath))
        return GetAsset(resPath, callback);
    // A refused path still gets its callback, at once and with null.
    callback(resPath, nullptr);
    return false;
}

bool UEUITools::CanLoadAsset(const std::string& resPath) {
    if (resPath.empty() || resPath.starts_with(ATLAS_SOURCE_PATH))
        return false;
    // The list matters only for paths under TEXTURES_PATH while IsLoadUITexture is off. Without a
    // list they all pass.
    if (!resPath.starts_with(TEXTURES_PATH) || IsLoadUITexture || !ConstTextures)
        return true;
    // The entry has to contain the path, not the reverse, so a path without its extension matches
    // an entry that has one.
    return std::ranges::any_of(*ConstTextures,
                               [&](const std::string& entry) { return Text::Contains(entry, resPath); });
}

bool UEUITools::IsFullPath(const std::string& path) {
    return Text::Contains(path, '.');
}

} // namespace UEDialog
