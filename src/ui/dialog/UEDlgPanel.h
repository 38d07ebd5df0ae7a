#pragma once

#include "ui/dialog/UEDlgChild.h"

namespace Host {
class Panel;
class ScreenAnchor;
struct Gesture;
} // namespace Host

namespace UEDialog {

class DlgPanelSetting;
class UEDlgBackground;
class UEDlgButton;
class UEDlgTexture;

/// One live copy of a dialog template. It is its own parent, and keeps the controls that are made below it. Its
/// setting owns it, and so does `UIManager` while it is open or cached.
class UE_SCRIPT UEDlgPanel : public UEDlgChild, public UEDlgIObjectContainer {
public:
    /// Scripts may replace these.
    Ref<UEDlgButton> BackButton;
    Ref<UEDlgButton> CloseButton;

    // Making one. These answer null, after a log line, when the template or the class is unfit.
    static Ref<UEDlgPanel> CreateInstance(const std::string& panelName, bool fromLua, bool isLua3DPanel);
    /// From the first folder that has the template for this device and region.
    static Ref<UEDlgPanel> CreateInstance(const Type* type, const std::string& panelName, bool fromLua);
    static Ref<UEDlgPanel> CreateInstance(const Type* type, const std::string& panelPathRoot,
                                          const std::string& panelName, bool fromLua, bool fromBundle, bool showLog);
    /// From an asset path with "&" and without its extension.
    template <class T>
    static Ref<T> CreateInstance(const std::string& panelPath, bool fromLua) {
        return As<T>(CreateFromPath(TypeOf<T>(), panelPath, '&', fromLua, true));
    }
    /// From a built-in path with "/" and without its extension.
    template <class T>
    static Ref<T> CreateFromResource(const std::string& panelPath) {
        return As<T>(CreateFromPath(TypeOf<T>(), panelPath, '/', false, false));
    }
    /// Adds a template of the dynamic widgets' folder, whose root has the setting `T`.
    template <class T>
    Ref<UEDlgObject> CreateWidget(const std::string& panelName) {
        return CreateWidget(TypeOf<T>(), panelName);
    }

    UE_PROPERTY const std::string& PanelName() const { return mPanelName; }
    UE_PROPERTY const std::string& PrefabPath() const { return mPrefabPath; }
    using UEDlgChild::name;
    UE_PROPERTY std::string name() const override { return mPanelName; }
    void SetFromLua(bool fromLua) { mIsFromLua = fromLua; }
    UE_PROPERTY UIShowState ShowState() const { return mShowState; }
    /// When it entered the cache, in real seconds.
    UE_PROPERTY float LastCacheTimeStamp() const { return mLastCacheTimeStamp; }
    UE_PROPERTY void LastCacheTimeStamp(float seconds) { mLastCacheTimeStamp = seconds; }
    /// The toolkit panel on its root.
    UE_PROPERTY Handle<Host::Panel> Panel() const { return mPanel; }
    /// That panel's depth; -1 without one.
    UE_PROPERTY int UIPanelDepth() const;
    UE_PROPERTY UIDepthType PanelDepth() const;
    UE_PROPERTY bool IsOnFocus() const { return mIsOnFocus; }
    UE_PROPERTY bool WithBackground() const;
    UE_PROPERTY bool WithDefaultAnim() const;
    UE_PROPERTY bool IsPanelUseCache() const;
    UE_PROPERTY bool IsEnableOuterAreaEvent() const;
    UE_PROPERTY bool ExceptCollider() const;

    // Its controls and sub-dialogs
    void AddObject(const Ref<UEDlgObjectBase>& obj) override;
    void ReleaseObjects() override;
    Ref<UEDlgObject> FindDlgObjectByPath(const std::string& path, bool showFindErrorLog = false);
    Ref<UEDlgChild> GetDlgDialog(const std::string& dlgName) const;
    /// Absent when the template has none, and after the release.
    std::optional<List<Ref<UEDlgChild>>> GetDialogs() const { return mDlgs; }
    std::optional<List<Ref<UEDlgChild>>> GetShownDialogs() const;
    /// The sub-dialogs other than itself, as a copy that is safe to walk while scripts run.
    UE_HIDDEN List<Ref<UEDlgChild>> SubDialogs() const;
    void RemoveDialog(const Ref<UEDlgChild>& dlgBase);
    template <class T>
    Ref<T> GetDlgChild(const Handle<DlgChildSetting>& childSetting = nullptr) const {
        for (const Ref<UEDlgChild>& dialog : SubDialogs()) {
            if (As<T>(dialog) && (!childSetting || dialog->IsSameSetting(childSetting)))
                return As<T>(dialog);
        }
        return nullptr;
    }
    template <class T>
    Ref<T> RemoveDialog() {
        const Ref<T> dialog = GetDlgChild<T>();
        RemoveDialog(dialog);
        return dialog;
    }

    List<Handle<Tween>> GetDefaultTweens() const;
    /// False, with an error line, when one of them would never end.
    bool CheckDefaultTween() const;
    virtual void OnTexturesLoaded();

    // Showing, hiding and closing
    /// A closed panel stays closed: open it through the manager.
    bool ActiveShow(bool isActiveShow) override;
    void Hide() override;
    virtual void RealHide();
    void Close() override;
    void CloseImmediately();
    /// Cuts short the tween that a close is waiting for.
    UE_HIDDEN void FinishPendingClose();
    /// True while the scripts hear of its release, when it cannot be reused yet.
    UE_HIDDEN bool IsReleasing() const { return mIsReleasing; }
    void TweenOnFinish();
    /// False from the start of the hiding tween.
    bool IsShow() const override;
    /// True from the request on.
    bool IsClosed() const override;
    /// A panel that uses the cache is moved away and back instead.
    UE_HIDDEN void ActiveObj(bool isActive, bool showErrorLog = true) override;
    void Update() override;
    void OnShow() override;
    void OnHide() override;
    void OnPostInit() override;
    void TryOnPreInit() override;
    void TryOnPostInit() override;
    void Reset() override;
    UE_HIDDEN void Release() override;

    // Of the panels with a backdrop, only the one in focus shows it.
    void Focus(bool isFocus);
    virtual void OnFocus();
    virtual void OnUnfocus();
    void HandleBackground(bool isFocus);
    void ShowBackground(bool isShow);
    bool IsShowBackground() const;

    // Touches outside it, and its two standard buttons
    void RegisterOuterAreaEvent(bool isRegister);
    void EnableOuterAreaEvent(bool isEnable);
    bool IsClickOnOuterArea(const Vector2& fingerPos);
    static bool IsMaxDepthPanelEnableOuterArea(const Ref<UEDlgPanel>& panel);
    /// Closes it, unless its script takes the touch.
    virtual void OnClickOuterArea();
    virtual void BackButtonOnClick();
    virtual void CloseButtonOnClick();

    // Depth and camera
    void ChangeDepth(UIDepthType depth);
    /// Puts it on top of its band.
    void ForceChangeLayer();
    void SetCameraLayer(DlgCamLayer cameraLayer) override;
    void ResetCameraLayer() override;
    bool ContainsLayer(DlgCamLayer layer);
    Ref<UEDlgChild> GetDialogByLayer(DlgCamLayer layer);

    // The screen, and the update switches
    void ScreenSizeChanged();
    virtual void OnEachAnchorUpdated();
    virtual void SetUIAnchorTarget(const Handle<ScreenAnchor>& anchor);
    void EnableUIAnchors(bool isEnable);
    /// Absent once it is freed.
    std::optional<List<Handle<Host::Panel>>> GetUIPanels() const { return mUIPanels; }
    void SetIsUpdate(bool isUpdate);
    void SetUpdateUIPanels(bool isUpdate);

protected:
    Handle<DlgPanelSetting> mSetting() const;
    void InitGameObjectState() override;
    void OnCreateInternal() override;
    void OnPostCreateInternal() override;
    void OnRelease() override;

private:
    static constexpr int kDefaultTweenGroup = 0;

    static Ref<UEDlgPanel> CreateFromPath(const Type* type, const std::string& panelPath, char separator, bool fromLua,
                                          bool fromBundle);
    Ref<UEDlgObject> CreateWidget(const Type* settingType, const std::string& panelName);
    void Localize();
    void CreateBackground();
    void GatherAnchors();
    List<Ref<UEDlgObjectBase>>& HeldObjects() override { return mObjects; }
    void CreateButtons();
    void CreateSubDialogs();
    void LoadTextures();
    void OnEachTextureLoaded(const Ref<UEDlgTexture>& tex);

    bool CancelPendingClose();
    void TryInit();
    void PlayOpen();
    void PlayHide();
    void PlayDefaultTween(bool play, bool forward);
    /// Begins a close. False when a script has meanwhile cancelled or finished it.
    bool Unregister();
    void RealClose();
    void SetDestroy();
    void ReleaseGatheredParts();

    void On_TouchStart(const Gesture& gesture);
    void HookTouchStart(bool isRegister);
    bool IsCoveredAt(const Handle<SceneObject>& hit);

    std::string mPanelName;
    std::string mPrefabPath;
    UIShowState mShowState = UIShowState::None;
    bool mWaitToClose = false;
    /// Whether the pending close took it out of the manager's open dialogs.
    bool mWasRegistered = false;
    bool mIsParked = false;
    bool mIsReleasing = false;
    /// Seconds.
    float mCurHideTime = 0;
    bool mIsFirstShow = true;
    bool mIsOnFocus = false;
    bool mIsOuterAreaEventRegistered = false;
    int mToLoadTexturesCount = 0;
    float mLastCacheTimeStamp = 0;

    List<Ref<UEDlgObjectBase>> mObjects;
    std::optional<List<Ref<UEDlgChild>>> mDlgs;
    List<Ref<UEDlgTexture>> mLoadTextures;
    /// Those whose backdrop it hid when it took the focus.
    List<Weak<UEDlgPanel>> mHandledBgPanels;

    // Gathered once, and kept while it is cached.
    Handle<Host::Panel> mPanel;
    Ref<UEDlgBackground> mBackground;
    std::optional<List<Handle<Host::Panel>>> mUIPanels;
    std::optional<List<Handle<ScreenAnchor>>> mUIAnchors;
    std::optional<List<Handle<DlgChildSetting>>> mChildSettings;
    std::optional<List<Handle<Tween>>> mDefaultTweens;
};

/// A dialog that the 3D UI camera draws. Its anchors keep the targets of the template.
class UE_SCRIPT UEDlg3DPanel : public UEDlgPanel {
public:
    void ResetCameraLayer() override;
    void SetUIAnchorTarget(const Handle<ScreenAnchor>& anchor) override {}
};

/// A dialog from the built-in store, outside the manager, the exclusion rules and the default tweens. It gets one
/// `OnShow`, after its creation; `Show` and `Hide` only activate and deactivate it.
class UE_SCRIPT UEDlgResourcePanel : public UEDlgPanel {
public:
    using UEDlgPanel::Show;
    bool Show() override;
    void Hide() override;

protected:
    void HandleOnShowInCreate() override;

private:
    void ActivateQuietly(bool isActive);
};

} // namespace UEDialog
