// Any bytes either load as an asset file of each kind that the asset and animation folders read, or give null.

#include "host/asset/BuiltInStore.h"
#include "host/asset/Bundle.h"
#include "host/object/FrameLoop.h"
#include "host/object/Log.h"

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Host;
    // The process id keeps fuzzers running side by side out of each other's folder.
    static const auto folder = std::filesystem::temp_directory_path() / fmt::format("davado-fuzz-{}", getpid());
    Log::EchoToConsole(false);
    std::filesystem::create_directories(folder / "Assets");
    BuiltInStore::Mount(folder);

    // The same bytes go in under each extension, so that one input reaches every loader.
    for (const std::string extension : {".glb", ".template", ".kelvo3d", ".anim", ".controller", ".bundle"}) {
        const std::string path = "Assets/input" + extension;
        std::ofstream(folder / path, std::ios::binary).write(reinterpret_cast<const char*>(data), size);
        BuiltInStore::LoadFile(path);
    }
    // The bundle is also opened directly, because its asset paths come from the input and each
    // must be loadable or refused.
    if (const Ref<Bundle> bundle = Bundle::Open(folder / "Assets/input.bundle")) {
        for (const std::string& path : bundle->AssetPaths())
            bundle->Load(path);
    }

    // Unmounts and shuts down before deleting the folder, so that the next input starts afresh.
    BuiltInStore::Unmount(folder);
    FrameLoop::Shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}
