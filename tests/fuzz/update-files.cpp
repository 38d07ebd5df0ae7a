// Any bytes are safe to read as a manifest of either channel, as a progress file and as a configuration file.

#include "host/system/FileIo.h"
#include "host/text/Strings.h"
#include "update/UEConfigCtrl.h"
#include "update/manifest/UEInGameVersion.h"
#include "update/manifest/UEUpdateProgress.h"
#include "update/manifest/UEUpdateVersion.h"

#include <filesystem>
#include <unistd.h>

using namespace UE::Update;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Bytes bytes(data, data + size);
    for (const GAME_ID id : {GAME_ID::ANDROID_INTRANET_PUBLISH, GAME_ID::AMERICA_ANDROID_INTRANET_PUBLISTH}) {
        // The id is global state and must be set before the manifests are read.
        Platform::GameID = id;
        New<UEInGameVersion>()->LoadFromBytes(bytes);
        const auto manifest = New<UEUpdateVersion>();
        manifest->LoadFromBytes(bytes);
        for (const Ref<UEAssetItem>& item : manifest->LstAssetItem) {
            // Resolves ".." by text alone, without the disk: "/folder/" with "../x" becomes "/x",
            // which no longer starts with the folder.
            const std::string stored = std::filesystem::path("/folder/" + item->AssetPath).lexically_normal();
            // A path that leads out of the folder may be read, as long as the item then does not
            // count as installable.
            if (item->CheckInstallable() && !stored.starts_with("/folder/"))
                __builtin_trap();
        }
    }

    // The process id keeps fuzzers that run side by side from sharing a file.
    const std::string path = std::filesystem::temp_directory_path() / ("progress" + std::to_string(getpid()));
    ReplaceFile(path, bytes);
    New<UEUpdateProgress>()->LoadProgress(path);
    std::filesystem::remove(path);

    // The first refused line ends the loop, so the lines after it are not tried.
    try {
        for (const std::string& line : Text::SplitLines({reinterpret_cast<const char*>(data), size}))
            UEConfigCtrl::Get()->SetSkipGrabInfo(line);
    } catch (const Error&) {
    }
    return 0;
}
