/*
 * Gives scripts blocking and background downloads, web requests, and reads of local pictures and
 * packaged texts. A blocking download uses a downloader that is released when the call ends, while
 * background work goes to one global downloader shared by all instances. Each file download
 * carries a byte limit taken from the platform settings. Exceptions during a file download are
 * logged here and do not reach the script.
 */
#include "update/UELuaDownLoad.h"

#include "client/RUDavadoRoot.h"
#include "files/RUDavadoFileUtil.h"
#include "host/asset/BuiltInStore.h"
#include "host/asset/TextAsset.h"
#include "host/render/Texture.h"
#include "host/text/Strings.h"
#include "platform/Platform.h"
#include "resource/web/UEWWWUtil.h"
#include "update/UEUpdateUtil.h"
#include "update/http/DownloadPlan.h"
#include "update/http/UEHttpAsyncDownLoadMan.h"
#include "update/http/UEHttpDownLoadMan.h"

namespace UE::Update {
namespace {

// Used by the asynchronous download in place of the caller's maxtry.
constexpr int kAsynchronousTries = 5;

/// A script's download has no manifest to give its size, so each try ends past the platform setting.
DownloadCallBack FileCutOff(const std::string& url) {
    // Read anew for each download, so a changed setting applies to the downloads started after it.
    const int64_t limit = Platform::DownloadBytesLimit;
    return CutOffPast(
        limit, fmt::format("{} is longer than a script's download takes ({} bytes, DownloadBytesLimit)", url, limit));
}

} // namespace

std::string UELuaDownLoad::LOCAL_DIRECTORY() {
    return RUDavadoRoot::PersistentDataPath() + "/";
}

std::string UELuaDownLoad::LOCAL_TEXTURE_DIRECTORY() {
    return RUDavadoRoot::PersistentDataPath() + "/Update/Texture/";
}

bool UELuaDownLoad::DownLoadSynchronous(const std::string& netAddr, const std::string& filepathname, int maxtry) {
    // Declared outside the try, so that an exception leaves it false and the downloader is still
    // released below.
    bool succeeded = false;
    try {
        if (!mDownloader)
            mDownloader = New<UEHttpDownLoadMan>(LOCAL_DIRECTORY());
        const auto download = New<UEDownLoadParam>();
        download->URL = netAddr;
        download->DefaultURL = Text::Replace(netAddr, UEUpdateUtil::GetNoticeAndServerListAddress(false),
                                             UEUpdateUtil::GetNoticeAndServerListAddress(true));
        download->FilePathName = filepathname;
        download->MaxTry = maxtry;
        download->DownLoadCallBack = FileCutOff(netAddr);
        succeeded = mDownloader->DownLoadSynchronous(download);
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
    }
    ReleaseDownLoad();
    return succeeded;
}

bool UELuaDownLoad::DownLoadSynchronous(const List<std::string>& urlList, const List<std::string>& filepathname,
                                        int maxtry) {
    // Starts as false for an empty list, so that no work does not pass for success.
    bool allArrived = !urlList.empty();
    for (int i = 0; i < urlList.Count(); ++i) {
        // The lists are matched by position. With two addresses and one path, the first file is
        // still downloaded, the second is logged, and the answer is false.
        const bool hasDestination = filepathname.HasIndex(i);
        if (!hasDestination)
            UELogMan::LogException("UELuaDownLoad.DownLoadSynchronous has no destination for " + urlList[i]);
        if (!hasDestination || !DownLoadSynchronous(urlList[i], filepathname[i], maxtry))
            allArrived = false;
    }
    return allArrived;
}

bool UELuaDownLoad::DownLoadASynchronous(const std::string& netAddr, const std::string& filepathname, int maxtry) {
    return false;
}

bool UELuaDownLoad::DownLoadASynchronous(const std::string& netAddr, const std::string& filepathname, int maxtry,
                                         const Delegate<void(bool)>& callback) {
    try {
        // Inside the try, so that a folder that cannot be made is logged like a failed start.
        std::filesystem::create_directories(LOCAL_TEXTURE_DIRECTORY());
        // Unlike the blocking download, this one sets no DefaultURL, and so names no built-in host
        // to fall back on.
        const auto download = New<UEDownLoadParam>();
        download->URL = netAddr;
        download->FilePathName = filepathname;
        download->ResultCallBack = callback;
        download->MaxTry = kAsynchronousTries;
        download->DownLoadCallBack = FileCutOff(netAddr);
        UEHttpAsyncDownLoadMan::GetGlobalAsyncDownLoadMan(LOCAL_TEXTURE_DIRECTORY())->DownLoadAsynchronous(download);
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
    }
    return false;
}

void UELuaDownLoad::SendHttpRequest(const std::string& netAddr, const std::string& postdata, bool isGet, bool isAsync,
                                    const Delegate<void(int, const std::string&)>& callback) {
    const auto request = New<UEHttpParam>();
    request->URL = netAddr;
    request->URLParam = postdata;
    request->IsGet = isGet;
    request->IsAsync = isAsync;
    request->ResultCallBack = callback;

    // Only a request that is still running afterwards needs a place in the global list.
    const Ref<UEHttpDownLoadMan> downloader =
        isAsync && !netAddr.empty() ? UEHttpAsyncDownLoadMan::GetGlobalAsyncDownLoadMan(LOCAL_TEXTURE_DIRECTORY())
                                    : New<UEHttpDownLoadMan>(LOCAL_TEXTURE_DIRECTORY());
    // A downloader made just for this call is dropped when the method returns, which is why a
    // request that runs on has to go to the global one.
    downloader->SendHttpRequest(request);
}

void UELuaDownLoad::ReleaseDownLoad() {
    // The member is emptied first, so a second call does nothing.
    if (mDownloader)
        std::exchange(mDownloader, {})->Release();
}

void UELuaDownLoad::ReleaseAysnDownLoad() {
    // Reaches beyond this object: background work started through other instances ends too.
    UEHttpAsyncDownLoadMan::ReleaseGlobalAsyncDownLoadMan();
}

Ref<Texture> UELuaDownLoad::GetLoadLocalImage(const std::string& filename) {
    std::filesystem::create_directories(LOCAL_TEXTURE_DIRECTORY());
    const std::string path = LOCAL_TEXTURE_DIRECTORY() + filename;
    // Null means that the file is absent, not that its content failed to decode.
    if (!RUDavadoFileUtil::FileExists(path))
        return nullptr;
    const auto picture = New<Texture>(2, 2);
    picture->Decode(RUDavadoFileUtil::ReadAllBytes(path));
    return picture;
}

std::optional<std::string> UELuaDownLoad::LoadFromResources(const std::string& filepathname) {
    const Ref<TextAsset> asset = BuiltInStore::Load<TextAsset>(filepathname);
    if (!asset) {
        UELogMan::LogError("UELuaDownLoad.LoadFromResources error: cant load from resources " + filepathname);
        return std::nullopt;
    }
    std::string text = asset->Text();
    // Empty text becomes nothing, so a caller's value_or covers a missing and an empty resource
    // alike. Only the missing one is logged.
    return text.empty() ? std::nullopt : std::optional(std::move(text));
}

// A missing file is logged and gives the same empty text as an empty file. UEConfigCtrl relies on
// this to turn to the built-in resource.
std::string UELuaDownLoad::LoadFromStreamingAssets(const std::string& filename) {
    const std::string path = UEWWWUtil::GetBundleFilePathForLoadFromFile(filename, true);
    if (RUDavadoFileUtil::FileExists(path))
        return RUDavadoFileUtil::ReadText(path);
    UELogMan::LogError("LoadFromStreamingAssets error no file : " + path);
    return {};
}

} // namespace UE::Update
