#pragma once

#include "ui/list/view/DlgGridView.h"

#include <array>

namespace Host {
class BoxCollider;
class Panel;
class ProgressBar;
class ScrollView;
} // namespace Host

namespace UEDialog {

class UICenterOnPosition;

/// A grid view that scrolls. It sets up the toolkit's scroll view, its panel, the drag area and the bars from its own
/// settings, which take effect at `Init`. Main thread only.
///
/// A real index numbers the items and an object index the live cells. They differ only in a recycling view.
class DlgScrollView : public DlgGridView {
public:
    enum class ScrollBarShowType { NotDisplay, Display, WhenDragging };
    using OnAutoAlignFinishDelegate = Delegate<void(int realIndex)>;

    /// The spring strength of a scroll without animation.
    static constexpr float MAX_SCROLL_SPEED = 200000;
    static constexpr float VIEW_RECT_DIFF = 0.000001f;
    /// The tail tip shows below the first progress, and the head tip above the second.
    static constexpr float SCROLL_TIP_PROGRESS = 0.95f;
    static constexpr float SCROLL_TIP_PROGRESS_HEAD = 0.05f;

    /// The visible region, in the scroll view's space.
    UE_SAVED Vector2 _viewCenter;
    UE_SAVED Vector2 _viewSize;
    /// Whether the background is fitted to that region.
    UE_SAVED bool _autoDragArea = true;
    UE_SAVED Vector2 _viewBorderSoftness;
    UE_SAVED bool _ignoreSoftnessRegion = true;
    UE_SAVED ScrollBarShowType _scrollBarType = ScrollBarShowType::WhenDragging;
    UE_SAVED bool _enableDrag = true;
    /// Momentum and spring-back.
    UE_SAVED bool _enableDragEffect = true;
    UE_SAVED bool _forbidDragIfFit = true;
    /// After a drag, the nearest cell springs to the leading edge.
    UE_SAVED bool _autoAlign = true;
    /// The spring strength of an animated scroll.
    UE_SAVED float _scrollSpeed = 8;
    /// The drag area behind the cells.
    UE_SAVED Handle<Transform> _background;
    UE_SAVED Handle<ProgressBar> _hScrollBar;
    UE_SAVED Handle<ProgressBar> _vScrollBar;
    UE_SAVED Handle<ScrollView> _scrollView;
    UE_SAVED bool isDisableEdgeDrag = false;
    /// The tips show while more content follows, or precedes.
    UE_SAVED bool _isShowScrollTip = false;
    UE_SAVED Handle<SceneObject> _scrollTipObj;
    UE_SAVED Handle<SceneObject> _scrollTipObjHead;

    // For template editors.
    UE_SAVED bool _showClipRange = true;
    UE_SAVED float _clipCenterSize = 2;
    UE_SAVED bool _scrollTo = false;
    UE_SAVED int _scrollToIndex = 0;
    UE_SAVED bool _withAnim = true;
    UE_SAVED bool _isSelectCell = true;

    bool CheckResourceReference() override;
    void InitSorceCell() override;
    void ChangeView() override;
    /// Sets the view up again, which clears the selection.
    void ResizeScrollView(const Vector2& viewSize, const Vector3& viewPos, int scrollIndex);

    // Scrolling
    /// Brings the cell to the leading edge, or in the last page the last cell to the trailing one.
    virtual void ScrollToCell(int index, bool withAnim);
    virtual void SelectAndScrollToCell(int index, bool withAnim, bool invokeCallback);
    /// Only with animation do these select the cell.
    void ScrollToTop(bool withAnim);
    void ScrollToBottom(bool withAnim);
    virtual void RecenterCell();
    int GetLatestCenterIndex() const { return mLatestScrollIndex; }
    void SetToPos(float pos) override;
    void SetProgress(float progress);
    virtual float GetProgress() const;
    /// The object index that shows an item. With `refresh` a recycling view may deal its cells anew for that.
    virtual int HandleIndex(int index, bool withAnim, bool refresh);
    virtual void CenterOnCell(const Handle<Transform>& target, const Vector3& worldPosition, bool withAnim);
    /// Reports the item that is being aligned, as the move starts.
    void FinishAutoAlign(int autoAlignRealIndex);
    virtual int ObjIndexToRealIndex(int objIndex) const;
    virtual int RealIndexToObjIndex(int realIndex) const;

    // Geometry
    /// Where in the world the centre of a cell against each edge of the view would be.
    void ChangeCellEdgePos(Out<Vector3> left, Out<Vector3> right, Out<Vector3> top, Out<Vector3> bottom) const;
    /// The same for the leading and the trailing edge.
    virtual void GetCellPos(Out<Vector2> cellPosFirst, Out<Vector2> cellPosLast) const;
    /// How many lines fit into the view whole.
    virtual int GetMaxPerRow() const;
    /// How many it takes to cover it.
    virtual int GetCanShowCellPerRow() const;
    /// The panel's clip offset.
    Vector2 GetViewCenter() const;
    /// Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> GetViewCorners(bool isLocal) const;
    bool IsPointVisibleInView(const Vector2& point, bool isLocal) const;
    /// Wholly.
    bool IsCellVisibleInView(const Handle<DlgCellSetting>& cell) const;
    Vector4 GetClipRange() const;
    float GetLocalToWorldRatio() const;
    bool IsFitContent() const;

    // Dragging
    void EnableDrag(bool isEnable);
    void EnableDragEffect(bool isEnable);
    /// Makes every box collider on and below `obj` drag this view.
    void SetTargetDraggable(const Handle<SceneObject>& obj);
    void InitUIDragScrollView(const Handle<BoxCollider>& collider);
    void SetOnDragStartedCallback(const Delegate<void()>& callback);
    void SetOnDragFinishedCallback(const Delegate<void()>& callback);
    void SetOnDraggedToStartPositionCallback(const Delegate<void()>& callback);
    void SetOnDraggedToEndPositionCallback(const Delegate<void()>& callback);
    void SetAutoAlignFinishCallback(const OnAutoAlignFinishDelegate& callback);

    void ShowScrollTip(bool isShow, bool isHead);
    void ActiveScrollBar(const Handle<ProgressBar>& bar, bool isActive);

protected:
    void Start() override;
    void UpdateInternal() override;
    void OnRelease() override;
    void ChangeDirection() override;
    void ChangeCellContainer() override;
    virtual void ChangeCellMaxPerRow();
    virtual void ChangeScrollbarShowType();
    virtual void ChangeCellCountPerRow();
    /// When the spring of a scroll has arrived.
    virtual void OnCenterFinished();

    /// 0 for x, 1 for y.
    int ScrollAxis() const { return IsVertical() ? 1 : 0; }
    /// How many cells make up `length` along the scroll axis; 0 for cells without a size.
    float CellsAlong(float length) const;
    /// The lines that all items take; 0 with `_rowCount` below 1.
    int LineCount() const;
    void SetSpringFor(bool withAnim);
    /// Springs the cell at a list position, if there is one, onto a point.
    void SpringCellOnto(int objIndex, const Vector3& worldPosition, bool withAnim);
    void SelectCellNearestTo(const Vector3& worldPosition);

    Handle<UICenterOnPosition> mCenterOnPosition;
    Handle<Panel> mScrollViewPanel;
    int mCellMaxPerRow = 0;
    int mCellPerRow = 0;

private:
    bool CheckScrollBar() const;
    void ChangeBackground();
    void ChangeClipRange();
    void ChangeUIScrollView();
    void ApplyEnableDrag();
    void ApplyDragEffect();
    void AlignItem(int index, const Vector2& worldPosition, bool withAnim);
    void OnDragStarted();
    void OnDragFinished();
    void OnDraggedToStartPosition();
    void OnDraggedToEndPosition();

    OnAutoAlignFinishDelegate mOnAutoAlignFinishCallback;
    Delegate<void()> mDragStartedCallback;
    Delegate<void()> mDragFinishedCallback;
    Delegate<void()> mDraggedToStartPositionCallback;
    Delegate<void()> mDraggedToEndPositionCallback;
    int mLatestScrollIndex = -1;
};

/// For cells of varying size. It forces one cell per line and no bars, fully from the next set-up on.
class DlgFitContentScrollView : public DlgScrollView {
public:
    /// For template editors.
    UE_SAVED bool TestRandomBg = true;

    void ChangeView() override;
};

} // namespace UEDialog
