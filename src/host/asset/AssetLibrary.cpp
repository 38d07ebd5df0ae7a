/*
 * Keeps an entry for each loaded asset, either in the source that it came from or, once that is
 * closed or its folder unmounted, in `mSourceless`. Search puts the open sources together anew at
 * each call, and TakeLoaded removes entries from both places. UnloadUnused starts a row of passes:
 * a pass that frees something asks for another, which ContinueUnloading runs from a frame hook.
 */
#include "host/asset/AssetLibrary.h"

#include "host/asset/Bundle.h"
#include "host/object/FrameLoop.h"
#include "host/object/Objects.h"
#include "host/system/Application.h"

namespace Host {

namespace {

const FrameHook kContinueUnloading(FramePhase::Deliveries, [] { AssetLibrary::Instance().ContinueUnloading(); });
const FrameHook kShutdown(FramePhase::Shutdown, [] { AssetLibrary::Instance().UnloadAll(); });

} // namespace

AssetLibrary& AssetLibrary::Instance() {
    // Never destroyed: a static reference may let go of its bundle after it would have been.
    static auto* library = new AssetLibrary;
    return *library;
}

const std::shared_ptr<FolderSource>& AssetLibrary::BuiltIn() {
    // Put together at each call, so that a Mount or Unmount counts from the next search on; the
    // folder mounted last comes first.
    List<std::string> roots = mMounted;
    roots.AddRange({Application::AppFolder(), Application::EngineContentFolder()});
    mBuiltIn->SetRoots(std::move(roots));
    return mBuiltIn;
}

void AssetLibrary::Mount(const std::string& folder) {
    mMounted.Insert(0, folder);
}

void AssetLibrary::Unmount(const std::string& folder) {
    mMounted.Remove(folder);
    // Ends in a separator, so that unmounting "data/mods" leaves "data/mods2/a" alone.
    const std::string prefix = (std::filesystem::path(folder) / "").string();
    mSourceless.AddRange(
        mBuiltIn->TakeLoaded([&](const std::string& id, const LoadedAsset&) { return id.starts_with(prefix); }));
}

void AssetLibrary::AddBundle(Bundle& bundle, const std::shared_ptr<AssetSource>& source) {
    mBundles.Add({&bundle, source});
}

void AssetLibrary::RemoveBundle(const std::shared_ptr<AssetSource>& source, bool destroyLoaded) {
    mBundles.RemoveAll([&](const OpenBundle& open) { return open.source == source; });
    for (const auto& loaded : source->TakeLoaded([](const std::string&, const LoadedAsset&) { return true; })) {
        if (destroyLoaded)
            loaded->Destroy();
        else
            mSourceless.Add(loaded);
    }
}

AssetSearch AssetLibrary::Search() {
    List<std::shared_ptr<AssetSource>> sources;
    for (const OpenBundle& open : mBundles)
        sources.Add(open.source);
    sources.Add(BuiltIn());
    return AssetSearch(std::move(sources));
}

void AssetLibrary::AddLoaded(const AssetLocation& location, const std::shared_ptr<LoadedAsset>& loaded) {
    loaded->serial = ++mNewestSerial;
    // The bundle may have closed since `location` was found, and its source would then no longer
    // be searched.
    if (Search().Sources().Contains(location.source))
        location.source->AddLoaded(location.file, loaded);
    else
        mSourceless.Add(loaded);
}

void AssetLibrary::Unload(const Ref<Asset>& asset) {
    // `asset` may refer to a handle inside an entry that is destroyed below; the copy still names
    // the asset afterwards.
    const Ref<Asset> doomed = asset;
    if (!doomed)
        return;
    for (const auto& loaded : TakeLoaded([&](const LoadedAsset& entry) { return entry.asset == doomed; }))
        loaded->Destroy();
    // Entries are matched by their main asset alone, so a part that is passed in is destroyed only
    // here.
    Objects::DestroyNow(doomed);
}

int AssetLibrary::UnloadUnused() {
    return FreeUnused(mNewestSerial);
}

void AssetLibrary::ContinueUnloading() {
    // A count of 2 lets one call go by and runs the pass in the next; at 0 nothing happens until
    // FreeUnused sets it again.
    if (mFramesUntilNextPass > 0 && --mFramesUntilNextPass == 0)
        FreeUnused(mUnloadingUpTo);
}

void AssetLibrary::UnloadAll() {
    // A copy, since closing a bundle may change the list. One whose handle is gone is passed over,
    // and its entries are taken below through its source.
    for (const OpenBundle& open : List<OpenBundle>(mBundles)) {
        if (open.bundle)
            open.bundle->Close(true);
    }
    for (const auto& loaded : TakeLoaded([](const LoadedAsset&) { return true; }))
        loaded->Destroy();
    mFramesUntilNextPass = 0;
}

int AssetLibrary::LoadedCount() {
    auto count =
        std::ranges::count_if(mSourceless, [](const auto& loaded) { return static_cast<bool>(loaded->asset); });
    const AssetSearch search = Search();
    for (const auto& source : search.Sources())
        count += source->LoadedCount();
    return static_cast<int>(count);
}

List<Ref<Asset>> AssetLibrary::Loaded() {
    List<std::shared_ptr<LoadedAsset>> entries;
    for (const auto& loaded : mSourceless) {
        if (loaded->asset)
            entries.Add(loaded);
    }
    const AssetSearch search = Search();
    for (const auto& source : search.Sources())
        entries.AddRange(source->LoadedEntries());
    List<Ref<Asset>> assets;
    for (const auto& loaded : entries) {
        assets.Add(loaded->asset);
        for (const auto& [name, part] : loaded->parts) {
            // The main asset may stand among its own parts and would then be listed twice.
            if (part && part != loaded->asset)
                assets.Add(part);
        }
    }
    return assets;
}

List<std::shared_ptr<LoadedAsset>> AssetLibrary::TakeLoaded(const Chooser& choose) {
    List<std::shared_ptr<LoadedAsset>> taken;
    // The list is emptied first, then refilled with the entries that `choose` turns down.
    for (std::shared_ptr<LoadedAsset>& loaded : std::exchange(mSourceless, {}))
        (choose(*loaded) ? taken : mSourceless).Add(std::move(loaded));
    const AssetSearch search = Search();
    for (const auto& source : search.Sources())
        taken.AddRange(source->TakeLoaded([&](const std::string&, const LoadedAsset& entry) { return choose(entry); }));
    return taken;
}

int AssetLibrary::FreeUnused(int64_t newestSerial) {
    // Spares what was loaded after the unloading began: if that was at serial 40, an asset that
    // arrives a frame later has 41 and stays, even if nothing uses it yet.
    const auto isUnused = [&](const LoadedAsset& loaded) { return loaded.serial <= newestSerial && !loaded.IsInUse(); };
    // If one round frees a material and the next its two textures, the counts are 1, 2 and then 0,
    // which ends the loop with a total of 3.
    int total = 0;
    // Freeing a material may leave its textures unused.
    while (const int freed = TakeLoaded(isUnused).Count())
        total += freed;
    if (total > 0) {
        mUnloadingUpTo = newestSerial;
        // The second start of a frame from now follows the end of one, even when this is called between frames.
        mFramesUntilNextPass = 2;
    }
    return total;
}

} // namespace Host
