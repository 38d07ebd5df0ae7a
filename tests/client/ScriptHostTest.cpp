/*
 * Tests the Lua host end to end: script files are written to a temporary folder or packed into
 * bundles, the host is created over them, and results are read back by evaluating Lua expressions
 * and searching the log. Creating the host runs the main script and takes the main table from
 * GetLuaMain, so a test's files are written beforehand. The host, the main table and the platform
 * switches are process-wide, and what one test left in them would be seen by the next. Two tests
 * use the loader without a host, to see when it reads bundles and what stays loaded afterwards.
 */
#include "client/RUDavadoRoot.h"
#include "client/script/LuaBindUtil.h"
#include "client/script/LuaLoader.h"
#include "client/script/UELuaMain.h"
#include "client/script/UELuaManager.h"
#include "core/UELogMan.h"
#include "files/Base64.h"
#include "files/UEBinaryFile.h"
#include "files/UELuaEncryptUtil.h"
#include "host/text/Encoding.h"
#include "platform/Platform.h"
#include "resource/UEResourceMan.h"
#include "resource/bundle/UECompressedAssetMan.h"
#include "resource/bundle/UEDLCMan.h"
#include "support/Files.h"
#include "support/HostTest.h"
#include "support/PackedContent.h"

#include <cmath>

namespace RUDavado {
namespace {

using namespace std::string_literals;
using testing::AllOf;
using testing::HasSubstr;
using Testing::LoadedAssets;
using testing::ThrowsMessage;

/// Runs in a folder of its own, below which the host looks for scripts.
class ScriptHost : public Testing::HostTest {
protected:
    // The members are initialised before this body runs, so mFormerFolder already holds the old
    // working directory when the process moves. The local scripts are switched on before a test
    // creates its host, because the loader takes that setting when it is built.
    ScriptHost() {
        Platform::UseLocalLua = true;
        std::filesystem::current_path(mFolder.Path());
    }
    // The directory is restored before mFolder is destroyed, so the process does not stand in a
    // folder that is being given up.
    ~ScriptHost() override {
        UELuaManager::ReleaseInstance();
        std::filesystem::current_path(mFormerFolder);
    }

    std::string Scripts() const { return mFolder.Path() + "/Assets/Resources/LuaGen64/"; }
    void Write(const std::string& path, std::string_view contents) {
        mFolder.Write("Assets/Resources/LuaGen64/" + path, contents);
    }
    void WriteMain(const std::string& body) {
        Write("Lua/UELuaMain.lua", "Main = {} function GetLuaMain() return Main end " + body);
    }
    // Builds what a .lua.bytes file holds: UTF-16 text, then encrypted, then Base64. The loader
    // has to undo the steps in reverse, so their order matters.
    static std::string Wrap(const std::string& script) {
        return ToBase64(UELuaEncryptUtil::Encrypt(Encoding::Utf16().Encode(script)));
    }
    // Only the first result comes back, as text, so an expression with several values must join
    // them itself. The host has to exist.
    static std::string Eval(const std::string& expression) {
        return UELuaManager::Get()->GetLuaState()->DoString("return " + expression)[0].ToString();
    }

private:
    Testing::TempFolder mFolder;
    std::filesystem::path mFormerFolder = std::filesystem::current_path();
};

TEST_F(ScriptHost, RunsTheMainScriptOnceAndStartsAfreshAfterARelease) {
    // Adding to the earlier value makes a second run visible: in the same state runs would become
    // 2, while a new state starts from nil and gives 1 again.
    WriteMain(R"(runs = (runs or 0) + 1
        seen = UEG_GAME_VERSION .. UEG_BRANCH_VERSION .. tostring(UEG_DEBUG_MODE) .. require("cjson.safe").encode({1})
            .. bit.band(6, 3) .. octets.tohex("\1\255")
        function Main.NewGame() return {} end
        function Pair(a) return a, a + 1 end)");
    Write("LuaBind/Lua/HostProfiler.lua", R"(local Log = RUDavado.UELogMan.LogMsg
        return {name = "profiler", start = function(self) Log(self.name .. " start") end,
                stop = function(self) Log(self.name .. " stop") end,
                clear = function(self) Log(self.name .. " clear") end})");
    const auto host = UELuaManager::CreateInstance();
    EXPECT_EQ(UELuaManager::CreateInstance(), host);
    // In parts: runs 1, a space, game version 18, branch version 5, false for the debug mode, [1]
    // from cjson, 2 for 6 band 3 (110 and 011 share 010), and 01ff for the bytes 1 and 255.
    EXPECT_EQ(Eval("runs .. ' ' .. seen"), "1 185false[1]201ff");
    // The two folders come last, as full paths, the binding layer's first.
    const auto& patterns = LuaFileLoader::Current()->SearchPatterns();
    ASSERT_GE(patterns.Count(), 2);
    EXPECT_EQ(patterns[patterns.Count() - 2], Scripts() + "LuaBind/Lua/?.lua");
    EXPECT_EQ(patterns[patterns.Count() - 1], Scripts() + "Lua/?.lua");
    // Pair(1) returns 1 and 2; index 1 is the second, counted from zero on this side.
    EXPECT_EQ(host->CallFunction("Pair", {1}).value()[1].As<int>(), 2);
    EXPECT_FALSE(host->CallFunction("Nobody"));
    EXPECT_TRUE(log.Contains("Lua function Nobody not exists"));
    // The profiler starts once however often it is attached, and stops when detached and when the host goes.
    host->AttachProfiler();
    host->AttachProfiler();
    host->DetachProfiler();
    host->AttachProfiler();
    // The socket module is there only when asked for; memory counts whole kilobytes.
    EXPECT_EQ(Eval("(pcall(require, 'socket.core'))"), "false");
    host->OpenLuaSocket();
    EXPECT_EQ(Eval("type(require('socket.core').gettime)"), "function");
    const float kilobytes = host->GetLuaMemory();
    EXPECT_GT(kilobytes, 0);
    EXPECT_EQ(kilobytes, std::floor(kilobytes));
    // The readings are taken at different moments, and evaluating the second one allocates in the
    // same state, hence the margin.
    EXPECT_NEAR(kilobytes, std::stod(Eval("collectgarbage('count')")), 64);
    const LuaTable game = UELuaMain::Get()->NewGame();
    EXPECT_TRUE(game);

    UELuaManager::ReleaseInstance();
    // The first and the third attach start the profiler. One stop comes from the detach, the other
    // from the release, which finds it attached again.
    EXPECT_EQ(log.Count("profiler start"), 2);
    EXPECT_EQ(log.Count("profiler stop"), 2);
    EXPECT_EQ(log.Count("profiler clear"), 2);
    EXPECT_FALSE(UELuaManager::Get() || UELuaMain::Get() || UELuaMain::NewTable() || LuaFileLoader::Current());
    EXPECT_EQ(host->StatckTraceback("plain"), "plain");
    UELuaManager::CreateInstance();
    EXPECT_FALSE(game);
    EXPECT_EQ(Eval("runs"), "1");
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ScriptHost, TheScriptsSeeTheDebugSetting) {
    WriteMain("");
    const bool formerDebug = std::exchange(Platform::EnableLuaDebug, true);
    UELuaManager::CreateInstance();
    EXPECT_EQ(Eval("tostring(UEG_DEBUG_MODE)"), "true");
    Platform::EnableLuaDebug = formerDebug;
}

TEST_F(ScriptHost, ABadMainScriptThrowsAndLeavesTheHostRegistered) {
    // The case without a file must stay first, since the later ones leave UELuaMain.lua in the
    // folder. The last returns 1 where a table is needed.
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
        // The failed creation leaves a host registered; without this release the next
        // CreateInstance would hand that one back and not run the next script.
        UELuaManager::ReleaseInstance();
    }
}

TEST_F(ScriptHost, EntryCallsPassOnlyTheirArgumentsAndSurviveErrors) {
    WriteMain(R"(
        function Main.TrigerRegionEvent(...) seen = select("#", ...) .. " " .. (...) .. " " .. tostring(select(2, ...)) end
        function Main.GetLogin() error("no login") end
        function Main.GetSDK() return 5 end
        function Main.OnApplicationPause() RUDavado.UELogMan.LogMsg("pausing") end
        function Main.UEUpdateInGame_NotifyDownloadBundle(callback) goOn = callback end
        function Main.StartLuaMemory(start) started = start end
        function Main.GetLuaMemoryInfo() if short then return nil, "many" end return {objects = 3}, 12.5 end
        function Main.NewDlgObjectBase(name, control, isPanel, ...)
            return {name = name, isPanel = isPanel, more = select("#", ...)}
        end
        function Main.LoadRegionEvent(id, file, version) seen = id .. " " .. version .. " " .. file:ReadInt32() end
        function Replace()
            Main.NewGame = function() return {} end
            Main.OnKeybordEscUp = function() seen = "escape" end
        end)");
    const auto host = UELuaManager::CreateInstance();
    const auto main = UELuaMain::Get();
    EXPECT_EQ(UELuaMain::CreateInstance(), main) << "a second creation keeps the first";
    // 4000000000 is above 2147483647, the largest signed 32-bit number, and must not turn
    // negative. The count of 2 shows that no table is passed in front.
    main->TrigerRegionEvent(4000000000, false);
    EXPECT_EQ(Eval("seen"), "2 4000000000 false");
    // Main has no ProfilersTick, and the call passes quietly. GetSDK exists, but its 5 is no
    // result the caller can take, and that is thrown.
    main->ProfilersTick(16);
    EXPECT_THROW(main->GetSDK(), Error);

    host->CallFunction("Replace");
    // Replace added both functions after the main table was taken. OnKeybordEscUp reaches the new
    // one, while NewGame still answers an empty table.
    main->OnKeybordEscUp();
    EXPECT_EQ(Eval("seen"), "escape");
    EXPECT_FALSE(main->NewGame());

    int downloads = 0;
    // The script keeps the callback in the global goOn, which holds it through the collection
    // below. It captures downloads by reference, so it may be called only while this test runs.
    main->UEUpdateInGame_NotifyDownloadBundle([&] { ++downloads; });
    host->GetLuaState()->DoString("weak = setmetatable({{}}, {__mode = 'v'})");
    host->LuaGC();
    EXPECT_EQ(Eval("#weak"), "0");
    host->CallFunction("goOn");
    EXPECT_EQ(downloads, 1);

    main->StartLuaMemory(true);
    EXPECT_EQ(Eval("started"), "true");
    main->StartLuaMemory(false);
    EXPECT_EQ(Eval("started"), "false");
    LuaTable statistics;
    double memory = 0;
    main->GetLuaMemoryInfo(statistics, memory);
    EXPECT_EQ(statistics.Get<int>("objects"), 3);
    EXPECT_EQ(memory, 12.5);
    // A second result that is missing leaves both out-values cleared.
    host->GetLuaState()->DoString("short = true");
    // The variables still hold 3 and 12.5 when the call begins, so finding them empty afterwards
    // shows that they are cleared although it throws.
    EXPECT_THROW(main->GetLuaMemoryInfo(statistics, memory), Error);
    EXPECT_FALSE(statistics);
    EXPECT_EQ(memory, 0);

    // The null control must still count as an argument: left out, true would land in control and
    // isPanel would be nil.
    const LuaTable control = main->NewDlgObjectBase("Bag", nullptr, true);
    EXPECT_EQ(control.Get<std::string>("name") + " " + (control.Get<bool>("isPanel") ? "panel" : "control"),
              "Bag panel");
    EXPECT_EQ(control.Get<int>("more"), 0) << "three arguments and no more";
    const auto region = New<UEBinaryFile>();
    // Four bytes, lowest first, make the 32-bit number 7, enough for one ReadInt32.
    ASSERT_TRUE(region->OpenRead(Bytes{7, 0, 0, 0}));
    EXPECT_TRUE(main->LoadRegionEvent(4, *region, 9));
    EXPECT_EQ(Eval("seen"), "4 9 7");
    // The region's script fails past the end of its list, and the reader hears of it.
    EXPECT_FALSE(main->LoadRegionEvent(5, *region, 9));

    main->OnApplicationPause(true);
    EXPECT_TRUE(log.Contains("pausing\nstack traceback:"));
    // An error that the engine caught is described by itself, not by the scripts' stack.
    UELogMan::LogException(Error("engine trouble"));
    EXPECT_TRUE(log.Contains("engine trouble"));
    EXPECT_FALSE(log.Contains("engine trouble\nstack traceback:"));
    // A script error here is logged with its stack and answered with an empty value, where the
    // wrong result type of GetSDK is thrown.
    EXPECT_FALSE(main->GetLogin());
    EXPECT_THAT(log.Errors(), AllOf(HasSubstr("no login"), HasSubstr("stack traceback")));

    // A released main table calls nothing more, also by name.
    UELuaMain::ReleaseInstance();
    main->OnKeybordEscUp();
    EXPECT_EQ(Eval("seen"), "4 9 7");
}

TEST_F(ScriptHost, AFailingStartIsLoggedAndTheMainScriptStillRuns) {
    WriteMain("runs = true");
    Write("LuaBind/Lua/HostHooks.lua", "error('no hooks today')");
    const auto host = UELuaManager::CreateInstance();
    EXPECT_TRUE(UELuaMain::Get());
    EXPECT_EQ(Eval("tostring(runs) .. UEG_GAME_VERSION"), "true18");
    EXPECT_THAT(log.Errors(), HasSubstr("no hooks today"));
}

TEST_F(ScriptHost, APlainFileInAnyFolderWinsOverAWrappedOne) {
    WriteMain("");
    // a/both is plain in the second folder and wrapped in the first, and the plain one wins. twice
    // is wrapped in both, and then the binding folder, searched first, wins.
    Write("LuaBind/Lua/a/both.lua.bytes", Wrap("return 'wrapped'"));
    Write("Lua/a/both.lua", "return 'plain'");
    Write("LuaBind/Lua/twice.lua.bytes", Wrap("return '层'"));
    Write("Lua/twice.lua.bytes", Wrap("return 'game'"));
    Write("Lua/damaged.lua.bytes", "not Base64!");
    Write("Lua/marked.lua.bytes", "\xEF\xBB\xBF" + Wrap("return 'marked'"));
    const auto host = UELuaManager::CreateInstance();
    EXPECT_EQ(Eval("require('a.both') .. require('twice')"), "plain层");
    EXPECT_EQ(host->GetLuaState()->DoFile("twice.lua.bytes")[0].ToString(), "层");
    // A base script is asked for with its extension, and is wrapped under the same name as in bundles.
    EXPECT_EQ(host->GetLuaState()->DoFile("twice.lua")[0].ToString(), "层");
    EXPECT_EQ(Eval("require('marked')"), "marked") << "a byte-order mark is read as one";
    EXPECT_THROW(host->DoFile("damaged"), Error);
    // A rooted name is taken as it stands.
    EXPECT_EQ(host->GetLuaState()->DoFile(Scripts() + "Lua/twice")[0].ToString(), "game");
    // Separators become & behind the prefix, and .lua.bytes ends the name; a name that already has
    // .lua gains only .bytes.
    EXPECT_EQ(LuaLoader::ProcessFileName("P&", "a/b"), "P&a&b.lua.bytes");
    EXPECT_EQ(LuaLoader::ProcessFileName("P&", "b.lua"), "P&b.lua.bytes");
}

/// Only bundle mode without local scripts reads scripts from the content; what it reads is tried with packed bundles in
/// the resource tests.
TEST_F(ScriptHost, OnlyBundleModeWithoutLocalScriptsReadsScriptsFromTheContent) {
    // Both switches are static and are put back after the loop. A failed EXPECT does not leave the
    // test, so the restoring lines still run.
    const RES_LOAD_TYPE formerType = Platform::CurResLoadType;
    const bool formerLocal = Platform::UseLocalLua;
    const struct {
        RES_LOAD_TYPE type;
        bool useLocalLua, readsArchives;
    } modes[] = {{RES_LOAD_TYPE::RESLOAD_FROM_BUNDLE, false, true},
                 {RES_LOAD_TYPE::RESLOAD_FROM_BUNDLE, true, false},
                 {RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES, false, false},
                 {RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES_AND_BUNDLE, false, false}};
    for (const auto& [type, useLocalLua, readsArchives] : modes) {
        Platform::CurResLoadType = type;
        Platform::UseLocalLua = useLocalLua;
        EXPECT_EQ(New<LuaLoader>()->readsArchives, readsArchives) << static_cast<int>(type) << useLocalLua;
    }
    Platform::CurResLoadType = formerType;
    Platform::UseLocalLua = formerLocal;
}

/// Bundle mode without local scripts, over packed content.
class BundledScripts : public Testing::Packed<Testing::EngineTest> {};

TEST_F(BundledScripts, ComeFromTheBindingPrefixFirstAndAreGivenBackAtOnce) {
    AddContent("LuaGen64/LuaBind/Lua/Both.lua", "return 'bind'");
    AddContent("LuaGen64/Lua/Both.lua", "return 'game'");
    AddContent("LuaGen64/Lua/Game/Only.lua", "return 'only'");
    // In order: one entry, key 7, length 1, and x as UTF-16. The s suffix keeps the zero bytes, at
    // the first of which a plain literal would end.
    AddContent("Data/Names.bytes", "\1\0\0\0\7\0\0\0\1\0\0\0x\0"s);
    ASSERT_TRUE(Pack());
    // The mode holds only while the loader is built. It goes on reading bundles after the settings
    // are put back, so the choice is made at construction.
    const RES_LOAD_TYPE formerType = std::exchange(Platform::CurResLoadType, RES_LOAD_TYPE::RESLOAD_FROM_BUNDLE);
    const bool formerLocal = std::exchange(Platform::UseLocalLua, false);
    const auto loader = New<LuaLoader>();
    Platform::CurResLoadType = formerType;
    Platform::UseLocalLua = formerLocal;
    const auto read = [&](const std::string& name) {
        const std::optional<Bytes> bytes = loader->ReadFile(name);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "none";
    };
    EXPECT_EQ(read("Both"), "return 'bind'");
    EXPECT_EQ(read("Game/Only"), "return 'only'");
    EXPECT_EQ(read("Missing"), "none");
    EXPECT_TRUE(log.Contains("LuaFileUtil.ReadZipFile file does not exist!!Missing"));
    // Each script is stored wrapped by name, and its reference is given back at once; the record stays for the
    // release rules.
    const std::string script = "Assets&Resources&LuaGen64&Lua&Game&Only.lua.bytes";
    // The record is separate from the reference count: the script below has a record but no
    // reference, while LoadTextAsset leaves not even the record.
    const auto hasRecord = [](const std::string& name) {
        return RUDavadoRoot::ResMgr()->DLCMan()->CompressedAssetMan()->DicAsset().Contains(name);
    };
    EXPECT_TRUE(hasRecord(script));
    EXPECT_EQ(LoadedAssets::Now().References(script), 0);

    // A table of texts is given back with its record once read (there is no script state to take it here).
    const std::string names = "Assets&Resources&Data&Names.bytes";
    LuaBindUtil::LoadTextAsset(names, 1);
    EXPECT_FALSE(hasRecord(names));
    // Taken as a text asset it is kept, for the use.
    EXPECT_TRUE(LuaBindUtil::GetTextAsset(names));
    EXPECT_EQ(LoadedAssets::Now().References(names), 1);
    const UEAsset* record = RUDavadoRoot::ResMgr()->DLCMan()->CompressedAssetMan()->DicAsset().Find(names);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->AssetStayType, ASSET_STAY_TYPE::USE_LIFE);
}

} // namespace
} // namespace RUDavado
