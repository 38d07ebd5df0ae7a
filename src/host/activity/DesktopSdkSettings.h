#pragma once

#include "host/object/Basics.h"

namespace Host {

/// What the publisher's servers would tell the SDK. On a desktop it comes from "sdk.json" in the packaged folder and
/// then in the data folder, under the names of these fields; both files and every field are optional.
struct DesktopSdkSettings {
    /// Joined by ";", each ending in "/".
    std::string cdnAddresses = "http://127.0.0.1:8080/";
    /// The folder of the version files below a CDN address.
    std::string cdnVersion = "802_18_5_0";
    std::string appVersion = "1.0.0";
    std::string gameId = "802";
    std::string channelId = "desktop";
    std::string userName = "Guest";
    std::optional<std::string> noticeUrl;
    /// Any JSON, handed to the scripts as text for every server query. Without it those queries fail.
    std::optional<std::string> servers;

    /// A damaged file is logged and skipped.
    static DesktopSdkSettings Load();
};

} // namespace Host
