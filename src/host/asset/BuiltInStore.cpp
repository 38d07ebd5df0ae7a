/*
 * Loads assets found in the built-in source, either by full path or by a load path without its
 * extension. A load path is expanded into candidate files, sorted by likelihood, and these end in
 * the same full-path loading as the rest.
 */
#include "host/asset/BuiltInStore.h"

#include "host/asset/AssetLibrary.h"
#include "host/asset/AssetLoader.h"
#include "host/asset/AssetPath.h"
#include "host/reflect/Type.h"

namespace Host {

namespace {

AssetLocation Locate(const std::string& path) {
    // Searches one source only, so a bundle's file under the same path is not picked.
    return AssetSearch({AssetLibrary::Instance().BuiltIn()}).Find(path);
}

List<std::string> Candidates(const std::string& loadPath) {
    return AssetLibrary::Instance().BuiltIn()->PathsWithAnyExtension(
        AssetPath::Normalize(AssetPath::kResourcesFolder + loadPath));
}

/// A model's buffer file or a shader's include often shares the name of the file that is meant.
List<std::string> CandidatesByLikelihood(const std::string& loadPath) {
    List<std::string> paths = Candidates(loadPath);
    std::ranges::stable_partition(
        paths, [](const std::string& path) { return AssetPath::Extension(path) == AssetExtension::kTemplate; });
    // The later partition weighs more: files the importer knows come first, templates lead among
    // them, and ties keep the store's order.
    std::ranges::stable_partition(paths, [](const std::string& path) { return Importer::Knows(path); });
    return paths;
}

} // namespace

Ref<Asset> BuiltInStore::Load(const std::string& loadPath, const Type* kind) {
    for (const std::string& path : CandidatesByLikelihood(loadPath)) {
        const Ref<Asset> asset = LoadFile(path);
        // Without a `kind` the first candidate is the answer even when it fails to load. With one,
        // a null or an asset of another type moves on to the next file.
        if (!kind || (asset && asset->GetType().IsA(kind)))
            return asset;
    }
    return nullptr;
}

Ref<AssetRequest> BuiltInStore::LoadAsync(const std::string& loadPath) {
    const List<std::string> paths = CandidatesByLikelihood(loadPath);
    // Takes the likeliest candidate only; unlike `Load`, it does not go on to the others.
    return LoadFileAsync(paths.empty() ? "" : paths.front());
}

bool BuiltInStore::Contains(const std::string& loadPath) {
    return !Candidates(loadPath).empty();
}

Ref<Asset> BuiltInStore::LoadFile(const std::string& path) {
    return AssetLoader(AssetLibrary::Instance().Search()).LoadAsset(Locate(path));
}

Ref<AssetRequest> BuiltInStore::LoadFileAsync(const std::string& path) {
    return New<AssetRequest>(Locate(path));
}

List<std::string> BuiltInStore::AssetPaths(const std::string& folder) {
    // `Normalize` drops a closing slash, so "Assets/A" and "Assets/A/" both become "Assets/A/".
    return AssetLibrary::Instance().BuiltIn()->Paths(AssetPath::Normalize(folder) + "/");
}

void BuiltInStore::Mount(const std::string& folder) {
    AssetLibrary::Instance().Mount(folder);
}

void BuiltInStore::Unmount(const std::string& folder) {
    AssetLibrary::Instance().Unmount(folder);
}

} // namespace Host
