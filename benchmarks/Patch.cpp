// A whole update of ten 40 MB bundles from nginx on loopback, against curl followed by md5sum on each.

#include "benchmarks/Ratio.h"
#include "client/RUDavadoRoot.h"
#include "files/RUDavadoFileUtil.h"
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

constexpr int kBundles = 10;
constexpr size_t kBundleBytes = 40 << 20;
constexpr int kGameId = 2;

/// Made when first needed, and removed when the program ends.
class Site {
public:
    static Site& Get() {
        static Site site;
        return site;
    }
    ~Site() { fs::remove_all(folder); }

    const std::string folder = fs::temp_directory_path() / fmt::format("davado-patch-{}", getpid());
    const Testing::Nginx nginx{folder + "/web"};

private:
    Site() {
        List<ReleaseFile> files;
        for (int i = 0; i < kBundles; ++i) {
            const std::string name = fmt::format("{}.bundle", i);
            ReplaceFile(folder + "/packed/" + name, std::string(kBundleBytes, static_cast<char>(i)));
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

void Ours(benchmark::State& state) {
    const Site& site = Site::Get();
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
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            update->Tick(1);
        }
        update->EndUpdate();
    }
    FrameLoop::Shutdown();
    Device::Reset();
    Application::SetDataFolder("");
}

void Reference(benchmark::State& state) {
    const Site& site = Site::Get();
    const std::string command = fmt::format("rm -rf {0} && mkdir {0} && cd {0} && for i in $(seq 0 {1}); do "
                                            "curl -sf --noproxy '*' -O http://127.0.0.1:{2}/wexo/2_18_5_1/$i.bundle && "
                                            "md5sum $i.bundle >/dev/null || exit 1; done",
                                            site.folder + "/reference", kBundles - 1, site.nginx.Port());
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("curl or md5sum failed");
    }
}

const Bench::Ratio ratio("patch", Ours, Reference);

} // namespace
