#pragma once

#include "ui/control/UEDlgObject.h"
#include "ui/dialog/UITypes.h"

namespace UEDialog {

class DlgChildSetting;

/// A part of a dialog that is shown and hidden as a unit, under the exclusion rules. Every panel is one too.
class UE_SCRIPT UEDlgChild : public UEDlgObject, public UEDlgIInit {
public:
    using ChildCall = Delegate<void(const Ref<UEDlgChild>&)>;

    /// Runs after every successful show of any sub-dialog or panel.
    static inline ChildCall CallOnShow;

    using UEDlgObject::UEDlgObject;

    /// For a sub-dialog without a panel. As with the next, only the first call counts.
    virtual void InitDialog();
    void InitDialogWithPanel(const Ref<UEDlgPanel>& parentPanel);
    bool IsPanel() const;
    bool IsSameSetting(const Handle<DlgChildSetting>& childSetting) const;
    using UEDlgObject::name;
    /// Its object's name when that was first read.
    UE_PROPERTY std::string name() const override;
    std::string GetLuaFileName() override;
    UE_PROPERTY bool AllowUIReject() const;
    UE_PROPERTY void AllowUIReject(bool allow);

    // "Active" means on request, as opposed to by the exclusion rules. The shows answer whether it is shown.
    using UEDlgObject::Show;
    bool Show() override;
    bool Recover();
    virtual bool ActiveShow(bool isActiveShow);
    void Hide() override;
    void Reject();
    void ActiveHide(bool isActiveHide);
    virtual void Close();
    bool IsShow() const override { return mIsShow; }
    virtual bool IsClosed() const { return mIsClosed; }
    void SetIsActiveShow(bool b) { mIsActiveShow = b; }
    bool IsActiveShow() const { return mIsActiveShow; }
    void SetIsActiveHide(bool b) { mIsActiveHide = b; }
    bool IsActiveHide() const { return mIsActiveHide; }
    /// Tells the script also when nothing changes.
    void ChangeIsShow(bool isShow, bool isActiveShowOrHide);

    void OnCreate() override;
    // Each runs once between creation and release: the first before the first `OnShow`, the second after it.
    void OnInit() override;
    virtual void OnPostInit();
    virtual void TryOnPreInit();
    virtual void TryOnPostInit();

    virtual void SetCameraLayer(DlgCamLayer cameraLayer);
    virtual void ResetCameraLayer();
    bool IsSameCameraLayer(DlgCamLayer cameraLayer) const;
    DlgCamLayer GetCameraLayer() const { return mCamLayer; }
    /// Takes a 3D layer when another shown dialog is on one.
    void SetTopLayer(bool isTop);
    bool IsTopLayer() const;

    /// Makes it as new, for a panel that comes back from the cache.
    virtual void Reset();

protected:
    Handle<DlgChildSetting> mSetting() const;
    void OnCreateInternal() override;
    void HandleOnShowInCreate() override {}
    void HandleOnHideInRelease() override {}
    void RealCallOnShow() override;
    void OnRelease() override;

    bool mIsInited = false;
    bool mIsShow = false;
    bool mIsClosed = false;
    bool mIsCalledOnPreInit = false;
    bool mIsActiveHide = true;
    /// Counts the resets, so that a step can tell when a script it called has closed and reopened the dialog.
    uint32_t mGeneration = 0;

private:
    void RefuseShow(bool isActiveShow);
    void SaveOnCreateState();
    void RecoverOnCreateState();

    DlgCamLayer mCamLayer{};
    bool mIsCalledOnPostInit = false;
    int mTryOnPostInitCount = 0;
    mutable std::string mCachedName;
    bool mIsShowSelfOnCreate = false;
    bool mIsActiveShow = true;
};

} // namespace UEDialog
