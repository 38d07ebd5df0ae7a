#pragma once

#include "host/asset/AssetSource.h"

#include <map>

namespace Host {

/// One bundle that the packer makes.
struct PlannedBundle {
    /// Also the name of its file: "Model&Player.bundle".
    std::string name;
    /// The paths of its own assets, in order. What it carries only for their sake is not listed.
    List<std::string> assets;
    /// It is open from start-up on, so other bundles refer to its assets instead of carrying copies.
    bool shared = false;
    /// The "options" of its rule, for the bundle map.
    std::map<std::string, std::string> options;
};

/// Turns the "Assets" folder of an app folder into bundles, by the rules in its "pack.json" (see docs/content.md).
/// Every failure throws, naming the file.
class BundlePacker {
public:
    /// Files that the app lacks are looked for in `contentFolder`; those come with the client and are not packed.
    BundlePacker(const std::string& appFolder, const std::string& contentFolder);

    /// In name order.
    const List<PlannedBundle>& Bundles() const { return mBundles; }
    /// Decodes every file that goes into the bundle, and writes it.
    void Write(const PlannedBundle& bundle, const std::string& file);

private:
    enum class Split { None, Folders, Files };

    struct Rule {
        /// Below "Assets/Resources/", with a closing "/"; empty for that folder itself.
        std::string folder;
        Split split = Split::None;
        bool skip = false;
        bool shared = false;
        std::map<std::string, std::string> options;
    };

    struct References {
        List<std::string> assets;
        List<std::string> includes;
    };

    void ReadRules(const std::string& file);
    const Rule& RuleFor(const std::string& relativePath) const;
    static std::string BundleName(const Rule& rule, const std::string& relativePath);
    void Plan();
    const References& ReferencesOf(const AssetLocation& location);

    std::shared_ptr<AssetSource> mApp;
    AssetSearch mSearch;
    List<Rule> mRules;
    List<PlannedBundle> mBundles;
    /// The name of the shared bundle that owns an asset, by its path.
    std::map<std::string, std::string> mSharedOwners;
    std::map<std::string, References> mReferences;
};

} // namespace Host
