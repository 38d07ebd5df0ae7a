#pragma once

#include "host/script/LuaTable.h"
#include "ui/dialog/DlgPanelMapping.h"
#include "ui/dialog/UEDlgPanel.h"
#include "ui/dialog/UISoundMan.h"

namespace UEDialog {

class DlgLocalizeMan;
class EffectRes;
class UIEffectManager;
class UIRejectMan;

/// Opens and closes dialogs by name, and keeps closed ones for reuse. A name is open, cached or neither. There is one
/// manager, made when first asked for. Main thread only.
class UE_SCRIPT UIManager : public Object {
public:
    static constexpr int UIVersion = 1;

    UE_PROPERTY static Ref<UIManager> Instance();
    /// The same without making one, for what also runs while things are torn down.
    UE_HIDDEN static Ref<UIManager> Existing() { return msInstance; }
    static void ReleaseInstance();
    /// Destroys every dialog, without a word to the scripts.
    UE_HIDDEN void Release();

    /// The table that hears "_AddDialogData" and "_RemoveDialogData".
    void SetLuaTable(const LuaTable& luaTable);
    UE_HIDDEN void ReleaseLua();
    /// False without the exclusion rules.
    bool Init();
    void LateUpdate();
    UE_HIDDEN static void ClearAllCache();

    /// With `allowMulti`, a name that is open or cached gives a further copy that the manager does not keep.
    Ref<UEDlgPanel> OpenDialog(const std::string& dlgName, bool allowMulti = false, bool fromLua = false,
                               bool isLua3DPanel = false);
    Ref<UEDlgPanel> GetDlgPanel(const std::string& dlgName) const;
    Ref<UEDlgPanel> GetClosedDialog(const std::string& dlgName) const;
    void HideDialog(const std::string& dlgName);
    void CloseDialog(const std::string& dlgName, bool closeImmediately = false);
    void CloseAllDialogBut(const LuaTable& butDialogs);
    void CloseAllDialogBut(const List<std::string>& butDialogs);
    UE_HIDDEN void CloseAllDialog();
    /// Does nothing.
    void CloseAll();

    // The same by a class of `DlgPanelMapping`.
    template <class T>
    Ref<T> GetDialog() const {
        const Ref<T> panel = As<T>(GetDlgPanel(DlgPanelMapping::GetNameByType<T>()));
        return panel && !panel->IsClosed() ? panel : nullptr;
    }
    template <class T>
    Ref<T> OpenDialog(bool allowMulti = false) {
        return As<T>(OpenDialog(DlgPanelMapping::GetNameByType<T>(), allowMulti));
    }
    template <class T>
    void ShowDialog() {
        if (const Ref<T> panel = GetDialog<T>())
            panel->Show();
    }
    template <class T>
    void HideDialog() {
        if (const Ref<T> panel = GetDialog<T>())
            panel->Hide();
    }
    template <class T>
    void CloseDialog() {
        CloseDialog(DlgPanelMapping::GetNameByType<T>());
    }

    /// The panel is null for a dialog that could not be made.
    UE_HIDDEN void AddDialogData(const std::string& dlgName, const Ref<UEDlgPanel>& dlgPanel);
    /// Only for the panel that holds the name, which enters the cache if it uses it.
    UE_HIDDEN void RemoveDialogData(const std::string& dlgName, const Ref<UEDlgPanel>& dlgPanel);
    UE_HIDDEN void LuaAddDialogData(const std::string& dlgName, const Ref<UEDlgPanel>& dlgPanel);
    UE_HIDDEN void LuaRemoveDialogData(const std::string& dlgName);

    // Lists are in the order of opening.
    List<std::string> GetAllExistDialogNames(bool includeClosed = false) const;
    UE_HIDDEN List<Ref<UEDlgPanel>> GetAllShownPanels() const;
    UE_HIDDEN List<Ref<UEDlgPanel>> GetHigherShowPanelsByDepth(UIDepthType depth) const;
    UE_HIDDEN List<Ref<UEDlgPanel>> GetShowPanelsByDepth(UIDepthType depth) const;
    bool ExistDlgBackground() const;
    Ref<UEDlgPanel> FindPanelByTransform(const Handle<Transform>& trans) const;
    bool ContainsLayerBut(DlgCamLayer layer, const Ref<UEDlgPanel>& dlgBut = nullptr) const;
    bool Exist3DDialog(const Ref<UEDlgPanel>& butPanel = nullptr) const;
    bool ExistTopDialog(const Ref<UEDlgPanel>& butPanel = nullptr) const;
    std::string GetFocusPanelName() const;
    Vector2 GetLastUIEventPosition() const;
    bool IsPhone() const;
    Ref<DlgLocalizeMan> GetLocalizeMan() const { return mLocalizeMan; }

    void ResetAllLayer();
    /// When `panel` has a backdrop, gives the focus to the topmost shown panel that has one.
    void FocusPanel(const Ref<UEDlgPanel>& panel);
    UE_HIDDEN void OnDeviceOrientationChanged();

    // The exclusion rules
    bool CanShow(const Ref<UEDlgChild>& dlgBase, bool isRecover = false);
    void Reject(const Ref<UEDlgChild>& dlgBase);
    /// What `dlgBase` kept hidden comes back at the next late tick.
    void RecoverReject(const Ref<UEDlgChild>& dlgBase);

    // The cache. While it is off, nothing enters it and nothing expires.
    void EnablePanelCache(bool isPanelCacheEnable) { mIsPanelCacheEnable = isPanelCacheEnable; }
    bool IsPanelCacheEnable() const { return mIsPanelCacheEnable; }
    void SetCachePanelLifeTime(float lifeSeconds) { mCachePanelLifeTime = lifeSeconds; }
    void ReleaseAllCachePanel();
    UE_HIDDEN void ReleaseTimeOutCacheDialog();
    /// Frees a cached panel completely.
    UE_HIDDEN void ForceReleaseCachePanel(const Ref<UEDlgPanel>& panel);

    void EnablePanelDefaultTween(bool isPanelDefaultTweenEnable) {
        mIsPanelDefaultTweenEnable = isPanelDefaultTweenEnable;
    }
    bool IsPanelDefaultTweenEnable() const { return mIsPanelDefaultTweenEnable; }

    // Effects. A name is a bare one from the interface's effect folder, or a full asset path.
    /// Refused while the same effect is still loading for the same object.
    bool AddEffect(const std::string& name, const Handle<SceneObject>& parent, const DelegateAddEffect& callback);
    bool AddEffect(const std::string& name, const Ref<UEDlgObjectBase>& parent, const DelegateAddEffect& callback,
                   const LuaValue& param, bool changeLayer);
    /// The first entry that contains an effect's name decides, by its flag, whether that effect may load.
    void SetEffectList(const List<std::string>& effectList);
    /// An array of booleans, one for each entry of the list.
    void SetIsLoadEffects(const LuaTable& isLoadEffects);
    bool CanLoadEffect(const std::string& name) const;
    UE_HIDDEN Handle<SceneObject> GetEffect(const std::string& effectName, const Ref<EffectRes>& effectRes);
    UE_HIDDEN void ReleaseEffect(const std::string& effectName, const Handle<SceneObject>& obj);
    void UseEffectPool(bool isUseEffectPool);
    /// Destroys every idle instance, and releases the assets that nothing uses.
    void ClearEffectPool();
    /// The same for a limited number of those that have been idle too long.
    void ClearTimeoutEffect();
    /// Seconds.
    void SetEffectTimeoutTime(float time);
    void SetClearEffectTimeoutMaxNum(int maxNum);

    void PlaySound(const std::string& soundPath);
    void OpenRichLabelWordNewLine(bool isOpen);

protected:
    void OnConstructed() override;

private:
    using PanelMap = OrderedMap<std::string, Ref<UEDlgPanel>>;

    Ref<UEDlgPanel> Reopen(const std::string& dlgName, const Ref<UEDlgPanel>& panel);
    /// Shown, and not closing.
    List<Ref<UEDlgPanel>> OpenPanels() const;
    void ReleaseCachedPanels(float leastIdleSeconds);

    static inline Ref<UIManager> msInstance;

    Ref<UIEffectManager> mUIEffectMan;
    PanelMap mDialogs;
    PanelMap mClosedDialogs;
    Ref<UIRejectMan> mRejectMan;
    UISoundMan mSoundMan;
    Ref<DlgLocalizeMan> mLocalizeMan;
    LuaTable mLuaTable;
    LuaFunction mAddDialogDataFunction;
    LuaFunction mRemoveDialogDataFunction;
    bool mIsPanelCacheEnable = true;
    bool mIsPanelDefaultTweenEnable = true;
    /// Seconds.
    float mCachePanelLifeTime = 300;
};

} // namespace UEDialog
