#pragma once

#include "host/object/Asset.h"
#include "host/object/List.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace Host {

class AssetSearch;
class AssetLoader;
struct LoadedAsset;

/// A file being decoded, perhaps off the main thread. It lives only for the call of its importer.
class AssetFile {
public:
    AssetFile(const AssetSearch& search, std::string path, Bytes contents, std::string settings);

    /// "Assets/Resources/Texture/Stone.png"
    const std::string& Path() const { return mPath; }
    /// The importer may move the bytes out.
    Bytes& Contents() { return mContents; }
    std::string_view Text() const { return {reinterpret_cast<const char*>(mContents.data()), mContents.size()}; }

    /// The contents as JSON, comments allowed. Every text in it that names an asset file is noted as by `Needs`.
    nlohmann::json ParseJson();
    /// The object in the ".meta" file beside this one, or an empty object.
    nlohmann::json Settings();
    /// Reads a file that this one includes. `reference` is relative to this file, or starts with "Assets/".
    Bytes ReadIncluded(std::string_view reference);
    /// Notes an asset that the builder will ask for, so that it is decoded off the main thread too, and packed.
    void Needs(std::string_view reference);

    const List<std::string>& NeededAssets() const { return mNeeded; }
    /// Where in the JSON each needed asset is first named, as "objects/0/from", by its path.
    const std::map<std::string, std::string>& NeededAt() const { return mNeededAt; }
    const List<std::string>& IncludedFiles() const { return mIncluded; }

private:
    nlohmann::json Parse(std::string_view text);
    void NoteReferences(const nlohmann::json& value, const std::string& where, int depth);

    const AssetSearch& mSearch;
    std::string mPath;
    Bytes mContents;
    std::string mSettings;
    List<std::string> mNeeded;
    std::map<std::string, std::string> mNeededAt;
    List<std::string> mIncluded;
};

/// Connects an asset that is being built to other assets. Main thread; lives only for the call of the builder.
class AssetLinker {
public:
    /// Throws when there is no such object.
    using ObjectFinder = std::function<Ref<Object>(const std::string& reference, const Type* wanted)>;

    AssetLinker(AssetLoader& loader, LoadedAsset& loaded) : mLoader(loader), mLoaded(loaded) {}

    const std::string& Path() const;

    /// Loads what `reference` names: a path, relative or starting with "Assets/", with an optional "#part".
    /// Where `wanted` is a scene object or a component, the path names a template and the part an object in it.
    /// Throws when it is missing, bad or of another kind.
    Ref<Object> Require(std::string_view reference, const Type* wanted);
    /// The same for what this asset can do without: a failure gives null, and is logged as an error of this file at
    /// `place`, such as "field _MainTex".
    Ref<Object> Resolve(std::string_view reference, const Type* wanted, std::string_view place = {});
    template <class T>
    Ref<T> Require(std::string_view reference) {
        return As<T>(Require(reference, TypeOf<T>()));
    }
    template <class T>
    Ref<T> Resolve(std::string_view reference, std::string_view place = {}) {
        return As<T>(Resolve(reference, TypeOf<T>(), place));
    }

    /// Fills the saved fields of `object`. Throws on a field that does not fit; a reference that leads nowhere is
    /// logged and left empty, unless `unresolvedFails`, when it throws too. References that name no file go to
    /// `findInTree`.
    void LoadFields(Object& object, const nlohmann::json& fields, const std::string& place = {},
                    const ObjectFinder& findInTree = {}, bool unresolvedFails = false);
    /// Makes an object of {"class": name, saved fields...}. Throws unless the class is a `base`.
    Ref<Object> LoadObject(const nlohmann::json& description, const Type* base);
    /// Makes `part` reachable as "file#name". It is unloaded with the file's main asset.
    void AddPart(const std::string& name, const Ref<Asset>& part);

private:
    AssetLoader& mLoader;
    LoadedAsset& mLoaded;
};

/// The second step of an import: makes the asset on the main thread, once. Left without a name, it is named
/// after its file.
using AssetBuilder = std::function<Ref<Asset>(AssetLinker&)>;

/// Turns files of some extensions into assets. A folder adds a file kind by defining one at namespace scope:
///
///     const Importer kImporter({".wav"}, [](AssetFile& file) -> AssetBuilder {
///         Samples samples = DecodeWave(file.Contents());                       // any thread: the slow part
///         return [samples = std::move(samples)](AssetLinker&) mutable { return New<Sound>(std::move(samples)); };
///     });
///
/// Either step reports a bad file by throwing; the store logs one error that names the file and answers null.
/// A file whose extension has no importer loads as a `TextAsset`.
class Importer {
public:
    using Decoder = std::function<AssetBuilder(AssetFile&)>;

    /// Extensions have their dot and are in lower case.
    Importer(std::initializer_list<const char*> extensions, Decoder decode);

    /// Whether an importer is registered for the extension of `path`.
    static bool Knows(std::string_view path);
    /// Whether `reference` looks like the path of an asset file, and not like any other text.
    static bool IsFileReference(std::string_view reference);
    /// Runs the first step for `file`.
    static AssetBuilder Decode(AssetFile& file);
    /// The decoder of a JSON file that holds nothing but the saved fields of the asset class `type`.
    static AssetBuilder DecodeFields(AssetFile& file, const Type* type);
};

} // namespace Host
