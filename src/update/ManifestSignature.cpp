/*
 * Decides whether a downloaded manifest may be used, by a signature file that has the manifest's
 * name plus an extension, both on the server and on disk. The signature is fetched after the
 * manifest, from addresses derived from the manifest's own, and then checked against the key. A
 * refusal deletes both files. With an empty key nothing is fetched and the manifest is accepted.
 */
#include "update/ManifestSignature.h"

#include "core/UELogMan.h"
#include "files/RUDavadoFileUtil.h"
#include "files/UERSA.h"
#include "files/UESignature.h"
#include "host/object/MainThread.h"
#include "platform/Platform.h"
#include "update/http/DownloadPlan.h"
#include "update/http/UEHttpDownLoadMan.h"

namespace UE::Update {
namespace {

/// For a manifest that is fetched without end: once it has arrived, its signature gets the tries of one series.
constexpr int kSignatureTries = 5;
/// A signature file is under a kilobyte even for the longest keys; a server that sends more is cut off, so that it
/// cannot fill the disk or hold the wait for ever.
constexpr int64_t kLongestSignatureBytes = 64 * 1024;

std::string SignatureOf(const std::string& path) {
    return path + UERSA::SIGNATURE_EXTENSION;
}

void DeleteQuietly(const std::string& path) {
    try {
        RUDavadoFileUtil::DeleteFileSafety(path);
    } catch (const std::exception& error) {
        // Logged and not passed on, so that a file which cannot be deleted does not turn a refusal
        // into an exception.
        UELogMan::LogException(error);
    }
}

} // namespace

std::string ManifestSignature::RequiredKey() {
    return UESignature::ShippedKeyText();
}

Ref<UEDownLoadParam> ManifestSignature::SignatureDownload(const UEDownLoadParam& manifest) {
    const auto download = New<UEDownLoadParam>();
    download->URL = SignatureOf(manifest.URL);
    // An empty address stays empty; with the extension added it would look like one worth trying.
    if (!manifest.DefaultURL.empty())
        download->DefaultURL = SignatureOf(manifest.DefaultURL);
    for (const std::string& spare : manifest.SpareURL)
        download->SpareURL.Add(SignatureOf(spare));
    download->FilePathName = SignatureOf(manifest.FilePathName);
    // A manifest's limit of 1 stays 1, while -1 becomes 5.
    download->MaxTry = manifest.MaxTry < 0 ? kSignatureTries : manifest.MaxTry;
    download->DownLoadCallBack =
        CutOffPast(kLongestSignatureBytes, fmt::format("{} is longer than a signature can be ({} bytes)", download->URL,
                                                       kLongestSignatureBytes));
    return download;
}

void ManifestSignature::LimitLength(UEDownLoadParam& manifest) {
    const int64_t limit = Platform::ManifestBytesLimit;
    manifest.DownLoadCallBack = CutOffPast(
        limit, fmt::format("{} is longer than the update takes a manifest to be ({} bytes, ManifestBytesLimit)",
                           manifest.URL, limit));
}

bool ManifestSignature::Accept(const std::string& path, const std::string& name, const std::string& key) {
    if (key.empty() || UESignature::VerifyBeside(path, name, key))
        return true;
    UELogMan::LogError(fmt::format("{0} from the server is not signed with the game's key ({0}{1}), so it is not used.",
                                   name, UERSA::SIGNATURE_EXTENSION),
                       !IsMainThread());
    // Only chooses a more helpful log line. The manifest is refused either way.
    if (UESignature::IsSignedWithoutRole(path, key)) {
        UELogMan::LogError(fmt::format("{0}{1} signs the bytes of {0} but not the name it is published as, in the form "
                                       "of an older davado-pack. Publish the release again with davado-pack --sign.",
                                       name, UERSA::SIGNATURE_EXTENSION),
                           !IsMainThread());
    }
    DeleteQuietly(path);
    Forget(path);
    return false;
}

bool ManifestSignature::FetchAndAccept(UEHttpDownLoadMan& downloader, const UEDownLoadParam& manifest,
                                       const std::string& name, const std::string& key) {
    if (key.empty())
        return true;
    // Goes before the fetch, so that Accept cannot judge by an old signature if no new one
    // arrives. The result of the download needs no branch of its own, since Accept goes by the
    // file beside the manifest.
    Forget(manifest.FilePathName);
    downloader.DownLoadSynchronous(SignatureDownload(manifest));
    return Accept(manifest.FilePathName, name, key);
}

void ManifestSignature::Forget(const std::string& path) {
    // An empty path would otherwise name a file that consists of the extension alone.
    if (!path.empty())
        DeleteQuietly(SignatureOf(path));
}

} // namespace UE::Update
