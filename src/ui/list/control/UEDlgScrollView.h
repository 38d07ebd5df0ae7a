#pragma once

#include "ui/list/control/UEDlgGridView.h"

namespace UEDialog {

class DlgScrollView;

/// The control over a list that scrolls.
class UE_SCRIPT UEDlgScrollView : public UEDlgGridView {
public:
    using UEDlgGridView::UEDlgGridView;

    /// Only with animation do these select the cell.
    void ScrollToTop(bool withAnim);
    void ScrollToBottom(bool withAnim);
    void ScrollToCell(int index, bool withAnim);
    void SelectAndScrollToCell(int index, bool withAnim, bool invokeCallback);
    /// From 0 at the start to 1.
    float GetProgress() const;
    void SetProgress(float progress);
    bool IsFitContent() const;
    /// The item that the last drag was aligned to, or -1.
    int GetLatestCenterIndex() const;
    /// Rebuilds the view, which clears the selection.
    void ResizeScrollView(const Vector2& viewSize, const Vector3& viewPos, int scrollIndex);

    void EnableDrag(bool isEnable);
    void EnableDragEffect(bool isEnable);
    /// Makes the colliders on and below `obj` drag this view.
    void SetTargetDraggable(const Ref<UEDlgObjectBase>& obj);
    void SetOnDragStartedCallback(const Delegate<void()>& callback);
    void SetOnDragFinishedCallback(const Delegate<void()>& callback);
    void SetOnDraggedToStartPositionCallback(const Delegate<void()>& callback);
    void SetOnDraggedToEndPositionCallback(const Delegate<void()>& callback);
    /// Runs as a scroll to a cell starts.
    void SetAutoAlignFinishCallback(const Delegate<void(int index)>& callback);

private:
    Handle<DlgScrollView> mScrollView() const;
};

// Each kind of view needs a control class of its own, also where that adds nothing.
class UE_SCRIPT UEDlgCenterScrollView : public UEDlgScrollView {
public:
    using UEDlgScrollView::UEDlgScrollView;
};

class UE_SCRIPT UEDlgEndlessScrollView : public UEDlgScrollView {
public:
    using UEDlgScrollView::UEDlgScrollView;
};

class UE_SCRIPT UEDlgEndlessCenterScrollView : public UEDlgEndlessScrollView {
public:
    using UEDlgEndlessScrollView::UEDlgEndlessScrollView;
};

class UE_SCRIPT UEDlgFitContentScrollView : public UEDlgScrollView {
public:
    using UEDlgScrollView::UEDlgScrollView;
};

class UE_SCRIPT UEDlgFoldingScrollView : public UEDlgScrollView {
public:
    using UEDlgScrollView::UEDlgScrollView;

    /// Runs when a cell starts to fold or unfold. It cannot be cleared.
    void SetOnStartExtendCallback(const Delegate<void(bool isExtend)>& callback);
};

/// The control over one long text that scrolls.
class UE_SCRIPT UEDlgScrollTextView : public UEDlgViewBase {
public:
    using UEDlgViewBase::UEDlgViewBase;

    UE_PROPERTY void text(const std::string& value);
};

} // namespace UEDialog
