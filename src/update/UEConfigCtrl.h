#pragma once

#include "core/Prelude.h"

namespace UE::Update {

class UEHttpDownLoadMan;

/// Fetches and applies "config.txt", with which the publisher moves the servers of installed clients and marks the
/// builds that are under store review; and holds the values that have no place among the platform settings.
/// One instance; main thread only.
class UE_SCRIPT UE_NO_HOOK UEConfigCtrl : public Object {
public:
    static constexpr char ARRAIGN_FILE_PATH[] = "ServerList/config";
    static constexpr char ARRAIGN_KEY_NAME[] = "TimeStamp";
    static constexpr char CONFIG_FILE_NAME[] = "config";
    static constexpr char DefaultReviewKey[] = "c-0520";

    /// The key of this build's review line in the configuration file.
    static inline std::string ARRAIGN = DefaultReviewKey;
    UE_PROPERTY static std::string CONFIG_LOCAL_DIRECTORY();
    /// An empty file, made once a configuration has been read outside review.
    UE_PROPERTY static std::string CHECKCONFIGPATH();

    /// The client is under store review.
    bool InArraign = false;
    /// The configuration file supplied a game id.
    bool IsReadGameID = false;
    /// Absent until the first fetch.
    std::optional<std::string> BranchVersion;
    /// The game id from before the configuration file was applied.
    int Game_ID = 0;
    // For scripts.
    std::string IPV6ServerIP;
    int IPV6ServerPort = 0;
    std::string HttpServerListLink = "http://127.0.0.1/list";
    std::string HttpServerListReview;

    static Ref<UEConfigCtrl> Get();

    void ResetInfo();
    void SetIsArraigen(bool flag);
    bool IsUseConfigAddr() const;
    std::string GetSkipGrabFileName() const;

    /// Fetches, applies and deletes the configuration file. Blocks meanwhile.
    void StartLoadSkipGrabFile();
    /// Applies the fetched file. A line that throws ends it, and the lines before stay applied.
    UE_HIDDEN void LoadSkipGrabFileInfo();
    /// Applies one line. False for one without a key and a value, and for a setting while those are not allowed.
    UE_HIDDEN bool SetSkipGrabInfo(const std::string& line);
    /// Answers whether this is the review line, whether or not it lists this client.
    UE_HIDDEN bool SetArraign(const std::string& key, const std::string& value);
    UE_HIDDEN void CheckConfigAddressFile() const;
    void Release();

private:
    void LoadArraignFromFile();
    void ApplySetting(const std::string& key, const std::string& value);

    Ref<UEHttpDownLoadMan> mDownloader;
    std::string mServerPath;
    std::string mServerURL;
};

} // namespace UE::Update
