/*
 * Loads level files and enters them in the order they were asked for. A request starts preparing
 * its file when it is made and joins a queue; a frame hook takes due requests from the front and
 * waits for them. Finishing a request builds the file into an asset that owns dormant trees, moves
 * the trees out, unloads the asset and enters the level. The queue has no lock of its own.
 */
#include "host/asset/LevelLoader.h"

#include "host/asset/AssetLibrary.h"
#include "host/asset/AssetLoader.h"
#include "host/asset/AssetPath.h"
#include "host/asset/JsonFields.h"
#include "host/asset/TreeReader.h"
#include "host/object/FrameLoop.h"
#include "host/object/Log.h"

namespace Host {

namespace {

/// A level file as an asset. Entering the level uses it up.
class LevelFile final : public Asset {
public:
    DormantTrees trees;

protected:
    void OnUnload() override { trees.Destroy(); }
};

AssetBuilder DecodeLevel(AssetFile& file) {
    return [document = file.ParseJson()](AssetLinker& linker) {
        TreeReader reader(linker, TreeReader::Kind::Level);
        for (const nlohmann::json& object : JsonFields(document, "", {"objects"}).Items("objects"))
            reader.ReadRoot(object, "");
        const auto level = New<LevelFile>();
        for (const Handle<SceneObject>& root : reader.Finish())
            level->trees.Add(root);
        return level;
    };
}

AssetLocation FindLevel(const std::string& name) {
    // The leading "/" makes the match begin at a whole name: "Cave" finds "Assets/Levels/Cave"
    // plus the level extension, but not "Assets/Levels/IceCave". A name may hold folders too, as
    // in "Levels/Cave". The first match in source order wins.
    std::string ending = AssetPath::Key("/" + AssetPath::Normalize(name));
    if (!ending.ends_with(AssetExtension::kLevel))
        ending += AssetExtension::kLevel;
    const AssetSearch search = AssetLibrary::Instance().Search();
    for (const auto& source : search.Sources()) {
        for (const std::string& path : source->Paths(AssetPath::kRootFolder)) {
            // Searches just this source, so the location comes from the one that listed the path.
            if (AssetPath::Key("/" + path).ends_with(ending))
                return AssetSearch({source}).Find(path);
        }
    }
    return {};
}

List<Ref<LevelRequest>>& Queue() {
    static auto* queue = new List<Ref<LevelRequest>>;
    return *queue;
}

const Importer kLevelImporter({AssetExtension::kLevel}, DecodeLevel);
const FrameHook kEnterLevels(FramePhase::Deliveries, &LevelLoader::EnterDueLevels);
const FrameHook kShutdown(FramePhase::Shutdown, [] { Queue().Clear(); });

} // namespace

// Shared between the request and its background work, which holds its own pointer, so the loader
// lives on even if the request is dropped first.
struct LevelRequest::Loading {
    AssetLocation location;
    AssetLoader loader{AssetLibrary::Instance().Search()};
};

LevelRequest::LevelRequest(const AssetLocation& location, LevelLoadMode mode)
    : mLoading(std::make_shared<Loading>()), mMode(mode) {
    mLoading->location = location;
    Begin([loading = mLoading] { loading->loader.Prepare(loading->location); });
}

void LevelRequest::Finish() {
    const std::shared_ptr<Loading> loading = std::exchange(mLoading, nullptr);
    const Ref<LevelFile> file = As<LevelFile>(loading->loader.LoadAsset(loading->location));
    if (!file) {
        const std::string& path = loading->location.file.path;
        const std::string why = loading->loader.FailureOf(loading->location);
        // An empty reason means that the file loaded, but as another kind of asset.
        mError = why.empty() ? path + " is not a level" : path + ": " + why;
        Log::Guard("LevelLoader.Failed", [&] { LevelLoader::Failed(path, mError); });
        return;
    }
    const std::string name = file->Name();
    // The trees must be taken before the unload, since `OnUnload` destroys those still in the
    // file.
    const List<Handle<SceneObject>> roots = file->trees.Take();
    AssetLibrary::Instance().Unload(file);
    mResult = Level::Enter(name, roots, mMode);
}

Ref<LevelRequest> LevelLoader::Load(const std::string& name, LevelLoadMode mode) {
    const Ref<LevelRequest> request = LoadAsync(name, mode);
    if (request) {
        // Requests leave the queue from the front, so an earlier one that is not yet due would
        // hold this one up; hence all are marked.
        for (const Ref<LevelRequest>& queued : Queue())
            queued->mUrgent = true;
    }
    return request;
}

Ref<LevelRequest> LevelLoader::LoadAsync(const std::string& name, LevelLoadMode mode) {
    const AssetLocation location = FindLevel(name);
    if (!location) {
        Log::Error(fmt::format("There is no level \"{}\" in the open bundles or the built-in store", name));
        return nullptr;
    }
    Queue().Add(New<LevelRequest>(location, mode));
    return Queue().back();
}

bool LevelLoader::CanLoad(const std::string& name) {
    // This looks for the file without reading it, so a level with bad contents still fails later,
    // in `Finish`.
    return static_cast<bool>(FindLevel(name));
}

// The count is fixed at the start: with two requests queued, a third added while the first is
// entered stays for the next call. The loop stops at the first request that is neither urgent nor
// due, even if later ones are ready, which keeps the order.
void LevelLoader::EnterDueLevels() {
    // What a level's notification asks for waits for the next frame.
    for (int left = Queue().Count(); left > 0 && (Queue().front()->mUrgent || Queue().front()->IsDue()); --left)
        Queue().TakeAt(0)->Wait();
}

} // namespace Host
