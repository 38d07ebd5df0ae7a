/*
 * Collects, frame by frame, the names of the bundles that a session loads, and keeps them on disk
 * as a manifest. StartRecorde loads the earlier record and raises the flag that Update waits for.
 * Each Update then adds new names through Record, fills in their details from the installed
 * manifest, and saves when something was added. A bundle that is unloaded later stays in the
 * record. The diff manifest is separate: it is just loaded and saved on request.
 */
#include "update/tools/UERecordeBundle.h"

#include "client/RUDavadoRoot.h"
#include "files/RUDavadoFileUtil.h"
#include "files/UELanguage.h"
#include "host/object/FrameLoop.h"
#include "host/text/Strings.h"
#include "resource/UEResourceMan.h"
#include "resource/bundle/UEBundle.h"
#include "resource/bundle/UEBundleInfoMap.h"
#include "resource/bundle/UEDLCMan.h"
#include "update/UEDLCFileMan.h"
#include "update/UEUpdateUtil.h"
#include "update/manifest/UEUpdateVersion.h"
#include "update/tools/BundleSizeText.h"

namespace UE::Update {
namespace {

Ref<UERecordeBundle> msInstance;

// Releases the object and its manifests at a fixed point instead of during static destruction. A
// later Get would make a new one.
const FrameHook forgetInstance(FramePhase::Shutdown, [] { msInstance.Reset(); });

std::string RecordPath() {
    return RUDavadoFileUtil::RECORDE_BUNDLE_DIRECTORY() + UEUpdateUtil::SmallPackageVersionName;
}

std::string DiffRecordPath() {
    return RUDavadoFileUtil::RECORDE_BUNDLE_DIRECTORY() + UEUpdateUtil::DiffPackageVersionName;
}

} // namespace

// Both manifests exist from the start, so the load and save methods need no null checks.
UERecordeBundle::UERecordeBundle() : mRecordeVersion(New<UEVersionBase>()), mDiffVersion(New<UEVersionBase>()) {}

Ref<UERecordeBundle> UERecordeBundle::Get() {
    if (!msInstance)
        msInstance = New<UERecordeBundle>();
    return msInstance;
}

void UERecordeBundle::StartRecorde() {
    if (Platform::CurResLoadType != RES_LOAD_TYPE::RESLOAD_FROM_BUNDLE) {
        UELogMan::LogError(
            "StartRecorde error : UEPlatform.Platform.CurResLoadType != RUDavado.RES_LOAD_TYPE.RESLOAD_FROM_BUNDLE");
        return;
    }
    // A failure here does not stop the recording: the list still grows in memory.
    try {
        EnsureWritableFolder(RUDavadoFileUtil::RECORDE_BUNDLE_DIRECTORY());
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
    }
    // Comes before the flag is raised, so that Update adds to the earlier list. The result is
    // ignored because a first session has no file yet.
    LoadFileFromPersistentDataPath();
    BeginRecorde = true;
}

void UERecordeBundle::StopRecorde() {
    BeginRecorde = false;
}

// The suffix means "ended".
std::string UERecordeBundle::GetSizeStr() const {
    return BeginRecorde ? mSizeStr : mSizeStr + " (已结束)";
}

void UERecordeBundle::Update() {
    if (BeginRecorde)
        UpdateRecordeBundleInfo();
}

void UERecordeBundle::UpdateRecordeBundleInfo() {
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr();
    if (resources && resources->DLCMan()) {
        for (const Ref<UEBundle>& bundle : resources->DLCMan()->BundleMap()->LstBundle()) {
            if (bundle->LoadCount != 0)
                Record(bundle->BundleName);
        }
    }
    // Noted by name, whether or not it counts as a loaded bundle.
    Record(RECORDE_BUNDLE_INFO_NAME);

    const Ref<UEUpdateVersion> installed = GetLocalVersion();
    // mDirty stays set on this way out, so the names added above are saved by a later pass, once
    // the manifest can be read.
    if (!installed) {
        UELogMan::LogError("UpdateInfofromVersion error no assetversion");
        return;
    }
    for (const Ref<UEAssetItem>& item : installed->LstAssetItem) {
        if (MustIncludeInSmallPackage(item->AssetPath))
            Record(item->AssetPath);
    }
    // New items hold just a name so far. Their details have to be filled in before the save below,
    // or the file would lack them.
    mRecordeVersion->UpdateInfoFromOtherVersion(installed);
    mSizeStr = FormatTotalSize(mRecordeVersion->TotalSize);
    // Reads and clears the flag in one step, so the file is written in passes that added something
    // and not in every frame.
    if (std::exchange(mDirty, false))
        SaveFileToPersistentDataPath();
}

void UERecordeBundle::Record(const std::string& bundleName) {
    // The same names arrive every frame. Without this test the items would pile up and each frame
    // would write the file.
    if (mRecordeVersion->FindItem(bundleName))
        return;
    const Ref<UEAssetItem> item = UEAssetItem::CreateAssetItem();
    item->AssetPath = bundleName;
    mRecordeVersion->AddAssetItem(item);
    mDirty = true;
}

bool UERecordeBundle::MustIncludeInSmallPackage(const std::string& assetPath) {
    if (Text::Contains(assetPath, "luagen") || Text::Contains(assetPath, "interface&dialog"))
        return true;
    // Without a language list no path is forced in by language. With "EN" in it, a path that
    // contains "language_en" is.
    const List<std::string> languages = UELanguage::GetMultiLanguagePath(true).value_or(List<std::string>());
    return std::ranges::any_of(languages, [&](const std::string& language) {
        return Text::Contains(assetPath, "language_" + Text::ToLower(language));
    });
}

Ref<UEUpdateVersion> UERecordeBundle::GetLocalVersion() {
    // Only a successful load is kept. After a failure the next call tries again, and logs again if
    // that fails too.
    if (mAssetVersion)
        return mAssetVersion;
    const auto manifest = New<UEUpdateVersion>();
    if (manifest->Load(UEUpdateUtil::UPDATE_LOCAL_VERSION_FILE()))
        mAssetVersion = manifest;
    else
        UELogMan::LogError("UERecordeBundle LoadVersion error false : " + UEUpdateUtil::UPDATE_LOCAL_VERSION_FILE());
    return mAssetVersion;
}

bool UERecordeBundle::SaveFileToPersistentDataPath() {
    return mRecordeVersion->Save(RecordPath(), true);
}

bool UERecordeBundle::LoadFileFromPersistentDataPath() {
    return mRecordeVersion->Load(RecordPath());
}

bool UERecordeBundle::SaveDiffFileToPersistentDataPath() {
    return mDiffVersion->Save(DiffRecordPath(), true);
}

bool UERecordeBundle::LoadDiffFileFromPersistentDataPath() {
    return mDiffVersion->Load(DiffRecordPath());
}

void UERecordeBundle::CopyRecordBundlesToTargetDir() const {
    // A copy that fails is logged in CopyBundleToTargetDir, and the loop goes on with the next
    // item.
    for (const Ref<UEAssetItem>& item : mRecordeVersion->LstAssetItem) {
        if (item->CheckStaysInFolder())
            CopyBundleToTargetDir(RUDavadoFileUtil::UPDATE_DIRECTORY(), RUDavadoFileUtil::RECORDE_BUNDLE_DIRECTORY(),
                                  item->GetResourcesPath());
    }
}

void UERecordeBundle::CopyBundleToTargetDir(const std::string& bundlePath, const std::string& despath,
                                            const std::string& filename) {
    try {
        // The paths are joined as plain text, which is why both folders must end in "/". The
        // target folder must exist, since copy_file does not make one.
        RUDavadoFileUtil::SetFileAttributes(bundlePath + filename);
        std::filesystem::copy_file(bundlePath + filename, despath + filename,
                                   std::filesystem::copy_options::overwrite_existing);
    } catch (const std::exception& error) {
        UELogMan::LogException(fmt::format("{} CopyBundleToTargetDir error : {}", filename, error.what()));
    }
}

} // namespace UE::Update
