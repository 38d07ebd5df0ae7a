#include "host/object/Scene.h"
#include "support/DialogTest.h"

using namespace UEDialog;

namespace {

class ControlBaseTest : public Testing::DialogTest {
protected:
    ControlBaseTest() {
        AddDialog("Bag", R"("UseCache": true)", R"(
            {"name": "ItemList", "children": [
                {"name": "Item", "components": [{"class": "DlgCustomObjectSetting"}], "children": [
                    {"name": "View", "components": [{"class": "DlgViewBaseSetting"}]}]},
                {"name": "Shelf", "components": [{"class": "DlgCustomContainer"}]}]})");
        Lua(R"(
            function Scripts.Bag:_CS_OnInit()
                item = UEDialog.UEDlgCustomObject(self.control, "ItemList/Item")
                view = UEDialog.UEDlgViewBase(item, "View")
                item:SetLuaTable(NewScript("Item", item))
                view:SetLuaTable(NewScript("View", view))
            end)");
        Open("Bag");
    }
};

TEST_F(ControlBaseTest, ShowsWaitForTheLateTickWhileHidesAndReleasesActAtOnce) {
    EXPECT_EQ(TakeCalls({"View"}), "");
    RunFrames(2);
    EXPECT_EQ(TakeCalls({"View"}), "View.OnShow");

    Lua("view:SetParent(Bag.control)");
    RunFrames();
    EXPECT_EQ(TakeCalls(), "");

    Lua("view:Hide() view:_TryUpdateView() view:_TryUpdateView()");
    EXPECT_EQ(TakeCalls(), "View.OnIsShowInHierarchyChanged(false) View.OnHide");
    Lua("view:Show(true)");
    EXPECT_EQ(TakeCalls(), "View.OnIsShowInHierarchyChanged(true) View.UpdateView");

    Lua("function Scripts.View:_CS_OnHide() error('broken') end item:ReleaseObjects()");
    EXPECT_EQ(TakeCalls(), "View.OnHide View.OnRelease");
    EXPECT_TRUE(log.Contains("broken"));
}

TEST_F(ControlBaseTest, AContainerOverAnObjectReleasesWhatAScriptGivesIt) {
    Lua(R"(shelf = UEDialog.UEDlgCustomContainer(Host.SceneObject.Find("Shelf"))
           shelf:AddObject(view))");
    EXPECT_EQ(Lua("return tostring(shelf.IsNull) .. tostring(view:IsInited())"), "falsefalse");
    RunFrames(2);
    TakeCalls();
    Lua("shelf:ReleaseObjects() shelf:ReleaseObjects()");
    EXPECT_EQ(TakeCalls(), "View.OnHide View.OnRelease");
    EXPECT_EQ(Lua("return tostring(UEDialog.UEDlgCustomContainer(nil).IsNull)"), "true");
}

TEST_F(ControlBaseTest, EachHideOfATableWithoutItsFunctionSaysSoAgain) {
    Lua("view:SetLuaTable({}) view:Hide() view:Show(true) view:Hide()");
    EXPECT_EQ(log.Count("No function found : _CS_OnHide"), 2);
    log.Clear();
}

TEST_F(ControlBaseTest, ScriptsFindAndCloneControls) {
    EXPECT_EQ(Lua("return item:GetRelativePath(view)"), "View");
    EXPECT_EQ(Lua("list = UEDialog.UEDlgGameObject(Bag.control, 'ItemList') return list:GetRelativePath(view)"),
              "Item/View");
    EXPECT_EQ(Lua("return UEDialog.UEDlgViewBase(list, 'Item/View').IsNull"), "false");
    EXPECT_EQ(Lua("copy = list:CreateChild(item) return typeof(copy) == typeof(item)"), "true");
    EXPECT_EQ(Lua("return Bag.control:FindDlgObjectByPath('ItemList/Item(Clone)') == copy"), "true");
    EXPECT_EQ(log.Errors(), "");

    Lua("item:GetTransform()");
    EXPECT_TRUE(log.Contains("GetTransform Error ! Do not use GetTransform method directly"));
}

TEST_F(ControlBaseTest, APooledCopyIsReusedOnlyAfterItIsGivenBack) {
    Lua("first = item:GetResFromPool() first:MarkAsIgnoreJoystick(true) second = item:GetResFromPool()");
    EXPECT_EQ(Lua("return first:GetGameObjectInstanceID() ~= second:GetGameObjectInstanceID()"), "true");
    Lua("first:SetLuaTable(NewScript('First', first)) first:ReleaseRes()");
    EXPECT_EQ(TakeCalls({"Release"}), "First.OnRelease");
    EXPECT_EQ(Lua("return item:GetResFromPool():GetGameObjectInstanceID() == first:GetGameObjectInstanceID()"), "true");
    EXPECT_EQ(Lua("item:ReleaseAllRes() return item:IsAnyResInUse()"), "false");
}

TEST_F(ControlBaseTest, AControlWithoutItsObjectAnswersNeutrally) {
    Lua("view:SetLuaTable({}) item:DestroyCustomObject()");
    RunFrames();
    EXPECT_TRUE(log.Contains("No function found : _CS_OnRelease"));
    EXPECT_EQ(Lua("view.position = Host.Vector3(1, 2, 3) return view:Show() and view.IsNull and view:GetLayer()"),
              "-1");
    EXPECT_EQ(Lua("return view.localRotation.w .. select(4, view:GetLocalRotationFloat4())"), "10");
}

TEST_F(ControlBaseTest, OpeningAndClosingLeavesNothingBehind) {
    for (const bool useCache : {true, false}) {
        Ui()->EnablePanelCache(useCache);
        const auto cycle = [&] {
            Ui()->CloseDialog("Bag");
            RunFrames();
            Open("Bag");
            RunFrames();
            Lua("collectgarbage() collectgarbage()");
            RunFrames();
            return Object::LiveObjectCount();
        };
        cycle();
        const int64_t objects = cycle();
        cycle();
        EXPECT_EQ(cycle(), objects);
    }
}

class ScriptControls : public Testing::DialogTest {
protected:
    /// Opens "Fx", with a widget "Card" at the centre and an object "Pin" to its right, and gives scripts
    /// `card` and `pin`, their controls.
    void OpenCardAndPin() {
        AddDialog("Fx", "", Box("Card") + "," + Box("Pin", "[1, 1, 1, 1]", 50, {300, 0}));
        Open("Fx");
        RunFrames(2);
        Lua(R"(card, pin = UEDialog.UEDlgWidget.New(Fx.control, "Card"), UEDialog.UEDlgGameObject.New(Fx.control, "Pin"))");
    }
};

TEST_F(ScriptControls, ScriptsPlayRegroupAndResetTheTweensBelowAControl) {
    AddDialog("Fx", "", Box("Glow", "[1, 1, 1, 1]", 200, {}, R"({"class": "AlphaTween", "enabled": false,
        "from": 0, "to": 1, "duration": 1, "tweenGroup": 2})"));
    Open("Fx");
    RunFrames(2);
    Lua(R"(glow, look = UEDialog.UEDlgGameObject.New(Fx.control, "Glow"), UEDialog.UEDlgWidget.New(Fx.control, "Glow")
           function Alpha() return tostring(look.alpha) end
           assert(not glow:IsPlayingTween(2))
           assert(glow:PlayTween(2, true, function() Note("Glow.Done") end))
           assert(glow:IsPlayingTween(2)))");
    RunSeconds(1.2);
    EXPECT_EQ(Lua("return tostring(glow:IsPlayingTween(2)) .. Alpha()"), "false1");
    EXPECT_EQ(TakeCalls({"Glow."}), "Glow.Done");

    Lua("glow:SetTweenNewID(2, 5, true)");
    EXPECT_EQ(Lua("return tostring(glow:PlayTween(2)) .. Alpha()"), "false0");
    Lua("glow:SetTweenStyle(5, Host.Tween.Style.Loop) glow:PlayTween(5)");
    RunSeconds(2.5);
    EXPECT_EQ(Lua("return tostring(glow:IsPlayingTween(5))"), "true");
    Lua("glow:StopTween(5) glow:ResetTween(5, false)");
    EXPECT_EQ(Lua("return tostring(glow:IsPlayingTween(5)) .. Alpha()"), "false1");
    Lua(R"(glow:PlayTween(5, false, function() Note("Glow.Stopped") end) glow:StopAllTween(true))");
    EXPECT_EQ(Lua("return tostring(glow:IsPlayingTween(5))"), "false");
    EXPECT_EQ(TakeCalls({"Glow."}), "Glow.Stopped");
}

TEST_F(ScriptControls, ScriptsPlaceMeasureAndMoveWhatIsBelowAControl) {
    AddDialog("Fx", "",
              R"({"name": "Card", "position": [40, 0, 0], "children": [)" + Box("Icon", "[1, 0, 0, 1]", 50, {10, 0}) +
                  "]}");
    Open("Fx");
    RunFrames(2);
    Lua(R"(card, icon = UEDialog.UEDlgGameObject.New(Fx.control, "Card"), UEDialog.UEDlgWidget.New(Fx.control, "Card/Icon")
           local depth = icon.depth
           card:ChangeWidgetsDepthInChildren(3, false, true, false)
           assert(icon.depth == depth + 3)
           local bounds = card:CalculateRelativeWidgetBounds()
           assert(bounds.center.x == 10 and bounds.Size.x == 50, tostring(bounds.Size.x))
           assert(select(1, icon:GetLocalPositionFloat3()) == 10)
           assert(math.abs(card:GetLocalPositionByWorldPosition(icon.position).x - 10) < 0.001)
           icon:SetLocalRotationFloat4(0, 0, 1, 0)
           assert(math.abs(icon.localEulerAngles.z - 180) < 0.01)
           card:SetRotationFloat4(0, 0.7071068, 0, 0.7071068)
           assert(math.abs(select(2, card:GetRotationFloat4()) - 0.7071068) < 0.0001)
           assert(math.abs(card.eulerAngles.y - 90) < 0.01 and math.abs(card.forward.x - 1) < 0.0001)
           card.eulerAngles = Host.Vector3(0, 0, 0)
           assert(select(1, card:GetPositionFloat3()) == card.position.x and select(3, card:GetLocalScaleFloat3()) == 1)
           loose = Host.SceneObject.New("Loose")
           card:SetChildIdentityByGameObject(loose, true)
           assert(loose:GetTransform().Parent == card:GetTransform(false) and loose.Layer == card:GetLayer())
           card:StartChangeScale(Host.Vector3(1, 1, 1), Host.Vector3(3, 3, 3), icon, 1, 0, true, function() Note("Card.Grown") end)
           goal = Fx.control.position
           card:MoveOnRandomBezier(card.position, goal, card.position, goal, 1))");
    RunSeconds(1.5);
    EXPECT_EQ(TakeCalls({"Card."}), "Card.Grown");
    EXPECT_EQ(Lua("return icon.localScale.x .. ' ' .. tostring((card.position - goal).Magnitude < 0.001)"), "3 true");
}

TEST_F(ScriptControls, ScriptsCheckFadeBindMarkAndPoolWhatIsBelowAControl) {
    OpenCardAndPin();
    Lua(R"(assert(card.ParentPanel == Fx.control and card:GetParentDialog() == Fx.control and card:IsFromLua())
           assert(card:GetFullName() == "DlgRoot\\Fx(Clone)\\Card" and not card:_CheckEqualsToComponent(true))
           card:ToggleShow()
           assert(not card:IsShow())
           card:ToggleShow()
           card:MarkAsContentIgnore(Host.ContentIgnore.All)
           assert(card:IsMarkedAsContentIgnore(Host.ContentIgnore.All))
           assert(not card:IsMarkedAsContentIgnore(Host.ContentIgnore.Self))
           pin:BindWithTransform(card:GetTransform(false))
           pin:StartChangeAlpha(0, 1, card, 1, 0, true, function() Note("Card.Shown") end)
           copy = pin:GetResFromPool()
           assert(pin:IsAnyResInUse()))");
    EXPECT_EQ(log.Count("Card is an TextureWidget, CANNOT new as an UEDlgWidget !\nFullName :DlgRoot\\Fx(Clone)\\Card"),
              1);
    RunSeconds(0.5);
    EXPECT_NEAR(std::stof(Lua("return card.alpha")), 0.5f, 0.05f);
    Lua("card.localPosition = Host.Vector3(0, 70, 0)");
    RunSeconds(0.6);
    EXPECT_EQ(TakeCalls({"Card."}), "Card.Shown");
    EXPECT_NEAR(std::stof(Lua("return pin.localPosition.y")), 70, 0.01f);
    Lua("pin:ReleasePool()");
    RunFrames(2);
    EXPECT_EQ(Lua("return tostring(copy.IsNull) .. tostring(pin:IsAnyResInUse())"), "truefalse");
}

TEST_F(ScriptControls, ScriptsStepBindersAndADisabledBinderStaysPut) {
    OpenCardAndPin();
    Lua(R"(binder = pin:BindWithTransform(card:GetTransform(false))
           assert(math.abs(pin.localPosition.x) < 0.01)
           binder.Enabled = false
           card.localPosition = Host.Vector3(0, 70, 0)
           UEDialog.BindWithTransform.UpdateBindWithTransform()
           assert(math.abs(pin.localPosition.y) < 0.01)
           binder:_Update()
           assert(math.abs(pin.localPosition.y - 70) < 0.01)
           binder.Enabled = true
           card.localPosition = Host.Vector3(0, 20, 0)
           UEDialog.BindWithTransform.UpdateBindWithTransform()
           assert(math.abs(pin.localPosition.y - 20) < 0.01))");
}

} // namespace
