#pragma once

#include "update/http/TransferProgress.h"

namespace UE::Update {

enum class DOWN_LOAD_STATE : int32_t { NONE, LOADING, ERROR, SUCCED };

/// One download, built by its caller and handed to a downloader. Main thread only: a worker gets a `DownloadPlan`.
class UE_NO_HOOK UEDownLoadParam : public Object {
public:
    std::string URL;
    /// Takes over from `URL`; see `NeedUsingDefaultURL`.
    std::string DefaultURL;
    std::string FilePathName;
    /// When set, the end of `FilePathName` that is stored in its coded form.
    std::string FileName;
    /// Below zero means no limit.
    int MaxTry = -1;
    /// The tries that may bring the file with another digest or length before the download fails; 0 means no limit.
    int MostWrongArrivals = 0;
    /// 32 lower-case hexadecimal digits; empty means no check.
    std::string MD5;
    /// The file's length in bytes, where a manifest gives it; below zero means no check.
    int64_t Bytes = -1;
    /// Runs once, on the main thread, for an asynchronous download.
    Delegate<void(bool)> ResultCallBack;
    /// Runs on the worker thread.
    DownloadCallBack DownLoadCallBack;
    DOWN_LOAD_STATE LoadState = DOWN_LOAD_STATE::NONE;
    /// Counted only for downloads by the device's own service.
    int TryCount = 0;
    /// On the overseas channel these take turns in place of `DefaultURL`.
    List<std::string> SpareURL;
    // How the tries of an asynchronous download have failed so far, as of the downloader's last tick.
    int FailedTries = 0;
    /// The last fault of those tries other than the network's: the one that can tell why it does not arrive.
    TRANSFER_FAULT LastFault = TRANSFER_FAULT::NONE;
    /// Those tries that brought the file with another digest or length.
    int WrongArrivals = 0;

    /// Tries are counted from 1.
    std::string GetLoadURL(int trycount) const;
    /// True from the fourth try on, and for the second of two.
    bool NeedUsingDefaultURL(int trycount) const;
    bool IsEndWithFileName(const std::string& filename) const;
    bool CanCallBack() const;
    void CallBack();
    void Release();
};

} // namespace UE::Update
