/*
 * Reads, writes and searches the list of bundle records. The loaders end in `LoadBinary`, which
 * empties the map, reads the version and the records, and fills the list and the lookup by asset
 * name together. Saving walks the list alone and goes through a draft file. The lookup is filled
 * only while reading, so the methods that edit records later are matched by searches through the
 * list.
 */
#include "resource/bundle/UEBundleInfoMap.h"

#include "client/RUDavadoRoot.h"
#include "core/UELogMan.h"
#include "files/RUDavadoFileUtil.h"
#include "files/UEBinaryFile.h"
#include "files/UELanguage.h"
#include "files/UETextFile.h"
#include "host/text/Numbers.h"
#include "host/text/Strings.h"
#include "resource/bundle/BundleMapFields.h"
#include "resource/bundle/UEBundleCoder.h"
#include "resource/web/UEWWWUtil.h"

namespace RUDavado {
namespace {

using Names = RUDavadoFileUtil;

Ref<UEFile> NewMapFile(bool binary) {
    if (binary)
        return New<UEBinaryFile>(Encoding::Utf16());
    return New<UETextFile>(Encoding::Utf16());
}

} // namespace

bool UEBundleInfoMap::LoadDLCFileFromPersist() {
    std::string path;
    // The update copy is found by its coded name, and mask 0 selects the records for this device.
    return UEWWWUtil::GetBundleFilePathForLoadFromUpdate(UEBundleCoder::FileNameOf(BUNDLE_INFO_NAME), path) &&
           LoadFromPath(path, true, 0);
}

bool UEBundleInfoMap::LoadDLCFileFromStreaming() {
    return LoadFromPath(Names::BUNDLE_STREAMING_DIRECTORY() + BUNDLE_INFO_NAME, true, 0);
}

bool UEBundleInfoMap::LoadFromBytes(const Bytes& bytes, bool binary) {
    const Ref<UEFile> file = NewMapFile(binary);
    // Empty bytes, or bytes that cannot be opened, fail before `LoadBinary` empties the map, so
    // the records from before stay. `LoadFromPath` does the same for a file that does not open.
    return !bytes.empty() && file->OpenRead(bytes) && LoadBinary(file, 0);
}

bool UEBundleInfoMap::LoadFromPath(const std::string& path, bool binary, int mask) {
    const Ref<UEFile> file = NewMapFile(binary);
    const bool loaded = file->OpenRead(path) && LoadBinary(file, mask);
    file->Close();
    return loaded;
}

bool UEBundleInfoMap::LoadBinary(const Ref<UEFile>& file, int mask) {
    if (!file)
        return false;
    UnLoadBundleMap();
    try {
        if (ReadRecords(file, mask))
            return true;
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
    }
    // Records read before the failure are dropped too, so callers never see half a map.
    UnLoadBundleMap();
    return false;
}

bool UEBundleInfoMap::ReadRecords(const Ref<UEFile>& file, int mask) {
    BundleMapFields fields(file);
    Version = static_cast<uint32_t>(fields.ReadNumber());
    // Under a wider mask the interface sets rightly list the same assets.
    const bool forThisDevice = mask == 0;
    if (forThisDevice)
        mask = UEBundle::GetBundleMask();
    // The count covers skipped records as well: with 5 in the file and 2 outside the mask, the map
    // gets 3 bundles and the read succeeds. Only a damaged record ends it early.
    for (int left = fields.ReadCount(); left > 0; --left) {
        const Ref<UEBundle> bundle = New<UEBundle>();
        if (bundle->LoadBundleInfo(file, Version, mask)) {
            mLstBundle.Add(bundle);
            // Bundles enter the lookup in file order, so the first one that lists an asset keeps
            // it.
            bundle->AddAssetDic(mDicAssetName, forThisDevice);
        } else if (bundle->IsDamaged()) {
            return false;
        }
    }
    return true;
}

bool UEBundleInfoMap::SaveDLCFile() const {
    return SaveToPath(Names::UPDATE_DIRECTORY() + BUNDLE_INFO_NAME, Version, true);
}

bool UEBundleInfoMap::SaveToPath(const std::string& path, uint32_t version, bool binary) const {
    // All writing goes to the draft, such as "BundleInfo.bytes.new", and only a complete one is
    // renamed over `path`. Writing to `path` directly would lose the earlier file when a write
    // fails halfway.
    const std::string draft = path + ".new";
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    try {
        const Ref<UEFile> file = NewMapFile(binary);
        const bool written = file->OpenWrite(draft, OPEN_MODE::OPEN_WRITE_CREATE) && SaveBinary(file, version);
        // The file is closed before the rename, so that the draft is complete and no longer held
        // open.
        file->Close();
        if (written) {
            std::filesystem::rename(draft, path);
            return true;
        }
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
    }
    // Reached after a failed write as well as after an exception, including one from the rename.
    // The error code keeps a draft that was never made from throwing here.
    std::filesystem::remove(draft, ignored);
    return false;
}

bool UEBundleInfoMap::SaveBinary(const Ref<UEFile>& file, uint32_t version) const {
    if (!file)
        return false;
    BundleMapFields fields(file);
    // The version is stored as a signed number and cast back on reading: 4294967295 is written as
    // -1 and comes back unchanged. It is the argument that is written, not the map's own
    // `Version`.
    fields.WriteNumber(static_cast<int32_t>(version));
    fields.WriteNumber(mLstBundle.Count());
    bool allWritten = true;
    for (const Ref<UEBundle>& bundle : mLstBundle)
        allWritten &= bundle->Save(file, version);
    return allWritten;
}

void UEBundleInfoMap::Release() {
    // The bundles are closed while the list still reaches them. `UnLoadBundleMap` only drops the
    // references and closes nothing itself.
    for (const Ref<UEBundle>& bundle : mLstBundle)
        bundle->Release(true);
    UnLoadBundleMap();
}

void UEBundleInfoMap::UnLoadBundleMap() {
    mLstBundle.Clear();
    mDicAssetName.Clear();
    Version = 0;
}

Ref<UEBundle> UEBundleInfoMap::GetBundleByAssetName(const std::string& assetname) const {
    return mDicAssetName.ValueOr(assetname);
}

bool UEBundleInfoMap::HasAsset(const std::string& assetname) const {
    return mDicAssetName.Contains(assetname);
}

Ref<UEBundle> UEBundleInfoMap::GetBundle(const std::string& bundlename) const {
    for (const Ref<UEBundle>& bundle : mLstBundle) {
        // The name must match exactly, letter case included, and the first match wins.
        if (bundle->BundleName == bundlename)
            return bundle;
    }
    return nullptr;
}

Ref<UEBundle> UEBundleInfoMap::GetBundleByIndex(int index) const {
    return mLstBundle.HasIndex(index) ? mLstBundle[index] : nullptr;
}

List<std::string> UEBundleInfoMap::GetLoadedBundleLst() const {
    List<std::string> names;
    for (const Ref<UEBundle>& bundle : mLstBundle) {
        // `LoadCount` does not fall when a bundle closes, so bundles that are closed by now are
        // listed too.
        if (bundle->LoadCount > 0)
            names.Add(bundle->BundleName);
    }
    return names;
}

List<Ref<UEBundle>> UEBundleInfoMap::GetNotUnloadBundle() const {
    List<Ref<UEBundle>> open = mLstBundle;
    open.RemoveAll([](const Ref<UEBundle>& bundle) { return !bundle->IsLoaded(); });
    return open;
}

void UEBundleInfoMap::SaveLoadedBundleLst(const std::string& size) const {
    const Ref<UETextFile> file = New<UETextFile>();
    if (!file->OpenWrite(RUDavadoRoot::PersistentDataPath() + "/bundle.txt", OPEN_MODE::OPEN_WRITE_CREATE))
        return;
    file->WriteLine(size);
    for (const Ref<UEBundle>& bundle : mLstBundle) {
        if (bundle->LoadCount > 0)
            file->WriteLine(bundle->BundleName + "-" + Text::ToString(bundle->LoadCount));
    }
    file->Close();
}

bool UEBundleInfoMap::RegisterBundleName(const std::string& assetname, const std::string& bundlename) {
    if (!GetBundle(bundlename))
        AddBundle(New<UEBundle>(bundlename));
    // The second search finds the record that was just added, so it cannot be null here.
    return GetBundle(bundlename)->AddFile(assetname);
}

void UEBundleInfoMap::AddBundle(const Ref<UEBundle>& bundle) {
    mLstBundle.Add(bundle);
}

bool UEBundleInfoMap::UnRegisterByBundleName(const std::string& bundlename) {
    // An unknown name gives null, which matches no record, so the answer is false.
    return RemoveBundle(GetBundle(bundlename));
}

bool UEBundleInfoMap::RemoveBundle(const Ref<UEBundle>& bundle) {
    return mLstBundle.Remove(bundle);
}

std::string UEBundleInfoMap::GetBundleName(const std::string& assetname) const {
    // Searches the records themselves, and so also finds assets registered after the map was read,
    // which `GetBundleByAssetName` does not know.
    for (const Ref<UEBundle>& bundle : mLstBundle) {
        if (bundle->HasAsset(assetname))
            return bundle->BundleName;
    }
    return {};
}

int UEBundleInfoMap::GetBundleTypeByName(const std::string& bundlename) const {
    const Ref<UEBundle> bundle = GetBundle(bundlename);
    return bundle ? bundle->UIBuildType : Names::UI_DEFAULT_BUNDLE_TYPE;
}

bool UEBundleInfoMap::Equal(const Ref<UEBundleInfoMap>& other) const {
    const auto same = [](const Ref<UEBundle>& left, const Ref<UEBundle>& right) { return left->Equal(right); };
    // Bundles are compared in pairs, so the same ones in another order make the maps unequal.
    // `Version` is not compared.
    return other && std::ranges::equal(mLstBundle, other->mLstBundle, same);
}

std::string UEBundleInfoMap::GetCurrentlanguageByName(const std::string& bundlename,
                                                      const List<std::string>& languages) {
    const auto isInName = [&](const std::string& code) {
        // Only the marker is put in lower case, so a name with capitals in that place does not
        // match.
        return Text::Contains(bundlename, Text::ToLower(UELanguage::LANGUAGE_ + code));
    };
    // List order decides when several codes match: if one code is the beginning of another, the
    // longer one has to come first to be found.
    if (const auto found = std::ranges::find_if(languages, isInName); found != languages.end())
        return *found;
    // Simplified Chinese is tried even when the list leaves it out, but an empty list gives the
    // common code whatever the name says.
    return !languages.empty() && isInName(UELanguage::LAN_ZH_CN) ? UELanguage::LAN_ZH_CN : UELanguage::LAN_COMMON;
}

bool UEBundleInfoMap::IsAtlasDialogRes(const std::string& bundlename) {
    return Text::Contains(bundlename, Names::INTERFACE) &&
           (Text::Contains(bundlename, Names::ATLAS) || Text::Contains(bundlename, Names::DIALOGS));
}

bool UEBundleInfoMap::IsBundleUIHighType(int type) {
    return type == Names::UI_HIGH_BUNDLE_TYPE;
}

bool UEBundleInfoMap::IsBundleUILowType(int type) {
    return type == Names::UI_LOW_BUNDLE_TYPE;
}

} // namespace RUDavado
