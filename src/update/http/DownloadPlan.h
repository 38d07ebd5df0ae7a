#pragma once

#include "update/http/TransferProgress.h"

namespace UE::Update {

class UEDownLoadParam;

/// Whether a file has that digest, and that length unless `bytes` is below zero. An empty digest matches anything, and
/// an unreadable file matches no other. A file of another length is logged as such.
bool FileMatchesDigest(const std::string& path, const std::string& md5, int64_t bytes = -1);
/// Puts a finished download in the place of `destination` in one step, so that the place never holds half a file.
/// A failure is logged, with `logPrefix` in front, and leaves both files as they were.
bool MoveDownloadedFile(const std::string& temporary, const std::string& destination,
                        const std::string& logPrefix = {});

/// A progress check that ends a transfer once it brings, or announces, more than `mostBytes`; the log gets `refusal`.
DownloadCallBack CutOffPast(int64_t mostBytes, const std::string& refusal);

/// All that a download needs to know, copied from its record on the main thread so that any thread may carry it out.
struct UE_NO_HOOK DownloadPlan {
    explicit DownloadPlan(const UEDownLoadParam& param);

    static bool LeavesMainAddress(int tryNumber, int maxTry);
    std::string AddressForTry(int tryNumber) const;
    /// Also removes the file under the plain name when the download is stored under a coded one.
    bool MoveIntoPlace(const std::string& temporary, const std::string& logPrefix = {}) const;

    std::string url;
    List<std::string> fallbackUrls;
    int maxTry;
    /// The tries that may bring the file unlike `md5` and `bytes` before the download fails; 0 for no limit.
    int mostWrongArrivals;
    std::string md5;
    int64_t bytes;
    std::string plainPath;
    std::string storedPath;
    DownloadCallBack onProgress;
};

} // namespace UE::Update
