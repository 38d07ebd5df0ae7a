/*
 * Runs the dialog system with a real script host, and lets tests write dialogs as JSON and their
 * behaviour as Lua. The constructor lays out the files, then creates the gesture recognizer, the
 * UI root's anchors and the script host, whose main script hands the manager its Lua table. Dialog
 * scripts note their callbacks in `calls`, which TakeCalls reads and empties. At and PixelAt turn
 * positions in the root's space into screen positions, to touch or to look at.
 */
#include "support/DialogTest.h"

#include "client/script/UELuaManager.h"
#include "files/UEXmlConfigMan.h"
#include "host/gesture/GestureRecognizer.h"
#include "host/object/Scene.h"
#include "host/script/LuaState.h"
#include "host/system/Application.h"
#include "host/text/Strings.h"
#include "platform/Platform.h"
#include "ui/dialog/UEUITools.h"

#include <fmt/format.h>

namespace Testing {

using namespace UEDialog;

namespace {

// The metatable of a dialog's table answers every missing key that starts with "_CS_" with a
// function, whether the test defined that callback or not. For the dialog Bag, _CS_OnShow is noted
// as "Bag.OnShow", then Scripts.Bag._CS_OnShow runs if there is one. It is looked up at the call,
// so a test can set or replace it while the dialog is open.
constexpr char kMainScript[] = R"lua(
calls = {}
function Note(name, ...)
    local texts = {}
    for i = 1, select("#", ...) do texts[i] = tostring((select(i, ...))) end
    calls[#calls + 1] = name .. (#texts > 0 and "(" .. table.concat(texts, ",") .. ")" or "")
end

Scripts = setmetatable({}, {__index = function(all, name) all[name] = {} return all[name] end})
function NewScript(name, control)
    local function Callback(_, key)
        if key:sub(1, 4) ~= "_CS_" then return nil end
        return function(self, ...)
            Note(name .. "." .. key:sub(5), ...)
            if Scripts[name][key] then return Scripts[name][key](self, ...) end
        end
    end
    _G[name] = setmetatable({name = name, control = control}, {__index = Callback})
    return _G[name]
end

Main = {NewDlgObjectBase = NewScript}
function GetLuaMain() return Main end

ui = UEDialog.UIManager.Instance
ui:SetLuaTable({
    _AddDialogData = function(_, name, panel) Note("Add", name, panel ~= nil) end,
    _RemoveDialogData = function(_, name) Note("Remove", name) end,
})
)lua";

// Leaves out the comma for an empty text, as a stray one would break the JSON around it.
std::string AfterComma(const std::string& json) {
    return json.empty() ? "" : ", " + json;
}

} // namespace

DialogTest::DialogTest(int width, int height) : screen(width, height) {
    const Bytes white = Picture(4, 4, Color32(255, 255, 255)).EncodePng();
    AddContent("White.png", std::string(white.begin(), white.end()));
    AddContent("Interface/Dialog/DynWidget/DlgBackground.template", R"({"name": "DlgBackground", "components": [
        {"class": "DlgBackground"}, {"class": "BoxCollider", "size": [4000, 4000, 0]},
        {"class": "TextureWidget", "mTexture": "Assets/Resources/White.png", "mWidth": 4000, "mHeight": 4000,
         "mDepth": -100, "mColor": [0, 0, 1, 0.5]}]})");
    folders.WriteApp("Assets/Resources/LuaGen64/Lua/UELuaMain.lua", kMainScript);
    std::filesystem::current_path(Application::AppFolder());
    Platform::CurResLoadType = RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES;

    GestureRecognizer::Create();
    DlgRoot::Instance()->InitAnchorWidgets();
    UELuaManager::CreateInstance();
    log.Clear();
}

DialogTest::~DialogTest() {
    // The main script gave the manager a table of the script state, so the manager goes before the
    // script host.
    UIManager::ReleaseInstance();
    UELuaManager::ReleaseInstance();
    std::filesystem::current_path(mFormerFolder);
}

void DialogTest::AddDialog(const std::string& name, const std::string& options, const std::string& children,
                           const std::string& components, const std::string& folder) const {
    AddContent(fmt::format("Interface/Dialog/{}/{}.template", folder, name),
               fmt::format(R"({{"name": "{}", "components": [{{"class": "Panel"}}, {{"class": "DlgPanelSetting"{}}}{}],
                              "children": [{}]}})",
                           name, AfterComma(options), AfterComma(components), children));
}

std::string DialogTest::Box(const std::string& name, const std::string& color, int size, const Vector2& position,
                            const std::string& components) {
    // `size` sets both the picture and the collider, so the touchable area is the visible one.
    return fmt::format(R"({{"name": "{0}", "position": [{3}, {4}, 0], "components": [
        {{"class": "TextureWidget", "mTexture": "Assets/Resources/White.png", "mColor": {1}, "mWidth": {2}, "mHeight": {2}}},
        {{"class": "BoxCollider", "size": [{2}, {2}, 0]}}{5}]}})",
                       name, color, size, position.x, position.y, AfterComma(components));
}

std::string DialogTest::SubDialog(const std::string& name) {
    return fmt::format(R"({{"name": "{}", "components": [{{"class": "DlgChildSetting"}}]}})", name);
}

void DialogTest::UseRules(const std::string& sections) const {
    AddContent("Config/UIRejectConf.xml", "<Root>\n" + sections + "\n</Root>");
    // The rules file is read first, so that the manager initialises with the new rules.
    EXPECT_TRUE(UEXmlConfigMan::Instance()->Init());
    EXPECT_TRUE(Ui()->Init());
}

Ref<UEDlgPanel> DialogTest::Open(const std::string& name) {
    return Ui()->OpenDialog(name, false, true);
}

std::string DialogTest::Lua(const std::string& source) {
    const List<LuaValue> results = UELuaManager::Get()->GetLuaState()->DoString(source);
    return results.empty() ? "" : results[0].ToString();
}

std::string DialogTest::TakeCalls(const std::vector<std::string>& parts) {
    const std::string all = Lua("local taken = table.concat(calls, ' ') calls = {} return taken");
    std::vector<std::string> calls = Text::Split(all, ' ', Text::EmptyPieces::Drop);
    // Takes out the calls without a wanted part; they are gone from the script's list as well.
    // With the parts {"OnShow"}, "Bag.OnCreate Bag.OnShow" leaves "Bag.OnShow", while the default
    // "" is contained in every call. An argument with a space in it splits its call into separate
    // pieces.
    std::erase_if(calls, [&](const std::string& call) {
        return std::ranges::none_of(parts, [&](const std::string& part) { return Text::Contains(call, part); });
    });
    return Text::Join(calls, " ");
}

Vector2 DialogTest::At(float x, float y) {
    return UEUITools::WorldToScreenPoint(DlgRoot::Instance()->OwnTransform().TransformPoint({x, y, 0}));
}

Color32 DialogTest::PixelAt(float x, float y) {
    const Picture picture = TestScreen::Draw();
    // Positions can fall between pixels, so they are rounded down to the pixel that holds them.
    return picture.At(Math::FloorToInt(At(x, y).x), Math::FloorToInt(At(x, y).y));
}

} // namespace Testing
