/*
 * Fetches one address to a file or into memory until a try succeeds, the tries run out or
 * `Release` is called. Both forms of `GetBuyUrl` pass a single try to `Retry`, which counts and
 * pauses. Files share one temporary path, so downloads must not overlap.
 */
#include "update/http/Downloader.h"

#include "core/UESysUtil.h"
#include "host/stream/ByteStream.h"
#include "update/http/DownloadPlan.h"
#include "update/http/WebClient.h"

#include <thread>

namespace UE::Update {

Downloader::Downloader(const std::string& workDirectory)
    : mWebClient(New<WebClient>()), mTmpDownloadFile(workDirectory + "tmpdownload") {}

Downloader::~Downloader() = default;

bool Downloader::GetBuyUrl(const std::string& url, const std::string& fileName, int maxtry,
                           const DownloadCallBack& callback, const std::string& md5) {
    // Outlives a single try: when only the move fails, the next try repeats the move without
    // downloading again.
    bool isVerified = false;
    return Retry(maxtry, [&] {
        if (!isVerified)
            isVerified =
                mWebClient->DownloadFile(url, mTmpDownloadFile, callback) && FileMatchesDigest(mTmpDownloadFile, md5);
        return isVerified && MoveDownloadedFile(mTmpDownloadFile, fileName);
    });
}

bool Downloader::GetBuyUrl(const std::string& url, Out<Ref<ByteStream>> stream, int maxtry,
                           const DownloadCallBack& callback, const std::string& md5) {
    stream = nullptr;
    return Retry(maxtry, [&] {
        const Ref<ByteStream> body = mWebClient->DownloadData(url, callback);
        // `stream` is set only after the digest matches, so a failure leaves it null.
        if (body && (md5.empty() || UESysUtil::GetMD5Str(*body) == md5))
            stream = body;
        return static_cast<bool>(stream);
    });
}

bool Downloader::Retry(int maxtry, const std::function<bool()>& attempt) const {
    // A `maxtry` of 0 makes no attempt and gives false.
    for (int tryNumber = 1; (maxtry < 0 || tryNumber <= maxtry) && !mIsReleased; ++tryNumber) {
        if (tryNumber > 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(NEXT_TRY_SLEEP_CNT));
        if (attempt())
            return true;
    }
    return false;
}

void Downloader::SetSpeedLimit(int uploadmax, int downloadmax) {
    mWebClient->SetSpeedLimit(uploadmax, downloadmax);
}

void Downloader::Release() {
    // Set first, so that the try ended by the next line is not followed by another.
    mIsReleased = true;
    mWebClient->Release();
}

} // namespace UE::Update
