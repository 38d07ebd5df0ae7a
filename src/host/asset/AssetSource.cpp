/*
 * Keeps each source's table of loaded assets, judges whether an asset is still held from outside,
 * and looks paths up across several sources. The table is reached under `mLoadedMutex`, so a
 * preparing thread can ask `IsLoaded` while the main thread changes entries.
 */
#include "host/asset/AssetSource.h"

#include "host/asset/AssetPath.h"
#include "host/object/Scene.h"

namespace Host {

namespace {

uint32_t CountReferences(const Object& object) {
    return object.GetAnchor()->Count() + object.ReferenceCount();
}

} // namespace

void LoadedAsset::CountOwnHandles() {
    const Ref<Template> tree = As<Template>(asset);
    if (!tree)
        return;
    for (const Handle<Component>& component : tree->Root()->GetComponentsInChildren<Component>(true)) {
        ownHandles.Add({component, 0});
        // A scene object is added when its transform comes by, so it is listed once however many
        // components it has.
        if (component == component->GetTransform())
            ownHandles.Add({component->GetSceneObject(), 0});
    }
    // Counts in a second pass, when the list is complete and the temporary handles of the loop
    // above are gone.
    for (auto& [object, count] : ownHandles)
        count = CountReferences(*object);
}

bool LoadedAsset::IsInUse() const {
    if (!asset)
        return false;
    // One reference is this record's own. In the tree, an object counted at 3 when built and at 4
    // now has a handle from outside; destroyed objects are passed over.
    return asset->ReferenceCount() > 1 || std::ranges::any_of(ownHandles, [](const auto& entry) {
               const auto& [object, count] = entry;
               return object && CountReferences(*object) > count;
           });
}

void LoadedAsset::Destroy() {
    Objects::DestroyNow(asset);
    for (const auto& [name, part] : parts)
        Objects::DestroyNow(part);
}

bool AssetSource::IsLoaded(const SourceFile& file) const {
    std::lock_guard lock(mLoadedMutex);
    return mLoaded.Contains(file.id);
}

std::shared_ptr<LoadedAsset> AssetSource::FindLoaded(const SourceFile& file) {
    std::lock_guard lock(mLoadedMutex);
    const std::shared_ptr<LoadedAsset> loaded = mLoaded.ValueOr(file.id);
    // A record whose asset was destroyed counts as not loaded here, though `IsLoaded` still
    // answers true for it. `Prepare` then skips the file and `Load` decodes it itself.
    return loaded && loaded->asset ? loaded : nullptr;
}

void AssetSource::AddLoaded(const SourceFile& file, std::shared_ptr<LoadedAsset> loaded) {
    std::lock_guard lock(mLoadedMutex);
    // The swap leaves any replaced record in the parameter, which outlives the lock, so it is
    // released with the mutex free.
    mLoaded[file.id].swap(loaded);
}

List<std::shared_ptr<LoadedAsset>>
AssetSource::TakeLoaded(const std::function<bool(const std::string&, const LoadedAsset&)>& choose) {
    std::lock_guard lock(mLoadedMutex);
    List<std::shared_ptr<LoadedAsset>> taken;
    for (const std::string& id : mLoaded.Keys()) {
        // `choose` runs with the mutex held and must not call back into this source's table.
        if (choose(id, *mLoaded.At(id))) {
            taken.Add(mLoaded.At(id));
            mLoaded.Remove(id);
        }
    }
    return taken;
}

int AssetSource::LoadedCount() const {
    std::lock_guard lock(mLoadedMutex);
    return static_cast<int>(std::count_if(mLoaded.begin(), mLoaded.end(),
                                          [](const auto& entry) { return static_cast<bool>(entry.second->asset); }));
}

List<std::shared_ptr<LoadedAsset>> AssetSource::LoadedEntries() const {
    std::lock_guard lock(mLoadedMutex);
    List<std::shared_ptr<LoadedAsset>> entries;
    for (const auto& [id, loaded] : mLoaded) {
        if (loaded->asset)
            entries.Add(loaded);
    }
    return entries;
}

AssetLocation AssetSearch::Find(const std::string& path) const {
    const std::string normalized = AssetPath::Normalize(path);
    for (const auto& source : mSources) {
        if (std::optional<SourceFile> file = source->Find(normalized))
            return {source, std::move(*file)};
    }
    return {};
}

AssetSearch AssetSearch::From(const std::shared_ptr<AssetSource>& origin) const {
    // Needs at least one source. With sources A, B and built-in, origin B gives B, A, built-in,
    // whereas the built-in origin gives itself alone.
    if (origin == mSources.back())
        return AssetSearch({origin});
    List<std::shared_ptr<AssetSource>> sources = mSources;
    sources.Remove(origin);
    sources.Insert(0, origin);
    return AssetSearch(std::move(sources));
}

} // namespace Host
