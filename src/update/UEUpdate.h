#pragma once

#include "update/UEUpdateBase.h"
#include "update/screens/InfoParam.h"

namespace UE::Update {

class DlgUpdate;

/// The steps of loading the game after the update, as percentages. A step's name is the key of its text.
enum class CUSTOM_LOAD_PROGERSS : int32_t {
    CUSTOM_LOAD_BEGIN = 33,
    CUSTOM_LOAD_LUA_LOADED = 66,
    CUSTOM_LOAD_GAME_INITED = 100,
    CUSTOM_LOAD_SCENE_LOADED = 100,
};

/// The update before login, with its screen, which goes on to show the loading of the game. The main frame starts and
/// ticks the one instance; the scripts end it when they no longer need the screen. Every error box quits the client.
class UE_SCRIPT UE_NO_HOOK UEUpdate : public UEUpdateBase {
public:
    /// A step of loading shows as its value plus a random part of this.
    static constexpr int CUSTOM_LOAD_RANDOM_PROGRESS = 33;

    /// Null once the updater has ended.
    Ref<InfoParam> mDlgInfoParam;

    /// Makes the instance when there is none.
    static Ref<UEUpdate> Get();
    /// True while there is no instance.
    static bool IsEndUpdate();
    /// Does nothing without an instance.
    static void SetLoadGameProgerss(CUSTOM_LOAD_PROGERSS progress);

    UE_PROPERTY Handle<DlgUpdate> UpdateDialog() const { return mUpdateDialog; }

    void PrepareResourceOnStartLogo();
    /// Shows the screen; the run starts once that is ready.
    void StartUpdate() override;
    void Tick(uint32_t deltime) override;
    UE_HIDDEN void SetDataBreakPoint(const std::string& key, const std::string& data) override;

    /// `detail` follows the text for the player, and says which file is missing or damaged.
    void ShowInitResErr(const std::string& detail = {});
    void ShowInitGameErr();
    void OnClickNoneWifiUpdate(MB_BUTTON whickBtn, const Ref<Object>& info1 = {}, const Ref<Object>& info2 = {},
                               const Ref<Object>& info3 = {});

    // The progress of the resource manager's start-up loads. `loadCount` is the pass, from 1.
    void LoadDepBundleCallback(int currentSize, int allSize);
    void LoadNoDepBundleCallback(int currentSize, int allSize);
    void LoadAssetProcessCallback(int currentSize, int allSize, int loadCount);

protected:
    void OnConstructed() override;

    std::string GetUpdateDirectory() const override;
    std::string GetUpdateProgressFile() const override;
    std::string GetUpdateLocalVersionFile() const override;
    std::string GetUpdateTmpFile() const override;
    std::string GetVersionFileName() const override;

    bool RealStartUpdate() override;
    bool CheckSkipUpdate() override;
    bool IsNeedCheckUpdate() override;
    void ShowMemeryErr() override;
    void ShowNetworkErr() override;
    void SetLoadVersionState() override;
    void OnCheckedDonotNeedUpdate() override;
    void SetNoWifiAskState() override;
    void OnSetNoWifiAskState() override;
    void SetLoadBundleState() override;
    void OnSetLoadBundleState() override;
    void OnBundleLoadedInSecondTry(bool succeeded) override;
    void SetDownLoadBundleEnd() override;
    void SetUpdateInfo() override;
    void SetUpdateFinishedState() override;
    void OnEndUpdate() override;
    void OnStuckWaitEnded() override;
    void OnConnectionUnsteady(bool unsteady) override;
    /// In a small package, also what the update during play is to fetch.
    bool IsStoredElsewhere(const Ref<UEAssetItem>& item) const override;

private:
    void ShowDlgUpdate(const Delegate<void()>& callback);
    void OnScreenReady();
    /// `title` and `emotion` are keys of the update texts.
    void SetMessageBoxInfo(const std::string& title, const std::string& message, UPDATE_MESSAGE_TYPE type,
                           MB_STYLE boxtype, const std::string& emotion, const DelegateMsgBox& callback);
    void ShowFatalError(const std::string& titleKey, const std::string& messageKey, const std::string& detail = {});
    void Internal_SetLoadGameProgerss(CUSTOM_LOAD_PROGERSS progress);
    void ShowLoadStep(const std::string& textKey, int currentSize, int allSize);

    Handle<DlgUpdate> mUpdateDialog;
    /// While the manifest is waited for, the network has failed it.
    bool mIsConnectionUnsteady = false;
};

} // namespace UE::Update
