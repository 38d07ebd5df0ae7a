#pragma once

#include "ui/dialog/setting/DlgViewBaseSetting.h"

namespace UEDialog {

class DlgCellSetting;

/// The base of every list view: an ordered list of cells, of which one may be selected. It knows nothing of layout or
/// of where cells come from. Main thread only.
///
/// `SelectCell` goes by a cell's `Index`; the other operations take positions in the list.
class DlgCellViewBase : public DlgViewBaseSetting {
public:
    using DelegateCellEvent = Delegate<void(const Handle<DlgCellSetting>& cell, int index)>;
    /// Entries may be empty.
    using CellList = List<Handle<DlgCellSetting>>;

    UE_SAVED bool PlayTweenOnEnable = true;
    UE_SAVED bool PlayTweenOnUpdateView = true;

    /// The `Index` of the selected cell, or -1.
    int CurSelectIndex = -1;
    bool NotSelectIfIndexSame = false;
    /// A click selects its cell directly.
    bool IsTesting = false;

    using DlgViewBaseSetting::Init;
    void Init(const CellList& cellList, const DelegateCellEvent& selectCellCallback);
    virtual void InitSorceCell();
    /// Logs what the template lacks.
    virtual bool CheckResourceReference();
    /// Applies the template's settings.
    virtual void ChangeView();

    /// The number of items, which may differ from that of the cells.
    void SetCellCount(int count);
    const CellList& GetCellList() const { return mCellList; }
    int GetCellCount() const { return mCellList.Count(); }
    Handle<DlgCellSetting> GetCell(int index) const;
    Handle<DlgCellSetting> GetSelectedCell() const;

    /// An index out of range clears the selection, but leaves the cells' flags alone.
    virtual void SelectCell(int index, bool invokeCallback, bool isTweenChange);
    /// Whatever `NotSelectIfIndexSame` says.
    void ForceSelectCell(int index, bool invokeCallback);
    void ReselectCurCell(bool invokeCallback);
    /// -1 stands for the selected cell.
    virtual void UnSelectCell(int index);
    /// Takes the selection marker away.
    virtual void UnSelectAll();
    virtual void LongPressCell(int index, bool invokeCallback);
    void SetOnLongPressCallback(const DelegateCellEvent& callback);
    virtual void ClearAllChanges();

    /// Refreshes now, or when its object is next enabled.
    virtual void UpdateView(int defaultSelectedIndex);
    void _UpdateView() override;
    void PlayCellTween();
    bool PlayViewTween(int tweenGroupID, bool playForward, const Delegate<void()>& callback);

protected:
    virtual void OnSelectChange(int lastIndex, int curIndex, bool isTweenChange);
    virtual void OnUpdateView();
    virtual void OnCellTweenPlay();
    virtual void OnCellTweenFinish();
    void OnEnable() override;
    void OnRelease() override;

    /// The first list position whose cell has that `Index`, or -1.
    int PositionOfIndex(int index) const;
    /// Calls `visit` with each present cell. It may change the list.
    template <class Visit>
    void ForEachCell(Visit visit) const {
        for (int i = 0; i < mCellList.Count(); ++i) {
            if (const Handle<DlgCellSetting> cell = mCellList[i])
                visit(cell);
        }
    }

    CellList mCellList;
    /// False until a set-up has succeeded.
    bool mHasCellList = false;
    int mCellCount = 0;
    int mDefaultSelectedIndex = -1;
    DelegateCellEvent mSelectCellCallback;

private:
    DelegateCellEvent mLongPressCellCallback;
};

} // namespace UEDialog
