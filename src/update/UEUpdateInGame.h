#pragma once

#include "update/UEUpdateBase.h"

namespace UE::Update {

/// Completes a small package in the background while the game is played, and fetches ahead of their turn the bundles
/// that a load is waiting for. The main frame starts and ticks the one instance, which ends itself when it is done.
class UE_SCRIPT UEUpdateInGame : public UEUpdateBase {
public:
    /// The callbacks that wait for one bundle.
    class UE_HIDDEN ImmediatelyDownloadInfo : public Object {
    public:
        explicit ImmediatelyDownloadInfo(const std::string& filePathName);

        const std::string& GetFilePathName() const { return mFilePathName; }
        void AddCallback(const ResultHandler& callback);
        void RemoveCallback(const ResultHandler& callback);
        /// Runs each callback once and forgets it.
        void InvokeCallback(bool succed);
        std::string ToString() const;

    private:
        std::string mFilePathName;
        Event<void(bool)> mCallback;
    };

    /// Makes an instance, not yet started, when there is none.
    static Ref<UEUpdateInGame> Get();
    /// True while there is no instance.
    static bool IsEndUpdate();

    /// Does nothing for a full package, and once the download has been completed.
    void StartUpdate() override;
    void Tick(uint32_t deltime) override;
    bool IsDownloadFinished() const override;
    bool ExistDownloadFinishMark() const;
    /// True stands for the player's consent to download over any network.
    void SetAutoUpdateOnSetNoWifiAskState(bool autoUpdate);

    /// Asks for one bundle, after the scripts have got the player's consent where that is needed. A request that the
    /// updater cannot take is logged and answered with false, and its callback never runs.
    bool DownloadBundleInRunningAsynchronous(const std::string& filePathName, const ResultHandler& callback);
    /// The same without the question. The bundle is next after the file in flight and the earlier requests. The
    /// callback gets false when the update has no such bundle, or ends without it.
    void DownloadBundleImmediately(const std::string& filePathName, const ResultHandler& callback);
    /// The bundle keeps its place.
    void CancelDownloadBundleCallback(const std::string& filePathName, const ResultHandler& callback);
    /// Blocks for up to three tries.
    bool DownloadBundleInRunningSynchronous(const std::string& filePathName);

protected:
    void OnConstructed() override;

    std::string GetUpdateDirectory() const override;
    std::string GetUpdateProgressFile() const override;
    std::string GetUpdateLocalVersionFile() const override;
    std::string GetUpdateTmpFile() const override;
    std::string GetVersionFileName() const override;
    List<std::string> GetOwnFileNames() const override;

    bool RealStartUpdate() override;
    bool IsNeedCheckUpdate() override;
    bool IsWifiAutoUpdate() const override;
    bool NeedCheckWifiTo4G() const override;
    void OnSetNoWifiAskState() override;
    bool TickStateNoneWifiAsk() override;
    Ref<UEAssetItem> GetNextAssetItem(const Ref<UEAssetItem>& item) override;
    void OnEachBundleLoaded(const std::string& filePathName, bool succeeded) override;
    /// Hands the waiting requests to a fresh instance, which asks for consent again.
    void RestartUpdate() override;
    void SetDownLoadBundleEnd() override;
    void OnEndUpdate() override;

private:
    bool CheckCanDownloadInRunning(const std::string& methodName, const std::string& filePathName) const;
    bool NeedNotifyDownloadBundle() const;
    void AskScriptsForConsent(const std::string& filePathName, const ResultHandler& callback);
    Ref<ImmediatelyDownloadInfo> FindImmediatelyDownloadInfo(const std::string& filePathName) const;
    /// The item of the first request that still needs a download. Those ahead of it are completed.
    Ref<UEAssetItem> NextRequestedItem();
    void CheckInvokeImmediatelyDownloadCallback(const std::string& filePathName, bool succed);
    bool DownloadOneBundleSynchronous(const Ref<UEAssetItem>& item, const std::string& url);
    void CreateDownloadFinishMarkFile() const;

    List<Ref<ImmediatelyDownloadInfo>> mFilePathNamesToImmediatelyDownload;
    /// The background order resumes after this item, or from the start for null. Absent unless requests have cut in.
    std::optional<Ref<UEAssetItem>> mAssetItemBeforeImmediatelyDownload;
    bool mAutoUpdateOnSetNoWifiAskState = false;
};

} // namespace UE::Update
