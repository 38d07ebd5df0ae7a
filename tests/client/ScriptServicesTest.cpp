#include "client/RUDavadoUtil.h"
#include "client/UEMacroConf.h"
#include "host/system/Device.h"
#include "platform/Platform.h"
#include "support/ClientTest.h"

namespace RUDavado {
namespace {

using namespace std::string_literals;

TEST(NameHash, IsModuloOneLessThanTwoToThe32) {
    const std::pair<const char*, uint32_t> cases[] = {
        {"", 0}, {"abc", 96354}, {"attack", 2887708232}, {"é", 6214}, {"abcdefgh", 1259674374}};
    for (const auto& [text, hash] : cases)
        EXPECT_EQ(RUDavadoUtil::GetStringHashCode(text), hash) << text;
}

TEST(EngineSwitches, JudgeAndRewriteTexts) {
    EXPECT_TRUE(UEMacroConf::IsChinese("主干"));
    EXPECT_FALSE(UEMacroConf::IsChinese("") || UEMacroConf::IsChinese("主a"));
    std::string path = "Model&Hero.template";
    UEMacroConf::ProcessAndroidSkinPathName(path);
    EXPECT_EQ(path, "Model&Hero_Android.template");
}

class ScriptServices : public Testing::ClientTest {
protected:
    void Start() {
        Boot("Util, Bind = RUDavado.RUDavadoUtil, RUDavado.LuaBindUtil "
             "function Reader(bytes) return Host.ByteReader.New(Host.ArrayStream.New(bytes)) end");
        ASSERT_TRUE(RunTo(State::GAMELOGIN));
    }

    static void ExpectAnswers(std::initializer_list<std::pair<std::string, const char*>> cases) {
        for (const auto& [expression, answer] : cases)
            EXPECT_EQ(Lua("return " + expression), answer) << expression;
    }
};

TEST_F(ScriptServices, TheFacadeAnswersForTheBuildAndTheDevice) {
    Start();
    activity->Returns("GetDeviceName", "Pad 7,2"s);
    activity->Fails("GetMaxCpuFreq");
    Device::Facts().memoryMegabytes = 4000;
    ExpectAnswers({{"Util.GetStringHashCode(nil)", "0"},
                   {"Util.IsAmericaChannel() and Util.IsAmericaChannel(807)", "true"},
                   {"Util.IsAmericaChannel(800) or Util.IsAmericaChannel(808) or Util.IsInReview()", "false"},
                   {"Util.GetDeviceModel()", "Pad 7_2"},
                   {"Util.GetMaxCpuFreq()", "1200000"},
                   {"Util.GetMemoryLv()", "3"},
                   {"Util.GetPPI()", "921600"}});
    Device::Reset();

    folders.WriteData("debugconf.txt", "GameID:99\nMultiPackTest:true");
    Lua("Util.ReloadDebugConf()");
    ExpectAnswers({{"Util.IsUseChannelSDK()", "false"},
                   {"UEPlatform.Platform.GameID", "99"},
                   {"Util.IsInReview() and Util.IsShowReviewBackground()", "true"}});
}

TEST_F(ScriptServices, AnOverrideHandsTheDownloadToThePlatform) {
    Start();
    activity->Returns("SDKLBIsSmallPkg", true);
    EXPECT_EQ(Lua("return Util.IsLBSmallPackage()"), "false");
    Lua("Hooks.Instead('RUDavadoUtil.UseCustomDownloadInGame', function() return false end)"
        "Util.GetLBCurrentDLProporty()");
    RunFrames();
    ExpectAnswers({{"Util.IsLBSmallPackage()", "true"}, {"Util.DownloadProportionCallBack()", "100"}});
}

TEST_F(ScriptServices, ReadsNumbersAndBlocks) {
    Start();
    ExpectAnswers({{"Bind.BigNumberBitAnd(2^52 + 6, 2^52 + 3) == 2^52 + 2", "true"},
                   {"Bind.BigNumberBitOr(-1.5, 0) .. ' ' .. Bind.BigNumberBitNot(0)", "-1 -1"},
                   {"pcall(Bind.BigNumberBitNot, 2^63)", "false"},
                   {"Bind.ConvertLongToUInt(-1)", "4294967295"},
                   {R"(Bind.ReadUInt64FromBr(Reader(("\255"):rep(8))) == 2^64)", "true"},
                   {R"(Bind.ReadUnicodeString(Reader("h\0i\0\0\0"), 3))", "hi"},
                   {R"(pcall(Bind.ReadUnicodeString, Reader("h\0"), 2))", "false"},
                   {"Bind.ConvertStringToByteArray(Bind.ConvertBinaryReaderToString(Reader('abc'), 2)):ToText()", "ab"},
                   {R"(#Bind.zLibUnCompress(4, "\120\156\75\4\0\0\98\0\98"))", "4"},
                   {R"(pcall(Bind.GetReaderAndIndexReader, Reader("i\255\255\255\255d"), 1))", "false"},
                   {"Bind.LuaFindFile('UELuaMain'):match('Lua/UELuaMain.lua$')", "Lua/UELuaMain.lua"},
                   {"Bind.LuaFindFile('no.such')", "nil"}});
    EXPECT_EQ(Lua(R"(local data, index = Bind.GetReaderAndIndexReader(Reader("\7\1\0\0\0\9"), 1)
        return index:ReadByte() .. data:ReadByte())"),
              "79");
}

TEST_F(ScriptServices, LoadsTablesOfTexts) {
    const std::string threeTexts = "\3\0\0\0"
                                   "\7\0\0\0\3\0\0\0h\0i\0\0\0"
                                   "\7\0\0\0\1\0\0\0x\0"
                                   "\2\0\0\0\0\0\0\0"s;
    folders.WriteApp("Assets/Resources/Data/good.bytes", threeTexts);
    folders.WriteApp("Assets/Resources/Data/cut.bytes", threeTexts.substr(0, 15));
    folders.WriteApp("Assets/Resources/Config/plain.txt", "text");
    Start();
    Lua("function Load(name, code) return Bind.LoadTextAsset('Assets&Resources&Data&' .. name, code) end");
    ExpectAnswers({{"Load('good.bytes', 1)[7] .. Load('good.bytes', 1)[2]", "hi"},
                   {"Load('good.bytes', 0) or Load('cut.bytes', 1) or Load('missing.bytes', 1)", "nil"},
                   {"Bind.GetTextString('Assets&Resources&Config&plain.txt', 0)", "text"},
                   {"Bind.HasAsset('Assets&Resources&Config&plain.txt')", "true"}});
    EXPECT_EQ(log.Count("LoadData Error, path == "), 2);
}

} // namespace
} // namespace RUDavado
