#pragma once

#include "core/Prelude.h"

namespace UE::Update {

/// For desktop test runs: refills the data folder with the packaged bundles.
class UEBundleCopy {
public:
    /// First deletes every file directly in the data folder. Always answers true; failures are logged.
    static bool CopyBundle();
    /// Copies the files that match the pattern, from the folder and its direct sub-folders, flat into `dstFolder`.
    static void DeepCopyFolderFiles(const std::string& srcFolder, const std::string& dstFolder,
                                    const std::string& fileName);
};

} // namespace UE::Update
