/*
 * Settings are built in layers: the struct's defaults first, then the packaged folder's JSON, then
 * the data folder's. A key in the later file wins, and a missing key keeps what the layers before
 * it gave.
 */
#include "host/activity/DesktopSdkSettings.h"

#include "host/object/Log.h"
#include "host/system/Application.h"
#include "host/system/FileIo.h"

#include <nlohmann/json.hpp>

namespace Host {

namespace {

DesktopSdkSettings Overlay(DesktopSdkSettings settings, const nlohmann::json& file) {
    settings.cdnAddresses = file.value("cdnAddresses", settings.cdnAddresses);
    settings.cdnVersion = file.value("cdnVersion", settings.cdnVersion);
    settings.appVersion = file.value("appVersion", settings.appVersion);
    settings.gameId = file.value("gameId", settings.gameId);
    settings.channelId = file.value("channelId", settings.channelId);
    settings.userName = file.value("userName", settings.userName);
    if (file.contains("noticeUrl"))
        settings.noticeUrl = file["noticeUrl"].get<std::string>();
    // Kept as JSON text whatever its type, so even an explicit null counts as set, with the text
    // "null".
    if (file.contains("servers"))
        settings.servers = file["servers"].dump();
    return settings;
}

} // namespace

DesktopSdkSettings DesktopSdkSettings::Load() {
    DesktopSdkSettings settings;
    for (const std::string& folder : {Application::PackagedFolder(), Application::DataFolder()}) {
        const std::string path = folder + "/sdk.json";
        // The overlay works on a copy, so a field of the wrong type drops its whole file and
        // leaves the earlier layers untouched.
        if (const std::optional<Bytes> file = ReadWholeFile(path))
            Log::Guard(path, [&] { settings = Overlay(settings, nlohmann::json::parse(file->begin(), file->end())); });
    }
    return settings;
}

} // namespace Host
