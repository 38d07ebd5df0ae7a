// A scrolled frame of a recycling list of many items, against one of few.

#include "benchmarks/Ratio.h"
#include "host/object/FrameLoop.h"
#include "host/object/Scene.h"
#include "host/toolkit/ToolkitTicker.h"
#include "host/toolkit/panel/Panel.h"
#include "host/toolkit/scroll/ScrollView.h"
#include "host/toolkit/widget/Widget.h"
#include "ui/control/UEDlgCustomObject.h"
#include "ui/control/UEDlgInternalTools.h"
#include "ui/list/cell/DlgScrollCellSetting.h"
#include "ui/list/control/UEDlgRecycleScrollView.h"
#include "ui/list/grid/DlgGridRecycle.h"
#include "ui/list/grid/UICenterOnPosition.h"
#include "ui/list/view/DlgRecycleScrollView.h"

using namespace UEDialog;

namespace {

// Builds a vertical list view by hand and times frames that scroll it. MakeView creates the parts
// and stores them in the view's fields, and Scroll then has a control made around the finished
// view and initialised with the item count. Both instantiations move the same distance a frame, so
// the ratio shows what the extra items cost.
constexpr float kCellSize = 100;
/// The list moves by a line a frame, and turns before the shorter one would end.
constexpr int kFramesPerSweep = 80;

template <class T>
Handle<T> AddBelow(const Handle<Component>& parent) {
    return SceneObject::Create("Part", parent->GetTransform())->AddComponent<T>();
}

Handle<DlgRecycleScrollView> MakeView(const Handle<Component>& parent) {
    const auto view = AddBelow<DlgRecycleScrollView>(parent);
    view->_direction = DlgScrollView::ViewDirection::Vertical;
    view->_scrollBarType = DlgScrollView::ScrollBarShowType::NotDisplay;
    view->_cellSize = {kCellSize, kCellSize};
    view->_viewSize = {kCellSize, 8 * kCellSize};
    view->_background = AddBelow<Widget>(view)->GetTransform();
    view->_scrollBound = AddBelow<Widget>(view);
    // The ScrollView goes on the Panel's own object, not on a child, as UICenterOnPosition does on
    // the grid's object below.
    view->_scrollView = AddBelow<Panel>(view)->OwnObject().AddComponent<ScrollView>();
    AddBelow<DlgGridRecycle>(view->_scrollView)->OwnObject().AddComponent<UICenterOnPosition>();
    view->_sourceCellObj = AddBelow<Widget>(view)->GetSceneObject();
    view->_sourceCellObj->AddComponent<DlgScrollCellSetting>();
    return view;
}

template <int Items>
void Scroll(benchmark::State& state) {
    const auto root = SceneObject::Create("Root")->AddComponent<DlgCustomContainer>();
    const auto container = New<UEDlgCustomContainer>(root->GetSceneObject());
    const auto view = MakeView(root);
    const auto control = As<UEDlgRecycleScrollView>(UEDlgInternalTools::CreateControlObject(container, view, false));
    control->InitView(Items, nullptr, nullptr);
    control->UpdateView(-1);

    int frame = 0;
    for (auto _ : state) {
        // Frames 0 to 79 go forward, 80 to 159 back. A sweep covers 8000 units; 100 items in one
        // column are 10000 tall and the view shows 800, which leaves 9200 to scroll.
        const bool forward = frame++ / kFramesPerSweep % 2 == 0;
        view->_scrollView->MoveRelative({0, forward ? kCellSize : -kCellSize, 0});
        ToolkitTicker::Tick();
        DlgObjectSetting::UpdateDlgObjectSettings();
        DlgObjectSetting::LateUpdateDlgObjectSettings();
        ToolkitTicker::LateTick();
    }
    // The benchmark library may call this body several times while it settles the iteration count,
    // and each call creates its own Root, so the teardown belongs here.
    FrameLoop::Shutdown();
}

const Bench::Ratio ratio("list-scroll", Scroll<10000>, Scroll<100>);

} // namespace
