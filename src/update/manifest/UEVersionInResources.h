#pragma once

#include "update/manifest/UEVersionBase.h"

namespace UE::Update {

/// The manifest among the built-in assets, which lists the bundles that ship in the package. Its `Load` takes a load
/// path instead of a file's.
class UEVersionInResources : public UEVersionBase {
public:
    /// Loads it on first use, and never again: without the asset it stays empty.
    static Ref<UEVersionInResources> Get();
    static bool IsAssetExist(const std::string& assetpath);

protected:
    bool FileOpenRead(const std::string& filepath, const Ref<UETextFile>& file) override;
};

/// A manifest with no rules of its own.
class UEVersionInGame : public UEVersionBase {};

} // namespace UE::Update
