/*
 * Forwards static calls to the asset library and the loader thread, and keeps no state of its own.
 */
#include "host/asset/Assets.h"

#include "host/asset/AssetLibrary.h"
#include "host/asset/AssetLoader.h"
#include "host/asset/LoaderThread.h"

namespace Host {

Ref<Asset> Assets::Load(const std::string& path) {
    const AssetSearch search = AssetLibrary::Instance().Search();
    // The same search finds the file and serves the loader, so both start from one set of sources.
    // A path that is not found gives an empty location, which `LoadAsset` answers with null.
    return AssetLoader(search).LoadAsset(search.Find(path));
}

void Assets::Unload(const Ref<Asset>& asset) {
    AssetLibrary::Instance().Unload(asset);
}

int Assets::UnloadUnused() {
    return AssetLibrary::Instance().UnloadUnused();
}

int Assets::LoadedCount() {
    return AssetLibrary::Instance().LoadedCount();
}

List<Ref<Asset>> Assets::Loaded() {
    return AssetLibrary::Instance().Loaded();
}

LoadingPriority Assets::BackgroundPriority() {
    return LoaderThread::Instance().Yielding() ? LoadingPriority::Low : LoadingPriority::Normal;
}

void Assets::BackgroundPriority(LoadingPriority priority) {
    LoaderThread::Instance().Yielding(priority == LoadingPriority::Low);
}

} // namespace Host
