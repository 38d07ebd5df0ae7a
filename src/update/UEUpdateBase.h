#pragma once

#include "core/log/RepeatedReports.h"
#include "update/UEUpdateParam.h"

#include <map>

namespace UE::Update {

class UEDLCFileMan;
class UEDownLoadParam;
class UEHttpDownLoadMan;
class UEUpdateProgress;
class UEUpdateRegionBase;
class UEVersionBase;
class UEVersionManBase;

enum class UPDATE_STATE : int32_t {
    /// Also while the package is being checked.
    STATE_NONE,
    STATE_CHECK_VERSION,
    /// Waits until the network is Wi-Fi or the player agrees.
    STATE_NON_WIFI_ASK,
    STATE_DOWNLOAD_BUNDLE,
    STATE_FINISHED,
};

/// A code's name is also the key of its text.
enum class UPDATE_ERR : int32_t {
    ERR_OK,
    /// The update folder cannot be written, or the server's manifest is unusable.
    ERR_CANNOT_ACCESS,
    ERR_URL_PARSE,
    ERR_GET_ADDR,
    /// The server's content needs a newer application.
    ERR_PACKAGE,
    ERR_MAINTAIN,
    ERR_VERSION,
    ERR_SERVER_INVALID,
    ERR_SERVER_IP,
    ERR_CANNOT_AUTOUPDATE,
    ERR_DOWNLOAD_FAILED,
    /// The server's manifest is not signed with the game's key.
    ERR_VERIFY_VERSION,
};

/// The state machine that both updaters share. One run checks the package, compares the server's manifest with the
/// local one, asks before using a mobile network, downloads what changed one file at a time, retrying without end, and
/// saves the new manifest. An ended updater is not started again.
///
/// Main thread only. Any callback may end the run, so steps look at `mIsUpdateStarted` again after one.
class UE_SCRIPT UEUpdateBase : public Object {
public:
    using ResultHandler = Delegate<void(bool)>;

    virtual void StartUpdate();
    /// `deltime` is in milliseconds.
    virtual void Tick(uint32_t deltime);
    /// Stops the download in flight. The progress file stays for the next run.
    void EndUpdate();

    /// Also true after a start that failed.
    bool IsUpdateStarted() const { return mIsUpdateStarted; }
    virtual bool IsDownloadFinished() const;
    UPDATE_STATE GetUpdateState() const { return mUpdateState; }
    UPDATE_ERR GetUpdateErr() const { return mUpdateError; }
    UPDATE_LOADING_STATE GetUpdateLoadingState() const { return mUpdateParam.LoadingState; }
    void SetUpdateLoadingState(UPDATE_LOADING_STATE state);
    /// The player's answer to the question about the network. It counts only while that question is open.
    void SetIsUpdateOnNoneWifi(bool isUpdate);
    /// Whether a download that began on Wi-Fi has lost it, for an updater that cares.
    bool CheckIsWifiTo4G() const;
    bool IsSmallClient() const;

    // In bytes, except after `ShowLoadPercent`.
    int64_t GetUpdateCurrentSize() const { return mCurrentUpdateSize; }
    int64_t GetUpdateTotalSize() const { return mTotalUpdateSize; }
    int64_t GetToUpdateSize() const { return mToUpdateSize; }
    void SetUpdateTotalSize(int64_t totalSize);
    /// A whole percentage; 100 when there is nothing to download.
    int GetDownloadProgress() const;
    /// Makes the current size a percentage, and the total 100.
    void ShowLoadPercent(int64_t currentSize, int64_t allSize);

    Ref<UEVersionBase> GetLocalAssetVersion() const;
    Ref<UEVersionBase> GetServerAssetVersion() const;
    UE_HIDDEN Ref<UEUpdateRegionBase> GetRegion() const { return mRegion; }
    /// Tells analytics how far the run has come.
    UE_HIDDEN virtual void SetDataBreakPoint(const std::string& key, const std::string& data);

    // The steps that scripts may take themselves.
    /// True when files are to be downloaded. False with an error recorded when the server's manifest is unusable.
    virtual bool CheckVersionAccordingToServerVersion();
    void LoadLastUpdateProgressFile();
    /// Deletes the files that were dropped, and the outdated ones that have not been fetched yet.
    void DeleteLocalFiles();
    void CalcDownLoadedSize();
    /// The next item after the slot's that has not been fetched yet, or null.
    Ref<UEAssetItem> GetDownLoadAssetItem();
    /// Starts a series of tries for the slot's item.
    void DownLoadOneBundle(const ResultHandler& callback);
    void OnBundleLoadedInFirstTry(bool succeeded);

protected:
    void OnConstructed() override;
    void CreateCheckVersionMan(bool isInGame);

    // What each updater supplies. The folder ends in "/".
    virtual std::string GetUpdateDirectory() const = 0;
    virtual std::string GetUpdateProgressFile() const = 0;
    virtual std::string GetUpdateLocalVersionFile() const = 0;
    /// Receives the server's manifest.
    virtual std::string GetUpdateTmpFile() const = 0;
    virtual std::string GetVersionFileName() const = 0;
    /// Asks the player whether to download over the current network.
    virtual void OnSetNoWifiAskState() = 0;

    // Policies.
    virtual bool CheckSkipUpdate();
    virtual bool IsNeedCheckUpdate();
    virtual bool IsWifiAutoUpdate() const;
    virtual bool NeedCheckWifiTo4G() const;

    // Notifications, which do nothing here.
    virtual void ShowMemeryErr();
    virtual void ShowNetworkErr();
    /// Reports the run's result or its error.
    virtual void SetUpdateInfo();
    virtual void OnCheckedDonotNeedUpdate();
    virtual void OnSetLoadBundleState();
    virtual void OnEachBundleLoaded(const std::string& filePathName, bool succeeded);
    virtual void RestartUpdate();

    // Starting and ending.
    void PrepareStartUpdate();
    virtual bool RealStartUpdate();
    void BeginRun();
    /// Finds the server and starts the package check, or records why not.
    bool BeginPackageCheck(const std::string& folder, const std::string& manifestName);
    virtual void OnEndUpdate();

    // Each state's entry action and work.
    void SetUpdateState(UPDATE_STATE state);
    virtual void SetLoadVersionState();
    virtual bool TickStateVersionCheck();
    virtual void SetNoWifiAskState();
    virtual bool TickStateNoneWifiAsk();
    virtual void SetLoadBundleState();
    virtual void SetUpdateFinishedState();

    // The download loop.
    virtual Ref<UEAssetItem> GetNextAssetItem(const Ref<UEAssetItem>& item);
    virtual void OnBundleLoadedInSecondTry(bool succeeded);
    virtual void SetDownLoadBundleEnd();
    bool IsAssetItemDownloaded(const Ref<UEAssetItem>& item) const;
    /// Counts the item once, and saves the progress file.
    void AddAssetItemToUpdateProgress(const Ref<UEAssetItem>& item);
    /// Records, before the item's file is fetched, that it may no longer hold what any manifest says, so that a run
    /// that ends before the file's arrival is recorded leaves the next run no file that it takes for another.
    void NoteBeingReplaced(const Ref<UEAssetItem>& item);
    /// Null, with a log line, for an item that must not be installed.
    Ref<UEDownLoadParam> MakeBundleDownload(const Ref<UEAssetItem>& item, const std::string& url, int maxTry) const;
    /// False, with a log line, for an item that must not be installed: without a digest, with a name that the folder
    /// cannot store, or with a place outside the folder, also through a link.
    bool CanStore(const Ref<UEAssetItem>& item) const;
    /// Whether a file that is not in the folder is there for the game all the same, as the package ships it.
    virtual bool IsStoredElsewhere(const Ref<UEAssetItem>& item) const;
    /// The names, in the folder, of the files that the updater keeps there itself.
    virtual List<std::string> GetOwnFileNames() const;

    /// The tries of a file, and the rounds that ask for the manifest and its signature, that fail before a wait that
    /// does not end by itself is told.
    static constexpr int kTriesPerSeries = 5;
    /// The downloads of one file within a round that may arrive with another digest or length than its manifest
    /// gives it; then the round ends as refused, and the manifest is asked for again after a pause.
    static constexpr int kMostWrongArrivals = 5;
    static constexpr double kSecondsPerHour = 3600;
    /// The cause of a round that failed only for the network, which may come back by itself.
    static constexpr UPDATE_ERR kNetworkFault = UPDATE_ERR::ERR_OK;

    // A wait that cannot end by itself is told once, with its cause as the recorded error, until it ends.
    void TellIfStuck(const Ref<UEDownLoadParam>& download, bool isManifest);
    void TellStuck(UPDATE_ERR cause, const std::string& url);
    void EndStuckWait();
    bool IsWaitStuck() const { return mStuckCause != UPDATE_ERR::ERR_OK; }
    virtual void OnStuckWaitEnded();
    /// Told while the manifest is waited for, with true once the network has failed it, and false when a manifest has
    /// been accepted.
    virtual void OnConnectionUnsteady(bool unsteady);

    // The region's addresses.
    virtual std::string GetBundleDownloadAddress(const std::string& itemver) const;
    virtual std::string GetBundleDownloadAddressBySpare(bool bdefault) const;
    std::string GetBundleFileName() const;
    std::string GetCDNAddress() const;
    List<std::string> GetVersionFileAddress() const;
    std::string GetDefaultVersionFileAddress() const;
    bool SetDownLoadUrl(const std::string& bundleServerPath);
    void SetCDNIndex();

    UEUpdateParam mUpdateParam;
    UPDATE_ERR mUpdateError = UPDATE_ERR::ERR_OK;
    Ref<UEHttpDownLoadMan> mFileDownLoadMan;
    int64_t mCurrentUpdateSize = 0;
    int64_t mTotalUpdateSize = 0;
    int64_t mToUpdateSize = 0;
    Ref<UEVersionManBase> mCheckVersionMan;
    Ref<UEUpdateProgress> mUpdateProg;
    UPDATE_STATE mUpdateState = UPDATE_STATE::STATE_NONE;
    std::string mVersionServerPath;
    Ref<UEDLCFileMan> mFileMan;
    bool mIsUpdateStarted = false;
    bool mIsNetworkWiFiBeforeUpdate = false;
    Ref<UEUpdateRegionBase> mRegion;
    /// The run only mends the installed version, whose manifest stays as it is.
    bool mIsRepair = false;
    UPDATE_ERR mStuckCause = UPDATE_ERR::ERR_OK;
    /// The rounds in a row that brought no manifest that could be used.
    int mManifestFailures = 0;
    /// The rounds in a row that a file ended by arriving unlike its manifest says, until one arrives as it says.
    int mFileRefusals = 0;
    /// This round's downloads of each file that arrived with another digest or length, by path.
    std::map<std::string, int> mWrongArrivals;
    /// On the host's real clock, in seconds; below zero while no round waits to begin.
    double mNextManifestRound = -1;
    Ref<UEDownLoadParam> mSignatureDownload;
    /// What a round that fails logs, which the next round that fails the same way would log again: each line is
    /// written in full once an hour, and otherwise counted.
    RepeatedReports mRoundLines{1, kSecondsPerHour, [](int64_t unwritten, const std::string& line) {
                                    RepeatedReports::TellLines(unwritten, line, kSecondsPerHour);
                                }};

private:
    void CreateUpdateDirectory();
    bool GetUpdateServer();
    /// Answers whether the package check is over.
    bool TickPackageCheck();
    Ref<UEDownLoadParam> MakeVersionDownload() const;
    void OnLoadVersion(bool succeeded);
    void OnLoadVersionSignature(bool succeeded);
    void OnVersionArrived();
    // A manifest that could not be fetched or was refused is asked for again, with its signature, after a pause that
    // grows with the rounds that failed in a row; `kNetworkFault` is the cause of a round that the network failed.
    void RetryManifest(UPDATE_ERR cause);
    void PauseBeforeNextRound();
    /// Ends the downloads of a round whose file keeps arriving unlike its manifest says, as a refused manifest's.
    void EndRoundAsRefused(const Ref<UEAssetItem>& item);
    /// Steps the wait for the manifest: tells how it goes, and begins the next round when its pause is over.
    void WatchManifestWait();
    void EndManifestWait();
    bool Fail(UPDATE_ERR error);
    void DeleteLocalFilesRedundant();
    void DeleteLocalFilesNeedToUpdate();
    void DeleteLocalFile(const Ref<UEAssetItem>& item) const;

    /// After the comparison: adds what the disk lacks, and refuses what cannot be stored.
    bool PlanDownloads();
    /// False, with a log line, when an item is one that no sound release has: with no digest or one of another form,
    /// a size below zero or past the whole release's, a place outside the folder, or the name of a file of the
    /// updater's own or of a signature.
    bool CheckServerItemsSound() const;
    /// Letter case aside, as some folders store names.
    bool IsOwnFileName(const std::string& name) const;
    /// Deletes what an unfinished update fetched and the server's manifest does not list.
    void DeleteUnlistedDownloads();
    /// Whether the file of a progress entry is what the update put there, rather than what was there before.
    bool IsWrittenByUpdate(const Ref<UEAssetItem>& written) const;
    /// False for two items of one name with different digests, or a file inside another.
    bool CheckServerNamesDistinct() const;
    /// Drops from the progress record the files that are no longer as it says.
    void ForgetVanishedDownloads();
    /// The item's file is in the folder with its size, or stored elsewhere; the progress file knows no other digest.
    bool IsInPlace(const Ref<UEAssetItem>& item) const;
    bool IsStorableName(const std::string& name) const;
    /// Why `name`, with links resolved, is not a place inside the folder; empty when it is.
    std::string WhyNotInRealFolder(const std::string& name) const;

    void TickStateBundleUpdate();
    void OnSeriesEnded(bool succeeded, const ResultHandler& afterFailure);
    bool SetUpdateProgAndParam(const ResultHandler& downloadcallback);
    /// Fills the slot's address and path for its item.
    bool AddressSlot();
    void FailDownload();
    void ClearUpdateProgress();
    void ReportFailure();
};

} // namespace UE::Update
