#include "update/manifest/UEVersionManBase.h"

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
    return mServerVersion->SepVersion < kFirstUnsupportedSepVersion;
}

bool UEVersionManBase::CalcVersionDiff() {
    return true;
}

Ref<UEAssetItem> UEVersionManBase::GetNextAssetItem(const Ref<UEAssetItem>& item) const {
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
    mLstDownload.Add(item);
    DownloadSize += item->Size;
}

void UEVersionManBase::ClearLists() {
    DownloadSize = 0;
    mLstDownload.Clear();
    mLstDelete.Clear();
}

} // namespace UE::Update
