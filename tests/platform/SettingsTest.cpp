#include "platform/Platform.h"
#include "platform/PlatformLogic.h"
#include "platform/UESelectInfos.h"
#include "support/AppFolders.h"
#include "support/HostTest.h"
#include "support/ScriptFixture.h"

namespace UEPlatform {
namespace {

class Settings : public Testing::HostTest {
protected:
    void Load(const std::string& text) {
        folders.WriteData("debugconf.txt", text);
        PlatformLogic::LoadInfo();
    }

    Testing::AppFolders folders;
};

TEST_F(Settings, LinesAreParsedAsWritten) {
    Platform::SkipUpdate = true;
    Load("VersionServerUrl: \"http://a:1\"\r\nVersionServerPort:\"1\"\rServerListPort:\"2\"\n\nno colon\n"
         "GameID:1 23\nGameID "
         ":5\nSkipUpdate:\nSoundMute:TRUE\nUELogoShowTime:0.5\nMaxAssetLoadCount:many\nDefaultLine:4");
    EXPECT_EQ(Platform::VersionServerUrl + Platform::VersionServerPort + Platform::ServerListPort, "http://a:1\"1\"2");
    EXPECT_EQ(static_cast<int>(Platform::GameID), 123);
    EXPECT_TRUE(!Platform::SkipUpdate && Platform::SoundMute && Platform::UseDebugSet && Platform::ForceConfig);
    EXPECT_EQ(Platform::UELogoShowTime, 0.5f);
    EXPECT_EQ(Platform::MaxAssetLoadCount, 3);
    EXPECT_TRUE(log.Contains("MaxAssetLoadCount:many"));
    EXPECT_EQ(Platform::DefaultLine, 4);

    Load("");
    EXPECT_EQ(Platform::DefaultLine, 4);
}

TEST_F(Settings, AFileThatNamesItsServersOutranksTheUpdateConfiguration) {
    const std::string servers =
        "SecondUpdateServerUrl:a\nSecondUpdateServerPort:1\nVersionServerUrl:b\nVersionServerPort:2\nBranchVersion:\n";
    Load(servers);
    EXPECT_FALSE(Platform::ForceConfig);
    EXPECT_TRUE(log.Contains("debugconf配置的资源地址有问题"));
    Load("ForceConfig:true\n" + servers);
    EXPECT_TRUE(Platform::ForceConfig);
}

TEST_F(Settings, ThePackagedFileIsReadOnlyWhileAServerIsUnknown) {
    folders.WritePackaged("serverInfo/serverInfo.txt", "VersionServerUrl:packaged\nDefaultLine:1");
    PlatformLogic::LoadInfo();
    EXPECT_FALSE(Platform::UseDebugSet);

    Platform::VersionServerUrl.clear();
    Load("DefaultLine:2");
    EXPECT_EQ(Platform::VersionServerUrl, "packaged");
    EXPECT_EQ(Platform::DefaultLine, 2);
}

TEST_F(Settings, ScriptsReadAndWriteTheSettingsThatAFileThenOverwrites) {
    Testing::ScriptFixture lua;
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

    Load("DefaultLine:2\nOutServerListUrl:\"elsewhere\"");
    EXPECT_TRUE(lua.Run(R"(
        local Platform, Internal = UEPlatform.Platform, UEPlatform.PlatformInternal
        assert(Platform.DefaultLine == 2 and Platform.SkipUpdate and Platform.UseDebugSet)
        assert(Internal.OutServerListUrl == "elsewhere" and Internal.AmericaVersionNumber == 7)
    )"));
}

TEST(BuildSelection, StandsForAGameId) {
    UESelectInfos choice;
    EXPECT_EQ(choice.GetGameId(), 1);
    choice.PlatformIndex = choice.VersionIndex = 1;
    EXPECT_EQ(choice.GetGameId(), 702);
}

} // namespace
} // namespace UEPlatform
