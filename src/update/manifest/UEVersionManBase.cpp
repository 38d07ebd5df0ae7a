/*
 * Compares the installed manifest with the server's and collects the items to download along with
 * their total size. Both manifests are handed in by the derived class and filled in place, so they
 * must be loaded before anything is compared. The base's own diff leaves the lists untouched;
 * derived classes can build them from the protected helpers, and AddMissingFiles then tops up the
 * downloads with damaged files.
 */
#include "update/manifest/UEVersionManBase.h"

#include "core/UELogMan.h"
#include "files/UELanguage.h"

#include <unordered_set>

namespace UE::Update {

UEVersionManBase::UEVersionManBase(const Ref<UEVersionBase>& localVersion, const Ref<UEVersionBase>& serverVersion)
    : mLocalVersion(localVersion), mServerVersion(serverVersion) {}

bool UEVersionManBase::LoadLocalVersionAccordingToFilePath(const std::string& localfilepath) {
    return mLocalVersion->Load(localfilepath);
}

bool UEVersionManBase::LoadServerVersionAccordingToFilePath(const std::string& localfilepath) {
    return mServerVersion->Load(localfilepath);
}

bool UEVersionManBase::NeedUpdate() const {
    return UEVersionBase::IsLess(mLocalVersion, mServerVersion);
}

bool UEVersionManBase::IsTheRightPackage() const {
    // The bound is exclusive: generation 18 still passes, while 19 is refused.
    return mServerVersion->SepVersion < kFirstUnsupportedSepVersion;
}

bool UEVersionManBase::CalcVersionDiff() {
    return true;
}

Ref<UEAssetItem> UEVersionManBase::GetNextAssetItem(const Ref<UEAssetItem>& item) const {
    // Null maps to -1, so that index + 1 is 0, the first download. An unlisted item also yields -1
    // and needs its own test, or a walk would start again from the beginning.
    const int index = item ? mLstDownload.IndexOf(item) : -1;
    if ((item && index < 0) || !mLstDownload.HasIndex(index + 1))
        return nullptr;
    return mLstDownload[index + 1];
}

Ref<UEAssetItem> UEVersionManBase::GetAssetItem(const std::string& assetPath) const {
    for (const Ref<UEAssetItem>& item : mLstDownload) {
        if (item->AssetPath == assetPath)
            return item;
    }
    return nullptr;
}

bool UEVersionManBase::IsWanted(const Ref<UEAssetItem>& item, const std::string& language) const {
    const auto overseas = As<UEAssetAmericalItem>(item);
    // An item of any other type carries no language and is wanted everywhere.
    return !overseas || overseas->IsTheSameLanguage(language);
}

int UEVersionManBase::AddMissingFiles(const std::function<bool(const Ref<UEAssetItem>&)>& isInPlace, bool isRepair) {
    if (isRepair)
        ClearLists();
    const std::string language = UELanguage::GetCurLanguage();
    // Comparing pointers is enough here, because the downloads are the server manifest's own item
    // objects and not copies.
    std::unordered_set<const UEAssetItem*> listed;
    for (const Ref<UEAssetItem>& item : mLstDownload)
        listed.insert(item.Get());
    int added = 0;
    for (const Ref<UEAssetItem>& item : ItemsOf(mServerVersion)) {
        // New items and those with a different digest are skipped, since finding them belongs to
        // the version comparison. The check of isInPlace comes last, so it is asked only about
        // items that pass all the other tests.
        const Ref<UEAssetItem> installed = mLocalVersion->FindItem(item->AssetPath);
        if (!installed || installed->MD5 != item->MD5 || listed.contains(item.Get()) || !IsWanted(item, language) ||
            isInPlace(item))
            continue;
        UELogMan::LogMsg("A file of the installed version is missing or damaged: " + item->AssetPath);
        AddDownload(item);
        ++added;
    }
    return added;
}

void UEVersionManBase::Reset() {
    mLocalVersion->Clear();
    mServerVersion->Clear();
    ClearLists();
}

List<Ref<UEAssetItem>> UEVersionManBase::ItemsOf(const Ref<UEVersionBase>& manifest) {
    List<Ref<UEAssetItem>> items = manifest->LstAssetItem;
    items.RemoveAll([](const Ref<UEAssetItem>& item) { return !item; });
    return items;
}

bool UEVersionManBase::IsOutdated(const Ref<UEAssetItem>& serverItem, const std::string& language) const {
    const Ref<UEAssetItem> localItem = mLocalVersion->FindItem(serverItem->AssetPath);
    return !localItem || localItem->CanUpdate(serverItem, language);
}

void UEVersionManBase::AddDownload(const Ref<UEAssetItem>& item) {
    // Adding through here keeps the total equal to the sum of the listed sizes: items of 300 and
    // 200 bytes bring it from 0 to 500.
    mLstDownload.Add(item);
    DownloadSize += item->Size;
}

void UEVersionManBase::ClearLists() {
    DownloadSize = 0;
    mLstDownload.Clear();
    mLstDelete.Clear();
}

} // namespace UE::Update
