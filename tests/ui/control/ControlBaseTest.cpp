/*
 * Runs dialog controls and their Lua tables through showing, hiding, release, pooling, cached
 * look-ups, tweens, effects and binding, and pins down which callbacks a script hears and in which
 * order. A test opens small dialogs, acts on them by Lua source or by C++ references to the same
 * objects, steps frames or seconds, and then compares what was noted and logged. TakeCalls hands
 * over the notes gathered so far and empties them; its filter merely picks what is returned, so
 * notes that do not match are lost too. Lua globals such as item, view, card and pin carry
 * controls from one step of a test to the next.
 */
#include "client/script/UELuaManager.h"
#include "host/object/Objects.h"
#include "host/object/Scene.h"
#include "host/system/Screen.h"
#include "host/toolkit/tween/ValueTweens.h"
#include "host/toolkit/widget/Widget.h"
#include "support/DialogTest.h"
#include "ui/control/UEDlgBackground.h"
#include "ui/control/UEDlgGameObject.h"
#include "ui/control/UEDlgLuaTable.h"
#include "ui/control/UEDlgViewBase.h"
#include "ui/control/UICameraFix.h"
#include "ui/dialog/UEDlgPanel.h"
#include "ui/dialog/setting/DlgObjectSetting.h"
#include "ui/dialog/setting/DlgPanelSetting.h"
#include "ui/dialog/setting/DlgViewBaseSetting.h"

#include <fmt/format.h>

using namespace UEDialog;

namespace {

// Opens "Bag" before the test body runs. Its ItemList holds Item, a custom object with a shown
// View and an inactive Later, and beside it Shelf, a container. No frame has run when the body
// starts, so the first show callbacks are still pending; tests that do not want them run two
// frames and drop the notes.
class ControlBaseTest : public Testing::DialogTest {
protected:
    ControlBaseTest() {
        // "UseCache" makes Bag a dialog that can be cached; tests about caching still switch the
        // panel cache on themselves.
        AddDialog("Bag", R"("UseCache": true)", R"(
            {"name": "ItemList", "children": [
                {"name": "Item", "components": [{"class": "DlgCustomObjectSetting"}], "children": [
                    {"name": "View", "components": [{"class": "DlgViewBaseSetting"}]},
                    {"name": "Later", "active": false, "components": [{"class": "DlgViewBaseSetting"}]}]},
                {"name": "Shelf", "components": [{"class": "DlgCustomContainer"}]}]})");
        // The function must be in place before Open, because opening runs it. The view is made
        // through item and not through the dialog, which makes item its parent control: releasing
        // item's objects releases the view, and the view's parent table is item's.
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

// The late tick delivers OnShow, while hide, update and release callbacks run inside the call that
// causes them. That is why some expectations below need frames first and others must hold without
// one.
TEST_F(ControlBaseTest, ShowsWaitForTheLateTickWhileHidesAndReleasesActAtOnce) {
    EXPECT_EQ(TakeCalls({"View"}), "");
    RunFrames(2);
    EXPECT_EQ(TakeCalls({"View"}), "View.OnShow");

    // Moving the view under the dialog is neither a hide nor a show, so no callback follows. It
    // also leaves the ownership alone: item still releases the view at the end of this test.
    Lua("view:SetParent(Bag.control)");
    RunFrames();
    EXPECT_EQ(TakeCalls(), "");

    // The updates asked for while hidden are held back. Showing the view delivers them as one
    // UpdateView for the two requests, and OnShow is absent from that list because no tick has run
    // yet.
    Lua("view:Hide() view:_TryUpdateView() view:_TryUpdateView()");
    EXPECT_EQ(TakeCalls(), "View.OnIsShowInHierarchyChanged(false) View.OnHide");
    Lua("view:Show(true)");
    EXPECT_EQ(TakeCalls(), "View.OnIsShowInHierarchyChanged(true) View.UpdateView");

    // The hide callback now throws. Its call is still noted, the error goes to the log and
    // OnRelease follows, so a failing script cannot stop a release half-way.
    Lua("function Scripts.View:_CS_OnHide() error('broken') end item:ReleaseObjects()");
    EXPECT_EQ(TakeCalls(), "View.OnHide View.OnRelease");
    EXPECT_TRUE(log.Contains("broken"));
}

// The view's own show callback releases it, so the release runs while the show is still on the
// stack. It has to finish once and leave nothing for a later tick or for the destruction of the
// object.
TEST_F(ControlBaseTest, AControlReleasedByItsOwnShowIsNotReleasedAgain) {
    // The hook notes the end of the control's own OnRelease under the name "View.Released", which
    // passes the same "View." filter as the script's notes. A second native release would
    // therefore show up even if the script heard nothing of it.
    Lua(R"(Hooks.After("UEDialog.UEDlgObject.OnRelease", function(control) Note(control.name .. ".Released") end)
           function Scripts.View:_CS_OnShow() item:ReleaseObjects() end)");
    RunFrames(2);
    EXPECT_EQ(TakeCalls({"View."}), "View.OnShow View.OnHide View.OnRelease View.Released");
    // Destroying the object is a second occasion to release the control; the empty list afterwards
    // shows that the first release was remembered.
    Objects::DestroyNow(SceneObject::Find("View"));
    RunFrames();
    EXPECT_EQ(TakeCalls({"View."}), "");
}

// The container is made straight over a scene object, without a parent control, and releases what
// a script adds to it, both on request and when its object is destroyed.
TEST_F(ControlBaseTest, AContainerOverAnObjectReleasesWhatAScriptGivesIt) {
    Lua(R"(shelf = UEDialog.UEDlgCustomContainer(Host.SceneObject.Find("Shelf"))
           shelf:AddObject(view))");
    // Two answers joined into one string: the first "false" says that the container has its
    // object, the second that the view is not yet initialised, no frame having run since Bag was
    // opened.
    EXPECT_EQ(Lua("return tostring(shelf.IsNull) .. tostring(view:IsInited())"), "falsefalse");
    RunFrames(2);
    TakeCalls();
    // The first call lets go of the view as it releases it, so the second has nothing to work on
    // and adds no further pair of callbacks.
    Lua("shelf:ReleaseObjects() shelf:ReleaseObjects()");
    EXPECT_EQ(TakeCalls(), "View.OnHide View.OnRelease");
    // Its own release takes along what it holds.
    Lua("shelf:AddObject(item)");
    // Destroying the shelf's object at once releases the item it holds. Just the end of the list
    // is fixed here, because what comes before the item's own release does not matter to this
    // test.
    Objects::DestroyNow(SceneObject::Find("Shelf"));
    EXPECT_THAT(TakeCalls(), testing::EndsWith("Item.OnRelease"));
    EXPECT_EQ(Lua("return tostring(UEDialog.UEDlgCustomContainer(nil).IsNull)"), "true");
}

// An empty table has no _CS_OnHide. The show between the two hides starts a new cycle, so the
// second hide calls the script again, and the missing function is reported a second time instead
// of being silenced after the first.
TEST_F(ControlBaseTest, EachHideOfATableWithoutItsFunctionSaysSoAgain) {
    Lua("view:SetLuaTable({}) view:Hide() view:Show(true) view:Hide()");
    EXPECT_EQ(log.Count("No function found : _CS_OnHide"), 2);
    log.Clear();
}

// Follows paths, copies and parent tables through the Lua interface. The globals list and copy
// made on the way are used again further down, so the order of the steps matters.
TEST_F(ControlBaseTest, ScriptsFindAndCloneControls) {
    // A path is counted from the control it is asked of. The control itself has no path below
    // itself and answers with the marker "#SELF", which Find accepts as a path as well.
    EXPECT_EQ(Lua("return item:GetRelativePath(view) .. ' ' .. item:GetRelativePath(item)"), "View #SELF");
    EXPECT_EQ(Lua("list = UEDialog.UEDlgGameObject(Bag.control, 'ItemList') return list:GetRelativePath(view)"),
              "Item/View");
    EXPECT_EQ(Lua("return UEDialog.UEDlgViewBase(list, 'Item/View').IsNull"), "false");
    EXPECT_EQ(Lua("return tostring(item:GetComponent('DlgCustomObjectSetting', false) ~= nil)"), "true");
    // A child created from a control comes back as a control of the same class, here again a
    // custom object, and not as a plain wrapper.
    EXPECT_EQ(Lua("copy = list:CreateChild(item) return typeof(copy) == typeof(item)"), "true");
    EXPECT_EQ(Lua("item.localScale = Host.Vector3(2, 2, 2) return item:Clone().localScale.y"), "2");
    // The list is turned by 10 degrees and the item by 30 within it, which makes 40 in the world.
    // The copy goes beside the item under the same turned list, so it must keep the local 30;
    // taking the world angle over would give 40. Adding 0.5 before the floor rounds away the small
    // error of angles read back from a rotation.
    EXPECT_EQ(Lua("list.localEulerAngles = Host.Vector3(0, 0, 10) item.localEulerAngles = Host.Vector3(0, 0, 30) "
                  "return math.floor(item:Clone().localEulerAngles.z + 0.5)"),
              "30");
    // Three children have this name by now, since item was cloned twice after CreateChild made
    // copy. The path leads to the earliest, and the answer is the very control the script already
    // holds, not a new one over the same object.
    EXPECT_EQ(Lua("return Bag.control:FindDlgObjectByPath('ItemList/Item(Clone)') == copy"), "true");
    EXPECT_EQ(log.Errors(), "");

    // Called without an argument, GetTransform reports a misuse. Passing false, as the other tests
    // do, asks for the same thing without the message.
    Lua("item:GetTransform()");
    EXPECT_TRUE(log.Contains("GetTransform Error ! Do not use GetTransform method directly"));
    log.Clear();
    // A control's parent table is that of the control it was made through; a path outside it is reported.
    EXPECT_EQ(Lua("return tostring(view:GetParentDlgLuaTable() == item:GetLuaTable())"), "true");
    EXPECT_EQ(
        Lua("local mine = NewScript('Mine', view) view:SetLuaTable(mine) return tostring(view:GetLuaTable() == mine)"),
        "true");
    // The list lies above item and not below it, so there is no relative path: the answer is an
    // empty string and the log gets one message.
    EXPECT_EQ(Lua("return item:GetRelativePath(list)"), "");
    EXPECT_EQ(log.Count("GetRelativePath Error, ItemList\nCan not find child obj ."), 1);
    log.Clear();

    // The list itself survives. Its children are gone after a frame, and the item control, which
    // the script still holds, then answers IsNull with true.
    Lua("list:DestroyAllChildren(false)");
    RunFrames();
    EXPECT_EQ(Lua("return tostring(list.IsNull) .. tostring(item.IsNull)"), "falsetrue");
}

// GetResFromPool lends copies of a control's object. A lent copy is not lent again until it is
// returned, and returning it releases the control made over it.
TEST_F(ControlBaseTest, APooledCopyIsReusedOnlyAfterItIsGivenBack) {
    // Both copies are out at the same time, so they must be two objects. Marking the first one for
    // the joystick must not keep it from being returned and lent again.
    Lua("first = item:GetResFromPool() first:MarkAsIgnoreJoystick(true) second = item:GetResFromPool()");
    EXPECT_EQ(Lua("return first:GetGameObjectInstanceID() ~= second:GetGameObjectInstanceID()"), "true");
    // The object goes back to the pool and its control is released with it, which is when the
    // script hears OnRelease. The next request then gets the same object, recognised by its
    // instance id.
    Lua("first:SetLuaTable(NewScript('First', first)) first:ReleaseRes()");
    EXPECT_EQ(TakeCalls({"Release"}), "First.OnRelease");
    EXPECT_EQ(Lua("return item:GetResFromPool():GetGameObjectInstanceID() == first:GetGameObjectInstanceID()"), "true");
    // Giving every copy back releases the controls made over them.
    Lua("second:SetLuaTable(NewScript('Second', second))");
    // A copy drawn through another copy is listed with the rest.
    Lua("third = second:GetResFromPool() third:SetLuaTable(NewScript('Third', third))");
    // Second and Third are released here, although Third was drawn through Second and not through
    // item. First is not named again: it was released before, and the control now using its object
    // was given no table.
    EXPECT_EQ(Lua("item:ReleaseAllRes() return item:IsAnyResInUse()"), "false");
    EXPECT_EQ(TakeCalls({"Release"}), "Second.OnRelease Third.OnRelease");

    // A copy given back stays where it was put only when asked.
    // The pool's parent is the object of the item's parent control, the dialog.
    for (const auto& [release, parent] : {std::pair("copy:ReleaseRes(false)", "bag:Find('ItemList/Shelf')"),
                                          std::pair("item:ReleaseAllRes(false)", "bag:Find('ItemList/Shelf')"),
                                          std::pair("copy:ReleaseRes()", "bag")}) {
        // Moves a copy under the shelf and then gives it back in one of three ways. The script
        // keeps the bare transform in held, so that the parent can still be read after the control
        // has been released. With false the object stays on the shelf; by default it returns to
        // the dialog.
        Lua(R"(bag = Bag.control:GetTransform(false)
               copy = item:GetResFromPool()
               held = copy:GetTransform(false)
               held.Parent = bag:Find("ItemList/Shelf"))" +
            std::string("\n") + release);
        EXPECT_EQ(Lua(std::string("return held.Parent == ") + parent), "true") << release;
    }
    // Without a parent control there is no pool.
    EXPECT_EQ(Lua("return tostring(UEDialog.UEDlgGameObject.New(nil, Host.SceneObject.New('Lone')):GetResFromPool())"),
              "nil");
}

// A control can outlive its object in a script's hands. Reading from it or writing to it must then
// give harmless answers instead of errors, and each kind of value has its fixed neutral answer.
TEST_F(ControlBaseTest, AControlWithoutItsObjectAnswersNeutrally) {
    // Destroying the custom object releases the view below it as well. The empty table shows this:
    // the missing _CS_OnRelease is reported, which means the call was tried.
    Lua("view:SetLuaTable({}) item:DestroyCustomObject()");
    RunFrames();
    EXPECT_TRUE(log.Contains("No function found : _CS_OnRelease"));
    EXPECT_FALSE(log.Contains("Do not use Destroy method directly")) << "destroying a custom object is no misuse";
    // In Lua, a chain of "and" gives its last value when those before it are true. The answer "-1"
    // therefore says three things: Show returned true, the control is null, and its layer reads
    // -1.
    EXPECT_EQ(Lua("view.position = Host.Vector3(1, 2, 3) return view:Show() and view.IsNull and view:GetLayer()"),
              "-1");
    // The two numbers are joined as text: "1" is the w of the identity rotation from the property,
    // and "0" is the fourth number of the Float4 call. So the two ways of asking do not agree once
    // the object is gone.
    EXPECT_EQ(Lua("return view.localRotation.w .. select(4, view:GetLocalRotationFloat4())"), "10");
    EXPECT_EQ(Lua("return view.rotation.w .. select(4, view:GetRotationFloat4())"), "10");
    EXPECT_EQ(Lua("return view:GetLocalPositionByWorldPosition(Host.Vector3(1, 2, 3)) == Host.Vector3(0, 0, 0)"),
              "true");
    EXPECT_EQ(Lua("return view:GetGameObjectInstanceID()"), "-1");
    EXPECT_EQ(Lua("return tostring(view.localScale == Host.Vector3(0, 0, 0))"), "true");
    // The position was set to (1, 2, 3) above, yet it reads as zero: a write without an object is
    // dropped, not remembered.
    EXPECT_EQ(
        Lua("return tostring(view.position == Host.Vector3(0, 0, 0) and view.eulerAngles == Host.Vector3(0, 0, 0))"),
        "true");
    EXPECT_EQ(
        Lua("return tostring(view.name == '' and view:GetFullName() == nil and view:GetRelativePath(item) == '')"),
        "true");
    // A control that found no object and a null object are not taken for the same object; two
    // absences do not make a match.
    EXPECT_FALSE(New<UEDlgGameObject>(Ui()->GetDlgPanel("Bag"), "Nowhere")->IsSameGameObject(nullptr, false));
}

// Closing the dialog releases from the inside out, so the view's script hears its release while
// the item's table has not yet been released. The filter names both callbacks, which leaves their
// order as the one thing compared.
TEST_F(ControlBaseTest, ACustomObjectReleasesItsControlsBeforeItself) {
    RunFrames(2);
    TakeCalls();
    Ui()->CloseDialog("Bag", true);
    EXPECT_EQ(TakeCalls({"Item.OnRelease", "View.OnRelease"}), "View.OnRelease Item.OnRelease");
}

// With the panel cache on, a hit is served again as long as the object lives, but a remembered
// miss is checked anew. The second half sorts out who may hear about a path that leads nowhere.
TEST_F(ControlBaseTest, ACachedLookUpNeverTrustsANotFoundAndSaysSoOnlyWhenAsked) {
    Ui()->EnablePanelCache(true);
    const Ref<UEDlgPanel> bag = Ui()->GetDlgPanel("Bag");
    // Without this the rest could pass through plain look-ups and prove nothing about the cache.
    ASSERT_TRUE(bag && bag->IsPanelUseCache());
    const Type* widget = TypeOf<Widget>();
    // Plants the miss: there is no "Slot" yet. The object is created afterwards, so the next
    // look-up succeeds only if this answer is not believed.
    EXPECT_FALSE(bag->Find("Slot", widget, false));
    const Handle<SceneObject> slot = SceneObject::Create("Slot", bag->GetTransform(false));
    const Handle<Widget> found = slot->AddComponent<Widget>();
    EXPECT_EQ(bag->Find("Slot", widget, false), found) << "the cached miss is looked up again";
    // A fresh look-up of "Slot" would now fail. That the widget is still returned shows that the
    // answer came from the cache.
    slot->Name("Moved");
    EXPECT_EQ(bag->Find("Slot", widget, false), found) << "a live find is kept";
    EXPECT_EQ(bag->Find("#SELF", TypeOf<DlgPanelSetting>(), false), bag->GetComponent<DlgPanelSetting>(false));
    EXPECT_FALSE(bag->Find("", TypeOf<DlgPanelSetting>(), false)) << "an empty path is not the control itself";

    // Only a caller that asks, in a control whose script wants it, hears of a path that leads nowhere.
    const std::string missing = "Can NOT find transform in 'Bag', path is 'Nowhere'";
    // The last argument is the caller's wish to have a failure reported, and
    // _CS_IsShowOnCreateError is the script's consent. The three calls try one without the other
    // and then both: the message count stays at 0, stays at 0, and goes to 1.
    bag->Find("Nowhere", widget, false, true);
    EXPECT_EQ(log.Count(missing), 0) << "the script does not want it";
    Lua("function Scripts.Bag:_CS_IsShowOnCreateError() return true end");
    bag->Find("Nowhere", widget, false, false);
    EXPECT_EQ(log.Count(missing), 0) << "the caller did not ask";
    bag->Find("Nowhere", widget, false, true);
    EXPECT_EQ(log.Count(missing), 1) << "looked up once more, since a miss is not trusted";
    // A control whose object has no name says nothing.
    const Ref<UEDlgViewBase> later = New<UEDlgViewBase>(bag, "ItemList/Item/Later");
    // This table holds nothing but the consent, so the report below depends on the control's own
    // script and not on the dialog's.
    later->SetLuaTable(UELuaManager::Get()
                           ->GetLuaState()
                           ->DoString("return {_CS_IsShowOnCreateError = function() return true end}")[0]
                           .As<LuaTable>());
    later->Find("Nowhere", widget, false, true);
    // A first look-up of this path by this control is reported twice, while the dialog, which had
    // already missed the path before it was allowed to report, added one message.
    EXPECT_EQ(log.Count("Can NOT find transform in 'Later', path is 'Nowhere'"), 2);
    later->name("");
    later->Find("Nowhere", widget, false, true);
    EXPECT_EQ(log.Count("Can NOT find transform in '',"), 0);
    log.Clear();
}

// Returning a copy takes it off the list that ReleaseAllRes works through, otherwise its control
// would be released twice.
TEST_F(ControlBaseTest, ACopyGivenBackAloneIsNotReleasedAgainWithTheRest) {
    RunFrames(2);
    const Ref<UEDlgObjectBase> item = New<UEDlgGameObject>(Ui()->GetDlgPanel("Bag"), "ItemList/Item");
    // The hook notes the native release together with the control's name. The copies start out
    // with the same name, so they are renamed below to tell their notes apart.
    Lua(R"(Hooks.After("UEDialog.UEDlgGameObject.OnRelease", function(control) Note("Released", control.name) end))");
    const Ref<UEDlgObjectBase> first = item->GetResFromPool();
    const Ref<UEDlgObjectBase> second = item->GetResFromPool();
    first->name("First");
    second->name("Second");
    first->ReleaseRes();
    item->ReleaseAllRes();
    EXPECT_EQ(TakeCalls({"Released"}), "Released(First) Released(Second)");
}

// Switching a moved object off and on again makes its settings run OnEnable, which the hook below
// notes. The test goes through the ways of moving a control and checks which of them do this.
TEST_F(ControlBaseTest, ReParentingReactivatesOnlyWhenAskedAndOnlyWhatIsShown) {
    RunFrames(2);
    const Ref<UEDlgPanel> bag = Ui()->GetDlgPanel("Bag");
    // These controls are made in C++ over the same objects that the script's item already uses,
    // and serve just to call the move functions.
    const Ref<UEDlgObjectBase> list = New<UEDlgGameObject>(bag, "ItemList");
    const Ref<UEDlgObjectBase> shelf = New<UEDlgGameObject>(bag, "ItemList/Shelf");
    const Ref<UEDlgObjectBase> item = New<UEDlgGameObject>(bag, "ItemList/Item");
    Lua(R"(Hooks.After("UEDialog.DlgObjectSetting.OnEnable", function(setting) Note("Enabled", setting.Name) end))");
    // One reactivation enables the settings of Item and of View below it. Later is inactive
    // itself, so it stays silent.
    const std::string reactivated = "Enabled(Item) Enabled(View)";
    // The rows depend on each other, since each starts where the one before left the item. The
    // first asks for a reactivation but names the parent the item already has, so nothing happens.
    // The second and third do move it, to the shelf and back, without asking. From the fourth on
    // it moves and asks, or uses SetParent, which reactivates by default.
    for (const auto& [move, enabled] : std::initializer_list<std::pair<std::function<void()>, std::string>>{
             {[&] { item->SetParentTransform(list->GetTransform(false), true, false); }, ""},
             {[&] { item->SetParentTransform(shelf->GetTransform(false), false, false); }, ""},
             {[&] { list->SetChildIdentity(item, true, false); }, ""},
             {[&] { item->SetParentTransform(shelf->GetTransform(false), true, false); }, reactivated},
             {[&] { list->SetChildIdentity(item, true, true); }, reactivated},
             {[&] { item->SetParent(shelf); }, reactivated},
             {[&] { list->SetChildIdentity(item, true, true); }, reactivated}}) {
        move();
        EXPECT_EQ(TakeCalls({"Enabled"}), enabled);
    }
    // The last row put the item back under the list, which the steps below rely on.
    EXPECT_EQ(item->GetParent(false), list->GetTransform(false));
    EXPECT_TRUE(item->IsParentPanelShow());
    // A copy is made at the top and then placed beside its original, which reactivates it.
    item->Clone();
    EXPECT_EQ(TakeCalls({"Enabled"}), "Enabled(Item(Clone)) Enabled(View) Enabled(Item(Clone)) Enabled(View)");
    // A child placed without its layer change keeps its own.
    item->SetLayer(list->GetLayer() + 1);
    // The second argument of SetChildIdentity decides about the layer and the third about the
    // reactivation. With false the item keeps the list's layer plus one; the next call passes true
    // and brings it back to the list's own layer.
    shelf->SetChildIdentity(item, false, true);
    EXPECT_EQ(item->GetLayer(), list->GetLayer() + 1);
    list->SetChildIdentity(item, true, true);
    TakeCalls();
    // A control made without a parent control belongs to no panel, so it has none that could be
    // shown, even though its object lies in an open dialog.
    EXPECT_FALSE(New<UEDlgGameObject>(nullptr, item->GetGameObject(false))->IsParentPanelShow());

    // Under a hidden shelf the item cannot become active, so the move enables nothing although a
    // reactivation was asked for.
    shelf->Hide();
    item->SetParentTransform(shelf->GetTransform(false), true, false);
    EXPECT_EQ(TakeCalls({"Enabled"}), "");
    EXPECT_FALSE(item->IsShowInHierarchy(false));
    EXPECT_TRUE(item->IsShowSelf(false)) << "an object under a hidden parent is still shown itself";
    EXPECT_TRUE(item->IsShow());
    // A transform counts as a child of itself here, whereas the relation does not run upwards from
    // the item to the shelf.
    EXPECT_TRUE(shelf->IsChild(shelf->GetTransform(false), false));
    EXPECT_TRUE(shelf->IsChild(item->GetTransform(false), false));
    EXPECT_FALSE(item->IsChild(shelf->GetTransform(false), false));

    // One that is hidden itself stays hidden when a move reactivates it.
    shelf->Show();
    // The reactivation must put back the state it found. If it simply switched the object on, a
    // move would reveal what a script had hidden.
    item->Hide();
    item->SetParentTransform(list->GetTransform(false), true, false);
    EXPECT_FALSE(item->IsShowSelf(false));
}

// Callbacks go by what is visible in the hierarchy: a control whose parent is off gets no show,
// and since it was not shown, its release brings no hide either.
TEST_F(ControlBaseTest, AControlUnderAHiddenParentIsNeitherShownAtCreationNorHiddenAtRelease) {
    RunFrames(2);
    const Ref<UEDlgPanel> bag = Ui()->GetDlgPanel("Bag");
    const Handle<SceneObject> shut = SceneObject::Create("Shut", bag->Find("ItemList", false));
    shut->SetActive(false);
    // The objects need the setting component, because a control that finds none accepts no script
    // table and would leave no notes to compare.
    for (const char* name : {"Gone", "Later"})
        SceneObject::Create(name, shut->GetTransform())->AddComponent<DlgViewBaseSetting>();
    const auto control = [&](const std::string& name) {
        const Ref<UEDlgViewBase> made = New<UEDlgViewBase>(bag, "ItemList/Shut/" + name);
        made->SetLuaTable(
            UELuaManager::Get()->GetLuaState()->DoString("return NewScript('" + name + "')")[0].As<LuaTable>());
        return made;
    };
    // One control is released while the parent is still off and the other waits for the parent to
    // come on, so both ends of the life are covered with the same setup.
    const Ref<UEDlgViewBase> gone = control("Gone");
    const Ref<UEDlgViewBase> later = control("Later");
    RunFrames(2);
    // The release of a control that was not shown goes straight to OnRelease. Later adds nothing
    // in these frames, as its parent is still off.
    gone->TryRelease();
    EXPECT_EQ(TakeCalls({"Gone.", "Later."}), "Gone.OnRelease");

    // Switching the parent on is enough. Later hears of the change first and gets its postponed
    // OnShow with the late tick.
    shut->SetActive(true);
    RunFrames(2);
    EXPECT_EQ(TakeCalls({"Later."}), "Later.OnIsShowInHierarchyChanged(true) Later.OnShow");
}

// A cached dialog is switched on again before its creation sequence runs. A script must therefore
// expect OnIsShowInHierarchyChanged before OnCreate and may not use there what OnCreate sets up.
TEST_F(ControlBaseTest, AReopenedDialogsNewTableHearsItsObjectShowBeforeItsCreation) {
    Ui()->EnablePanelCache(true);
    RunFrames(2);
    Ui()->CloseDialog("Bag");
    RunFrames(2);
    TakeCalls();
    Open("Bag");
    EXPECT_EQ(TakeCalls({"Bag.OnIsShowInHierarchyChanged", "Bag.OnCreate"}),
              "Bag.OnIsShowInHierarchyChanged(true) Bag.OnCreate");
}

// Called without the argument that marks an inner use, these operations log a misuse under a
// label. The label may differ from the method: SetParentTransform reports as "SetParent",
// DestroyGameObject as "Destroy" and GetComponent as "GetComponent<T>".
TEST_F(ControlBaseTest, AMisuseIsToldByTheOperationsLabel) {
    // The inner GetTransform(false) is silent, so this piece of script adds exactly two labels,
    // those of GetComponent and SetParentTransform.
    Lua(R"(local shelf = UEDialog.UEDlgGameObject.New(Bag.control, "ItemList/Shelf")
           shelf:GetComponent(typeof(Host.Widget))
           shelf:SetParentTransform(shelf:GetTransform(false).Parent, false))");
    const Ref<UEDlgGameObject> shelf = New<UEDlgGameObject>(Ui()->GetDlgPanel("Bag"), "ItemList/Shelf");
    shelf->IsShowInHierarchy();
    shelf->GetParent();
    shelf->FindChild("Nowhere");
    shelf->IsChild(nullptr);
    shelf->GetOrAddComponent(TypeOf<Transform>());
    shelf->ChangeWidgetsDepthInChildren(0);
    shelf->IsSameGameObject(nullptr);
    shelf->GetGameObject();
    shelf->CreateChild(Ref<HostObject>());
    shelf->DestroyAllChildren();
    // Destroying the object has to come last, because the calls above work on it.
    shelf->DestroyGameObject();
    for (const char* label : {"GetComponent<T>", "SetParent", "Destroy", "IsShowInHierarchy", "GetParent", "FindChild",
                              "IsChild", "GetOrAddComponent", "ChangeWidgetsDepthInChildren", "IsSameGameObject",
                              "GetGameObject", "CreateChild", "DestroyAllChildren"}) {
        // The count must be exactly one. An operation that used another one internally without
        // marking it would raise that other label's count to two.
        EXPECT_EQ(log.Count(fmt::format("{0} Error ! Do not use {0} method directly, use encapsulated method instead.",
                                        label)),
                  1)
            << label;
    }
    log.Clear();
}

// Follows one control through repeated requests, two releases and a second creation. A show
// request is collected until the late tick; a hide or a release acts at once, and a repeat within
// the same cycle is swallowed.
TEST_F(ControlBaseTest, RequestsShowOnceInTheLateTickAndHideAndReleaseOnceACycle) {
    RunFrames(2);
    const Ref<UEDlgPanel> bag = Ui()->GetDlgPanel("Bag");
    const Ref<UEDlgViewBase> later = New<UEDlgViewBase>(bag, std::string("ItemList/Item/Later"));
    const auto script = [](const std::string& name) {
        return UELuaManager::Get()->GetLuaState()->DoString("return NewScript('" + name + "')")[0].As<LuaTable>();
    };
    later->SetLuaTable(script("Later"));
    const auto calls = [] { return TakeCalls({"Later."}); };
    RunFrames(2);
    EXPECT_EQ(calls(), "") << "hidden at creation";
    later->Show();
    RunFrames(2);
    EXPECT_EQ(calls(), "Later.OnIsShowInHierarchyChanged(true) Later.OnShow");

    // Two shows and two hides are asked for in one go. The hide is heard at once and a single
    // time; the show outlives it and comes with the tick, also a single time. After that tick a
    // further hide counts again.
    later->TryOnShow();
    later->TryOnShow();
    later->TryOnHide();
    later->TryOnHide();
    EXPECT_EQ(calls(), "Later.OnHide");
    RunFrames(3);
    EXPECT_EQ(calls(), "Later.OnShow");
    later->TryOnHide();
    EXPECT_EQ(calls(), "Later.OnHide") << "a new cycle";
    RunFrames();

    // A control knows the setting it was made over. The dialog's own setting is of the same base
    // class but belongs to another control.
    const Handle<DlgObjectSetting> setting = later->GetComponent<DlgObjectSetting>(false);
    EXPECT_TRUE(later->IsReferenceSetting(setting));
    EXPECT_FALSE(later->IsReferenceSetting(bag->GetComponent<DlgObjectSetting>(false)));
    // The hook ignores which control is released and writes a fixed name, so it notes any native
    // release. A second run of TryRelease would show as another "Later.Released".
    Lua(R"(Hooks.After("UEDialog.UEDlgObject.OnRelease", function() Note("Later.Released") end))");
    later->TryRelease();
    later->TryRelease();
    EXPECT_EQ(calls(), "Later.OnHide Later.OnRelease Later.Released");
    // After the release the table is let go and the setting is disabled, which stops its tick.
    // Without a table the control falls back to reporting look-up errors.
    EXPECT_FALSE(later->GetLuaTable());
    EXPECT_FALSE(setting->Enabled()) << "its tick is off";
    EXPECT_TRUE(later->IsShowOnCreateError()) << "a control without a table";

    // Created again, as a cached dialog's controls are, it ticks again: a hide after the late tick counts anew.
    // A show still pending from before the release does not reach the new script.
    later->SetLuaTable(script("Later"));
    // Asks for a show before the creation, to stand for a request left over from the earlier life.
    // It may not be delivered by CreateInternal itself.
    later->TryOnShow();
    later->CreateInternal(bag);
    EXPECT_EQ(calls().find("OnShow"), std::string::npos);
    EXPECT_TRUE(setting->Enabled());
    // Shows that the tick runs again. The first hide is heard at once, the frames bring one show
    // and close the cycle, and the second hide is heard again; with the tick still off, the last
    // two would be missing.
    later->TryOnHide();
    RunFrames(2);
    later->TryOnHide();
    EXPECT_EQ(calls(), "Later.OnHide Later.OnShow Later.OnHide");

    // A control whose component is gone, or that wraps no setting, takes neither a table nor the creation sequence.
    const Ref<UEDlgViewBase> missing = New<UEDlgViewBase>(bag, std::string("Nowhere"));
    missing->SetLuaTable(script("Missing"));
    EXPECT_FALSE(missing->GetLuaTable());
    const Ref<UEDlgObject> plain = New<UEDlgObject>(bag, Handle<Component>(bag->GetTransform(false)));
    EXPECT_FALSE(plain->ParentPanel());

    // Tables are named by class and a running number.
    const LuaTable first = script("First");
    const LuaTable second = script("Second");
    // A table gets its name when it is given to a control, so both are set before the names are
    // read. Setting the second replaces the first, which keeps the name it was given.
    later->SetLuaTable(first);
    later->SetLuaTable(second);
    EXPECT_THAT(first.Name(), testing::StartsWith("UEDialog.UEDlgViewBase_"));
    EXPECT_NE(first.Name(), second.Name());
}

// Two controls made over one setting share its tick, and the setting serves the later one. The
// release of the earlier control must notice this and leave the setting enabled.
TEST_F(ControlBaseTest, AControlReleasedAfterItsSettingTookAnotherLeavesThatOneTicking) {
    RunFrames(2);
    const Ref<UEDlgPanel> bag = Ui()->GetDlgPanel("Bag");
    const Ref<UEDlgViewBase> first = New<UEDlgViewBase>(bag, std::string("ItemList/Item/View"));
    const Handle<DlgObjectSetting> setting = first->GetComponent<DlgObjectSetting>(false);
    const Ref<UEDlgViewBase> second = New<UEDlgViewBase>(bag, std::string("ItemList/Item/View"));
    second->SetLuaTable(UELuaManager::Get()->GetLuaState()->DoString("return NewScript('Second')")[0].As<LuaTable>());
    first->TryRelease();
    EXPECT_TRUE(setting->Enabled()) << "its tick serves the second control";
    // Being enabled is not enough by itself; the show that arrives after a frame proves that the
    // tick reaches the second control.
    second->TryOnShow();
    RunFrames();
    EXPECT_EQ(TakeCalls({"Second."}), "Second.OnShow");
}

// The hook passes on the second and fourth arguments, the name and the panel flag. One note with
// "true" shows that the scripts were asked a single time, and as for a panel.
TEST_F(ControlBaseTest, ADialogAsksTheScriptsForATableAsAPanel) {
    Lua(R"(Hooks.After("RUDavado.UELuaMain.NewDlgObjectBase", function(_, name, _, isPanel) Note("New", name, isPanel) end))");
    AddDialog("Quiet");
    Open("Quiet");
    EXPECT_EQ(TakeCalls({"New"}), "New(Quiet,true)");
}

// Drives the wrapper around a script table directly, without a control: names, flags, return
// values, the behaviour after release, and the look-up of functions.
TEST_F(ControlBaseTest, AScriptTableHearsEachCallbackByItsNameWithItsFlagsInOrder) {
    const auto table = [](const std::string& source) {
        const Ref<UEDlgLuaTable> holder = New<UEDlgLuaTable>();
        holder->SetTable(UELuaManager::Get()->GetLuaState()->DoString(source)[0].As<LuaTable>());
        return holder;
    };
    const Ref<UEDlgLuaTable> holder = table("return NewScript('T')");
    // These functions are added after the table was handed to the holder and are still found,
    // because a function is read when it is first called. They give real answers, unlike the
    // others, which return nothing.
    Lua(R"(function Scripts.T:_CS_GetCellLuaFileName() return "Cell" end
           function Scripts.T:_CS_OnClickOuterArea() return true end)");
    holder->OnCreate();
    holder->OnInit();
    holder->OnShow();
    holder->OnPostInit();
    holder->OnHide();
    holder->OnRelease();
    EXPECT_EQ(holder->GetCellLuaFileName(), "Cell");
    holder->OnClickCell();
    holder->OnSelected(true);
    holder->OnDefaultTweenFinish();
    holder->ResetCameraLayer();
    holder->OnEachAnchorUpdated();
    // The script's function is called and noted but returns nothing, which counts as false. A
    // control without a table, in contrast, answers this question with true.
    EXPECT_FALSE(holder->IsShowOnCreateError());
    holder->OnIsShowChanged(false, true);
    holder->OnIsShowInHierarchyChanged(false);
    EXPECT_TRUE(holder->OnClickOuterArea());
    holder->_UpdateView();
    holder->OnTexturesLoaded();
    holder->ResetCell();
    // Asks for a number from a function that returns none. The call is still made, hence the last
    // "T.OnShow" in the list, and -1 stands for the missing answer.
    EXPECT_EQ(holder->CallFuncReturnNumber(UEDlgLuaTable::DlgMethod::_CS_OnShow), -1) << "no answer";
    EXPECT_EQ(TakeCalls({"T."}),
              "T.OnCreate T.OnInit T.OnShow T.OnPostInit T.OnHide T.OnRelease T.GetCellLuaFileName T.OnClickCell "
              "T.OnSelected(true) T.OnDefaultTweenFinish T.ResetCameraLayer T.OnEachAnchorUpdated "
              "T.IsShowOnCreateError T.OnIsShowChanged(false,true) T.OnIsShowInHierarchyChanged(false) "
              "T.OnClickOuterArea T.UpdateView T.OnTexturesLoaded T.ResetCell T.OnShow");

    // A second release does nothing. Afterwards calls are dropped in silence and answers turn
    // neutral: OnClickOuterArea gave true above and gives false now.
    holder->Release();
    holder->Release();
    holder->OnShow();
    EXPECT_FALSE(holder->OnClickOuterArea());
    EXPECT_EQ(TakeCalls({"T."}), "");

    // A function of the script's base class is found; one that is missing is read once and missed at every call.
    const Ref<UEDlgLuaTable> plain = table(R"(Base = {} function Base:_CS_OnShow() Note("Plain.Show") end
                                               return setmetatable({}, {__index = Base}))");
    plain->OnShow();
    plain->OnHide();
    // The function comes too late. Its absence was remembered at the first OnHide, so the second
    // misses it as well and reports it again, which makes two messages and no "Plain.Hide".
    Lua(R"(function Base:_CS_OnHide() Note("Plain.Hide") end)");
    plain->OnHide();
    EXPECT_FALSE(plain->CallFuncReturnString(UEDlgLuaTable::DlgMethod::_CS_GetCellLuaFileName)) << "no name at all";
    EXPECT_EQ(TakeCalls({"Plain."}), "Plain.Show");
    EXPECT_EQ(log.Count("No function found : _CS_OnHide"), 2);
    EXPECT_EQ(log.Errors().find("No function found : _CS_OnShow"), std::string::npos);
    log.Clear();
}

// Compares the number of live objects over repeated openings, with and without the panel cache.
// Something left behind by an opening would let the count grow.
TEST_F(ControlBaseTest, OpeningAndClosingLeavesNothingBehind) {
    for (const bool useCache : {true, false}) {
        Ui()->EnablePanelCache(useCache);
        // One full round, with frames in between so that pending destructions and ticks are done
        // before counting. The Lua collection runs twice because an object with a finaliser is
        // freed only in the pass after the one that finalised it.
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
        // The count is taken after two rounds, so that things created once and then kept do not
        // count as growth. Two more rounds follow; one object lost per round would make the number
        // two higher.
        const int64_t objects = cycle();
        cycle();
        EXPECT_EQ(cycle(), objects);
    }
}

using BackdropControls = Testing::DialogTest;

// A backdrop that appears alone fades in with its dialog, and one that takes over from another
// stands there complete at once. The tween's group and progress tell the cases apart.
TEST_F(BackdropControls, ABackdropFadesInOnlyWhenItsDialogIsAskedForAndTakesOverFromNone) {
    AddContent("Interface/Dialog/DynWidget/DlgBackground.template", R"({"name": "DlgBackground", "components": [
        {"class": "DlgBackground"}, {"class": "Widget"}, {"class": "AlphaTween", "from": 0, "to": 1, "tweenGroup": 5}]})");
    for (const char* name : {"Bag", "Map", "Shop"})
        AddDialog(name, R"("WithBackground": true, "TweenSetting": {})");
    AddDialog("Rival");
    // While Rival is open, Shop is pushed out, and it returns when Rival closes. That gives a
    // return without a call to open Shop.
    UseRules(R"(<RejectList><Dlg dlgName="Rival"><RejectInfo dlgName="Shop"/></Dlg></RejectList>)");
    // Gives the group and the progress as text. The cast cuts the progress down, so a fade under
    // way reads 0 and a finished one reads 1. "0 0" is a fade running with the dialog, "-1 1" one
    // that was ended at once, and "5 0" the group and start from the template.
    const auto fade = [](const char* name) {
        const Handle<AlphaTween> tween =
            Ui()->GetDlgPanel(name)->GetComponentInChildren<AlphaTween>(false, false, false);
        return std::to_string(tween->tweenGroup) + " " + std::to_string(static_cast<int>(tween->Factor()));
    };

    Open("Bag");
    RunFrames();
    EXPECT_EQ(fade("Bag"), "0 0") << "shown alone, it fades in with the dialog";
    // Both within one frame: the new backdrop takes over at once.
    DlgRoot::Instance()->CallAfter(0.01f, [] {
        // Both calls sit in one delayed callback, so no frame passes between the old backdrop's
        // hide and the new one's show.
        Ui()->CloseDialog("Bag");
        Open("Map");
    });
    RunSeconds(0.1);
    EXPECT_EQ(fade("Map"), "-1 1");

    // Alone again, so that only the way it comes back decides.
    Ui()->CloseDialog("Map");
    RunSeconds(0.1);
    Open("Shop");
    RunSeconds(0.1);
    Open("Rival");
    RunSeconds(0.1);
    Ui()->CloseDialog("Rival");
    RunSeconds(0.1);
    ASSERT_TRUE(Ui()->GetDlgPanel("Shop")->IsShow());
    EXPECT_EQ(fade("Shop"), "-1 1") << "it comes back after an exclusion";

    Ui()->CloseDialog("Shop");
    RunSeconds(0.1);
    // With the default tweens off, the backdrop's tween keeps group 5 from the template, neither
    // regrouped nor completed.
    Ui()->EnablePanelDefaultTween(false);
    Open("Shop");
    RunFrames();
    EXPECT_EQ(fade("Shop"), "5 0") << "without default tweens it is left alone";
}

// Here the dialogs have a one-second fade of their own, and opening waits for it. The backdrop's
// part must be ended on a take-over without leaving the opening unfinished.
TEST_F(BackdropControls, ABackdropThatTakesOverEndsItsShareOfTheOpenTweenAtOnce) {
    AddContent("Interface/Dialog/DynWidget/DlgBackground.template", R"({"name": "DlgBackground", "components": [
        {"class": "DlgBackground"}, {"class": "Widget"}, {"class": "AlphaTween", "from": 0, "to": 1}]})");
    for (const char* name : {"Bag", "Map"}) {
        AddDialog(name, R"("WithBackground": true, "TweenSetting": {})", "",
                  R"({"class": "AlphaTween", "from": 0, "to": 1, "duration": 1})");
    }
    Open("Bag");
    // Longer than the one-second fade, so that Bag is fully open before it is replaced.
    RunSeconds(1.2);
    DlgRoot::Instance()->CallAfter(0.01f, [] {
        Ui()->CloseDialog("Bag");
        Open("Map");
    });
    RunSeconds(0.1);
    const Handle<AlphaTween> fade =
        Ui()->GetDlgPanel("Map")->GetComponentInChildren<DlgBackground>(true, false, false)->GetComponent<AlphaTween>();
    // A tenth of a second is far too short for the dialog's fade, yet the backdrop's tween is
    // already off. After the further 1.2 seconds the dialog must have reached the Show state,
    // which it would miss if it still waited for that tween.
    EXPECT_FALSE(fade->Enabled());
    RunSeconds(1.2);
    EXPECT_EQ(Ui()->GetDlgPanel("Map")->ShowState(), UIShowState::Show);
}

// A backdrop's hide hands over to the next show in its frame, but not when another backdrop has
// already shown in that same frame.
TEST_F(BackdropControls, AHideInTheFrameOfABackdropsShowIsNoHandOver) {
    AddContent("Interface/Dialog/DynWidget/DlgBackground.template", R"({"name": "DlgBackground", "components": [
        {"class": "DlgBackground"}, {"class": "Widget"}, {"class": "AlphaTween", "from": 0, "to": 1, "tweenGroup": 5}]})");
    for (const char* name : {"Bag", "Map", "Shop"}) {
        AddDialog(name, R"("WithBackground": true, "TweenSetting": {})");
        Open(name);
        RunSeconds(1.2);
    }
    // Reaches the control through its setting, so that the callbacks can be called by hand, in a
    // fixed order and with no frame between them.
    const auto backdrop = [](const char* name) {
        const Handle<DlgBackground> setting =
            Ui()->GetDlgPanel(name)->GetComponentInChildren<DlgBackground>(true, false, false);
        return As<UEDlgBackground>(setting->GetObject());
    };
    // Bag's show comes first and spoils the hand-over from Map to Shop. Shop's tween is therefore
    // put in group 0, the fade with the dialog; -1 would mean that it had taken over.
    backdrop("Bag")->OnShow();
    backdrop("Map")->OnHide();
    backdrop("Shop")->OnShow();
    EXPECT_EQ(Ui()->GetDlgPanel("Shop")->GetComponentInChildren<AlphaTween>(true, false, false)->tweenGroup, 0);
}

// Resize callbacks are kept by owner, one for each. The second one added for the same owner is
// ignored, not chained and not swapped in.
TEST_F(ControlBaseTest, AnOwnerKeepsItsFirstResizeCallbackUntilItIsRemoved) {
    const Ref<Object> owner = New<Object>();
    std::string heard;
    UICameraFix::AddOnScreenResize(owner, [&] { heard += "first "; });
    UICameraFix::AddOnScreenResize(owner, [&] { heard += "second "; });
    RunFrames(2);
    EXPECT_EQ(heard, "") << "the size did not change";
    // The callback is tied to an actual change of size, so the test alternates between two widths;
    // setting the same one again would not do.
    Screen::SetNativeSize(400, 180);
    RunFrames(2);
    EXPECT_EQ(heard, "first ");
    // Removed by its owner alone, it is not called, and the owner may then be added again.
    UICameraFix::RemoveOnScreenResize(owner, [] {});
    Screen::SetNativeSize(320, 180);
    RunFrames(2);
    EXPECT_EQ(heard, "first ");
    UICameraFix::AddOnScreenResize(owner, [&] { heard += "second "; });
    Screen::SetNativeSize(400, 180);
    RunFrames(2);
    EXPECT_EQ(heard, "first second ");
    // The callback refers to a local string of this test, so it must be gone before the test ends.
    UICameraFix::RemoveOnScreenResize(owner);
}

// Opens no dialog by itself, since most tests here lay out their own "Fx" and give scripts
// controls over its parts.
class ScriptControls : public Testing::DialogTest {
protected:
    /// Opens "Fx", with a widget "Card" at the centre and an object "Pin" to its right, and gives scripts
    /// `card` and `pin`, their controls.
    void OpenCardAndPin() {
        AddDialog("Fx", "", Box("Card") + "," + Box("Pin", "[1, 1, 1, 1]", 50, {300, 0}));
        Open("Fx");
        RunFrames(2);
        // Card is wrapped as a widget, so scripts can read its alpha, and Pin as a plain object.
        // Fx.control exists once the dialog is open, which is why this comes last.
        Lua(R"(card, pin = UEDialog.UEDlgWidget.New(Fx.control, "Card"), UEDialog.UEDlgGameObject.New(Fx.control, "Pin"))");
    }
};

// Takes one tween through playing, regrouping, looping, stopping and resetting, with the alpha
// showing where it stands.
TEST_F(ScriptControls, ScriptsPlayRegroupAndResetTheTweensBelowAControl) {
    // The tween starts disabled, so that nothing moves until a script plays group 2.
    AddDialog("Fx", "", Box("Glow", "[1, 1, 1, 1]", 200, {}, R"({"class": "AlphaTween", "enabled": false,
        "from": 0, "to": 1, "duration": 1, "tweenGroup": 2})"));
    Open("Fx");
    RunFrames(2);
    // Two controls share one object: glow runs the tweens and look reads the alpha. The asserts
    // fix that the group is idle before the call and playing right after it, without a frame
    // between.
    Lua(R"(glow, look = UEDialog.UEDlgGameObject.New(Fx.control, "Glow"), UEDialog.UEDlgWidget.New(Fx.control, "Glow")
           function Alpha() return tostring(look.alpha) end
           assert(not glow:IsPlayingTween(2))
           assert(glow:PlayTween(2, true, function() Note("Glow.Done") end))
           assert(glow:IsPlayingTween(2)))");
    RunSeconds(1.2);
    // The joined answer means that the tween has stopped and the alpha has reached 1, its duration
    // of one second having passed.
    EXPECT_EQ(Lua("return tostring(glow:IsPlayingTween(2)) .. Alpha()"), "false1");
    EXPECT_EQ(TakeCalls({"Glow."}), "Glow.Done");

    // Moves the tween from group 2 to group 5 and, with the last argument, sets it back to its
    // start. Playing group 2 then finds nothing and answers false, while the alpha reads 0 again.
    Lua("glow:SetTweenNewID(2, 5, true)");
    EXPECT_EQ(Lua("return tostring(glow:PlayTween(2)) .. Alpha()"), "false0");
    Lua("glow:SetTweenStyle(5, Host.Tween.Style.Loop) glow:PlayTween(5)");
    RunSeconds(2.5);
    EXPECT_EQ(Lua("return tostring(glow:IsPlayingTween(5))"), "true");
    Lua("glow:StopTween(5) glow:ResetTween(5, false)");
    EXPECT_EQ(Lua("return tostring(glow:IsPlayingTween(5)) .. Alpha()"), "false1");
    // Stops the tween before it can finish. With true the finish callback is still called, so a
    // script waiting for it is not left hanging.
    Lua(R"(glow:PlayTween(5, false, function() Note("Glow.Stopped") end) glow:StopAllTween(true))");
    EXPECT_EQ(Lua("return tostring(glow:IsPlayingTween(5))"), "false");
    EXPECT_EQ(TakeCalls({"Glow."}), "Glow.Stopped");
    // Backwards, its beginning is its end, unless the reset is forced.
    EXPECT_EQ(Lua("glow:ResetTween(5, true) return Alpha()"), "1");
    EXPECT_EQ(Lua("glow:ResetTween(5, true, true) return Alpha()"), "0");
}

// Playing, styling and asking concern the group that is named, whereas giving a group a new id
// also resets tweens outside it.
TEST_F(ScriptControls, AControlsGroupCallsTouchOnlyTheirGroupButANewIdResetsEveryTween) {
    // Glow has no tween itself; its children have one in group 2, one in group 7, and an inactive
    // one in group 2 that shows whether hidden objects are reached.
    AddDialog(
        "Fx", "",
        R"({"name": "Glow", "children": [)" +
            Box("Inner", "[1, 1, 1, 1]", 200, {},
                R"({"class": "AlphaTween", "from": 0, "to": 1, "duration": 1, "tweenGroup": 2})") +
            "," +
            Box("Outer", "[1, 1, 1, 1]", 200, {},
                R"({"class": "AlphaTween", "from": 0, "to": 1, "duration": 1, "tweenGroup": 7})") +
            R"(, {"name": "Hidden", "active": false, "components": [{"class": "AlphaTween", "tweenGroup": 2}]}]})");
    const Handle<Transform> fx = Open("Fx")->GetTransform(false);
    RunFrames(2);
    // The last assert does more than check: it asks for group 9 while that is empty, and the end
    // of the test depends on that question having been asked.
    Lua(R"(glow = UEDialog.UEDlgGameObject.New(Fx.control, "Glow")
           inner, outer = UEDialog.UEDlgWidget.New(Fx.control, "Glow/Inner"), UEDialog.UEDlgWidget.New(Fx.control, "Glow/Outer")
           assert(not glow:IsPlayingTween(9)))");
    // Backwards from the end, and a style for its group only.
    Lua("glow:PlayTween(2, false) glow:SetTweenStyle(2, Host.Tween.Style.Loop) glow:PlayTween(7, true)");
    RunSeconds(0.25);
    // A quarter of a second backwards from 1 over a duration of one second leaves about 0.75. Had
    // it started from 0, the value would not lie in the upper half.
    const float inner = std::stof(Lua("return inner.alpha"));
    EXPECT_GT(inner, 0.5f);
    EXPECT_LT(inner, 1);
    RunSeconds(1);
    // After 1.25 seconds in all, the group set to loop is still running, and group 7, which kept
    // its style, has ended.
    EXPECT_EQ(Lua("return tostring(glow:IsPlayingTween(2)) .. tostring(glow:IsPlayingTween(7))"), "truefalse");
    EXPECT_EQ(fx->Find("Glow/Hidden")->GetComponent<AlphaTween>()->style, Tween::Style::Loop) << "hidden ones too";
    // A new id for one group puts every tween back at its start.
    Lua("glow:StopAllTween() glow:SetTweenNewID(7, 9, true)");
    EXPECT_EQ(Lua("return inner.alpha .. ' ' .. outer.alpha"), "0 0");
    // A group first asked about before it had tweens is not asked about again.
    Lua("glow:PlayTween(9)");
    // Group 9 does contain a tween now, but the empty answer from the beginning of the test is
    // remembered, so it is reported as not playing.
    EXPECT_EQ(Lua("return tostring(glow:IsPlayingTween(9))"), "false");
}

// A second effect is refused while the first is on its way, and the refused caller's function is
// not called. The first also clears the control's former children.
TEST_F(ScriptControls, AControlAsksForOneEffectAtATimeAndClearsItsChildrenFirst) {
    AddContent("Effect/UI/Prefabs/Glow.template", R"({"name": "Glow"})");
    AddDialog("Fx", "", R"({"name": "Card", "children": [{"name": "Old"}]})");
    const Handle<Transform> card = Open("Fx")->Find("Card", false);
    RunFrames(2);
    Lua(R"(card = UEDialog.UEDlgGameObject.New(Fx.control, "Card")
           assert(card:AddEffect("Glow.template", function(effect) Note("Effect.Added", effect:IsLoadSuccess()) end))
           assert(not card:AddEffect("Glow.template", function() Note("Effect.Again") end)))");
    RunFrames(3);
    EXPECT_EQ(TakeCalls({"Effect."}), "Effect.Added(true)");
    EXPECT_FALSE(card->Find("Old"));
    // Once it has arrived, the next is taken.
    EXPECT_EQ(
        Lua(R"(return tostring(card:AddEffect("Glow.template", function() Note("Effect.Next") end, nil, false)))"),
        "true");
    RunFrames(3);
    // The request passed false as its last argument and was accepted, because the earlier effect
    // had arrived and no longer blocked the control.
    EXPECT_EQ(TakeCalls({"Effect."}), "Effect.Next");
    // A switched-off effect answers at once with an uncreated record, and a later answer to it reaches nobody.
    Lua(R"(ui:SetEffectList({"Glow.template"}) ui:SetIsLoadEffects({false})
           assert(not card:AddEffect("Glow.template", function(effect) Note("Effect.Off", effect:IsLoadSuccess()) off = effect end))
           off:Create(nil))");
    EXPECT_EQ(TakeCalls({"Effect."}), "Effect.Off(false)");

    // Marked and unmarked for the joystick.
    Lua("card:MarkAsIgnoreJoystick(true)");
    EXPECT_EQ(card->OwnObject().Tag(), "<IgnoreJoystick>");
    Lua("card:MarkAsIgnoreJoystick(false)");
    EXPECT_EQ(card->OwnObject().Tag(), "Untagged");
}

// The flag before the control chooses the space: false moves in world positions and true in local
// ones.
TEST_F(ScriptControls, ATimedMoveGoesToAWorldOrALocalPosition) {
    OpenCardAndPin();
    // The goal is a quarter of a world unit above the pin, and the move takes 0.2 seconds, well
    // within the half second run below.
    Lua(R"(goal = pin.position + Host.Vector3(0, 0.25, 0)
           card:StartChangePosition(card.position, goal, false, card, 0.2, 0, true))");
    RunSeconds(0.5);
    EXPECT_EQ(Lua("return tostring((card.position - goal).Magnitude < 0.001)"), "true");
    Lua("card:StartChangePosition(Host.Vector3(0, 0, 0), Host.Vector3(0, 30, 0), true, card, 0.2, 0, true)");
    RunSeconds(0.5);
    EXPECT_EQ(Lua("return card.localPosition.y"), "30");
}

// Checks depths, bounds, rotations, positions, layers and timed movement in one script. The
// asserts build on each other, since card and icon keep the state they were left in.
TEST_F(ScriptControls, ScriptsPlaceMeasureAndMoveWhatIsBelowAControl) {
    // Icon lies 10 to the right within Card and is 50 wide, which gives the 10 and 50 expected of
    // the bounds. Card's own offset of 40 must not enter into them.
    AddDialog("Fx", "",
              R"({"name": "Card", "position": [40, 0, 0], "children": [)" + Box("Icon", "[1, 0, 0, 1]", 50, {10, 0}) +
                  R"(, {"name": "Off", "active": false, "components": [{"class": "Widget"}]}]})");
    Open("Fx");
    RunFrames(2);
    // The depths add up: 3 reaches icon but not the hidden off, icon's own 5 skips itself, and 2
    // with the hidden ones included sets off to 2. A rotation of (0, 0.7071068, 0, 0.7071068) is
    // 90 degrees about y. Given to icon in world space under the equally turned card, it leaves no
    // local turn, so w is 1 or -1, both meaning the same rotation; hence the double abs.
    Lua(R"(card, icon = UEDialog.UEDlgGameObject.New(Fx.control, "Card"), UEDialog.UEDlgWidget.New(Fx.control, "Card/Icon")
           local depth = icon.depth
           off = UEDialog.UEDlgWidget.New(Fx.control, "Card/Off")
           card:ChangeWidgetsDepthInChildren(3, false, true, false)
           icon:ChangeWidgetsDepthInChildren(5, false, false, false)
           assert(icon.depth == depth + 3 and off.depth == 0, "neither the own widget nor a hidden one")
           card:ChangeWidgetsDepthInChildren(2, true, true, false)
           assert(off.depth == 2, "a hidden one when asked")
           local bounds = card:CalculateRelativeWidgetBounds()
           assert(bounds.center.x == 10 and bounds.Size.x == 50, tostring(bounds.Size.x))
           assert(select(1, icon:GetLocalPositionFloat3()) == 10)
           assert(math.abs(card:GetLocalPositionByWorldPosition(icon.position).x - 10) < 0.001)
           icon:SetLocalRotationFloat4(0, 0, 1, 0)
           assert(math.abs(icon.localEulerAngles.z - 180) < 0.01)
           card:SetRotationFloat4(0, 0.7071068, 0, 0.7071068)
           assert(math.abs(select(2, card:GetRotationFloat4()) - 0.7071068) < 0.0001)
           icon:SetRotationFloat4(0, 0.7071068, 0, 0.7071068)
           assert(math.abs(math.abs(icon.localRotation.w) - 1) < 0.0001, "the world rotation under a turned parent")
           assert(math.abs(select(2, icon:GetRotationFloat4()) - 0.7071068) < 0.0001)
           assert(math.abs(card.eulerAngles.y - 90) < 0.01 and math.abs(card.forward.x - 1) < 0.0001)
           local place = icon.position
           card.position = place
           assert((card.position - place).Magnitude < 0.001, "a world position")
           card.forward = Host.Vector3(0, 0, -1)
           assert(math.abs(card.eulerAngles.y - 180) < 0.01)
           card.eulerAngles = Host.Vector3(0, 0, 0)
           assert(math.abs(card.forward.z - 1) < 0.0001)
           icon.depth = 7
           assert(icon.depth == 7)
           assert(select(1, card:GetPositionFloat3()) == card.position.x and select(3, card:GetLocalScaleFloat3()) == 1)
           loose = Host.SceneObject.New("Loose")
           card:SetChildIdentityByGameObject(loose, true)
           assert(loose:GetTransform().Parent == card:GetTransform(false) and loose.Layer == card:GetLayer())
           seed = Host.SceneObject.New("Seed")
           seed.Layer = card:GetLayer() + 1
           local grown = card:CreateChild(seed, false, false)
           assert(grown:GetLayer() == card:GetLayer() + 1 and grown:GetParentDialog() == card:GetParentDialog())
           assert(card:CreateChild(seed, true, false):GetLayer() == card:GetLayer())
           kept = Host.SceneObject.New("Kept")
           kept.Layer = card:GetLayer() + 1
           card:SetChildIdentityByGameObject(kept, false)
           assert(kept.Layer == card:GetLayer() + 1, "its own layer when asked")
           card:StartChangeScale(Host.Vector3(1, 1, 1), Host.Vector3(3, 3, 3), icon, 1, 0, true, function() Note("Card.Grown") end)
           goal = Fx.control.position
           card:MoveOnRandomBezier(card.position, goal, card.position, goal, 1))");
    // Covers the scaling and the curved move, both of which were started at the end of the script
    // and last one second.
    RunSeconds(1.5);
    EXPECT_EQ(TakeCalls({"Card."}), "Card.Grown");
    EXPECT_EQ(Lua("return icon.localScale.x .. ' ' .. tostring((card.position - goal).Magnitude < 0.001)"), "3 true");

    // Without the flat camera a screen point is nowhere.
    Objects::DestroyNow(DlgRoot::Instance()->Camera2D->GetSceneObject());
    EXPECT_EQ(Lua("return card:GetLocalPositionByScreenPosition(Host.Vector2(10, 10)) == Host.Vector3(0, 0, 0)"),
              "true");
}

// Fading and binding run side by side here: pin drives a fade on card while it is also bound to
// card's position, and neither may disturb the other.
TEST_F(ScriptControls, ScriptsCheckFadeBindMarkAndPoolWhatIsBelowAControl) {
    OpenCardAndPin();
    // GetFullName remembers its first answer: after the renaming it still says Card, while passing
    // false builds the path anew and says Desk. The ignore mark is compared by kind, so All does
    // not count as Self.
    Lua(R"(assert(card.ParentPanel == Fx.control and card:GetParentDialog() == Fx.control and card:IsFromLua())
           assert(card:GetFullName() == "DlgRoot\\Fx(Clone)\\Card" and not card:_CheckEqualsToComponent(true))
           card.name = "Desk"
           assert(card:GetFullName(false) == "DlgRoot\\Fx(Clone)\\Desk" and card:GetFullName() == "DlgRoot\\Fx(Clone)\\Card")
           assert(card:GetRelativePath(nil) == "DlgRoot\\Fx(Clone)\\Desk")
           card.name = "Card"
           card:ToggleShow()
           assert(not card:IsShow())
           card:ToggleShow()
           card:MarkAsContentIgnore(Host.ContentIgnore.All)
           assert(card:IsMarkedAsContentIgnore(Host.ContentIgnore.All))
           assert(not card:IsMarkedAsContentIgnore(Host.ContentIgnore.Self))
           pin:BindWithTransform(card:GetTransform(false))
           pin:StartChangeAlpha(0.2, 1, card, 1, 0, true, function() Note("Card.Shown") end)
           copy = pin:GetResFromPool()
           assert(pin:IsAnyResInUse()))");
    // Card is a texture widget, for which this control class is the wrong one. That is reported
    // once, but the control keeps working, as the asserts above and the alpha below show.
    EXPECT_EQ(log.Count("Card is an TextureWidget, CANNOT new as an UEDlgWidget !\nFullName :DlgRoot\\Fx(Clone)\\Card"),
              1);
    RunSeconds(0.5);
    // Half of the one-second fade from 0.2 to 1 gives 0.2 + 0.8 * 0.5 = 0.6; the margin allows for
    // the length of the frames.
    EXPECT_NEAR(std::stof(Lua("return card.alpha")), 0.6f, 0.05f);
    // Moved in the middle of the fade. Pin has to arrive at 70 too, since it is bound to the card.
    Lua("card.localPosition = Host.Vector3(0, 70, 0)");
    RunSeconds(0.6);
    EXPECT_EQ(TakeCalls({"Card."}), "Card.Shown");
    EXPECT_EQ(Lua("return card.alpha"), "1");
    EXPECT_NEAR(std::stof(Lua("return pin.localPosition.y")), 70, 0.01f);
    // Unlike returning the copies, releasing the pool destroys them: the control of a copy still
    // out becomes null, and nothing counts as in use any more.
    Lua("pin:ReleasePool()");
    RunFrames(2);
    EXPECT_EQ(Lua("return tostring(copy.IsNull) .. tostring(pin:IsAnyResInUse())"), "truefalse");
}

// Binding moves pin to the card's place at once. The common update skips a disabled binder, but
// stepping that binder directly still moves it.
TEST_F(ScriptControls, ScriptsStepBindersAndADisabledBinderStaysPut) {
    OpenCardAndPin();
    // Pin starts at x = 300 and jumps to the card's 0. Disabled, it stays at y = 0 while the card
    // is at 70, until _Update brings it there. Enabled again, it follows the common update to 20.
    // Bound to nothing, it keeps 20 although the card goes on to 40.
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
           assert(math.abs(pin.localPosition.y - 20) < 0.01)
           -- Bound to nothing, it stays where it is.
           binder:Bind(nil)
           card.localPosition = Host.Vector3(0, 40, 0)
           UEDialog.BindWithTransform.UpdateBindWithTransform()
           assert(math.abs(pin.localPosition.y - 20) < 0.01))");
}

} // namespace
