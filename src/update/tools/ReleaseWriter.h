#pragma once

#include "update/UEUpdateUtil.h"

namespace UE::Update {

class UEUpdateVersion;
class UEVersionBase;

/// What a content set is published as.
struct ReleaseSettings {
    /// 0 takes the number of the last release, plus one when anything has changed since.
    int version = 0;
    int branch = UEUpdateUtil::DefaultBranch;
    int gameId = 802;
    bool mandatory = false;
    std::string product = UEUpdateUtil::DefaultGameName;
    /// The folder that the web server serves. Empty when nothing is published.
    std::string webRoot;
    /// A private key text or a private key in PEM, which signs the published manifests. Empty: they go unsigned.
    std::string signingKey;
};

/// A packed bundle, or the bundle map.
struct ReleaseFile {
    /// As the manifest and the server know it.
    std::string name;
    /// Its name in the packaged folder, which may be coded.
    std::string storedName;
    /// The interface build type.
    int type = 0;
};

/// Describes packed content in the manifests that the updaters read, and lays it out for a static web server, for
/// `davado-pack`. docs/publishing.md shows the result. Every failure throws.
class UE_NO_HOOK ReleaseWriter {
public:
    ReleaseWriter(ReleaseSettings settings, const std::string& packagedFolder, const List<ReleaseFile>& files);
    ~ReleaseWriter();

    int Version() const;
    /// Copies the files into the web root, and then the manifest, so that a client never sees one without the other.
    /// With a key, each manifest gets its signature, and so does a "config.txt" that stands beside the manifest.
    void Publish() const;
    /// Writes the manifests that ship with the application; the overseas channel keeps some among the built-in assets
    /// of `appFolder`. With the path of a bundle record, the files that it does not list are deleted from the package.
    void WritePackage(const std::string& appFolder, const std::string& smallPackageRecord = {}) const;

private:
    bool IsOverseas() const;
    void Describe(const ReleaseFile& file);
    void ChooseVersion();
    std::string PublishedManifestPath() const;
    /// Writes the manifest and, with a key, its signature, each in one step.
    void SavePublished(const std::string& path) const;
    /// `role` is the name under which the file is published, which the signature names.
    void WriteSignature(const std::string& path, const std::string& role) const;
    std::string PackagedPath(const std::string& name) const;
    /// A manifest of this release's items for which `keep` answers true.
    Ref<UEVersionBase> Subset(const std::function<bool(const std::string& name)>& keep, bool useStoredNames) const;

    ReleaseSettings mSettings;
    std::string mPackagedFolder;
    OrderedMap<std::string, std::string> mStoredNames;
    Ref<UEUpdateVersion> mManifest;
};

} // namespace UE::Update
