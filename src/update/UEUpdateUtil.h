#pragma once

#include "core/Prelude.h"

namespace Host {
class RenderTexture;
}

namespace UE::Update {

/// The update's addresses, file names and texts. Every address is put together anew from the current platform
/// settings; docs/publishing.md shows them. Main thread only.
///
/// A host setting may begin with "https://". Such a host is never replaced by a plain default or out-of-region one.
class UE_SCRIPT UEUpdateUtil {
public:
    static constexpr char HTTP_STR[] = "http://";
    static constexpr char HTTPS_STR[] = "https://";
    // The built-in hosts, for settings that are empty or do not answer.
    static constexpr char CLB_DOWNLOAD_URL[] = "127.0.0.1";
    static constexpr char CLB_DOWNLOAD_PORT[] = "80";
    static constexpr char CDN_DOWNLOAD_URL[] = "127.0.0.1";
    static constexpr char CDN_DOWNLOAD_PORT[] = "80";
    static constexpr char SECOND_CDN_DOWNLOAD_URL[] = "127.0.0.1";
    static constexpr char SECOND_CDN_DOWNLOAD_PORT[] = "80";
    static constexpr float MEGABYTE = 1048576;
    static constexpr float KILOBYTE = 1024;
    static constexpr char DefaultGameName[] = "wexo";
    static constexpr uint32_t DefaultBranch = 5;
    /// The generation of this application. It is part of the folder names, and the highest `SepVersion` it can run.
    static constexpr int ApplicationGeneration = 18;

    /// The product's folder on the servers, unless `Platform::WXMFFileName` names another.
    static inline std::string GameName = DefaultGameName;
    static constexpr char VersionName[] = "version.txt";
    static constexpr char SmallPackageVersionName[] = "smallpackageversion.txt";
    static constexpr char DiffPackageVersionName[] = "diffpackageversion.txt";
    static constexpr char DOWNLOAD_FINISH_MARK_FILE_NAME[] = "finish.txt";

    UE_PROPERTY static std::string UPDATE_PROGRESS_FILE();
    UE_PROPERTY static std::string UPDATE_LOCAL_VERSION_FILE();
    UE_PROPERTY static std::string UPDATE_TMP_FILE();
    UE_PROPERTY static std::string UPDATE_INGAME_PROGRESS_FILE();
    UE_PROPERTY static std::string UPDATE_INGAME_LOCAL_VERSION_FILE();
    UE_PROPERTY static std::string UPDATE_INGAME_TMP_FILE();

    /// Puts the port between a host and its path: "host/list" gives "host:80/list".
    static std::string AssembleURLAndPort(const std::string& netAddr, const std::string& port);
    /// The server-list host, which also serves the manifest and the configuration file.
    static std::string GetCLBAddress(bool usedefault = false, bool useusaaddress = false);
    static std::string GetCDNAddress(bool bdefault = false, bool usesparecdn = false);
    static std::string GetProductFolder();
    /// As in "802_18".
    static std::string GetGameIDByChannel();
    /// As in "wexo/802_18".
    static std::string GetGameName();
    /// The platform setting when there is one; else the configuration file's branch when asked for; else 5.
    static std::string GetBranchVersion(bool usingconfigver = false);
    // These three are folders, and end in "/".
    static std::string GetVersionFileAddress(bool bdefault = false);
    static std::string GetNoticeAndServerListAddress(bool bdefault = false);
    /// With `bcheckconfig`, the out-of-region host serves until the configuration marker file exists.
    static std::string GetConfigFileAddress(bool bdefault = false, bool bcheckconfig = false);
    static std::string GetHttpsUrl(const std::string& defineurl, const std::string& defineport);
    static std::string GetVersionDefultAddress(const std::string& path);
    static std::string GetVersionFileName(bool useingame = false);
    static List<std::string> GetCombinePath(const List<std::string>& verstrs, const std::string& vername);

    /// Whether overseas addresses are formed on the CDNs, rather than on the server-list host.
    static bool UsesAmericaCDNLayout();
    /// The CDNs that the SDK reports; nothing when it reports none.
    static std::optional<List<std::string>> GetAmericaDefaultCDNPath();
    static std::string GetAmericaCDNPath();
    /// The name of the folder that holds the manifest on an overseas CDN.
    static std::string GetAmericaVersionFileVersion();
    static std::string GetAmericaVersionFileAddress();
    static List<std::string> GetAmericaVersionFileAllAddress(const std::string& vername);
    /// The manifest's address on each of `cdns`, or its one address on the server-list host.
    UE_HIDDEN static List<std::string> GetAmericaVersionAddresses(const List<std::string>& cdns,
                                                                  const std::string& vername);

    static void SetUpdateTextByLanguage();
    static std::optional<std::string> GetText(const std::string& key);
    /// `format` with `argument` in place of "{0}". `argument` alone when the format is missing or malformed.
    UE_HIDDEN static std::string FormatText(const std::optional<std::string>& format, const std::string& argument);
    /// As in "1.5MB", "2.0KB" and "1024B".
    static std::string GetSizeString(int64_t numbytes, bool appendUnit = true);

    static bool IsMemeryEnough();
    static bool IsNetworkReachable();
    static bool IsCurrentNetworkWiFi();

    /// What the start movie plays into; null on the overseas channel and when there is no movie.
    UE_HIDDEN static Ref<RenderTexture> GetUpdateRenderTexture();
    static bool IsNeedPrepareMovieInIphone();
};

} // namespace UE::Update
