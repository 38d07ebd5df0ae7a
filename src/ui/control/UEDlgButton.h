/*
 * Declares the script's view of a button: callback setters, states, red point and simulated
 * presses, passed on to the wrapped `DlgButton`. It takes view handling from `UEDlgViewBase` and
 * the highlight and gray contract from `UEDlgIState`, so code that knows only that contract can
 * switch a button too. Enabling is not part of that contract and is virtual here on its own.
 */
#pragma once

#include "ui/control/UEDlgViewBase.h"
#include "ui/text/button/DlgButton.h"

namespace UEDialog {

/// The control over a button. See `DlgButton` for when each event fires.
class UE_SCRIPT UEDlgButton : public UEDlgViewBase, public UEDlgIState {
public:
    using UEDlgViewBase::UEDlgViewBase;

    void SetOnClickCallback(const DlgButton::ButtonDelegate& callback);
    void SetOnDoubleClickCallback(const DlgButton::ButtonDelegate& callback);
    void SetOnPressDownCallback(const DlgButton::ButtonDelegate& callback);
    void SetOnPressUpCallback(const DlgButton::ButtonDelegate& callback);
    void SetOnLongPressCallback(const DlgButton::ButtonDelegate& callback);
    void SetKeepPressTickCallback(const DlgButton::ButtonDelegate& callback);
    void SetOnDragOutSelfCallback(const DlgButton::ButtonDelegate& callback);
    void SetOnDragOverSelfCallback(const DlgButton::ButtonDelegate& callback);
    void SetOnPressUpDetailCallback(const DlgButton::ButtonDetailDelegate& callback);
    void SetOnClickLockCallback(const DlgButton::ButtonLockDelegate& callback, const LuaValue& data = nullptr);

    void SetHighlight(bool isHighlight) override;
    bool IsHighlight() override;
    void SetGray(bool isGray) override;
    bool IsGray() override;
    // The default of `setGray` comes from the static type of the call, as with any virtual method
    // in C++. An override with another default would act differently through a base reference.
    virtual void SetEnable(bool isEnable, bool setGray = true);
    virtual bool IsEnable();
    // Both tell the script whether the button is shown afterwards.
    void LockClick(DlgButton::LockType lockType);
    void UnlockClick();

    void ShowRedPoint(bool isShow, DlgButton::RedPointType type = DlgButton::RedPointType::Red);
    DlgButton::RedPointType GetRedPointType() const;
    bool IsRedPointNodeShow() const;
    void ShowSurroundEffect(bool isShow);
    void SetCustomState(DlgButton::CustomChangesState state);
    DlgButton::CustomChangesState GetCustomState() const;

    void SimulateClick();
    void SimulatePressDown();
    void SimulatePressUp(bool isOnBtn);

protected:
    Handle<DlgButton> mButton() const;
};

} // namespace UEDialog
