#pragma once

#include "ui/list/view/DlgScrollView.h"

namespace UEDialog {

class DlgGridRecycle;

/// A scroll view for long lists. It makes only the cells that cover the view and one line more, and announces a cell
/// again each time it wraps around to another item. A new item count takes effect through `Init`. Main thread only.
class DlgRecycleScrollView : public DlgScrollView {
public:
    /// Stands for the whole content while bars are shown.
    UE_SAVED Handle<Widget> _scrollBound;
    /// The least number of lines to make, also beyond the last item.
    UE_SAVED int customCreateRow = 0;

    using DlgScrollView::Init;
    void Init(int cellCount, DelegateCellEvent createCellCallback, DelegateCellEvent selectCellCallback) override;
    bool CheckResourceReference() override;
    /// With a selection it jumps there at once.
    void UpdateView(int defaultSelectedIndex) override;
    void UpdateViewOnly(int defaultSelectedIndex) override;

    int GetCreateCellCount() const override;
    int GetCanShowCellCount() const;
    void SetLogicCellCount(int count);
    bool IsCellExist(int realIndex) const;
    int ObjIndexToRealIndex(int objIndex) const override;
    int RealIndexToObjIndex(int realIndex) const override;

    void UnSelectCell(int index) override;
    using DlgScrollView::AddCell;
    /// Adding, and removing by cell, are sound only while every item has its own cell.
    Handle<DlgCellSetting> AddCell() override;
    void RemoveCell(const Handle<DlgCellSetting>& cell) override;
    /// Removes an item. Until the next update, its index is skipped when cells are dealt.
    void RemoveCell(int index) override;
    /// Refused.
    void MoveFirstCellToEnd() override;
    void Reposition() override;

    void ScrollToCell(int index, bool withAnim) override;
    void SelectAndScrollToCell(int index, bool withAnim, bool invokeCallback) override;
    int HandleIndex(int index, bool withAnim, bool refresh) override;
    void CenterOnCell(const Handle<Transform>& target, const Vector3& worldPosition, bool withAnim) override;
    void SetToPos(float pos) override;
    /// Leaves 0..1 while the content is stretched past an end.
    float GetProgress() const override;
    /// Deals all cells anew, from the line of `index` on, or to the last items when that lies in the last page.
    void RefreshOutsideCells(int index);

protected:
    void OnInit() override;
    void Tick() override;
    void _UpdateCells() override;
    void UpdateCell(const Handle<DlgCellSetting>& cell, int index) override;
    void InitCell(int index, int realIndex, bool checkCurSelect) override;
    std::string GetCellObjName(int index, int realIndex, const Handle<DlgCellSetting>& cell) const override;
    void ChangeScrollbarShowType() override;

private:
    Handle<DlgGridRecycle> RecycleGrid() const;
    /// Whether there are more items than cells, and all are of one size, so that places follow from indexes.
    bool RecyclesEvenCells() const;
    void OnInitializeItem(const Handle<SceneObject>& cell, int wrapIndex, int realIndex, bool isScroll);
    void JumpToItem(int index);
    /// Moves the content without telling the grid.
    void JumpTo(const Vector3& scrollPosition);
    void MuteNextClipMove(bool mute);
    /// Where the scroll view lies along its axis when the first line touches the leading edge.
    float StartPosition() const;
    /// Deals the cells anew after a move that was too long for the grid's wrapping to follow.
    void CatchUpWithView();
    void InitScrollBound();
    void HandleScrollBarBounds();

    /// Ascending.
    List<int> mRemoveIndexList;
    Vector2 mCaughtUpOffset;
};

/// The same for cells of varying size. It forces one cell per line and no bars, fully from the next set-up on.
class DlgRecycleFitContentScrollView : public DlgRecycleScrollView {
public:
    /// For template editors.
    UE_SAVED bool TestRandomBg = true;

    void ChangeView() override;
};

} // namespace UEDialog
