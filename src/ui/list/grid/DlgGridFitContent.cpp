/*
 * Collects the children and stacks them by measured size, once at the start and again on request,
 * and stays disabled in between.
 */
#include "ui/list/grid/DlgGridFitContent.h"

#include "host/object/Scene.h"

namespace UEDialog {

const List<Handle<Transform>>& DlgGridFitContent::children() {
    if (mChildren.empty())
        CollectChildren();
    return mChildren;
}

void DlgGridFitContent::Sort(List<Handle<Transform>>& list) {
    // Children with equal names keep their order.
    std::ranges::stable_sort(list, [](const auto& a, const auto& b) { return SortByName(a, b) < 0; });
}

void DlgGridFitContent::Init() {
    mInitDone = true;
}

void DlgGridFitContent::Start() {
    Init();
    Reposition();
    Enabled(false);
}

void DlgGridFitContent::LateUpdate() {
    if (mReposition)
        Reposition();
    Enabled(false);
}

void DlgGridFitContent::Reposition() {
    // Once `Init` has run, this clears the request. Before that, an active grid waits for `Start`,
    // while an inactive one is initialised and laid out at once.
    mReposition = !mInitDone && IsActiveAndEnabled();
    if (mReposition)
        return;
    if (!mInitDone)
        Init();
    CollectChildren();
    RepositionVariableSize(mChildren, padding, true);
    onReposition();
}

} // namespace UEDialog
