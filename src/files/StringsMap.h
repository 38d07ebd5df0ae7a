#pragma once

#include "core/Prelude.h"

namespace RUDavado {

/// The entries of a `StringsMap`, in the order in which their keys were first added.
struct StringDictionary : Object, OrderedMap<std::string, std::string> {};

/// A table of texts by key, loaded from a file that `StringsMapReader` parses. Main thread only.
/// Every load empties the table first, and leaves it empty when it fails.
class StringsMap : public Object {
public:
    StringsMap();

    /// By asset path name, through `CommonUtility::GetAsset`.
    bool LoadData(const std::string& path);
    /// By load path in the built-in store.
    bool LoadDataFromResource(const std::string& path);
    /// False for a missing or empty file, and without a resource manager.
    bool LoadDataFromStreamingAssetsSynchronous(const std::string& name);
    /// The table fills later; see `IsLoadedFromStreamingAssets`.
    void LoadDataFromStreamingAssets(const std::string& name);
    bool IsLoadedFromStreamingAssets() const { return mIsLoadedFromStreamingAssets; }

    void Clear();
    /// A key that is present already is logged and keeps its text.
    void Add(const std::string& key, const std::string& text);
    int Count() const { return mDictStrings->Count(); }
    std::optional<std::string> GetString(const std::string& key) const;
    /// The dictionary itself. The next load empties it and goes on with a new one.
    Ref<StringDictionary> GetDicStrs() const { return mDictStrings; }

    /// Writes a file that loads back as this table, making its folder when needed.
    bool SaveFileToPath(const std::string& path) const;

private:
    /// False when `asset` is not a text asset.
    bool ParseAsset(const Ref<Object>& asset);
    void Parse(const Bytes& bytes);
    void OnStreamed(const std::string& name, const Ref<Object>& obj);
    void ParseStreamedBytes(const Bytes& bytes);

    Ref<StringDictionary> mDictStrings;
    bool mIsLoadedFromStreamingAssets = false;
};

} // namespace RUDavado
