#pragma once

#include "core/Prelude.h"

namespace UE::Update {

class UEDownLoadParam;
class UEHttpDownLoadMan;

/// What a manifest from a server must show before it is used, once the game ships its public key: a signature file
/// that the server keeps beside it (docs/publishing.md). Without a key every manifest is taken as it comes.
/// Main thread only.
class UE_NO_HOOK ManifestSignature {
public:
    /// The key that a manifest must be signed with: the public key text that the game ships, or nothing, and then
    /// every manifest is taken as it comes. Main thread only; the rest may run on any thread.
    static std::string RequiredKey();
    static bool IsRequired() { return !RequiredKey().empty(); }
    /// Cuts a manifest's download off, as a fault of its own, past the platform setting `ManifestBytesLimit`, so that
    /// a server cannot fill the disk before the manifest can be checked. It reads the setting when it is called.
    static void LimitLength(UEDownLoadParam& manifest);
    /// Fetches the signature of what `manifest` fetched, from the same addresses.
    static Ref<UEDownLoadParam> SignatureDownload(const UEDownLoadParam& manifest);
    /// Whether the manifest at `path`, known on the server as `name`, may be used: its signature must sign it in the
    /// role of that name. A refused one is deleted, with its signature, and a log line names it.
    static bool Accept(const std::string& path, const std::string& name, const std::string& key);
    /// Fetches the signature of what `manifest` has just fetched, and answers `Accept`. Blocks meanwhile.
    static bool FetchAndAccept(UEHttpDownLoadMan& downloader, const UEDownLoadParam& manifest, const std::string& name,
                               const std::string& key);
    /// Deletes the signature file beside `path`, so that it cannot pass for the signature of a later manifest.
    static void Forget(const std::string& path);
};

} // namespace UE::Update
