#pragma once

#include "update/http/TransferProgress.h"

namespace Host {
class ByteStream;
}

namespace UE::Update {

/// A blocking downloader that stands alone: one address, a second's pause after each failed try, and no limit on the
/// tries when `maxtry` is below zero. For one thread; another may call `Release` to end its work.
class UE_NO_HOOK Downloader : public Object {
public:
    static constexpr int NEXT_TRY_SLEEP_CNT = 1000;

    /// `workDirectory` ends in "/", and receives the temporary file.
    explicit Downloader(const std::string& workDirectory);
    ~Downloader() override;

    bool GetBuyUrl(const std::string& url, const std::string& fileName, int maxtry, const DownloadCallBack& callback,
                   const std::string& md5);
    /// Into memory. Checking a digest leaves the stream at its end.
    bool GetBuyUrl(const std::string& url, Out<Ref<ByteStream>> stream, int maxtry, const DownloadCallBack& callback,
                   const std::string& md5);
    /// In KiB per second.
    void SetSpeedLimit(int uploadmax, int downloadmax);
    void Release();

private:
    bool Retry(int maxtry, const std::function<bool()>& attempt) const;

    Ref<WebClient> mWebClient;
    std::string mTmpDownloadFile;
    std::atomic<bool> mIsReleased = false;
};

} // namespace UE::Update
