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
/// Every failure throws, naming the file; so does a reference that leads nowhere, which the client could not load.
class BundlePacker {
public:
    /// Contents by asset path.
    using Files = std::map<std::string, Bytes>;
    using PathFilter = std::function<bool(const std::string&)>;

    /// Files that the app lacks are looked for in `contentFolder`. Those come with the client, and are packed only when
    /// `packsContent` accepts their path.
    BundlePacker(const std::string& appFolder, const std::string& contentFolder, PathFilter packsContent = {});

    /// In name order.
    const List<PlannedBundle>& Bundles() const { return mBundles; }
    /// Decodes every file that goes into the bundle, and writes it. `convert` may change the files just before.
    void Write(const PlannedBundle& bundle, const std::string& file, const std::function<void(Files&)>& convert = {});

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
        /// Where in the file each asset is named, where that is known.
        std::map<std::string, std::string> places;
    };

    void ReadRules(const std::string& file);
    const Rule& RuleFor(const std::string& relativePath) const;
    static std::string BundleName(const Rule& rule, const std::string& relativePath);
    bool IsPacked(const AssetLocation& location) const;
    void Plan();
    /// Throws, naming each, when packed files refer to files that are nowhere.
    void CheckReferences();
    const References& ReferencesOf(const AssetLocation& location);

    std::shared_ptr<AssetSource> mApp;
    AssetSearch mSearch;
    PathFilter mPacksContent;
    List<Rule> mRules;
    List<PlannedBundle> mBundles;
    /// The name of the shared bundle that owns an asset, by its path.
    std::map<std::string, std::string> mSharedOwners;
    std::map<std::string, References> mReferences;
};

} // namespace Host
