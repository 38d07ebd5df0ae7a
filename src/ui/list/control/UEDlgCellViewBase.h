#pragma once

#include "ui/control/UEDlgViewBase.h"

namespace UEDialog {

class DlgCellSetting;
class DlgCellViewBase;
class UEDlgCell;

/// The control over a list view. It keeps a control for each cell that the view reports, and hands those to the
/// script's callbacks. Without a view its operations do nothing, and answer 0, -1, false or nothing.
class UE_SCRIPT UEDlgCellViewBase : public UEDlgViewBase {
public:
    using UEDlgViewBase::UEDlgViewBase;
    using DelegateCellEvent = Delegate<void(const Ref<UEDlgCell>& cell)>;

    /// Reports every cell and selects the index; while the view is hidden, once it is shown.
    virtual void UpdateView(int defaultSelectedIndex);
    virtual void ClearAllChanges();

    /// The number of live cells.
    int GetCellCount() const;
    /// The number of items, for the next update.
    virtual void SetCellCount(int cellCount);
    virtual Ref<UEDlgCell> GetCell(int index) const;
    Ref<UEDlgCell> GetSelectedCell() const;
    /// By item index. Entries may be empty.
    const List<Ref<UEDlgCell>>& GetCellList() const { return mCellList; }
    /// What the view's script names as the script of its cells; empty for none.
    std::string GetCellLuaFileName();

    void SelectCell(int index, bool invokeCallback, bool isTweenChange);
    void ForceSelectCell(int index);
    void ReselectCurCell();
    /// -1 stands for the selected cell.
    void UnSelectCell(int index);
    UE_PROPERTY int CurSelectIndex() const;
    UE_PROPERTY bool NotSelectIfIndexSame() const;
    UE_PROPERTY void NotSelectIfIndexSame(bool value);

    bool PlayViewTween(int tweenGroupID, bool playForward, const Delegate<void()>& callback = nullptr);
    void PlayCellTween();
    UE_PROPERTY bool PlayTweenOnEnable() const;
    UE_PROPERTY void PlayTweenOnEnable(bool value);
    UE_PROPERTY bool PlayTweenOnUpdateView() const;
    UE_PROPERTY void PlayTweenOnUpdateView(bool value);

protected:
    using SettingCallback = Delegate<void(const Handle<DlgCellSetting>&, int)>;

    void OnRelease() override;
    virtual bool IsReuseLogicCell() const;

    // What the view's set-up is given in place of the script's callbacks.
    SettingCallback CreateReporter();
    SettingCallback SelectReporter();
    /// Releases a cell's control for good.
    void ReleaseLogicCell(const Ref<UEDlgCell>& cell);

    DelegateCellEvent mCreateCellCallback;
    DelegateCellEvent mSelectCellCallback;
    List<Ref<UEDlgCell>> mCellList;

private:
    Handle<DlgCellViewBase> mGridViewBase() const;
    void OnCreateCellCallback(const Handle<DlgCellSetting>& cellSetting, int index);
    void OnSelectCellCallback(const Handle<DlgCellSetting>& cell, int index);
    Ref<UEDlgCell> CreateOrReuseLogicCell(const Handle<DlgCellSetting>& cellSetting, int index);
    bool IsFirstCreateCell() const { return mCellList.empty(); }
    Ref<UEDlgCell> ReuseLogicCell(const Handle<DlgCellSetting>& cellSetting, int index);
    Ref<UEDlgCell> CreateNewLogicCell(const Handle<DlgCellSetting>& cellSetting);
};

/// The control over cells that the template places by hand.
class UE_SCRIPT UEDlgFreeView : public UEDlgCellViewBase {
public:
    using UEDlgCellViewBase::UEDlgCellViewBase;

    void InitFreeView(const DelegateCellEvent& createCellCallback, const DelegateCellEvent& selectCellCallback);
};

class UE_SCRIPT UEDlgFreeTabView : public UEDlgFreeView {
public:
    using UEDlgFreeView::UEDlgFreeView;

    void InitFreeTabView(const DelegateCellEvent& selectCellCallback);
};

} // namespace UEDialog
