// Whole updates from nginx on loopback, against curl and md5sum fetching the same files: ten 40 MB bundles, and a
// release of 500 files of mixed sizes, as a real one has.

#include "benchmarks/Ratio.h"
#include "client/RUDavadoRoot.h"
#include "files/RUDavadoFileUtil.h"
#include "host/math/Random.h"
#include "host/object/FrameLoop.h"
#include "host/system/Application.h"
#include "host/system/Device.h"
#include "platform/Platform.h"
#include "tests/support/Nginx.h"
#include "update/UEUpdate.h"
#include "update/tools/ReleaseWriter.h"

namespace {

using namespace UE::Update;
namespace fs = std::filesystem;

constexpr int kGameId = 2;
/// Where the first release of the game is served.
constexpr char kReleasePath[] = "wexo/2_18_5_1";

/// The sizes of the bundles of a release, in bytes.
using Sizes = std::vector<size_t>;

Sizes TenLarge() {
    return Sizes(10, 40 << 20);
}

/// 500 files from 1 kB to 4 MB, as many of each tenfold of size as of any other.
Sizes ManyMixed() {
    RandomStream random(1);
    Sizes sizes;
    for (int i = 0; i < 500; ++i)
        sizes.push_back(static_cast<size_t>(std::pow(2.0f, random.Range(10.0f, 22.0f))));
    return sizes;
}

/// A release, published when first needed and removed when the program ends.
class Site {
public:
    template <Sizes (*sizes)()>
    static Site& Of() {
        static Site site(sizes());
        return site;
    }
    ~Site() { fs::remove_all(folder); }

    const std::string folder = fs::temp_directory_path() / fmt::format("davado-patch-{}", getpid());
    const Testing::Nginx nginx{folder + "/web"};
    int fileCount = 0;

private:
    explicit Site(const Sizes& sizes) : fileCount(static_cast<int>(sizes.size())) {
        List<ReleaseFile> files;
        for (int i = 0; i < fileCount; ++i) {
            const std::string name = fmt::format("{}.bundle", i);
            ReplaceFile(folder + "/packed/" + name, std::string(sizes[i], static_cast<char>(i)));
            files.Add({name, name});
        }
        ReleaseWriter({.gameId = kGameId, .webRoot = folder + "/web"}, folder + "/packed", files).Publish();
    }
};

/// The updater without its screen, which needs the whole client.
class UnseenUpdate : public UEUpdate {
public:
    void StartUpdate() override { UEUpdateBase::StartUpdate(); }
};

/// The whole update, ticked once a frame.
void Update(benchmark::State& state, const Site& site, std::chrono::milliseconds frame) {
    Application::SetDataFolder(site.folder + "/data");
    FrameLoop::Shutdown();
    Device::Facts().reachability = Reachability::LocalNetwork;
    Platform::GameID = static_cast<GAME_ID>(kGameId);
    Platform::ServerListPort = Platform::UpdateServerPort = std::to_string(site.nginx.Port());
    for (auto _ : state) {
        fs::remove_all(RUDavadoFileUtil::UPDATE_DIRECTORY());
        const auto update = New<UnseenUpdate>();
        update->StartUpdate();
        while (!update->IsDownloadFinished()) {
            std::this_thread::sleep_for(frame);
            update->Tick(static_cast<uint32_t>(frame.count()));
        }
        update->EndUpdate();
    }
    FrameLoop::Shutdown();
    Device::Reset();
    Application::SetDataFolder("");
}

/// curl fetches each file in a process of its own, or all of them in one, and md5sum reads each.
void Fetch(benchmark::State& state, const Site& site, bool oneProcess) {
    const std::string folder = site.folder + "/reference";
    const std::string url = fmt::format("http://127.0.0.1:{}/{}", site.nginx.Port(), kReleasePath);
    std::string command = fmt::format("rm -rf {0} && mkdir {0} && cd {0} && ", folder);
    if (oneProcess) {
        std::string list;
        for (int i = 0; i < site.fileCount; ++i)
            list += fmt::format("url = \"{}/{}.bundle\"\n", url, i);
        ReplaceFile(site.folder + "/urls.txt", list);
        command += fmt::format("curl -sf --noproxy '*' --remote-name-all -K {}/urls.txt && md5sum *.bundle >/dev/null",
                               site.folder);
    } else {
        command += fmt::format("for i in $(seq 0 {}); do curl -sf --noproxy '*' -O {}/$i.bundle && "
                               "md5sum $i.bundle >/dev/null || exit 1; done",
                               site.fileCount - 1, url);
    }
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("curl or md5sum failed");
    }
}

// The ten bundles are stepped as fast as a loop of short sleeps goes. The many files are stepped at the client's own
// frame rate, 30 a second, since the updater waits a frame between files and there the frames count.
constexpr auto kShortFrame = std::chrono::milliseconds(1);
constexpr auto kClientFrame = std::chrono::milliseconds(1000 / 30);

const Bench::Ratio patch(
    "patch", [](benchmark::State& state) { Update(state, Site::Of<TenLarge>(), kShortFrame); },
    [](benchmark::State& state) { Fetch(state, Site::Of<TenLarge>(), false); });
const Bench::Ratio patchMany(
    "patch-many", [](benchmark::State& state) { Update(state, Site::Of<ManyMixed>(), kClientFrame); },
    [](benchmark::State& state) { Fetch(state, Site::Of<ManyMixed>(), true); });

} // namespace
