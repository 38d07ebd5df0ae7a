#include "client/script/LuaLoader.h"
#include "client/script/UELuaMain.h"
#include "client/script/UELuaManager.h"
#include "files/Base64.h"
#include "files/UELuaEncryptUtil.h"
#include "host/text/Encoding.h"
#include "platform/Platform.h"
#include "support/Files.h"
#include "support/HostTest.h"

#include <cmath>

namespace RUDavado {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// Runs in a folder of its own, below which the host looks for scripts.
class ScriptHost : public Testing::HostTest {
protected:
    ScriptHost() {
        Platform::UseLocalLua = true;
        std::filesystem::current_path(mFolder.Path());
    }
    ~ScriptHost() override {
        UELuaManager::ReleaseInstance();
        std::filesystem::current_path(mFormerFolder);
    }

    void Write(const std::string& path, std::string_view contents) {
        mFolder.Write("Assets/Resources/LuaGen64/" + path, contents);
    }
    void WriteMain(const std::string& body) {
        Write("Lua/UELuaMain.lua", "Main = {} function GetLuaMain() return Main end " + body);
    }
    static std::string Wrap(const std::string& script) {
        return ToBase64(UELuaEncryptUtil::Encrypt(Encoding::Utf16().Encode(script)));
    }
    static std::string Eval(const std::string& expression) {
        return UELuaManager::Get()->GetLuaState()->DoString("return " + expression)[0].ToString();
    }

private:
    Testing::TempFolder mFolder;
    std::filesystem::path mFormerFolder = std::filesystem::current_path();
};

TEST_F(ScriptHost, RunsTheMainScriptOnceAndStartsAfreshAfterARelease) {
    WriteMain(R"(runs = (runs or 0) + 1
        seen = UEG_GAME_VERSION .. UEG_BRANCH_VERSION .. tostring(UEG_DEBUG_MODE) .. require("cjson.safe").encode({1})
        function Main.NewGame() return {} end
        function Pair(a) return a, a + 1 end)");
    const auto host = UELuaManager::CreateInstance();
    EXPECT_EQ(UELuaManager::CreateInstance(), host);
    EXPECT_EQ(Eval("runs .. ' ' .. seen"), "1 185false[1]");
    EXPECT_EQ(host->CallFunction("Pair", {1}).value()[1].As<int>(), 2);
    EXPECT_FALSE(host->CallFunction("Nobody"));
    EXPECT_TRUE(log.Contains("Lua function Nobody not exists"));
    host->AttachProfiler();
    // The socket module is there only when asked for; memory counts whole kilobytes.
    EXPECT_EQ(Eval("(pcall(require, 'socket.core'))"), "false");
    host->OpenLuaSocket();
    EXPECT_EQ(Eval("type(require('socket.core').gettime)"), "function");
    const float kilobytes = host->GetLuaMemory();
    EXPECT_GT(kilobytes, 0);
    EXPECT_EQ(kilobytes, std::floor(kilobytes));
    const LuaTable game = UELuaMain::Get()->NewGame();
    EXPECT_TRUE(game);

    UELuaManager::ReleaseInstance();
    EXPECT_FALSE(UELuaManager::Get() || UELuaMain::Get() || UELuaMain::NewTable() || LuaFileLoader::Current());
    EXPECT_EQ(host->StatckTraceback("plain"), "plain");
    UELuaManager::CreateInstance();
    EXPECT_FALSE(game);
    EXPECT_EQ(Eval("runs"), "1");
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ScriptHost, ABadMainScriptThrowsAndLeavesTheHostRegistered) {
    const std::pair<const char*, const char*> cases[] = {{nullptr, "cannot open UELuaMain: No such file or directory"},
                                                         {"error('early')", "UELuaMain:1: early"},
                                                         {"", "GetLuaMain"},
                                                         {"function GetLuaMain() return 1 end", "GetLuaMain"}};
    for (const auto& [source, expected] : cases) {
        if (source)
            Write("Lua/UELuaMain.lua", source);
        EXPECT_THAT(UELuaManager::CreateInstance, ThrowsMessage<Error>(HasSubstr(expected)));
        EXPECT_TRUE(UELuaManager::Get());
        EXPECT_FALSE(UELuaMain::Get());
        UELuaManager::ReleaseInstance();
    }
}

TEST_F(ScriptHost, EntryCallsPassOnlyTheirArgumentsAndSurviveErrors) {
    WriteMain(R"(
        function Main.TrigerRegionEvent(...) seen = select("#", ...) .. " " .. (...) end
        function Main.GetLogin() error("no login") end
        function Main.GetSDK() return 5 end
        function Main.OnApplicationPause() RUDavado.UELogMan.LogMsg("pausing") end
        function Main.UEUpdateInGame_NotifyDownloadBundle(callback) goOn = callback end
        function Main.StartLuaMemory(start) started = start end
        function Main.GetLuaMemoryInfo() return {objects = 3}, 12.5 end
        function Replace()
            Main.NewGame = function() return {} end
            Main.OnKeybordEscUp = function() seen = "escape" end
        end)");
    const auto host = UELuaManager::CreateInstance();
    const auto main = UELuaMain::Get();
    main->TrigerRegionEvent(4000000000, true);
    EXPECT_EQ(Eval("seen"), "2 4000000000");
    main->ProfilersTick(16);
    EXPECT_THROW(main->GetSDK(), Error);

    host->CallFunction("Replace");
    main->OnKeybordEscUp();
    EXPECT_EQ(Eval("seen"), "escape");
    EXPECT_FALSE(main->NewGame());

    int downloads = 0;
    main->UEUpdateInGame_NotifyDownloadBundle([&] { ++downloads; });
    host->LuaGC();
    host->CallFunction("goOn");
    EXPECT_EQ(downloads, 1);

    main->StartLuaMemory(true);
    EXPECT_EQ(Eval("started"), "true");
    LuaTable statistics;
    double memory = 0;
    main->GetLuaMemoryInfo(statistics, memory);
    EXPECT_EQ(statistics.Get<int>("objects"), 3);
    EXPECT_EQ(memory, 12.5);

    main->OnApplicationPause(true);
    EXPECT_TRUE(log.Contains("pausing\nstack traceback:"));
    EXPECT_FALSE(main->GetLogin());
    EXPECT_THAT(log.Errors(), AllOf(HasSubstr("no login"), HasSubstr("stack traceback")));
}

TEST_F(ScriptHost, APlainFileInAnyFolderWinsOverAWrappedOne) {
    WriteMain("");
    Write("LuaBind/Lua/a/both.lua.bytes", Wrap("return 'wrapped'"));
    Write("Lua/a/both.lua", "return 'plain'");
    Write("LuaBind/Lua/twice.lua.bytes", Wrap("return '层'"));
    Write("Lua/twice.lua.bytes", Wrap("return 'game'"));
    Write("Lua/damaged.lua.bytes", "not Base64!");
    const auto host = UELuaManager::CreateInstance();
    EXPECT_EQ(Eval("require('a.both') .. require('twice')"), "plain层");
    EXPECT_EQ(host->GetLuaState()->DoFile("twice.lua.bytes")[0].ToString(), "层");
    EXPECT_THROW(host->DoFile("damaged"), Error);
    EXPECT_EQ(LuaLoader::ProcessFileName("P&", "a/b"), "P&a&b.lua.bytes");
    EXPECT_EQ(LuaLoader::ProcessFileName("P&", "b.lua"), "P&b.lua.bytes");
}

} // namespace
} // namespace RUDavado
