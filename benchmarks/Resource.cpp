// A request for a loaded asset must not cost more as more assets are loaded.

#include "Ratio.h"
#include "client/RUDavadoRoot.h"
#include "host/asset/TextAsset.h"
#include "resource/UEResourceMan.h"
#include "resource/bundle/UECompressedAssetMan.h"
#include "resource/bundle/UEDLCMan.h"

namespace Bench {
namespace {

using namespace RUDavado;

/// Both sides ask for this many different assets, spread over all that are loaded.
constexpr int kAssetsInUse = 500;

template <int kLoadedAssets>
void RequestAndRelease(benchmark::State& state) {
    RUDavadoRoot::InitRoot(RES_LOAD_TYPE::RESLOAD_FROM_BUNDLE, LOG_TYPE::LOG_NO, false);
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr();
    List<std::string> inUse;
    for (int i = 0; i < kLoadedAssets; ++i) {
        const std::string name = fmt::format("Assets&Resources&Data&table{:05}.bytes", i);
        resources->DLCMan()->CompressedAssetMan()->AddAsset(name, New<TextAsset>());
        if (i % (kLoadedAssets / kAssetsInUse) == 0)
            inUse.Add(name);
    }

    const AssetCallback take = [](const std::string&, const Ref<Object>& obj) { benchmark::DoNotOptimize(obj.Get()); };
    size_t turn = 0;
    for (auto _ : state) {
        const std::string& name = inUse[turn++ % kAssetsInUse];
        resources->GetAsset(name, take, LOADPRIORITY::NORMAL, ASSET_STAY_TYPE::USE_LIFE, LOAD_ASYNC::ASYNC);
        resources->ReleaseAsset(name, false);
    }
    RUDavadoRoot::DestroyRoot();
}

const Ratio assetLookup("asset-lookup", RequestAndRelease<50'000>, RequestAndRelease<500>);

} // namespace
} // namespace Bench
