/*
 * Clears the loose files out of the data folder and refills it from the packaged folder, with one
 * pass for each bundle extension.
 */
#include "update/tools/UEBundleCopy.h"

#include "client/RUDavadoRoot.h"
#include "files/RUDavadoFileUtil.h"
#include "host/system/Application.h"
#include "update/tools/UERecordeBundle.h"

namespace UE::Update {

namespace fs = std::filesystem;

bool UEBundleCopy::CopyBundle() {
    const std::string dataFolder = RUDavadoRoot::PersistentDataPath();
    try {
        fs::create_directories(dataFolder);
        for (const std::string& file : RUDavadoFileUtil::GetFilesFunc(dataFolder, "*", false))
            RUDavadoFileUtil::DelFile(file);
        for (const char* extension :
             {RUDavadoFileUtil::Kelvo3dExt, RUDavadoFileUtil::BundleExt, RUDavadoFileUtil::BytesExt})
            DeepCopyFolderFiles(Application::PackagedFolder(), dataFolder, std::string("*") + extension);
    } catch (const std::exception& error) {
        // Ends the whole refill, for instance when the packaged folder cannot be listed. A single
        // failed copy does not get here, as CopyBundleToTargetDir catches it and the loop goes on.
        UELogMan::LogException(error);
    }
    return true;
}

void UEBundleCopy::DeepCopyFolderFiles(const std::string& srcFolder, const std::string& dstFolder,
                                       const std::string& fileName) {
    // The source folder comes first and copies overwrite, so a sub-folder's file replaces one of
    // the same name from the top.
    List<std::string> folders{srcFolder};
    for (const fs::directory_entry& entry : fs::directory_iterator(srcFolder)) {
        if (entry.is_directory())
            folders.Add(entry.path().string());
    }
    for (const std::string& folder : folders) {
        for (const std::string& file : RUDavadoFileUtil::GetFilesFunc(folder, fileName, false))
            UERecordeBundle::CopyBundleToTargetDir(folder + "/", dstFolder + "/", fs::path(file).filename().string());
    }
}

} // namespace UE::Update
