#pragma once

#include "core/Prelude.h"

namespace Host {
class WebRequest;
}

namespace RUDavado {

/// Finds content files, by the names under which they are stored. A name that would leave its folder is never found.
/// Main thread only.
class UEWWWUtil {
public:
    /// The packaged folder, as a path and as a URL.
    static std::string GetStreamAssetsPathForLoadFromFile();
    static std::string GetStreamAssetsPathForWWWLoad();

    // These two set `path` whether or not the file is there.
    static bool GetBundleFilePathForLoadFromUpdate(const std::string& name, Out<std::string> path);
    static bool IsFileExistsInStreamingAssets(const std::string& name, Out<std::string> path);

    /// Looks in the update folder, the in-game update folder and the package, in that order; empty when none has the
    /// file. With `fromStreamingAssets` it is the packaged path, untested.
    static std::string GetBundleFilePathForLoadFromFile(const std::string& name, bool fromStreamingAssets);
    /// The URL of the update folder's copy when there is one, and otherwise of the packaged file, untested.
    static std::string GetBundleFilePathForWWWLoad(const std::string& name, bool fromStreamingAssets);
    /// Starts reading that URL.
    static Ref<WebRequest> CreateWWW(const std::string& name, bool fromStreamingAssets);
    static std::string GetMovieFilePathForLoadFromFile(const std::string& name);

    /// False for a name that is absolute or has a ".." part. Names come from the downloaded bundle map.
    static bool StaysInFolder(const std::string& name);
};

} // namespace RUDavado
