/*
 * Checks how lines of "key:value" text become the static settings of the platform, and which files
 * are read for them. Tests write debugconf.txt or a packaged file, let PlatformLogic::LoadInfo
 * parse it, then look at the settings and the log. Loading changes only what the text names, so
 * within a test values carry over from one load to the next. That makes the order of the loads
 * matter. The last tests cover script access to the same settings and the game id behind a build
 * selection.
 */
#include "files/RUDavadoFileUtil.h"
#include "platform/Platform.h"
#include "platform/PlatformLogic.h"
#include "platform/UESelectInfos.h"
#include "support/AppFolders.h"
#include "support/HostTest.h"
#include "support/ScriptFixture.h"
#include "update/UEConfigCtrl.h"

#include <functional>

namespace UEPlatform {
namespace {

class Settings : public Testing::HostTest {
protected:
    // Replaces the developer file and loads it on top of the current settings, without putting
    // them back to their built-in values first.
    void Load(const std::string& text) {
        folders.WriteData("debugconf.txt", text);
        PlatformLogic::LoadInfo();
    }

    Testing::AppFolders folders;
};

TEST_F(Settings, LinesAreParsedAsWritten) {
    // Set beforehand so that the empty "SkipUpdate:" line below has something to turn off.
    Platform::SkipUpdate = true;
    // The text mixes "\r\n", "\r" and "\n" as line ends and has no line end after its last entry.
    // The line without a colon and the number that can't be read must not stop the lines after
    // them.
    Load("VersionServerUrl: \"http://a:1\"\r\nVersionServerPort:\"1\"\rServerListPort:\"2\"\n\nno colon\n"
         "GameID:1 23\nGameID "
         ":5\nSkipUpdate:\nSoundMute:TRUE\nUELogoShowTime:0.5\nMaxAssetLoadCount:many\nDefaultLine:4");
    // Only the first colon splits a line, so the address keeps its own. VersionServerPort keeps
    // its quotes, which is why "1" appears quoted between the other two.
    EXPECT_EQ(Platform::VersionServerUrl + Platform::VersionServerPort + Platform::ServerListPort, "http://a:1\"1\"2");
    // Spaces inside a value are dropped, so "1 23" gives 123. The later "GameID :5" has a space
    // before its colon and does not change the setting.
    EXPECT_EQ(static_cast<int>(Platform::GameID), 123);
    EXPECT_TRUE(!Platform::SkipUpdate && Platform::SoundMute && Platform::UseDebugSet && Platform::ForceConfig);
    EXPECT_FALSE(log.Contains("debugconf配置的资源地址有问题")) << "the file leaves the servers to the configuration";
    EXPECT_EQ(Platform::UELogoShowTime, 0.5f);
    // The unreadable "many" leaves the built-in 3 in place, and the line is logged.
    EXPECT_EQ(Platform::MaxAssetLoadCount, 3);
    EXPECT_TRUE(log.Contains("MaxAssetLoadCount:many"));
    EXPECT_EQ(Platform::DefaultLine, 4);

    // An empty file changes nothing, so the 4 from the load before is still there.
    Load("");
    EXPECT_EQ(Platform::DefaultLine, 4);
}

TEST_F(Settings, TheBuiltInValuesAreTheDevelopmentServersAndTheQuietestStart) {
    EXPECT_EQ(fmt::format("{}:{} {}:{} {}:{} {}:{} {}:{}", Platform::VersionServerUrl, Platform::VersionServerPort,
                          Platform::UpdateServerUrl, Platform::UpdateServerPort, Platform::SecondUpdateServerUrl,
                          Platform::SecondUpdateServerPort, Platform::ServerListUrl, Platform::ServerListPort,
                          PlatformInternal::OutServerListUrl, PlatformInternal::OutServerListPort),
              "127.0.0.1:8198 127.0.0.1:8198 127.0.0.1:8198 127.0.0.1:8198 localhost:80");
    // The enums are cast because the numbers behind them are what is checked, in the same order as
    // in the expected text.
    EXPECT_EQ(fmt::format("{} {} {} {} {} {} {}", static_cast<int>(Platform::GameID),
                          static_cast<int>(Platform::CurPlatform), static_cast<int>(Platform::CurResLoadType),
                          static_cast<int>(Platform::LogType), Platform::MaxBundleLoadCount,
                          Platform::MaxAssetLoadCount, Platform::UELogoShowTime),
              "802 3 1 0 3 3 1.2");
    EXPECT_TRUE(Platform::EnableVoice && Platform::LogStackTrace && Platform::ForceConfig);
    EXPECT_FALSE(Platform::UseDebugSet || Platform::SkipUpdate || Platform::ForceNoSDK || Platform::SoundMute ||
                 Platform::UseLocalLua || PlatformInternal::MultiPackTest || PlatformInternal::UseAmericaURL);
}

TEST_F(Settings, EachKeySetsItsOwnSettingAndOnlyAddressesLoseTheirQuotes) {
    using Read = std::function<std::string()>;
    // These three build readers that hold a reference to a setting and format it when called. The
    // table below can therefore be filled before any line is applied and still give the values
    // stored afterwards.
    const auto text = [](const std::string& value) { return Read([&value] { return value; }); };
    const auto number = [](const auto& value) { return Read([&value] { return fmt::format("{}", value); }); };
    const auto id = [](const auto& value) { return Read([&value] { return fmt::format("{}", int(value)); }); };
    // Two entries in the table refer to fields of this object, so it is held here until the last
    // read.
    const Ref<UE::Update::UEConfigCtrl> configuration = UE::Update::UEConfigCtrl::Get();
    // Quotes stay on WXMFFileName and on the ports other than ServerListPort, which loses them
    // like the addresses do. The two links also show that colons after the first belong to the
    // value.
    const std::tuple<const char*, Read, const char*> cases[] = {
        {"Platform:1", id(Platform::CurPlatform), "1"},
        {"VersionServerUrl:\"v\"", text(Platform::VersionServerUrl), "v"},
        {"VersionServerPort:\"1\"", text(Platform::VersionServerPort), "\"1\""},
        {"UpdateServerUrl:\"u\"", text(Platform::UpdateServerUrl), "u"},
        {"UpdateServerPort:\"2\"", text(Platform::UpdateServerPort), "\"2\""},
        {"SecondUpdateServerUrl:\"s\"", text(Platform::SecondUpdateServerUrl), "s"},
        {"SecondUpdateServerPort:\"3\"", text(Platform::SecondUpdateServerPort), "\"3\""},
        {"ServerListUrl:\"l\"", text(Platform::ServerListUrl), "l"},
        {"ServerListPort:\"4\"", text(Platform::ServerListPort), "4"},
        {"CurResLoadType:2", id(Platform::CurResLoadType), "2"},
        {"LogType:2", id(Platform::LogType), "2"},
        {"DefaultLine:5", number(Platform::DefaultLine), "5"},
        {"GameID:702", id(Platform::GameID), "702"},
        {"MaxBundleLoadCount:6", number(Platform::MaxBundleLoadCount), "6"},
        {"MaxAssetLoadCount:7", number(Platform::MaxAssetLoadCount), "7"},
        {"DelayTimeToCreate:0.25", number(Platform::DelayTimeToCreate), "0.25"},
        {"WXMFFileName:\"w\"", text(Platform::WXMFFileName), "\"w\""},
        {"UELogoShowTime:2.5", number(Platform::UELogoShowTime), "2.5"},
        {"UEHealthShowTime:3.5", number(Platform::UEHealthShowTime), "3.5"},
        {"BranchVersion:8", number(Platform::BranchVersion), "8"},
        {"HttpServerListLink:\"http://link/a\"", text(configuration->HttpServerListLink), "http://link/a"},
        {"HttpServerListReview:\"http://review/b\"", text(configuration->HttpServerListReview), "http://review/b"},
        {"OutServerListUrl:\"o\"", text(PlatformInternal::OutServerListUrl), "o"},
        {"OutServerListPort:\"9\"", text(PlatformInternal::OutServerListPort), "\"9\""},
        {"DataServerUrl:\"d\"", text(RUDavadoFileUtil::DATA_SERVER_URL), "d"},
        {"DataServerVerifyUrl:\"dv\"", text(RUDavadoFileUtil::DATA_SERVER_VERIFY_URL), "dv"},
        {"AmericaVersionNumber:10", number(PlatformInternal::AmericaVersionNumber), "10"},
    };
    // All lines are applied before the first check, so a later key that also changed an earlier
    // setting would show up.
    for (const auto& [line, read, stored] : cases)
        EXPECT_TRUE(PlatformLogic::SetDebugInfo(line)) << line;
    for (const auto& [line, read, stored] : cases)
        EXPECT_EQ(read(), stored) << line;

    // Each switch, set against its built-in value.
    const std::pair<const char*, bool*> switches[] = {
        {"SkipUpdate", &Platform::SkipUpdate},
        {"ShowLoadDebugLog", &Platform::ShowLoadDebugLog},
        {"LogStackTrace", &Platform::LogStackTrace},
        {"SoundMute", &Platform::SoundMute},
        {"IgnoreVersionCheck", &Platform::IgnoreVersionCheck},
        {"EnableVoice", &Platform::EnableVoice},
        {"EnableUIAdapterOnPC", &Platform::EnableUIAdapterOnPC},
        {"SkipAccessServerList", &Platform::SkipAccessServerList},
        {"ForceNoSDK", &Platform::ForceNoSDK},
        {"UseDebugSet", &Platform::UseDebugSet},
        {"iPhoneXScreenTest", &Platform::iPhoneXScreenTest},
        {"IsUpdateOtherBundle", &Platform::IsUpdateOtherBundle},
        {"UseLocalLua", &Platform::UseLocalLua},
        {"ForceConfig", &Platform::ForceConfig},
        {"EnableLuaDebug", &Platform::EnableLuaDebug},
        {"MultiPackTest", &PlatformInternal::MultiPackTest},
        {"ForceNoWifi", &PlatformInternal::ForceNoWifi},
        {"UseAmericaURL", &PlatformInternal::UseAmericaURL},
    };
    // The starting values are recorded because each switch is then given the opposite word: one
    // that starts true, such as EnableVoice, gets "EnableVoice:false". A key that is not
    // recognised would keep its value and fail the check.
    std::vector<bool> builtIn;
    for (const auto& [key, setting] : switches)
        builtIn.push_back(*setting);
    for (size_t i = 0; i < std::size(switches); ++i)
        PlatformLogic::SetDebugInfo(fmt::format("{}:{}", switches[i].first, builtIn[i] ? "false" : "true"));
    for (size_t i = 0; i < std::size(switches); ++i)
        EXPECT_NE(*switches[i].second, builtIn[i]) << switches[i].first;

    // Without a colon there is no key to look up, and the result says so.
    EXPECT_FALSE(PlatformLogic::SetDebugInfo("GameID 5"));
}

TEST_F(Settings, AFileThatNamesItsServersOutranksTheUpdateConfiguration) {
    // Names the second update server instead of the first and leaves BranchVersion without a
    // value. The file still counts as naming its servers and turns ForceConfig off, while the
    // empty value brings the log message.
    const std::string servers =
        "SecondUpdateServerUrl:a\nSecondUpdateServerPort:1\nVersionServerUrl:b\nVersionServerPort:2\nBranchVersion:\n";
    Load(servers);
    EXPECT_FALSE(Platform::ForceConfig);
    EXPECT_TRUE(log.Contains("debugconf配置的资源地址有问题"));
    // A ForceConfig line in the file itself wins over the effect of the server names, even though
    // it stands before them.
    Load("ForceConfig:true\n" + servers);
    EXPECT_TRUE(Platform::ForceConfig);

    // All five names are needed, and a developer file that has them is checked for each of its servers.
    const std::string named = "VersionServerUrl:a\nVersionServerPort:1\nUpdateServerUrl:b\nUpdateServerPort:2\n";
    Load("ForceConfig:true\n" + named);
    // ForceConfig is true before this load and stays so, because BranchVersion is not among the
    // names.
    Load(named);
    EXPECT_TRUE(Platform::ForceConfig);
    // Each entry is added as the last line, where it overrides the good value given earlier in the
    // same text. The first one adds nothing and must log nothing. "BranchVersion:0" is reported
    // like an empty value.
    for (const char* empty :
         {"", "VersionServerUrl:", "VersionServerPort:", "UpdateServerUrl:", "UpdateServerPort:", "BranchVersion:0"}) {
        // Drops the messages of the previous round, which would otherwise satisfy the check for
        // this one.
        log.Clear();
        Load(named + "BranchVersion:3\n" + empty);
        EXPECT_FALSE(Platform::ForceConfig) << empty;
        EXPECT_EQ(log.Contains("debugconf配置的资源地址有问题"), *empty != 0) << empty;
    }
}

TEST_F(Settings, ThePackagedFileIsReadOnlyWhileAServerIsUnknown) {
    folders.WritePackaged("serverInfo/serverInfo.txt", "VersionServerUrl:packaged\nDefaultLine:1");
    // The built-in servers are all filled in, so the packaged file is left unread. The BI message
    // alone does not bring it in.
    PlatformLogic::LoadInfo();
    EXPECT_FALSE(Platform::UseDebugSet);
    EXPECT_TRUE(log.Contains("BI配置的资源地址有问题"));
    EXPECT_FALSE(log.Contains("slb配置的资源地址有问题"));

    for (std::string* server :
         {&Platform::VersionServerPort, &PlatformInternal::OutServerListUrl, &PlatformInternal::OutServerListPort}) {
        // Empties one server for this round and keeps its value so it can be put back at the end.
        // The packaged text doesn't name any of the three, so the server is still empty after the
        // file is read.
        const std::string kept = std::exchange(*server, "");
        log.Clear();
        PlatformLogic::LoadInfo();
        EXPECT_TRUE(Platform::UseDebugSet && Platform::DefaultLine == 1) << kept;
        EXPECT_EQ(log.Count("slb配置的资源地址有问题"), 2) << "checked again after the file, which left it empty";
        *server = kept;
        // Loading does not reset these two, so without this the next round would pass on the
        // values left by this one.
        Platform::UseDebugSet = false;
        Platform::DefaultLine = 0;
    }

    // Now both files have a say. The missing address comes from the packaged file, while
    // DefaultLine keeps the developer file's 2 over the packaged 1.
    Platform::VersionServerUrl.clear();
    Load("DefaultLine:2");
    EXPECT_EQ(Platform::VersionServerUrl, "packaged");
    EXPECT_EQ(Platform::DefaultLine, 2);
}

TEST_F(Settings, ScriptsReadAndWriteTheSettingsThatAFileThenOverwrites) {
    Testing::ScriptFixture lua;
    // The script writes to the settings themselves, so the C++ checks that follow see its values
    // without any further step.
    EXPECT_TRUE(lua.Run(R"(
        local Platform, Internal, Ids = UEPlatform.Platform, UEPlatform.PlatformInternal, UEPlatform.GAME_ID
        assert(Platform.GameID == Ids.AMERICA_ANDROID_INTRANET_PUBLISTH and Platform.UELogoShowTime > 1)
        Platform.GameID, Platform.SkipUpdate, Platform.DefaultLine = 1234, true, 6
        Internal.OutServerListUrl, Internal.AmericaVersionNumber, Internal.ForceNoWifi = "out.example", 7, true
        assert(Platform.GameID == 1234 and Internal.OutServerListUrl == "out.example")
    )"));
    EXPECT_EQ(static_cast<int>(Platform::GameID), 1234);
    EXPECT_TRUE(Platform::SkipUpdate && PlatformInternal::ForceNoWifi);
    EXPECT_EQ(PlatformInternal::AmericaVersionNumber, 7);

    // Names only two settings. The others written by the script, such as SkipUpdate and
    // AmericaVersionNumber, must survive the load, and the same script state must see the new
    // values.
    Load("DefaultLine:2\nOutServerListUrl:\"elsewhere\"");
    EXPECT_TRUE(lua.Run(R"(
        local Platform, Internal = UEPlatform.Platform, UEPlatform.PlatformInternal
        assert(Platform.DefaultLine == 2 and Platform.SkipUpdate and Platform.UseDebugSet)
        assert(Internal.OutServerListUrl == "elsewhere" and Internal.AmericaVersionNumber == 7)
    )"));
}

TEST(BuildSelection, StandsForAGameId) {
    UESelectInfos choice;
    // In the order of the game ids that they stand for.
    EXPECT_EQ(fmt::format("{} {}", fmt::join(choice.Platforms, ","), fmt::join(choice.Versions, ",")),
              "PC,ANDROID,IOS 主干,分支");
    // Both indices start at 0, which selects PC and 主干.
    EXPECT_EQ(choice.GetGameId(), 1);
    // Index 1 in both lists selects ANDROID and 分支, giving 702. IOS with 主干 below gives 3, so both
    // indices take part in the result.
    choice.PlatformIndex = choice.VersionIndex = 1;
    EXPECT_EQ(choice.GetGameId(), 702);
    choice.PlatformIndex = 2;
    choice.VersionIndex = 0;
    EXPECT_EQ(choice.GetGameId(), 3);
}

} // namespace
} // namespace UEPlatform
