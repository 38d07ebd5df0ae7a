// The whole road: davado-pack writes a release, nginx serves it, and a client in bundle mode runs what it fetched.

#include "client/RUDavadoRoot.h"
#include "host/asset/TextAsset.h"
#include "host/system/Application.h"
#include "host/system/Device.h"
#include "host/text/Strings.h"
#include "host/text/Text.h"
#include "resource/UEResourceMan.h"
#include "resource/bundle/UEBundleInfoMap.h"
#include "resource/bundle/UEDLCMan.h"
#include "support/Nginx.h"
#include "update/UEUpdateInGame.h"
#include "update/UpdateFixture.h"
#include "update/tools/BundleSizeText.h"
#include "update/tools/UECalocBundleSize.h"

using namespace Testing;
using namespace UE::Update;
using testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// A main script with just enough to reach the login: through Quiet, a method that the tables lack
// turns into a function that returns true. The download notice keeps its last argument in the
// global agree, which the small-package test calls to allow the download. Pack adds the line that
// sets edition, so the text has to end with a line break.
constexpr char kMainScript[] = R"lua(
local Quiet = {__index = function() return function() return true end end}
local game = setmetatable({GetSession = function() return {} end}, Quiet)
local main = {NewGame = function() return game end, GetLogin = function() return setmetatable({}, Quiet) end}
function main.UEUpdateInGame_NotifyDownloadBundle(...) agree = select(-1, ...) end
function GetLuaMain() return main end
)lua";

class PackedReleaseTest : public UpdateFixture {
protected:
    PackedReleaseTest() {
        packed.Write("Assets/Resources/Data/Late/words.bytes", "from the server");
        packed.Write("Assets/Resources/Config/other.txt", "other");
    }

    // Packs the project, publishes it into the folder that nginx serves, and answers whether the
    // packer ended with status 0. The edition goes into the main script so that a login can tell
    // which release it runs. The options end a shell command line, so they may also redirect
    // output.
    bool Pack(const std::string& edition, const std::string& options = "") {
        packed.Write("Assets/Resources/LuaGen64/Lua/UELuaMain.lua",
                     fmt::format("{}edition = '{}'", kMainScript, edition));
        // The packer is expected beside the running test program, so the working directory does
        // not matter.
        const fs::path packer = fs::read_symlink("/proc/self/exe").parent_path() / "davado-pack";
        return std::system(fmt::format("'{}' -q '{}' --game-id {} --publish '{}' {}", packer.string(), packed.Path(),
                                       kMainland, server.root.Path(), options)
                               .c_str()) == 0;
    }

    void LogIn() {
        Launch(kMainland, fmt::format("CurResLoadType:1\nServerListPort:{0}\nUpdateServerPort:{0}\n", nginx.Port()));
        ASSERT_TRUE(RunToLogin());
    }

    // A member of this class, so it comes after the server folder of the base class and goes
    // before it.
    Nginx nginx{server.root.Path()};
};

TEST_F(PackedReleaseTest, TheClientRunsEachNewRelease) {
    for (const char* edition : {"first", "second"}) {
        ASSERT_TRUE(Pack(edition));
        LogIn();
        EXPECT_EQ(Lua("return edition"), edition);
    }
    EXPECT_EQ(Lua("return RUDavado.RUDavadoUtil.GetVersionFromLocal()"), "18.5.2");
    // The second release took version 2, as the 18.5.2 above shows, so a further release may not
    // claim that number again.
    EXPECT_FALSE(Pack("third", "--version 2 2>/dev/null"));

    UECalocBundleSize::GetInstance()->StartCheckSize();
    EXPECT_THAT(ReadFile(folders.DataPath("bundle.txt")), HasSubstr("资源总大小："));

    // Sizes for all loaded bundles but the last, the first of them twice: the first line counts, and the last bundle
    // adds -1 and is reported as unknown.
    std::string other;
    // Brings in one more bundle, because the report below needs at least one with a size and one
    // without. The callback writes a word also on failure, so that the wait ends either way.
    RUDavadoRoot::ResMgr()->GetAsset(
        "Assets&Resources&Config&other.txt",
        [&](const std::string&, const Ref<Object>& asset) { other = asset ? As<TextAsset>(asset)->Text() : "failed"; },
        LOADPRIORITY::NORMAL, ASSET_STAY_TYPE::USE_LIFE, LOAD_ASYNC::ASYNC);
    ASSERT_TRUE(RunUntil([&] { return !other.empty(); }));
    const List<std::string> loaded = RUDavadoRoot::ResMgr()->DLCMan()->BundleMap()->GetLoadedBundleLst();
    ASSERT_GE(loaded.Count(), 2);
    // The loop puts its lines in front of this text, so the first bundle's line with 2048 comes
    // before this one with 9999999 and is the one that counts.
    std::string manifest = fmt::format("1\n1 5 18 False 0 2\n0\n{}\n{}:9999999:x:0\r\n", loaded.Count(), loaded[0]);
    // Starts at the -1 of the unlisted last bundle: with three bundles loaded the sum is -1 + 2048
    // + 4096 = 6143.
    int64_t total = -1;
    for (int i = 0; i + 1 < loaded.Count(); ++i) {
        manifest = fmt::format("{}:{}:x:0\n", loaded[i], 2048 * (i + 1)) + manifest;
        total += 2048 * (i + 1);
    }
    folders.WriteData("Update/version.txt", manifest);
    UECalocBundleSize::GetInstance()->StartCheckSize();
    const List<std::string> report = Text::Split(ReadFile(folders.DataPath("bundle.txt")), '\n');
    EXPECT_EQ(report[0], "\xEF\xBB\xBF资源总大小：" + FormatSize(total)); // a text file begins with the byte-order mark
    EXPECT_EQ(report[1], fmt::format("使用bundle总数量：{}", loaded.Count()));
    EXPECT_EQ(report[2], loaded[0] + "--2.0 KB");
    // The bundles follow two heading lines, so the last of three stands at index 4, which is the
    // count plus one.
    EXPECT_EQ(report[loaded.Count() + 1], loaded[loaded.Count() - 1] + "--未知大小");
}

TEST_F(PackedReleaseTest, ARecordedSmallPackageFetchesWhatALoadNeeds) {
    ASSERT_TRUE(Pack("first"));
    LogIn();
    Lua("RUDavado.RUDavadoUtil.StartRecordBundle()");
    RunFrames(2);
    EXPECT_THAT(Lua("local util = RUDavado.RUDavadoUtil util.StopRecordBundle() return util.GetRecordBundleStr()"),
                HasSubstr(" KB (已结束)"));

    // The record taken after the first login decides what goes into the small package. The words
    // asset had not been loaded by then, so its bundle is left to the server.
    ASSERT_TRUE(Pack("first", "--small-package " + folders.DataPath("RecordeFile/smallpackageversion.txt")));
    fs::copy(packed.Path("StreamingAssets"), Application::PackagedFolder(), fs::copy_options::recursive);
    // Removing what the first login fetched leaves the client with the small package alone, like a
    // new installation.
    fs::remove_all(folders.DataPath("Update"));
    Device::Facts().reachability = Reachability::Carrier;
    LogIn();
    EXPECT_THAT(Installed(), testing::IsEmpty());

    std::string words;
    RUDavadoRoot::ResMgr()->GetAsset(
        "Assets&Resources&Data&Late&words.bytes",
        [&](const std::string&, const Ref<Object>& asset) { words = asset ? As<TextAsset>(asset)->Text() : "failed"; },
        LOADPRIORITY::NORMAL, ASSET_STAY_TYPE::USE_LIFE, LOAD_ASYNC::ASYNC);
    ASSERT_TRUE(RunUntil([] { return Lua("return agree ~= nil") == "true"; }));
    // The downloader of the first login may have left its scratch file, which its thread may be removing now: only
    // the names are read.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folders.DataPath("UpdateInGame"))) {
        if (entry.path().extension() != ".txt" && entry.path().filename() != "tmpfile")
            names.push_back(entry.path().filename());
    }
    // Each also accepts an empty list, so the folder may hold none of these entries, but no
    // finished bundle may be in it before the player agrees.
    EXPECT_THAT(names, testing::Each(testing::Eq("tmpasyndownload")));
    Lua("agree()");
    ASSERT_TRUE(RunUntil([&] { return !words.empty() && UEUpdateInGame::IsEndUpdate(); }));
    EXPECT_EQ(words, "from the server");
    EXPECT_TRUE(fs::exists(folders.DataPath("UpdateInGame/finish.txt")));
}

TEST_F(PackedReleaseTest, APemKeySignsWhatItsConvertedPublicKeyAccepts) {
    // As docs/publishing.md makes the key and converts its public half.
    const std::string pem = packed.Path("release-key.pem");
    const std::string keyText = packed.Path("public.txt");
    ASSERT_EQ(
        std::system(
            fmt::format("openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out '{0}' 2>/dev/null && "
                        "m=$(openssl rsa -in '{0}' -noout -modulus | cut -d= -f2 | basenc --base16 -d | base64 -w0) && "
                        "printf '<BitStrength>2048</BitStrength><RSAKeyValue><Modulus>%s</Modulus>"
                        "<Exponent>AQAB</Exponent></RSAKeyValue>' \"$m\" > '{1}'",
                        pem, keyText)
                .c_str()),
        0);
    folders.WriteApp("Assets/Resources/ServerList/public.txt", ReadFile(keyText));
    EXPECT_FALSE(Pack("first", fmt::format("--sign '{}' 2>/dev/null", keyText)));
    // A public key cannot sign, and the failure must come before anything is published.
    EXPECT_FALSE(fs::exists(server.root.Path("wexo/2_18/5/version.txt")));
    const std::string told = packed.Path("told.txt");
    ASSERT_TRUE(Pack("first", fmt::format("--sign '{}' 2>'{}'", pem, told)));
    EXPECT_EQ(ReadFile(told), "");
    EXPECT_TRUE(fs::exists(server.root.Path("wexo/2_18/5/version.txt.sig")));
    LogIn();
    EXPECT_EQ(Lua("return edition"), "first");

    // Also when quiet, the packer says once what an unsigned release risks, and how to sign.
    ASSERT_TRUE(Pack("unsigned", fmt::format("2>'{}'", told)));
    // The former release's signature has to go with it, since it was made for another version.txt.
    EXPECT_FALSE(fs::exists(server.root.Path("wexo/2_18/5/version.txt.sig")));
    const std::string warning = ReadFile(told);
    // Dropping empty pieces keeps the final line break from counting as a second line.
    EXPECT_EQ(Text::Split(warning, '\n', Text::EmptyPieces::Drop).size(), 1) << warning;
    EXPECT_THAT(warning, HasSubstr("the release is not signed, so whoever is on the network"));
    EXPECT_THAT(warning, HasSubstr("publish with --sign KEY"));
}

} // namespace
