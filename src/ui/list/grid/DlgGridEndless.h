#pragma once

#include "ui/list/grid/DlgGrid.h"

namespace Host {
class ScrollView;
}

namespace UEDialog {

/// Shows a long list with a small pool of cells: as its panel scrolls, a cell that leaves at one end jumps to the other
/// and is reported with the index of the item it now stands for, its real index. Main thread only.
class DlgGridEndless : public DlgGrid {
public:
    /// `wrapIndex` is the cell's place in the child list. `isScroll` is false for the first placement.
    using OnInitializeItem =
        Delegate<void(const Handle<SceneObject>& cell, int wrapIndex, int realIndex, bool isScroll)>;

    /// Whether cells outside the panel are switched off.
    UE_SAVED bool cullContent = true;
    /// The range of real indexes; unlimited when both are equal.
    UE_SAVED int minIndex = 0;
    UE_SAVED int maxIndex = 0;
    OnInitializeItem onInitializeItem;
    /// Every item fits into the view, so the scroll view always stays restricted to its content.
    bool canShowAllCell = false;

    void Reposition() override;
    void UpdateItem(const Handle<Transform>& child, int index, bool isScroll) override;
    virtual void OnMove();
    virtual void SortBasedOnScrollMovement();
    /// A cell jumps once at most in each call.
    virtual void WrapContent();
    virtual bool NeedUpdateItem(int realIndex) const;

    /// False without a scroll view that moves along one axis.
    bool CacheScrollView();
    void CacheAllChildren();
    int GetRealIndex(const Vector3& localPosition, const Handle<Transform>& cell) const;

protected:
    /// The panel's extent along the scroll axis, in the grid's space.
    struct Window {
        float min = 0;
        float max = 0;

        float Center() const { return (min + max) / 2; }
    };

    int ScrollAxis() const { return mHorizontal ? 0 : 1; }
    Window VisibleWindow() const;
    /// The length of all lines of the pool, for cells of this size.
    float PoolLength(float cellSize) const;
    /// `distance` is measured from the window's centre.
    void Cull(const Handle<Transform>& cell, float distance, float cellSize, const Window& window);
    void FinishWrap(bool restrict);

    Handle<ScrollView> mScroll;
    bool mHorizontal = false;

private:
    bool ShowsItemPastTheEnd(const Handle<Transform>& cell) const;

    /// The cells that the grid itself switched off. They keep their place in the child list.
    List<Handle<Transform>> mCulled;
};

} // namespace UEDialog
