/*
 * Starts the complete client from generated files and drives it frame by frame to a chosen state.
 * Boot writes the script, rules and settings before it loads the first level, so they are in place
 * when the client starts. RunTo then steps frames, and the Lua helpers look into the running
 * script state, where `calls` gathers what the client asked of the script.
 */
#include "support/ClientTest.h"

#include "client/UERoot.h"
#include "client/script/UELuaManager.h"
#include "host/asset/LevelLoader.h"
#include "host/object/Scene.h"
#include "host/system/Application.h"
#include "update/UEUpdate.h"

namespace Testing {
namespace {

using namespace RUDavado;

// `Noting` answers a missing key with a function that drops the self argument and notes the rest,
// so Game:SetLoadType(1) adds "SetLoadType(1)". A function that a test defines is found first and
// is no longer noted by itself.
constexpr char kMainScript[] = R"lua(
calls = {}
function Note(name, ...)
    local texts = {}
    for i = 1, select("#", ...) do texts[i] = tostring((select(i, ...))) end
    calls[#calls + 1] = name .. "(" .. table.concat(texts, ",") .. ")"
end
local function Noting(known)
    return setmetatable(known, {__index = function(_, name) return function(_, ...) Note(name, ...) end end})
end
Game = Noting({InitGame = function() Note("InitGame") return true end, GetSession = function() return {} end})
Login = Noting({Tick = function() end})
SDK = Noting({})
Main = {
    NewGame = function() return Game end,
    GetLogin = function() return Login end,
    GetSDK = function() return SDK end,
}
function GetLuaMain() return Main end
frame = RUDavado.UEMainFrame.Get()
sdk = UEPlatform.SDKMan.GetInstance()
)lua";

} // namespace

ClientTest::ClientTest() = default;

ClientTest::~ClientTest() {
    if (const Handle<UERoot> root = UERoot::GetInstance())
        Objects::DestroyNow(root->GetSceneObject());
    // The working folder lies in the temporary folder, which the `folders` member deletes after
    // this body, so it is left first.
    std::filesystem::current_path(mFormerFolder);
}

void ClientTest::Boot(const std::string& script, const std::string& settings) {
    folders.WriteApp("Assets/Resources/LuaGen64/Lua/UELuaMain.lua", kMainScript + script);
    folders.WriteApp("Assets/Resources/Config/UIRejectConf.xml", "<Root/>");
    folders.WriteData("debugconf.txt", "LogType:2\nCurResLoadType:2\nSkipUpdate:true\n" + settings);
    std::filesystem::current_path(Application::AppFolder());
    LevelLoader::Load("Start");
    RunFrames();
}

bool ClientTest::RunTo(State state) {
    const auto isThere = [&] {
        // Call stacks would slow every log line down.
        UELogMan::LogStackTrace(false);
        const State current = Frame()->ClientState();
        if (current == state)
            return true;
        // The logo state is ended from here, so that the run does not have to sit through it.
        if (current == State::LOGO)
            Frame()->SetLogoFinished();
        return false;
    };
    const bool arrived = RunUntil(isThere, 300);
    // As a game's login script does. Until then a return to the update state does not start it again.
    if (Frame()->ClientState() >= State::GAMELOGIN && !UE::Update::UEUpdate::IsEndUpdate())
        UE::Update::UEUpdate::Get()->EndUpdate();
    return arrived;
}

Ref<UEMainFrame> ClientTest::Frame() {
    return UEMainFrame::Get();
}

std::string ClientTest::Lua(const std::string& source) {
    const List<LuaValue> results = UELuaManager::Get()->GetLuaState()->DoString(source);
    return results.empty() ? "" : results[0].ToString();
}

std::string ClientTest::TakeCalls() {
    return Lua("local taken = table.concat(calls, ' ') calls = {} return taken");
}

} // namespace Testing
