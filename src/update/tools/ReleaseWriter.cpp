/*
 * Measures and hashes a set of packed bundles into one manifest, numbers it, and writes it out for
 * a web server or for the application package. The constructor does all the describing and
 * numbering; Publish and WritePackage then read that state without changing it. Both take bundles
 * by their manifest name and find them on disk through the table of stored names. Publish has to
 * run before WritePackage makes a small package, because it copies from the folder in which
 * WritePackage then deletes files.
 */
#include "update/tools/ReleaseWriter.h"

#include "client/RUDavadoUtil.h"
#include "core/UESysUtil.h"
#include "files/RUDavadoFileUtil.h"
#include "files/UELanguage.h"
#include "files/UERSA.h"
#include "host/stream/DiskStream.h"
#include "host/system/FileIo.h"
#include "host/text/Strings.h"
#include "update/UEConfigCtrl.h"
#include "update/manifest/UEUpdateVersion.h"

namespace UE::Update {
namespace {

namespace fs = std::filesystem;

constexpr int kEveryBuildType = 0;

/// "Config&Language_EN&Texts.bundle" gives "EN".
std::string LanguageOf(const std::string& bundleName) {
    // The example is cut into "Config", "Language_EN", "Texts" and "bundle", and the first part
    // with the prefix decides. Case does not matter, so "language_en" gives "EN" too. A name
    // without such a part counts as common content.
    for (const std::string& part : Text::SplitAny(bundleName, "&.")) {
        if (Text::StartsWithIgnoreCase(part, UELanguage::LANGUAGE_))
            return Text::ToUpper(part.substr(UELanguage::LANGUAGE_.size()));
    }
    return UELanguage::LAN_COMMON;
}

// Counts an item's bytes in one place: under its language, or in TotalSize when it is common or
// its item type has no language.
void AddToSizes(UEVersionBase& manifest, const Ref<UEAssetItem>& item) {
    const auto overseas = As<UEAssetAmericalItem>(item);
    if (overseas && overseas->CurrentLanguage != UELanguage::LAN_COMMON) {
        // The size line gives each language's bytes as a 32-bit number, as clients read it.
        int& languageBytes = manifest.MultiLanguageDict[overseas->CurrentLanguage];
        // Subtracting keeps the test itself from overflowing. With 2,000,000,000 bytes counted so
        // far, an item of up to 147,483,647 still fits. The test must come before the cast below,
        // which would cut a larger size.
        if (item->Size > INT32_MAX - languageBytes)
            throw Error(item->AssetPath + ": the bundles of one language must be smaller than 2 GiB together");
        languageBytes += static_cast<int>(item->Size);
    } else
        manifest.TotalSize += item->Size;
}

// The counts must match too, since the walk covers the items of `a` alone and would miss a file
// that just `b` has.
bool HaveSameFiles(const Ref<UEVersionBase>& a, const Ref<UEVersionBase>& b) {
    return a->AssetNum() == b->AssetNum() && std::ranges::none_of(a->LstAssetItem, [&](const Ref<UEAssetItem>& item) {
               return b->IsDifferent(item->AssetPath, item);
           });
}

// Turns a false answer into an exception, so that callers stop before they rename or delete
// anything further.
void Save(const Ref<UEVersionBase>& manifest, const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    if (!manifest->Save(path, true))
        throw Error("Cannot write " + path);
}

/// Writes `manifest`, or removes what an earlier release left there.
void SaveOrRemove(const Ref<UEVersionBase>& manifest, const std::string& path) {
    // Removing a file that is not there is no error, so this also works in a fresh folder.
    if (manifest)
        Save(manifest, path);
    else
        fs::remove(path);
}

/// In one step, since the server may be serving the folder meanwhile.
void PublishFile(const fs::path& from, const fs::path& to) {
    // The draft lies in the target's own folder, so the rename stays within one file system and
    // replaces the old file at once. Copying straight to `to` would let a reader meet half a file.
    const fs::path draft = to.string() + ".new";
    fs::create_directories(to.parent_path());
    fs::copy_file(from, draft, fs::copy_options::overwrite_existing);
    fs::rename(draft, to);
}

} // namespace

ReleaseWriter::ReleaseWriter(ReleaseSettings settings, const std::string& packagedFolder,
                             const List<ReleaseFile>& files)
    : mSettings(std::move(settings)), mPackagedFolder(packagedFolder), mManifest(New<UEUpdateVersion>()) {
    mManifest->BranchVersion = mSettings.branch;
    mManifest->SepVersion = UEUpdateUtil::ApplicationGeneration;
    mManifest->MandatoryUpdate = mSettings.mandatory;
    mManifest->GameID = static_cast<GAME_ID>(mSettings.gameId);
    // A key that cannot sign is found out before anything is written.
    if (!mSettings.signingKey.empty())
        UERSA::SignatureFileOf(UEUpdateUtil::VersionName, {}, mSettings.signingKey);
    for (const ReleaseFile& file : files)
        Describe(file);
    // Needs the complete item list: it compares the list with earlier releases and stamps the
    // number on the overseas items.
    ChooseVersion();
}

ReleaseWriter::~ReleaseWriter() = default;

int ReleaseWriter::Version() const {
    return mManifest->Version;
}

bool ReleaseWriter::IsOverseas() const {
    return RUDavadoUtil::IsAmericaChannel(mSettings.gameId);
}

void ReleaseWriter::Describe(const ReleaseFile& file) {
    // The first would break the manifest's line, and the others the file's address.
    if (file.name.find_first_of(":?#%\r\n") != std::string::npos)
        throw Error(file.name + ": a bundle's name cannot hold any of : ? # %");
    // Comes before the stream is opened, because PackagedPath looks the stored name up in this
    // table.
    mStoredNames[file.name] = file.storedName;
    DiskStream contents(PackagedPath(file.name), FileDisposition::Existing, FileDirection::Read);

    const Ref<UEAssetItem> item = UEAssetItem::CreateAssetItem(mSettings.gameId);
    item->AssetPath = file.name;
    item->Size = contents.Length();
    item->MD5 = UESysUtil::GetMD5Str(contents);
    item->Type = file.type;
    // The cast gives null for items of other channels, which have no language. The language must
    // be set before AddToSizes, which sorts the bytes by it.
    if (const auto overseas = As<UEAssetAmericalItem>(item))
        overseas->CurrentLanguage = LanguageOf(file.name);
    mManifest->AddAssetItem(item);
    AddToSizes(*mManifest, item);
}

void ReleaseWriter::ChooseVersion() {
    const bool publishes = !mSettings.webRoot.empty();
    const auto published = New<UEUpdateVersion>();
    // The results of both loads go unchecked, since a first release has no earlier manifest. The
    // comparison then runs against the newly made object.
    if (publishes)
        published->Load(PublishedManifestPath(), kEveryBuildType, mSettings.gameId);
    const auto packaged = New<UEUpdateVersion>();
    packaged->Load(mPackagedFolder + "/" + UEUpdateUtil::VersionName, kEveryBuildType, mSettings.gameId);

    // The lowest number that may follow `earlier`: the same one for the same files, the next one
    // for changed files, and at least 1. After version 7, unchanged files give 7 and one changed
    // file gives 8.
    const auto leastAfter = [&](const Ref<UEVersionBase>& earlier) {
        return std::max(earlier->Version + (HaveSameFiles(mManifest, earlier) ? 0 : 1), 1);
    };
    mManifest->Version = mSettings.version;
    // An automatic number has to satisfy both earlier manifests: published 7 with changed files
    // and packaged 9 with the same files give max(8, 9) = 9. A number given by the caller is held
    // against the published manifest alone: 7 again is accepted for the same files and refused for
    // changed ones.
    if (mSettings.version == 0)
        mManifest->Version = std::max(leastAfter(published), leastAfter(packaged));
    else if (mSettings.version < leastAfter(published))
        throw Error(fmt::format("Version {} is published already, so clients would ignore these files as version {}.",
                                published->Version, mSettings.version));

    for (const Ref<UEAssetItem>& item : mManifest->LstAssetItem) {
        if (const auto overseas = As<UEAssetAmericalItem>(item))
            overseas->VersionCode = std::to_string(mManifest->Version);
    }
    // Comes after the stamping, which would otherwise overwrite any VersionCode that the merge
    // sets.
    mManifest->MergeVersion(published);
}

// For web root "www" and game 802 the folders are "www", the product, "802_" with the generation,
// and the branch. It needs a web root: with an empty one the path would begin at "/", so
// ChooseVersion tests for that first.
std::string ReleaseWriter::PublishedManifestPath() const {
    return fmt::format("{}/{}/{}_{}/{}/{}", mSettings.webRoot, mSettings.product, mSettings.gameId,
                       UEUpdateUtil::ApplicationGeneration, mSettings.branch, UEUpdateUtil::VersionName);
}

std::string ReleaseWriter::PackagedPath(const std::string& name) const {
    return mPackagedFolder + "/" + mStoredNames.At(name);
}

void ReleaseWriter::Publish() const {
    const fs::path root = mSettings.webRoot;
    // Bundles lie in one folder per version, so a release with a new number leaves the files of
    // earlier ones in place. Number 0 names the folder of the second overseas manifest.
    const auto versionFolder = [&](int version) {
        return fmt::format("{}_{}_{}_{}", mSettings.gameId, UEUpdateUtil::ApplicationGeneration, mSettings.branch,
                           version);
    };
    // Overseas clients look below the product's folder without the SDK, and directly below the CDN's address with it.
    for (const Ref<UEAssetItem>& item : mManifest->LstAssetItem) {
        // An overseas item based on another version is not copied: in release 8, one whose base
        // version is "7" is skipped. Other channels copy each file into the new version's folder.
        if (IsOverseas() && item->GetBaseVer() != std::to_string(Version()))
            continue;
        const fs::path relative = fs::path(versionFolder(Version())) / item->AssetPath;
        PublishFile(PackagedPath(item->AssetPath), root / mSettings.product / relative);
        if (IsOverseas())
            PublishFile(PackagedPath(item->AssetPath), root / relative);
    }
    // If a copy above throws, this is not reached and the earlier manifest stays in force.
    SavePublished(PublishedManifestPath());
    if (IsOverseas())
        SavePublished(root / versionFolder(0) / UEUpdateUtil::VersionName);
    // `+=` appends to the path's text without a separator, so the extension joins the new file
    // name.
    const fs::path configuration = fs::path(PublishedManifestPath()).replace_filename(UEConfigCtrl::CONFIG_FILE_NAME) +=
        RUDavadoFileUtil::TxtExt;
    // The configuration is not written here. One that already lies beside the manifest is signed
    // in place, under its own file name.
    if (!mSettings.signingKey.empty() && fs::exists(configuration))
        WriteSignature(configuration, configuration.filename());
}

void ReleaseWriter::SavePublished(const std::string& path) const {
    const std::string draft = path + ".new";
    Save(mManifest, draft);
    // The signature goes first: a client that fetches the new manifest then finds its signature.
    // Without a key, an earlier release's signature must not stay beside a manifest that it does not sign.
    if (!mSettings.signingKey.empty()) {
        // The role is the final file name, not the draft's, because the signature names the file
        // as clients know it. The signature lands beside the draft and is then moved to its final
        // name.
        WriteSignature(draft, fs::path(path).filename());
        fs::rename(draft + UERSA::SIGNATURE_EXTENSION, path + UERSA::SIGNATURE_EXTENSION);
    } else {
        fs::remove(path + UERSA::SIGNATURE_EXTENSION);
    }
    // Up to this rename the old manifest is the one being served; the new one then appears whole.
    fs::rename(draft, path);
}

void ReleaseWriter::WriteSignature(const std::string& path, const std::string& role) const {
    // The bytes are read back from disk, so the signature covers what was really written.
    const std::string signature =
        UERSA::SignatureFileOf(role, RUDavadoFileUtil::ReadAllBytes(path), mSettings.signingKey);
    if (!ReplaceFile(path + UERSA::SIGNATURE_EXTENSION, signature))
        throw Error("Cannot write " + path + UERSA::SIGNATURE_EXTENSION);
}

void ReleaseWriter::WritePackage(const std::string& appFolder, const std::string& smallPackageRecord) const {
    const bool isSmall = !smallPackageRecord.empty();
    const auto record = New<UEUpdateVersion>();
    if (isSmall && !record->Load(smallPackageRecord, kEveryBuildType, mSettings.gameId))
        throw Error(smallPackageRecord + " is not a bundle record.");
    // Without a record everything ships, and the unloaded `record` is not asked.
    const auto ships = [&](const std::string& name) { return !isSmall || record->FindItem(name); };

    // Also a small package lists every file here, or the update before login would fetch the rest.
    Save(mManifest, mPackagedFolder + "/" + UEUpdateUtil::VersionName);
    // Null for a full package, which makes SaveOrRemove clear the small-package lists at both
    // places. This list uses the manifest's names, while the built-in one below uses the stored
    // names.
    const Ref<UEVersionBase> small = isSmall ? Subset(ships, false) : nullptr;
    SaveOrRemove(small, mPackagedFolder + "/" + UEUpdateUtil::SmallPackageVersionName);
    if (IsOverseas()) {
        const std::string builtIn = appFolder + "/Assets/Resources/";
        Save(Subset(ships, true), builtIn + RUDavadoFileUtil::VERSION_FILE_PATH_IN_RES + RUDavadoFileUtil::TxtExt);
        SaveOrRemove(small, builtIn + RUDavadoFileUtil::SMALL_VERSION_FILE_PATH + RUDavadoFileUtil::TxtExt);
    }
    // Deletion waits until the manifests are saved, so a failed write throws while the folder
    // still has all its bundles.
    for (const std::string& name : mStoredNames.Keys()) {
        if (!ships(name))
            fs::remove(PackagedPath(name));
    }
}

Ref<UEVersionBase> ReleaseWriter::Subset(const std::function<bool(const std::string&)>& keep,
                                         bool useStoredNames) const {
    const auto subset = New<UEUpdateVersion>();
    // Done while the subset has no items; the loop then adds the bytes of each item that it keeps.
    subset->UpdateInfoFromOtherVersion(mManifest);
    for (const Ref<UEAssetItem>& item : mManifest->LstAssetItem) {
        if (!keep(item->AssetPath))
            continue;
        // A new item is needed because its AssetPath may become the stored name. Sharing the item
        // would rename it in mManifest as well.
        const Ref<UEAssetItem> copy = UEAssetItem::CreateAssetItem(mSettings.gameId);
        copy->AssetPath = useStoredNames ? mStoredNames.At(item->AssetPath) : item->AssetPath;
        // Must precede AddToSizes, which reads the size and the language from the copy.
        copy->CopyInfo(item);
        subset->AddAssetItem(copy);
        AddToSizes(*subset, copy);
    }
    return subset;
}

} // namespace UE::Update
