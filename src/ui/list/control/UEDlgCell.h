#pragma once

#include "ui/control/UEDlgButton.h"

namespace UEDialog {

class DlgCellSetting;
class DlgFoldingScrollCellSetting;
class UEDlgCellViewBase;
class UEDlgLabel;

/// The control over one cell of a list. With a script table, the script hears the cell's clicks and selection changes
/// and decides what they do. Without one, a click selects the cell and the selection shows its changes.
class UE_SCRIPT UEDlgCell : public UEDlgButton {
public:
    using UEDlgButton::UEDlgButton;

    /// The view that reported it.
    Weak<UEDlgCellViewBase> ParentView;

    void Create(const Ref<UEDlgObjectBase>& parent, const Handle<Component>& component) override;
    /// The file that its view's script names, or else its own class's name.
    std::string GetLuaFileName() override;

    UE_PROPERTY int Index() const;
    UE_PROPERTY bool Selected() const;
    UE_PROPERTY void Selected(bool isSelected);
    /// Does nothing while it is not shown.
    void ApplySelectChange(bool isSelected);
    bool IsVisibleInView() const;

    virtual void OnClickCell();
    virtual void OnSelected(bool isSelected);
    UE_HIDDEN virtual void OnDefaultTweenFinish();
    /// Prepares it, and its table, for being bound again.
    UE_HIDDEN void ResetCell();
    UE_HIDDEN Handle<DlgCellSetting> mCellSetting() const;

    /// The control over an addressable part, made on first use.
    template <class T>
    Ref<T> GetCellComponent(int index, bool showErrorLog = true) {
        return As<T>(PartControl(index, TypeOf<T>(), showErrorLog));
    }

private:
    friend class UEDlgCellViewBase;

    // A long list makes controls without end, so its container must not keep the ones that are done with.
    void LeaveContainer();
    /// Releases it and the controls that were made below it.
    void ReleaseForGood();
    bool IsAbove(const Ref<UEDlgObjectBase>& control) const;
    Ref<UEDlgObjectBase> PartControl(int index, const Type* controlType, bool showErrorLog);

    List<Ref<UEDlgObjectBase>> mCellComponents;
    /// Where its view stored it. The setting's index has moved on by the time the view drops it.
    int mReportedIndex = -1;
};

class UE_SCRIPT UEDlgScrollCell : public UEDlgCell {
public:
    using UEDlgCell::UEDlgCell;
};

class UE_SCRIPT UEDlgCenterScrollCell : public UEDlgScrollCell {
public:
    using UEDlgScrollCell::UEDlgScrollCell;
};

class UE_SCRIPT UEDlgFoldingScrollCell : public UEDlgScrollCell {
public:
    using UEDlgScrollCell::UEDlgScrollCell;

    UE_PROPERTY bool IsFolding() const;
    UE_PROPERTY void IsFolding(bool isFolding);
    UE_PROPERTY bool IsFoldingFinished() const;
    UE_PROPERTY void IsFoldingFinished(bool isFinished);
    UE_PROPERTY bool EnableFolding() const;
    UE_PROPERTY void EnableFolding(bool isEnable);
    void SetOnExtendCallback(const Delegate<void(bool isExtend)>& callback);
    /// Folds or unfolds it.
    void ChangeFoldState();

private:
    Handle<DlgFoldingScrollCellSetting> mFoldingScrollCell() const;
};

class UE_SCRIPT UEDlgTabCell : public UEDlgCell {
public:
    using UEDlgCell::UEDlgCell;

    /// The title. It is made just after the script's "_CS_OnCreate".
    Ref<UEDlgLabel> _name;

    void OnCreate() override;
    void InitTabCell(const std::string& name);

protected:
    void OnRelease() override;
};

} // namespace UEDialog
