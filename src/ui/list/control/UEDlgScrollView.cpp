/*
 * Passes scrolling, dragging and their callbacks on to the wrapped scroll view. No scroll state or
 * callback is kept on this side: each call looks up the view, forwards its arguments, and does
 * nothing or returns a fixed value when there is no view. The folding list and the scrolling text
 * each look up their own type of view, and the text has no cells at all.
 */
#include "ui/list/control/UEDlgScrollView.h"

#include "ui/list/view/DlgFoldingScrollView.h"
#include "ui/list/view/DlgScrollTextView.h"

namespace UEDialog {

Handle<DlgScrollView> UEDlgScrollView::mScrollView() const {
    return Wrapped<DlgScrollView>();
}

void UEDlgScrollView::ScrollToTop(bool withAnim) {
    if (const auto view = mScrollView())
        view->ScrollToTop(withAnim);
}

void UEDlgScrollView::ScrollToBottom(bool withAnim) {
    if (const auto view = mScrollView())
        view->ScrollToBottom(withAnim);
}

void UEDlgScrollView::ScrollToCell(int index, bool withAnim) {
    if (const auto view = mScrollView())
        view->ScrollToCell(index, withAnim);
}

void UEDlgScrollView::SelectAndScrollToCell(int index, bool withAnim, bool invokeCallback) {
    if (const auto view = mScrollView())
        view->SelectAndScrollToCell(index, withAnim, invokeCallback);
}

// The 0 returned without a view is the same as the value at the start of the list, so it cannot
// serve to tell whether a view exists.
float UEDlgScrollView::GetProgress() const {
    const auto view = mScrollView();
    return view ? view->GetProgress() : 0;
}

void UEDlgScrollView::SetProgress(float progress) {
    if (const auto view = mScrollView())
        view->SetProgress(progress);
}

bool UEDlgScrollView::IsFitContent() const {
    const auto view = mScrollView();
    return view && view->IsFitContent();
}

int UEDlgScrollView::GetLatestCenterIndex() const {
    const auto view = mScrollView();
    // As -1 is no valid index, callers must test for it before they use the result to fetch a
    // cell.
    return view ? view->GetLatestCenterIndex() : -1;
}

void UEDlgScrollView::ResizeScrollView(const Vector2& viewSize, const Vector3& viewPos, int scrollIndex) {
    if (const auto view = mScrollView())
        view->ResizeScrollView(viewSize, viewPos, scrollIndex);
}

void UEDlgScrollView::EnableDrag(bool isEnable) {
    if (const auto view = mScrollView())
        view->EnableDrag(isEnable);
}

void UEDlgScrollView::EnableDragEffect(bool isEnable) {
    if (const auto view = mScrollView())
        view->EnableDragEffect(isEnable);
}

void UEDlgScrollView::SetTargetDraggable(const Ref<UEDlgObjectBase>& obj) {
    // An empty `obj` is not filtered out: the view is still called, with a null object.
    if (const auto view = mScrollView())
        view->SetTargetDraggable(obj ? obj->GetGameObject(false) : nullptr);
}

// This and the callback setters below hand the delegate to the view alone. One set without a view
// is lost and must be set again, and `OnRelease` of the cell view base does not reset these as it
// does the create and select callbacks.
void UEDlgScrollView::SetOnDragStartedCallback(const Delegate<void()>& callback) {
    if (const auto view = mScrollView())
        view->SetOnDragStartedCallback(callback);
}

void UEDlgScrollView::SetOnDragFinishedCallback(const Delegate<void()>& callback) {
    if (const auto view = mScrollView())
        view->SetOnDragFinishedCallback(callback);
}

void UEDlgScrollView::SetOnDraggedToStartPositionCallback(const Delegate<void()>& callback) {
    if (const auto view = mScrollView())
        view->SetOnDraggedToStartPositionCallback(callback);
}

void UEDlgScrollView::SetOnDraggedToEndPositionCallback(const Delegate<void()>& callback) {
    if (const auto view = mScrollView())
        view->SetOnDraggedToEndPositionCallback(callback);
}

void UEDlgScrollView::SetAutoAlignFinishCallback(const Delegate<void(int index)>& callback) {
    if (const auto view = mScrollView())
        view->SetAutoAlignFinishCallback(callback);
}

void UEDlgFoldingScrollView::SetOnStartExtendCallback(const Delegate<void(bool isExtend)>& callback) {
    // `mScrollView` is private to the base and typed for plain scroll views, so the folding view
    // is looked up here by its own type.
    if (const auto view = Wrapped<DlgFoldingScrollView>())
        view->SetOnStartExtendCallback(callback);
}

void UEDlgScrollTextView::text(const std::string& value) {
    if (const auto view = Wrapped<DlgScrollTextView>())
        view->SetText(value);
}

} // namespace UEDialog
