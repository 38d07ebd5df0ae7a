#pragma once

#include "core/Prelude.h"

namespace Host {
class Texture;
}

namespace UE::Update {

class UEHttpDownLoadMan;

/// The scripts' tool for file transfers and web requests outside the update. Main thread only; so are its callbacks,
/// which the engine root's tick delivers.
class UE_SCRIPT UE_NO_HOOK UELuaDownLoad : public Object {
public:
    UE_PROPERTY static std::string LOCAL_DIRECTORY();
    UE_PROPERTY static std::string LOCAL_TEXTURE_DIRECTORY();

    /// Blocks. An address on the server-list host falls back on the built-in host.
    bool DownLoadSynchronous(const std::string& netAddr, const std::string& filepathname, int maxtry);
    /// Tries every file, and answers whether there was one and all arrived.
    bool DownLoadSynchronous(const List<std::string>& urlList, const List<std::string>& filepathname, int maxtry);
    /// Without a callback nothing is downloaded.
    bool DownLoadASynchronous(const std::string& netAddr, const std::string& filepathname, int maxtry);
    /// Always answers false, and always makes up to five tries. The callback tells the outcome.
    bool DownLoadASynchronous(const std::string& netAddr, const std::string& filepathname, int maxtry,
                              const Delegate<void(bool)>& callback);
    /// The callback gets the status code, or 0 without a response, and the body.
    void SendHttpRequest(const std::string& netAddr, const std::string& postdata, bool isGet, bool isAsync,
                         const Delegate<void(int, const std::string&)>& callback);
    void ReleaseDownLoad();
    /// Ends every asynchronous download and request, of all instances, without their callbacks.
    void ReleaseAysnDownLoad();

    /// A picture in `LOCAL_TEXTURE_DIRECTORY`, or null when there is no such file.
    Ref<Texture> GetLoadLocalImage(const std::string& filename);
    /// Nothing for a built-in text that is missing or empty.
    static std::optional<std::string> LoadFromResources(const std::string& filepathname);
    static std::string LoadFromStreamingAssets(const std::string& filename);

private:
    Ref<UEHttpDownLoadMan> mDownloader;
};

} // namespace UE::Update
