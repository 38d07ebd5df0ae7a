/*
 * Turns a content name into a path or URL by trying the places where a file may lie, with
 * downloaded copies ahead of packaged ones. The lookups for direct reading and for web reading
 * share the name check and the update folder test, and web requests are built on the second of
 * them. No state is kept here, so each call looks at the disk again.
 */
#include "resource/web/UEWWWUtil.h"

#include "client/RUDavadoUtil.h"
#include "files/RUDavadoFileUtil.h"
#include "host/system/Application.h"
#include "host/system/WebRequest.h"
#include "host/text/Strings.h"
#include "platform/sdk/SDKMan.h"
#include "update/manifest/UEVersionInResources.h"

namespace RUDavado {
namespace {

constexpr char kFileScheme[] = "file:///";

} // namespace

std::string UEWWWUtil::GetStreamAssetsPathForLoadFromFile() {
    return Application::PackagedFolder();
}

std::string UEWWWUtil::GetStreamAssetsPathForWWWLoad() {
    return kFileScheme + Application::PackagedFolder();
}

bool UEWWWUtil::GetBundleFilePathForLoadFromUpdate(const std::string& name, Out<std::string> path) {
    path = RUDavadoFileUtil::UPDATE_DIRECTORY() + name;
    return StaysInFolder(name) && RUDavadoFileUtil::FileExists(path);
}

bool UEWWWUtil::IsFileExistsInStreamingAssets(const std::string& name, Out<std::string> path) {
    path = GetStreamAssetsPathForLoadFromFile() + "/" + name;
    if (!StaysInFolder(name))
        return false;
    // On this channel the answer comes from `UEVersionInResources` alone; neither the bridge nor
    // the disk is asked.
    if (RUDavadoUtil::IsAmericaChannel())
        return UE::Update::UEVersionInResources::IsAssetExist(name);

    if (const Handle<SDKMan> sdk = SDKMan::GetInstance())
        return sdk->SDKAssetsIsFileExists(name);
    // Tools run without the bridge.
    return RUDavadoFileUtil::FileExists(path);
}

std::string UEWWWUtil::GetBundleFilePathForLoadFromFile(const std::string& name, bool fromStreamingAssets) {
    if (!StaysInFolder(name))
        return {};
    if (fromStreamingAssets)
        return GetStreamAssetsPathForLoadFromFile() + "/" + name;
    std::string path;
    if (GetBundleFilePathForLoadFromUpdate(name, path))
        return path;
    path = RUDavadoFileUtil::UPDATE_INGAME_DIRECTORY() + name;
    // The second test overwrites `path` with the packaged one, but runs only when the in-game
    // update folder has no copy. So `path` names the place that matched.
    if (RUDavadoFileUtil::FileExists(path) || IsFileExistsInStreamingAssets(name, path))
        return path;
    return {};
}

std::string UEWWWUtil::GetBundleFilePathForWWWLoad(const std::string& name, bool fromStreamingAssets) {
    if (!StaysInFolder(name))
        return {};
    // The in-game update folder is not tried here, unlike in `GetBundleFilePathForLoadFromFile`.
    if (std::string path; !fromStreamingAssets && GetBundleFilePathForLoadFromUpdate(name, path))
        return kFileScheme + path;
    return GetStreamAssetsPathForWWWLoad() + "/" + name;
}

Ref<WebRequest> UEWWWUtil::CreateWWW(const std::string& name, bool fromStreamingAssets) {
    const Ref<WebRequest> request =
        WebRequest::GetLocalOrRemote(GetBundleFilePathForWWWLoad(name, fromStreamingAssets));
    request->Send();
    return request;
}

std::string UEWWWUtil::GetMovieFilePathForLoadFromFile(const std::string& name) {
    return GetStreamAssetsPathForLoadFromFile() + "/" + name;
}

bool UEWWWUtil::StaysInFolder(const std::string& name) {
    if (name.starts_with('/') || name.starts_with('\\') || Text::Contains(name, '\0'))
        return false;
    // Only a part that is exactly ".." refuses the name; dots inside a longer part, as in "a..b",
    // do not.
    return !List<std::string>(Text::SplitAny(name, RUDavadoFileUtil::msPathTrim)).Contains("..");
}

} // namespace RUDavado
