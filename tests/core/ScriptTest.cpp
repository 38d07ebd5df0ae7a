/*
 * Calls the logging, component, scene object and maths helpers from Lua, mostly with asserts
 * inside the script, and checks the captured log from C++. Run reports whether a script got
 * through, ErrorOf gives the text of an expected failure. Log settings are static members that a
 * script or test changes and sets back before it ends, while Lua globals link the scripts within
 * one test.
 */
#include "core/UELogMan.h"
#include "support/HostTest.h"
#include "support/ScriptFixture.h"

namespace {

class CoreFromLua : public Testing::HostTest {
protected:
    // The test framework builds a new fixture object for each test, so no Lua global passes from
    // one test to the next.
    Testing::ScriptFixture lua;
};

TEST_F(CoreFromLua, LogsWithDefaultsAndCategories) {
    // While ControlType is SCENE_LOAD, a line without that category is dropped and one that names
    // it gets through. ControlType then returns to ALL, or the later messages would be filtered
    // too.
    EXPECT_TRUE(lua.Run(R"lua(
        local Log, Category = RUDavado.UELogMan, RUDavado.UEControlLogType
        assert(Log.LogType == 2 and Log.errTag == "$PackLog")
        Log.ControlType = Category.SCENE_LOAD
        Log.LogError("filtered")
        Log.LogException("scene trouble", false, Category.SCENE_LOAD)
        Log.ControlType = Category.ALL
        Log.LogProgress("load", 4, 10)
        Log.LogMsg("plain news")
        Log.LogWarning("careful", true)
        Log.LogErrorInEitorPack("pack broke")
        Log.ShouldBundleLogOneFile = true
        assert(Log.ShouldBundleLogOneFile and not Log.mbBundle and type(Log.LogStackTrace) == "boolean")
        Log.ShouldBundleLogOneFile = false
        -- Only an override of the client frame's bundle-log point hears the lines.
        heard = ""
        Hooks.After("UEMacroConf.WriteBundleLog", function(...) heard = heard .. table.concat({...}) end)
        Log.LogMsg("overheard")
        Hooks.Remove("UEMacroConf.WriteBundleLog")
        Log.LogMsg("not overheard")
        assert(heard:find("Msg: \noverheard\r\n", 1, true) and not heard:find("not overheard", 1, true), heard)
    )lua"));
    EXPECT_FALSE(log.Contains("filtered"));
    // LogProgress counts from zero and prints one more than it is given: 4 of 10 reads 5/10.
    EXPECT_TRUE(log.Contains("scene trouble") && log.Contains("load5/10"));
    EXPECT_EQ(log.Count(Host::LogLevel::Message, "Msg: \nplain news"), 1);
    EXPECT_EQ(log.Count(Host::LogLevel::Warning, "Warning: \ncareful"), 1);
    EXPECT_TRUE(log.Contains("Error: \n$PackLog : pack broke"));
    EXPECT_NE(lua.ErrorOf("RUDavado.UELogMan.LogType = 0"), "");

    // With the file log type the lines go to the file alone, and the bundle-log point hears none.
    RUDavado::UELogMan::LogType(RUDavado::LOG_TYPE::LOG_FILE);
    EXPECT_TRUE(lua.Run(R"lua(
        heard = ""
        Hooks.After("UEMacroConf.WriteBundleLog", function(...) heard = heard .. table.concat({...}) end)
        RUDavado.UELogMan.LogMsg("file only")
        Hooks.Remove("UEMacroConf.WriteBundleLog")
        assert(heard == "", heard)
    )lua"));
    // LogType is static, so without this the tests that follow would log to the file alone.
    RUDavado::UELogMan::LogType(RUDavado::LOG_TYPE::LOG_FILE_AND_CONSOLE);
}

TEST_F(CoreFromLua, AConstructedComponentHasItsId) {
    // Both classes draw ids from one sequence: if first gets 7, second gets 8, and InitClass gives
    // first a new id, 9.
    EXPECT_TRUE(lua.Run(R"lua(
        local first, second = RUDavado.UEBaseComponent.New(), RUDavado.UEComponentOperation.New()
        assert(second.GUID == first.GUID + 1)
        first:InitClass()
        assert(first.GUID == second.GUID + 1)
    )lua"));
}

TEST_F(CoreFromLua, BuildsSearchesAndDestroysAHierarchy) {
    // The raw string needs its lua delimiter, because the text "hand(Clone)" holds a bracket and
    // quote that would end a plain one. CreateChild puts a copy under the root, hence that name.
    // SetLayer with false still reaches the child, and a search from the destroyed root gives nil
    // instead of an error.
    EXPECT_TRUE(lua.Run(R"lua(
        local Objects, Tools = RUDavado.UEGameObjectUtil, RUDavado.UEMonoTools
        root = Objects.NewGameObject("root", {Host.BoxCollider})
        assert(Tools.GetOrAddComponent(root, "Host.BoxCollider") == Tools.GetOrAddComponent(root, Host.BoxCollider))
        local child = Tools.CreateChild(root, Tools.NewGameObject("hand"), true)
        assert(Objects.GetBindPoint(root, "hand(Clone)") == child:GetTransform())
        Objects.SetLayer(root, 5, false)
        assert(child.Layer == 5)
        Objects.Destroy(root, true)
        assert(Objects.GetGameObjectByName(root, "root") == nil)
    )lua"));
    // root is a global of the script above and refers to a destroyed object by now; here the call
    // does raise an error, and the text names the method.
    EXPECT_THAT(lua.ErrorOf("RUDavado.UEGameObjectUtil.SetLayer(root, 1, true)"), testing::HasSubstr("SetLayer"));
}

TEST_F(CoreFromLua, FindsMovesMeasuresAndClearsChildren) {
    // Placing the hand a second time returns false. Layer 16 withstands impGameObjectlayer unless
    // its last argument is true. Without renderers the bounds are empty and centred on the origin
    // less the root's position, and CloneMaterials gives an empty list, but nil for a nil object.
    // DestroyAllChildren with false takes the hand out and switches it off at once, while it can
    // still be read.
    EXPECT_TRUE(lua.Run(R"lua(
        local Objects, Tools, Vector3 = RUDavado.UEGameObjectUtil, RUDavado.UEMonoTools, Host.Vector3
        local root = Objects.NewGameObject("root")
        root:GetTransform().Position = Vector3(1, 2, 3)
        local hand = Objects.NewGameObject("hand")
        assert(Tools.SetChildIdentity(root, hand, true) and not Tools.SetChildIdentity(root, hand, false))
        assert(Tools.IsChild(root:GetTransform(), hand:GetTransform()))
        assert(not Tools.IsChild(hand:GetTransform(), root:GetTransform()))
        assert(Objects.GetGameObjectTransform(root, "hand") == hand:GetTransform())
        assert(Objects.GetGameObjectTransform(root, "foot") == nil)

        hand.Layer = 16
        Objects.impGameObjectlayer(hand, 4, false)
        assert(hand.Layer == 16)
        Objects.impGameObjectlayer(hand, 4, true)
        Tools.SetLayer(root, 17)
        assert(hand.Layer == 17 and root.Layer == 17)

        local bounds = Objects.GetGameObjectBounds(root)
        assert(bounds.center == Vector3(-1, -2, -3) and bounds.Size == Vector3.Zero, tostring(bounds.center))
        assert(#Objects.GetGameObjectRenderer(root) == 0 and #Objects.CloneMaterials(root) == 0)
        assert(Objects.CloneMaterials(nil) == nil)

        local copy = Objects.Instantiate(root)
        Objects.DontDestroyOnLoad(copy)
        assert(copy.Name == "root(Clone)" and copy:GetTransform().ChildCount == 1)
        Tools.DestroyAllChildren(root, false)
        assert(root:GetTransform().ChildCount == 0 and not hand.ActiveSelf)
    )lua"));
}

TEST_F(CoreFromLua, CalculatesWithTheHostsValues) {
    // LookRotation takes the forward direction and then the up direction as six plain numbers; the
    // results are compared by distance because of rounding. GameObjectMatrixMultiply treats its
    // vector as a direction: scale 2 turns (1, 0, 0) into (2, 0, 0), and the position of 10 has no
    // part in it. Without a transform the vector comes back unchanged.
    EXPECT_TRUE(lua.Run(R"lua(
        local Util, Vector3 = RUDavado.UEKelvoUtil, Host.Vector3
        local turn = Host.Quaternion(Util.LookRotation(1, 0, 0, 0, 1, 0))
        assert(Vector3.Distance(turn * Vector3.Forward, Vector3.Right) < 0.001)
        local roll = Host.Quaternion(Util.LookRotation(1, 0, 0, 0, 0, 1))
        assert(Vector3.Distance(roll * Vector3.Up, Vector3.Forward) < 0.001)

        local transform = RUDavado.UEGameObjectUtil.NewGameObject():GetTransform()
        transform.Position, transform.LocalScale = Vector3(10, 0, 0), Vector3.One * 2
        assert(Util.GameObjectMatrixMultiply(transform, Vector3.Right):ToString() == "(2.0, 0.0, 0.0)")
        assert(Util.GameObjectMatrixMultiply(nil, Vector3(1, 2, 3)) == Vector3(1, 2, 3))

        local style = Host.GuiStyle()
        Util.SetGUIStateStyleTextColor(style, Host.Color.Red)
        assert(style.textColor == Host.Color.Red)
        assert(Host.DateTime(2027, 3, 3):AddDays(1).Day == 4)
    )lua"));
}

} // namespace
