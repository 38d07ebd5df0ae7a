#pragma once

#include "client/RootModes.h"
#include "core/UELogMan.h"

#include <optional>

namespace UEPlatform {

enum class PLATFORM_TYPE {
    PLATFORM_PC = 0,
    PLATFORM_IOS_OFFICIAL = 1,
    PLATFORM_IOS_BREAKJAIL = 2,
    PLATFORM_ANDROID = 3,
};

/// Settings files may hold any number, also one without a name. Ids above 99 use the publisher's SDK, and 801 to 807
/// are the overseas channel.
enum class GAME_ID : int32_t {
    NONE = -1,
    PC_INTRANET_PUBLISH = 1,
    ANDROID_INTRANET_PUBLISH = 2,
    IOS_INTRANET_PUBLISH = 3,
    ANDROID_EXTERNAL_TRUNK = 4,
    PC_EXTERNAL_TRUNK = 5,
    IOS_EXTERNAL_RELEASE = 6,
    /// Skips the update and its configuration file.
    SPECIAL = 8,
    WE_TEST_PC_PUBLISH = 9,
    WE_TEST_ANDROID_PUBLISH = 10,
    WE_TEST_IOS_PUBLISH = 11,
    PC_INTRANET_DEBUG = 97,
    ANDROID_INTRANET_DEBUG = 98,
    IOS_INTRANET_DEBUG = 99,
    INSIDE = 100,
    K5_PC_INTRANET_PUBLISH = 701,
    K5_ANDROID_INTRANET_PUBLISH = 702,
    K5_IOS_INTRANET_PUBLISH = 703,
    K5_PC_EXTERNAL_RELEASE = 704,
    APACK_PC_INTRANET_PUBLISH = 705,
    APACK_ANDROID_INTRANET_PUBLISH = 706,
    APACK_IOS_INTRANET_PUBLISH = 707,
    MAINLAND_IOS_APPSTORE_MULTI_PUBLISH = 708,
    BRANCH_IOS_APPSTORE_MULTI_PUBLISH = 709,
    MAINLAND_IOS_MULTI_BACKUP_PUBLISH = 710,
    MAINLAND_PC_APPSTORE_MULTI_PUBLISH = 711,
    AMERICA_PC_INTRANET_PUBLISH = 801,
    AMERICA_ANDROID_INTRANET_PUBLISTH = 802,
    AMERICA_IOS_INTRANET_PUBLISH = 803,
    AMERICA_PC_DEBUG_PUBLISH = 804,
    AMERICA_ANDROID_DEBUG_PUBLISH = 805,
    ANERICA_IOS_DEBUG_PUBLISH = 806,
    ANERICA_ANDROID_APKPURE_INTRANET_PUBLISH = 807,
    DEV_IOS_DEGBU_PUBLISH = 901,
    DEV_ANDROID_DEGBU_PUBLISH = 902,
    Count = 903,
};

/// The switches and addresses that a build is tuned with. `PlatformLogic` overwrites them from the settings files, and
/// the host's shutdown restores the defaults. Several are only there for scripts. Main thread only.
class UE_SCRIPT Platform {
public:
    UE_HIDDEN static constexpr char DevelopmentHost[] = "127.0.0.1";
    UE_HIDDEN static constexpr char DevelopmentPort[] = "8198";

    /// For scripts; changing it does not change which file is read.
    UE_PROPERTY static std::string DEBUG_CONFIG_FILE();
    UE_PROPERTY static void DEBUG_CONFIG_FILE(const std::string& path);

    /// A settings file was opened.
    static inline bool UseDebugSet = false;
    static inline PLATFORM_TYPE CurPlatform = PLATFORM_TYPE::PLATFORM_ANDROID;
    static inline std::string VersionServerUrl = DevelopmentHost;
    static inline std::string VersionServerPort = DevelopmentPort;
    static inline std::string UpdateServerUrl = DevelopmentHost;
    static inline std::string UpdateServerPort = DevelopmentPort;
    static inline std::string SecondUpdateServerUrl = DevelopmentHost;
    static inline std::string SecondUpdateServerPort = DevelopmentPort;
    static inline GAME_ID GameID = GAME_ID::AMERICA_ANDROID_INTRANET_PUBLISTH;
    static inline std::string ServerListUrl = DevelopmentHost;
    static inline std::string ServerListPort = DevelopmentPort;
    /// When not empty, it replaces the product folder in update addresses.
    static inline std::string WXMFFileName;
    static inline bool SkipUpdate = false;
    static inline bool SkipAccessServerList = false;
    static inline bool iPhoneXScreenTest = false;
    static inline bool IsUpdateOtherBundle = false;
    /// When not 0, the branch folder of update addresses.
    static inline uint32_t BranchVersion = 0;
    /// Scripts come from folders even in bundle mode.
    static inline bool UseLocalLua = false;
    /// Seconds; 0 or less skips the picture.
    static inline float UELogoShowTime = 1.2f;
    static inline float UEHealthShowTime = 0;
    static inline bool ForceNoSDK = false;
    /// `RESLOAD_NONE` counts as `RESLOAD_FROM_RESOURCES_AND_BUNDLE`.
    static inline RES_LOAD_TYPE CurResLoadType = RES_LOAD_TYPE::RESLOAD_FROM_BUNDLE;
    static inline bool ShowLoadDebugLog = false;
    /// The most loads at once.
    static inline int MaxBundleLoadCount = 3;
    static inline int MaxAssetLoadCount = 3;
    static inline float DelayTimeToCreate = 0;
    static inline bool EnableVoice = true;
    static inline bool EnableUIAdapterOnPC = false;
    static inline bool EnableLuaDebug = false;
    static inline LOG_TYPE LogType = LOG_TYPE::LOG_NO;
    static inline bool LogStackTrace = true;
    static inline bool SoundMute = false;
    static inline int DefaultLine = 0;
    static inline bool IgnoreVersionCheck = false;
    /// The most bytes that the update takes of a manifest or a configuration file before it can check it. A manifest
    /// line is a path, its size, its digest and its build type, and overseas a language and a version folder: about
    /// 260 bytes with a path of 200 characters, so the default holds more than 100,000 files.
    static inline int64_t ManifestBytesLimit = int64_t{32} << 20;
    /// The most bytes of an answer that the client holds whole in memory for the scripts: a script's GET or POST
    /// request, the notice, a picture from an address, an analytics post's answer. 16 MiB holds a list of 100,000
    /// entries of 160 bytes, or a picture of 2048 by 2048 pixels without compression.
    static inline int64_t RequestBytesLimit = int64_t{16} << 20;
    /// The most bytes of a file that a script's download takes, since no manifest gives its size. The scripts fetch
    /// pictures and other files of their own; a game that fetches larger ones on purpose raises it.
    static inline int64_t DownloadBytesLimit = int64_t{256} << 20;
    /// Whether the update's configuration file may overwrite these settings.
    static inline bool ForceConfig = true;

private:
    friend class PlatformLogic;

    static inline std::optional<std::string> msDebugConfigFile;
};

/// The settings that concern store review and the overseas channel. Main thread only.
class UE_SCRIPT PlatformInternal {
public:
    /// This is a multi-package build, in review.
    static inline bool MultiPackTest = false;
    static inline std::string OutServerListUrl = "localhost";
    static inline std::string OutServerListPort = "80";
    /// The network is never reported as Wi-Fi.
    static inline bool ForceNoWifi = false;
    /// Overseas addresses keep their CDN form without the SDK, and end in `AmericaVersionNumber`.
    static inline bool UseAmericaURL = false;
    static inline int AmericaVersionNumber = 0;
};

} // namespace UEPlatform

namespace RUDavado {
using UEPlatform::GAME_ID;
using UEPlatform::Platform;
using UEPlatform::PlatformInternal;
} // namespace RUDavado
