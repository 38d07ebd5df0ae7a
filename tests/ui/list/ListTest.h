#pragma once

#include "host/object/FrameLoop.h"
#include "host/toolkit/control/ScrollBar.h"
#include "host/toolkit/scroll/ScrollView.h"
#include "host/toolkit/tween/ValueTweens.h"
#include "support/ScriptFixture.h"
#include "support/ToolkitTest.h"
#include "ui/control/UEDlgCustomObject.h"
#include "ui/control/UEDlgInternalTools.h"
#include "ui/list/cell/DlgScrollCellSetting.h"
#include "ui/list/grid/DlgGridRecycle.h"
#include "ui/list/grid/UICenterOnPosition.h"
#include "ui/list/view/DlgRecycleScrollView.h"

namespace Testing {

using namespace UEDialog;

/// Builds vertical views of white cells that are 40 square, five of which fit into a scroll view, and gives the script
/// the view's control as `view`. Its callbacks `Created` and `Selected` note their calls with `Note`.
class ListTest : public ToolkitTest {
protected:
    ListTest() : ToolkitTest(300, 300) {
        root->OwnObject().AddComponent<SettingTicker>();
        root->OwnObject().AddComponent<DlgCustomContainer>();
        container = New<UEDlgCustomContainer>(root->GetSceneObject());
        EXPECT_TRUE(lua.Run(R"(
            notes = {}
            function Note(text) notes[#notes + 1] = text end
            function Created(cell) Note("create" .. cell.Index) end
            function Selected(cell) Note("select" .. cell.Index) end)"));
    }
    ~ListTest() override {
        container->Release();
        FrameLoop::Shutdown();
        EXPECT_EQ(log.Errors(), "");
    }

    template <class View, class Grid = DlgGrid, class Cell = DlgScrollCellSetting>
    Handle<View> MakeView() {
        const Handle<View> view = Add<View>();
        view->_direction = View::ViewDirection::Vertical;
        view->_cellSize = {40, 40};
        view->_firstCellPos = {0, 80};
        Handle<Component> content = view;
        if constexpr (std::is_base_of_v<DlgScrollView, View>)
            content = MakeScrollable(view);
        Add<Grid>({}, content)->OwnObject().template AddComponent<UICenterOnPosition>();

        const Handle<AtlasSprite> picture = AddSprite("white", 40, 40, {}, view);
        MakeTouchable(picture);
        picture->Name("ItemCell");
        view->_sourceCellObj = picture->GetSceneObject();
        source = picture->OwnObject().template AddComponent<Cell>();
        lua.Set("view", UEDlgInternalTools::CreateControlObject(container, view, false));
        return view;
    }

    Handle<Component> MakeScrollable(const Handle<DlgScrollView>& view) {
        view->_viewSize = {120, 200};
        view->_scrollBarType = DlgScrollView::ScrollBarShowType::NotDisplay;
        const Handle<Widget> background = Add<Widget>({}, view);
        background->Depth(-1);
        MakeTouchable(background);
        view->_background = background->GetTransform();
        const Handle<Panel> panel = Add<Panel>({}, view);
        panel->Depth(1);
        view->_scrollView = panel->OwnObject().AddComponent<ScrollView>();
        if (const auto recycling = As<DlgRecycleScrollView>(view))
            recycling->_scrollBound = Add<Widget>({}, view);
        return panel;
    }

    /// Gives the source cell a selection marker that slides for a fifth of a second.
    Handle<Transform> AddMarker() {
        const Handle<AtlasSprite> marker = AddSprite("red", 10, 10, {}, source);
        const auto slide = marker->OwnObject().AddComponent<PositionTween>();
        slide->Enabled(false);
        slide->tweenGroup = -3; // the group of the selection slide, as templates give it
        slide->duration = 0.2f;
        SelectChange change;
        change._selectType = SelectChange::SelectType::TweenSelect;
        change._target = marker->GetTransform();
        source->_selectChanges.Add(change);
        return marker->GetTransform();
    }

    /// Gives the source cell its selection marker, fills the view with `count` items from its script with the first in
    /// view, and lets the cells be laid out, so that the marker sits in the first cell; answers the marker.
    Handle<Transform> FillWithMarker(int count) {
        const Handle<Transform> marker = AddMarker();
        EXPECT_TRUE(lua.Run("view:InitView(" + std::to_string(count) + ", nil, nil) view:UpdateView(0)"));
        RunFrames(2);
        return marker;
    }

    /// Gives the source cell a tween of that group which moves it in from `from` in a tenth of a second.
    Handle<PositionTween> AddSlideIn(int group = DlgCellSetting::kEntryTweenGroup, const Vector3& from = {100, 0, 0}) {
        const auto tween = source->OwnObject().AddComponent<PositionTween>();
        tween->Enabled(false);
        tween->tweenGroup = group;
        tween->from = from;
        tween->duration = 0.1f;
        return tween;
    }

    std::string TakeNotes() {
        return lua.Eval<std::string>("local text = table.concat(notes, ' '); notes = {}; return text");
    }
    /// In the root's space.
    Vector2 PlaceOf(const Handle<Component>& part) const {
        return root->OwnTransform().InverseTransformPoint(part->OwnTransform().Position()).XY();
    }
    /// Taps a row of the view, and waits until the next click counts.
    static void TapRow(int row) {
        Finger::Tap(At(0, 80 - 40 * static_cast<float>(row)));
        RunSeconds(0.6);
    }

    ScriptFixture lua;
    Ref<UEDlgCustomContainer> container;
    Handle<DlgCellSetting> source;

private:
    class SettingTicker : public Behaviour {
        void Update() override { DlgObjectSetting::UpdateDlgObjectSettings(); }
        void LateUpdate() override { DlgObjectSetting::LateUpdateDlgObjectSettings(); }
    };
};

} // namespace Testing
