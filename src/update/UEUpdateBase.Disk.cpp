// What the folder really holds: the downloads are planned from the disk and the progress file, not only from the local
// manifest, and no item may be stored where the folder cannot hold it.

#include "update/UEUpdateBase.h"

#include "files/RUDavadoFileUtil.h"
#include "files/UERSA.h"
#include "host/text/Strings.h"
#include "resource/web/UEWWWUtil.h"
#include "update/http/DownloadPlan.h"
#include "update/http/UEHttpDownLoadMan.h"
#include "update/manifest/TextFileReplacement.h"
#include "update/manifest/UEUpdateProgress.h"
#include "update/manifest/UEVersionManBase.h"

#include <climits>
#include <unistd.h>
#include <unordered_map>

namespace UE::Update {
namespace {

namespace fs = std::filesystem;

constexpr size_t kCommonNameMax = 255;

std::string Slashed(const std::string& name) {
    return Text::Replace(name, '\\', '/');
}

/// The names of the folders above the file.
List<std::string> FoldersOf(const std::string& name) {
    List<std::string> folders;
    for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1))
        folders.Add(name.substr(0, slash));
    return folders;
}

/// A downloader's temporary file: its name, or its name with the number that a second download at once adds.
bool IsTemporaryName(const std::string& name, std::string_view temporary) {
    if (!Text::StartsWithIgnoreCase(name, temporary))
        return false;
    return std::ranges::all_of(name.substr(temporary.size()), [](char digit) { return digit >= '0' && digit <= '9'; });
}

} // namespace

bool UEUpdateBase::PlanDownloads() {
    if (!CheckServerItemsSound() || !CheckServerNamesDistinct())
        return Fail(UPDATE_ERR::ERR_VERIFY_VERSION);
    // A line without its fields is no item, and the file it stood for would be deleted as one that the release drops.
    if (const int unread = GetServerAssetVersion()->UnreadItemLines(); unread > 0) {
        UELogMan::LogError(fmt::format("The server's manifest has {} item lines that cannot be read: {}", unread,
                                       mVersionServerPath + GetVersionFileName()));
        return Fail(UPDATE_ERR::ERR_VERIFY_VERSION);
    }
    const bool isNewer = mCheckVersionMan->CalcVersionDiff();
    // Without a newer version, the installed one is mended from a server that offers that same version.
    const Ref<UEVersionBase> local = GetLocalAssetVersion();
    const Ref<UEVersionBase> server = GetServerAssetVersion();
    mIsRepair =
        !isNewer && local->Version != 0 && local->GameID == server->GameID && UEVersionBase::IsEqual(local, server);
    if (!isNewer && !mIsRepair)
        return false;

    LoadLastUpdateProgressFile();
    ForgetVanishedDownloads();
    const int missing =
        mCheckVersionMan->AddMissingFiles([this](const Ref<UEAssetItem>& item) { return IsInPlace(item); }, mIsRepair);
    if (mIsRepair && missing == 0) {
        // The installed version is whole, so what an unfinished update towards another one left is of no use.
        DeleteUnlistedDownloads();
        if (mUpdateProg->Count() > 0)
            ClearUpdateProgress();
        mIsRepair = false;
        return false;
    }
    // One refused item means that the update cannot be completed, so it is not begun.
    if (!std::ranges::all_of(mCheckVersionMan->LstDownload(), [this](const auto& item) { return CanStore(item); })) {
        mCheckVersionMan->Reset();
        return Fail(UPDATE_ERR::ERR_VERIFY_VERSION);
    }
    return true;
}

bool UEUpdateBase::CheckServerItemsSound() const {
    const Ref<UEVersionBase> server = GetServerAssetVersion();
    int64_t wholeRelease = server->TotalSize;
    for (const auto& [language, bytes] : server->MultiLanguageDict)
        wholeRelease += bytes;
    for (const Ref<UEAssetItem>& item : server->LstAssetItem) {
        if (!item || item->AssetPath.empty())
            continue;
        if (!item->CheckInstallable())
            return false;
        if (item->Size > wholeRelease) {
            UELogMan::LogError(fmt::format(
                "A manifest item is refused because its size is past that of the whole release ({} bytes): {}",
                wholeRelease, item->AssetPath));
            return false;
        }
        if (IsOwnFileName(Slashed(item->AssetPath)) || IsOwnFileName(Slashed(item->GetResourcesPath()))) {
            UELogMan::LogError("A manifest item is refused because it has the name of one of the updater's files: " +
                               item->AssetPath);
            return false;
        }
    }
    return true;
}

bool UEUpdateBase::IsOwnFileName(const std::string& name) const {
    // A folder that ignores letter case stores "Progress.txt" over the progress file, and a folder of that name would
    // keep the updater from writing the file at all.
    const List<std::string> own = GetOwnFileNames();
    return std::ranges::any_of(Text::Split(name, '/'), [&](const std::string& part) {
        if (Text::EndsWithIgnoreCase(part, UERSA::SIGNATURE_EXTENSION) ||
            IsTemporaryName(part, UEHttpDownLoadMan::ASYNC_TEMPORARY_NAME) ||
            IsTemporaryName(part, UEHttpDownLoadMan::SYNC_TEMPORARY_NAME))
            return true;
        return std::ranges::any_of(own, [&](const std::string& file) {
            return Text::EqualsIgnoreCase(part, file) || Text::EqualsIgnoreCase(part, file + kDraftExtension);
        });
    });
}

List<std::string> UEUpdateBase::GetOwnFileNames() const {
    const std::string folder = GetUpdateDirectory();
    List<std::string> names;
    for (const std::string& path : {GetUpdateProgressFile(), GetUpdateLocalVersionFile(), GetUpdateTmpFile()}) {
        if (path.starts_with(folder))
            names.Add(path.substr(folder.size()));
    }
    return names;
}

void UEUpdateBase::DeleteUnlistedDownloads() {
    const Ref<UEVersionBase> server = GetServerAssetVersion();
    for (const Ref<UEAssetItem>& written : mUpdateProg->Items()) {
        if (server->FindItem(written->AssetPath) || IsOwnFileName(Slashed(written->AssetPath)) ||
            !IsWrittenByUpdate(written))
            continue;
        UELogMan::LogMsg("A file that an unfinished update fetched is listed no more, and is deleted: " +
                         written->AssetPath);
        DeleteLocalFile(written);
    }
}

bool UEUpdateBase::IsWrittenByUpdate(const Ref<UEAssetItem>& written) const {
    if (!mUpdateProg->IsBeingReplaced(written->AssetPath))
        return true;
    // The download may not have arrived before the run ended, and then the file there is another's, such as the
    // player's own. An older updater noted no digest, and its notes are taken as fetched.
    const std::string digest = mUpdateProg->DigestBeingFetched(written->AssetPath);
    return digest.empty() || FileMatchesDigest(GetUpdateDirectory() + written->GetResourcesPath(), digest);
}

bool UEUpdateBase::CheckServerNamesDistinct() const {
    std::unordered_map<std::string, std::string> digests;
    for (const Ref<UEAssetItem>& item : GetServerAssetVersion()->LstAssetItem) {
        if (!item || item->AssetPath.empty())
            continue;
        const auto [known, isNew] = digests.try_emplace(Slashed(item->GetResourcesPath()), item->MD5);
        if (!isNew && known->second != item->MD5) {
            UELogMan::LogError("The server's manifest lists a file twice, with different digests: " + item->AssetPath);
            return false;
        }
    }
    for (const auto& [name, digest] : digests) {
        for (const std::string& folder : FoldersOf(name)) {
            if (digests.contains(folder)) {
                UELogMan::LogError("The server's manifest lists a file inside another file: " + name);
                return false;
            }
        }
    }
    return true;
}

void UEUpdateBase::ForgetVanishedDownloads() {
    bool isForgotten = false;
    for (const Ref<UEAssetItem>& item : List(mCheckVersionMan->LstDownload())) {
        if (IsAssetItemDownloaded(item) && !IsInPlace(item)) {
            UELogMan::LogMsg("A file that the last update fetched is gone: " + item->AssetPath);
            mUpdateProg->RemoveItem(item->AssetPath);
            isForgotten = true;
        }
    }
    // Also on disk, so that a later step of the run that reads the progress file again does not find it there.
    if (isForgotten)
        mUpdateProg->SaveProgress(GetUpdateProgressFile());
}

bool UEUpdateBase::IsInPlace(const Ref<UEAssetItem>& item) const {
    const std::string path = GetUpdateDirectory() + item->GetResourcesPath();
    // A file that an unfinished update has replaced holds what the progress file says. One that it was fetching may
    // have been put in place just before the run ended, so only its digest tells.
    if (const Ref<UEAssetItem> written = mUpdateProg->FindItem(item->AssetPath); written && written->MD5 != item->MD5)
        return mUpdateProg->IsBeingReplaced(item->AssetPath) && FileMatchesDigest(path, item->MD5, item->Size);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_regular_file(status)) {
        const uintmax_t size = fs::file_size(path, error);
        return !error && size == static_cast<uintmax_t>(item->Size);
    }
    return !fs::exists(status) && IsStoredElsewhere(item);
}

bool UEUpdateBase::IsStoredElsewhere(const Ref<UEAssetItem>& item) const {
    std::string packaged;
    return UEWWWUtil::IsFileExistsInStreamingAssets(item->GetResourcesPath(), packaged);
}

bool UEUpdateBase::CanStore(const Ref<UEAssetItem>& item) const {
    if (!item->CheckInstallable())
        return false;
    for (const std::string& name : {Slashed(item->AssetPath), Slashed(item->GetResourcesPath())}) {
        if (!IsStorableName(name)) {
            UELogMan::LogError("A manifest item is refused because the folder cannot store its name: " +
                               item->AssetPath);
            return false;
        }
        if (const std::string why = WhyNotInRealFolder(name); !why.empty()) {
            UELogMan::LogError(fmt::format("A manifest item is refused because {}: {}", why, item->AssetPath));
            return false;
        }
    }
    return true;
}

bool UEUpdateBase::IsStorableName(const std::string& name) const {
    const std::string folder = GetUpdateDirectory();
    const long nameMax = pathconf(folder.c_str(), _PC_NAME_MAX);
    const size_t mostNameBytes = nameMax > 0 ? static_cast<size_t>(nameMax) : kCommonNameMax;
    if (name.empty() || name.back() == '/' || folder.size() + name.size() >= PATH_MAX)
        return false;
    return std::ranges::none_of(Text::Split(name, '/'), [&](const std::string& part) {
        return part.empty() || part == "." || part.size() > mostNameBytes;
    });
}

std::string UEUpdateBase::WhyNotInRealFolder(const std::string& name) const {
    std::error_code error;
    const fs::path folder = fs::canonical(GetUpdateDirectory(), error);
    const fs::path place = error ? fs::path() : fs::weakly_canonical(folder / name, error);
    // A path that cannot be followed, such as one that links make too long, leads nowhere that can be checked.
    if (error)
        return "its place in the folder cannot be found (" + error.message() + ")";
    const auto [end, unused] = std::mismatch(folder.begin(), folder.end(), place.begin(), place.end());
    return end == folder.end() && place != folder ? "" : "a link leads its path out of the folder";
}

} // namespace UE::Update
