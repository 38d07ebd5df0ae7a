/*
 * Decides whether the manifest in the package replaces the one in the update folder, and if so
 * empties that folder of files and saves the packaged manifest there. BeginCheckFile reads the
 * stored manifest and requests the packaged one, and OnLoadVersionFile does the comparison once
 * the bytes arrive. Both a refused request and a delivered one end in Release, which clears the
 * two manifests, so IsSmallClient is the result that remains to be read.
 */
#include "update/UEDLCFileMan.h"

#include "client/RUDavadoRoot.h"
#include "host/stream/SharedBytes.h"
#include "resource/UEResourceMan.h"
#include "update/manifest/UEInGameVersion.h"
#include "update/manifest/UEUpdateVersion.h"

namespace UE::Update {
namespace {

namespace fs = std::filesystem;

Ref<UEVersionBase> MakeManifest(bool ingame) {
    if (ingame)
        return New<UEInGameVersion>();
    return New<UEUpdateVersion>();
}

} // namespace

void EnsureWritableFolder(const std::string& folder) {
    fs::create_directories(folder);
    // Adds the one missing permission and keeps the others. A folder that is already writable is
    // not touched.
    if ((fs::status(folder).permissions() & fs::perms::owner_write) == fs::perms::none)
        fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
}

UEDLCFileMan::UEDLCFileMan(bool ingame) : mStreamFile(MakeManifest(ingame)), mPersistFile(MakeManifest(ingame)) {}

bool UEDLCFileMan::BeginCheckFile(const std::string& filedir, const std::string& filename) {
    IsSmallClient = false;
    mFileDir = filedir;
    mFileName = filename;
    mPersistFile->LoadVersionForCheck(filedir + filename);

    // Set before the request, because the callback may run inside it. Setting it afterwards would
    // overwrite FINISHED and the check would never end.
    mState = DLCFILE_STATE::LOADING;
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr();
    const AssetCallback onLoaded(this, &UEDLCFileMan::OnLoadVersionFile);
    // A refused request finishes the check at once. The method still returns true, so callers have
    // to ask IsFinished.
    if (!resources || !resources->GetAssetFromStreamingAssets(filename, onLoaded, WWWLOAD_TYPE::BYTES, false))
        Release();
    return true;
}

void UEDLCFileMan::Update() {}

void UEDLCFileMan::OnLoadVersionFile(const std::string& name, const Ref<Object>& loaded) {
    // A delivery that comes after Release would find the names and manifests already cleared.
    if (IsFinished())
        return;
    const auto data = As<SharedBytes>(loaded);
    if (!data)
        UELogMan::LogError("UEDLCFileMan.OnLoadVersionFile load version file error data is null! " + name);
    else if (!mStreamFile->LoadFromBytes(data->bytes))
        UELogMan::LogError("UEDLCFileMan.LoadVersionFromBytes load version file error load is error! " + name);
    else if (mPersistFile->CanFileCopyByVersion(mStreamFile))
        CopyFile();
    // Reads the packaged manifest's version numbers, so it has to come before Release clears them.
    SetIsSmallClient();
    Release();
}

void UEDLCFileMan::SetIsSmallClient() {
    if (mStreamFile->SepVersion == 0 && mStreamFile->Version == 0)
        IsSmallClient = true;
}

void UEDLCFileMan::CopyFile() {
    mPersistFile->Clear();
    if (mFileDir.empty())
        return;
    // The folder is emptied before the save, or the new manifest would be deleted with the old
    // files.
    CleanFile();
    const std::string target = mFileDir + mFileName;
    UELogMan::LogMsg("UEDLCFileMan::  CopyFile  " + target);
    mStreamFile->Save(target, true);
}

// Removes only the files directly in the folder; subfolders keep their content. An error ends the
// cleaning but is caught, so CopyFile goes on to save the manifest.
void UEDLCFileMan::CleanFile() const {
    try {
        EnsureWritableFolder(mFileDir);
        for (const fs::directory_entry& entry : fs::directory_iterator(mFileDir)) {
            if (!entry.is_directory())
                fs::remove(entry.path());
        }
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
    }
}

void UEDLCFileMan::Release() {
    mStreamFile->Clear();
    mPersistFile->Clear();
    mState = DLCFILE_STATE::FINISHED;
    // Needs mFileName, which is why the names are cleared last.
    if (const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr())
        resources->ReleaseAssetForWWW(mFileName, false);
    mFileDir.clear();
    mFileName.clear();
}

} // namespace UE::Update
