/*
 * Plans which bundle each asset goes into, checks that references lead somewhere, and writes the
 * bundles. The constructor runs the stages in order: the rules shape the plan, and the planned
 * assets are where the reference check starts. Any failure throws, so a finished packer has at
 * least one bundle. `Write` then gathers the files of one planned bundle, reusing the decoded
 * references that the check left in `mReferences`.
 */
#include "host/asset/BundlePacker.h"

#include "host/asset/AssetLoader.h"
#include "host/asset/AssetPath.h"
#include "host/asset/FolderSource.h"
#include "host/asset/JsonFields.h"
#include "host/asset/ZipSource.h"

namespace Host {

// The app folder comes first in `mSearch`, so its files hide content files of the same path. The
// initializer of `mSearch` uses `mApp`, which therefore has to be declared before it.
BundlePacker::BundlePacker(const std::string& appFolder, const std::string& contentFolder, PathFilter packsContent)
    : mApp(std::make_shared<FolderSource>(List<std::string>{appFolder})),
      mSearch({mApp, std::make_shared<FolderSource>(List<std::string>{contentFolder})}),
      mPacksContent(std::move(packsContent)) {
    // The fallback: its empty folder is a prefix of every path, so `RuleFor` can start from the
    // first rule and always has an answer.
    mRules.Add({.split = Split::Folders});
    // Read before any bundle is open; the manifests among them also describe the bundles.
    mRules.Add({.folder = "ServerList/", .skip = true});
    const std::string rulesFile = appFolder + "/pack.json";
    try {
        if (std::filesystem::exists(rulesFile))
            ReadRules(rulesFile);
    } catch (const std::exception& error) {
        throw Error(fmt::format("{}: {}", rulesFile, error.what()));
    }
    Plan();
    if (mBundles.empty() || mApp->Paths(AssetPath::kResourcesFolder).empty())
        throw Error(fmt::format("there is nothing to pack in {}/{}", appFolder, AssetPath::kResourcesFolder));
    CheckReferences();
}

void BundlePacker::ReadRules(const std::string& file) {
    // The last two arguments let the parser throw on bad JSON and ignore comments in the file.
    const auto document = nlohmann::json::parse(std::ifstream(file), nullptr, true, true);
    for (const nlohmann::json& entry : JsonFields(document, "", {"rules"}).Items("rules")) {
        const JsonFields fields(entry, "a rule", {"folder", "split", "skip", "shared", "options"});
        Rule rule;
        rule.folder = AssetPath::Normalize(fields.Required<std::string>("folder"));
        // The closing slash keeps a rule for "Model" from also matching "Models/a.png". An empty
        // folder stays empty and matches everything.
        if (!rule.folder.empty())
            rule.folder += '/';
        rule.split = fields.Choice<Split>(
            "split", {{"none", Split::None}, {"folders", Split::Folders}, {"files", Split::Files}});
        rule.skip = fields.Get("skip", false);
        rule.shared = fields.Get("shared", false);
        // Text is stored bare, without JSON quotes; other values keep their JSON form, so `true`
        // becomes "true".
        for (const auto& [name, value] : fields.Members("options").items())
            rule.options[name] = value.is_string() ? value.get<std::string>() : value.dump();
        mRules.Add(std::move(rule));
    }
}

const BundlePacker::Rule& BundlePacker::RuleFor(const std::string& relativePath) const {
    const Rule* deepest = &mRules.front();
    for (const Rule& rule : mRules) {
        // The longest matching folder wins, whatever its letter case, and on equal length the
        // later rule does. A rule read from the file can thus replace the built-in ones.
        if (rule.folder.size() >= deepest->folder.size() &&
            AssetPath::Key(relativePath).starts_with(AssetPath::Key(rule.folder)))
            deepest = &rule;
    }
    return *deepest;
}

std::string BundlePacker::BundleName(const Rule& rule, const std::string& relativePath) {
    // A level's bundle is closed as soon as the level is in, so it can hold nothing else.
    const bool alone = rule.split == Split::Files || AssetPath::Extension(relativePath) == AssetExtension::kLevel;
    // With the folder "Model/" split by folders, "Model/Hero/a.glb" has its next slash at 10 and
    // gives "Model&Hero.bundle". "Model/a.glb" has none and gives "Model.bundle"; split by files
    // it gives "Model&a.glb.bundle".
    const size_t subfolderEnd = relativePath.find('/', rule.folder.size());
    std::string name;
    if (alone)
        name = relativePath;
    else if (rule.split == Split::Folders && subfolderEnd != std::string::npos)
        name = relativePath.substr(0, subfolderEnd);
    else
        name = rule.folder.empty() ? "Resources" : relativePath.substr(0, rule.folder.size() - 1);
    std::ranges::replace(name, '/', '&');
    return name + AssetExtension::kBundle;
}

bool BundlePacker::IsPacked(const AssetLocation& location) const {
    // App files are packed without asking; a content file needs a filter that accepts it, and with
    // no filter none is packed.
    return location && (location.source == mApp || (mPacksContent && mPacksContent(location.file.path)));
}

void BundlePacker::Plan() {
    std::set<std::string> paths;
    for (const std::shared_ptr<AssetSource>& source : mSearch.Sources()) {
        for (const std::string& path : source->Paths(AssetPath::kResourcesFolder)) {
            // For a content path, the search may answer with the app's file that hides it. Storing
            // the found file's own spelling lets the set merge the two into one entry.
            if (const AssetLocation location = mSearch.Find(path); source == mApp || IsPacked(location))
                paths.insert(source == mApp ? path : location.file.path);
        }
    }

    std::map<std::string, PlannedBundle> bundles;
    for (const std::string& path : paths) {
        const std::string relativePath = path.substr(std::string_view(AssetPath::kResourcesFolder).size());
        const Rule& rule = RuleFor(relativePath);
        if (rule.skip)
            continue;
        // Bundle names use "&" for "/", so "a&b" and "a/b" would collide; "#" starts the part of a
        // reference, and "\" is read as "/".
        if (path.find_first_of("&#\\") != std::string::npos)
            throw Error(fmt::format("{}: an asset's path cannot hold \"&\", \"#\" or \"\\\"", path));
        const std::string name = BundleName(rule, relativePath);
        PlannedBundle& bundle = bundles[name];
        bundle.name = name;
        bundle.assets.Add(path);
        bundle.shared = rule.shared && AssetPath::Extension(path) != AssetExtension::kLevel;
        bundle.options = rule.options;
        // `Write` consults this table to leave the asset out of every bundle but its owner.
        if (bundle.shared)
            mSharedOwners[path] = name;
    }
    // The map is sorted by key, so the bundles end up in name order.
    for (auto& [name, bundle] : bundles)
        mBundles.Add(std::move(bundle));
}

void BundlePacker::CheckReferences() {
    List<std::string> broken;
    std::set<std::string> visited;
    List<std::string> pending;
    for (const PlannedBundle& bundle : mBundles)
        pending.AddRange(bundle.assets);
    while (!pending.empty()) {
        const AssetLocation asset = mSearch.Find(pending.TakeLast());
        // Files that are not packed are not followed, and `visited` ends circles and repeated
        // visits.
        if (!IsPacked(asset) || !visited.insert(asset.file.path).second)
            continue;
        const References& references = ReferencesOf(asset);
        for (const std::string& path : references.assets) {
            if (mSearch.Find(path)) {
                pending.Add(path);
                continue;
            }
            const auto place = references.places.find(path);
            const std::string at = place == references.places.end() ? "" : ", at " + place->second;
            broken.Add(fmt::format("{}{}: there is no asset \"{}\"", asset.file.path, at, path));
        }
    }
    // Broken references are gathered over the whole walk and reported together, sorted because the
    // walk takes its files from the end of the list. A file that cannot be decoded throws at once
    // instead.
    if (!broken.empty()) {
        std::ranges::sort(broken);
        throw Error(fmt::format("{} references lead nowhere:\n    {}", broken.size(), fmt::join(broken, "\n    ")));
    }
}

const BundlePacker::References& BundlePacker::ReferencesOf(const AssetLocation& location) {
    const std::string& path = location.file.path;
    // Each path is decoded once. `Decode` reports trouble through an empty `build`, which becomes
    // an exception here that names the file.
    if (!mReferences.contains(path)) {
        const DecodedFile decoded = AssetLoader::Decode(mSearch, location);
        if (!decoded.build)
            throw Error(fmt::format("{}: {}", path, decoded.error));
        mReferences[path] = {decoded.neededAssets, decoded.includedFiles, decoded.neededAt};
    }
    return mReferences[path];
}

void BundlePacker::Write(const PlannedBundle& bundle, const std::string& file,
                         const std::function<void(Files&)>& convert) {
    Files files;
    const auto addFile = [&](const std::string& path) {
        const AssetLocation found = mSearch.Find(path);
        // Quietly passes over files that do not exist, so it can be called for a settings file
        // without checking first.
        if (IsPacked(found) && !files.contains(found.file.path))
            files[found.file.path] = found.source->Read(found.file);
    };
    const auto isSharedElsewhere = [&](const std::string& path) {
        const auto owner = mSharedOwners.find(path);
        // True only for a shared asset owned by another bundle. An unshared asset that two bundles
        // need is copied into both.
        return owner != mSharedOwners.end() && owner->second != bundle.name;
    };

    std::set<std::string> visited;
    for (List<std::string> pending = bundle.assets; !pending.empty();) {
        const AssetLocation asset = mSearch.Find(pending.TakeLast());
        // Stopping at an asset shared elsewhere also leaves its references unvisited from here,
        // unless another path leads to them.
        if (!IsPacked(asset) || isSharedElsewhere(asset.file.path) || !visited.insert(asset.file.path).second)
            continue;
        addFile(asset.file.path);
        addFile(asset.file.path + AssetExtension::kSettings);
        const References& references = ReferencesOf(asset);
        // Included files are added as plain files; they are not queued, so no settings or
        // references are sought for them.
        std::ranges::for_each(references.includes, addFile);
        pending.AddRange(references.assets);
    }
    // Runs on the complete set just before writing, so its changes to the files are what gets
    // stored.
    if (convert)
        convert(files);
    try {
        ZipSource::Write(file, files);
    } catch (const Error& error) {
        throw Error(fmt::format("{}: {}", file, error.what()));
    }
}

} // namespace Host
