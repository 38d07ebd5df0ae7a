#pragma once

#include "ui/dialog/setting/DlgObjectSetting.h"

namespace UEDialog {

/// The setting of a control that shows content and refreshes it on request. A refresh that is asked for while the
/// object is inactive waits until it is next enabled.
class UE_SCRIPT DlgViewBaseSetting : public DlgObjectSetting {
public:
    /// Only the first call counts.
    virtual void Init();
    bool IsInited() const { return mIsInited; }

    using DlgObjectSetting::Show;
    bool Show() override;
    void Hide() override;
    void ToggleShow();
    /// Follows `Show` and `Hide` only, not the object's active flag.
    bool IsShow() const override { return mIsShow; }

    void _TryUpdateView();
    /// The refresh itself.
    virtual void _UpdateView();
    void FinishUpdateView();
    void SetUpdateViewCallback(const Delegate<void()>& updateViewCallback);
    bool IsCalledUpdateWhenInactive() const { return mIsCalledUpdateWhenInactive; }

protected:
    virtual void OnInit();
    void OnEnable() override;
    void OnRelease() override;

    bool mIsInited = false;
    bool mIsShow = false;
    bool mIsCalledUpdateWhenInactive = false;

private:
    Delegate<void()> mUpdateViewCallback;
};

/// Marks the backdrop of a dialog.
class UE_SCRIPT DlgBackground : public DlgViewBaseSetting {};

/// Marks an object that keeps the controls which a script makes below it.
class UE_SCRIPT DlgCustomContainer : public DlgViewBaseSetting {};

/// Marks a free object, of any name.
class UE_SCRIPT DlgCustomObjectSetting : public DlgViewBaseSetting {
public:
    bool RequireSameObjectName() const override { return false; }
};

} // namespace UEDialog
