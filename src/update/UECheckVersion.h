#pragma once

#include "core/Prelude.h"

#include <future>

namespace UE::Update {

class UEDownLoadParam;
class UEHttpDownLoadMan;
class UEUpdateVersionMan;

enum class SERVER_LINK_LOAD_TYPE : int32_t { INIT, LOADING, RELOADING, LOADED, ERROR, FINISHED };

/// Finds out, without updating, whether the server has newer content and whether it insists on it.
/// Owned by the engine root; main thread only.
class UE_NO_HOOK UECheckVersion : public Object {
public:
    /// Takes `NeedUpdate` and `MandatoryUpdate`. Both are false when the check fails.
    using Callback = Delegate<void(bool, bool)>;

    UECheckVersion();
    ~UECheckVersion() override;

    /// The data folder, ending in "/".
    static std::string UPDATE_DIRECTORY();

    /// Receives the server's manifest for the length of a check.
    std::string UpdateDirectory;
    std::string ServerPathName;
    Callback ActionCallBack;
    bool NeedUpdate = false;
    /// The server's flag, also when no update is needed.
    bool MandatoryUpdate = false;
    bool ReturnToFrontDesk = false;

    /// Blocks for one download, and calls back before it returns.
    virtual void Start(const Callback& callback);
    void Release();

    /// Checks `ServerPathName` on a thread. `Tick` calls back, and until then the fields above belong to the thread.
    bool BeginCheck();
    void Tick();
    bool IsEndCheck() const;
    bool CanStartCheck() const;

protected:
    /// Downloads and compares. True when an update is needed.
    virtual bool LoadServerVersion();

    /// Answers at once, and true, for a client that does not update.
    bool AnswerIfSkipped(const Callback& callback, bool inReview) const;
    void CheckNow(const std::string& serverFolder, const Callback& callback);
    Ref<UEDownLoadParam> MakeDownload(const std::string& defaultFolder) const;
    bool DownloadAndCompare(const Ref<UEDownLoadParam>& download);

private:
    bool BeginCheckInSyn();
    void PrepareCheck();
    void UpdateVersionProc();
    void Reset();

    Ref<UEHttpDownLoadMan> mDownloader;
    /// Read on the main thread before a check, which may run on another.
    std::string mSigningKey;
    std::future<void> mLoadVersionThread;
    Ref<UEUpdateVersionMan> mCheckVersionMan;
    std::atomic<SERVER_LINK_LOAD_TYPE> mLoadType = SERVER_LINK_LOAD_TYPE::INIT;
};

/// The check of the overseas channel, whose manifest lies on its CDNs.
class UECheckVersionAmerica : public UECheckVersion {
public:
    void Start(const Callback& callback) override;

protected:
    bool LoadServerVersion() override;
};

} // namespace UE::Update
