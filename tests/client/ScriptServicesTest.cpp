/*
 * Tests the engine functions that Lua scripts call, mostly through a booted client: a Lua
 * expression calls the function and its result is compared as text. Other checks read what reached
 * the platform's activity, the log, the engine root and its managers, or hooks set from Lua that
 * record or replace an engine call. Files and debug settings must be written before the step that
 * reads them, often before Start. Platform, device, update and root state is process-wide, so
 * several tests put values back. The first tests need no client and call C++ directly.
 */
#include "action/UEActionManData.h"
#include "action/items/UEAnimationAction.h"
#include "attack/UEAttackActionMan.h"
#include "attack/effect/UEEffect.h"
#include "attack/effect/UEEffectPool.h"
#include "attack/play/UEAttackActionImplement.h"
#include "client/RUDavadoRoot.h"
#include "client/RUDavadoUtil.h"
#include "client/UEMacroConf.h"
#include "client/script/UELuaManager.h"
#include "core/UEGameObjectUtil.h"
#include "entity/UEActorEntity.h"
#include "files/RUDavadoFileUtil.h"
#include "host/asset/TextAsset.h"
#include "host/object/Level.h"
#include "host/object/Log.h"
#include "host/render/Camera.h"
#include "host/system/Device.h"
#include "host/text/DateTime.h"
#include "host/text/Strings.h"
#include "platform/Platform.h"
#include "platform/sdk/SDKMan.h"
#include "render/UERenderLayerDef.h"
#include "render/camera/UECamera.h"
#include "resource/UEResourceMan.h"
#include "resource/queue/UEAssetLoadingMan.h"
#include "resource/queue/UEBundleLoadingMan.h"
#include "scene/UEScene.h"
#include "scenedata/records/UEScnDataDynamicObj.h"
#include "scenedata/records/UEScnDataMine.h"
#include "support/ActorTest.h"
#include "support/ClientTest.h"
#include "support/Files.h"
#include "support/Hero.h"
#include "support/HostTest.h"
#include "support/LaidBytes.h"
#include "support/MapFiles.h"
#include "update/UECheckVersion.h"
#include "update/UEConfigCtrl.h"
#include "update/UEUpdateInGame.h"
#include "update/UEUpdateUtil.h"

namespace RUDavado {
namespace {

using namespace std::string_literals;
using testing::HasSubstr;

// The hash takes each byte in turn as h * 31 + byte. abc gives (97 * 31 + 98) * 31 + 99 = 96354; é
// is two UTF-8 bytes and gives 195 * 31 + 169 = 6214, so bytes count and not characters. Only the
// last case outgrows 32 bits: modulo 4294967295 it is 1259674374, where plain 32-bit wrapping
// would give 1259673732.
TEST(NameHash, IsModuloOneLessThanTwoToThe32) {
    const std::pair<const char*, uint32_t> cases[] = {
        {"", 0}, {"abc", 96354}, {"attack", 2887708232}, {"é", 6214}, {"abcdefgh", 1259674374}};
    for (const auto& [text, hash] : cases)
        EXPECT_EQ(RUDavadoUtil::GetStringHashCode(text), hash) << text;
}

/// Before the main frame there is no SDK bridge.
using BuildQuestions = Testing::HostTest;

// The four switches that bear on the answer are process-wide, so each former value is put back at
// the end. The update's flag is true, yet an overseas id with the SDK leaves the question to the
// bridge, and without one the answer is false. MultiPackTest is off because it would answer true
// by itself.
TEST_F(BuildQuestions, OverseasWithTheSdkButNoBridgeYetIsNotInReview) {
    ASSERT_FALSE(SDKMan::GetInstance());
    const GAME_ID formerId = std::exchange(Platform::GameID, GAME_ID::AMERICA_PC_INTRANET_PUBLISH);
    const bool formerNoSdk = std::exchange(Platform::ForceNoSDK, false);
    const bool formerPack = std::exchange(PlatformInternal::MultiPackTest, false);
    const bool formerReview = std::exchange(UE::Update::UEConfigCtrl::Get()->InArraign, true);
    EXPECT_FALSE(RUDavadoUtil::IsInReview());
    Platform::ForceNoSDK = true;
    EXPECT_TRUE(RUDavadoUtil::IsInReview()) << "without the SDK the update's flag answers";
    Platform::GameID = formerId;
    Platform::ForceNoSDK = formerNoSdk;
    PlatformInternal::MultiPackTest = formerPack;
    UE::Update::UEConfigCtrl::Get()->InArraign = formerReview;
}

// Empty text does not count as Chinese, and one Latin letter is enough to refuse a text. The
// Android suffix is put before the extension, in the caller's own string.
TEST(EngineSwitches, JudgeAndRewriteTexts) {
    EXPECT_TRUE(UEMacroConf::IsChinese("主干"));
    EXPECT_FALSE(UEMacroConf::IsChinese("") || UEMacroConf::IsChinese("主a"));
    std::string path = "Model&Hero.template";
    UEMacroConf::ProcessAndroidSkinPathName(path);
    EXPECT_EQ(path, "Model&Hero_Android.template");
    EXPECT_TRUE(UEMacroConf::IsNoLog(LOG_TYPE::LOG_NO) && !UEMacroConf::IsNoLog(LOG_TYPE::LOG_FILE));
    EXPECT_FALSE(UEMacroConf::IsKelvoEditor());
    EXPECT_THAT(UEMacroConf::GetMemeryInfo(), testing::MatchesRegex("memery: \nGCTotalMemory:[0-9]+M\n"));

    // The figure is in mebibytes of the heap. The sanitizers keep a heap of their own.
    if (__has_feature(address_sanitizer) || __has_feature(thread_sanitizer))
        return;
    // The text has an earlier colon after its first word, so the search starts at GCTotalMemory;
    // stoi then stops at the M behind the digits.
    const auto figure = [] {
        const std::string info = UEMacroConf::GetMemeryInfo();
        return std::stoi(info.substr(info.find(':', info.find("GCTotalMemory")) + 1));
    };
    // Called through a volatile pointer, so that the compiler cannot leave the block out.
    void* (*volatile allocate)(size_t) = std::malloc;
    // 256 << 20 is 268435456 bytes, or 256 mebibytes. The margin of 3 leaves room for rounding in
    // both figures and for other allocations in between.
    const int before = figure();
    void* block = allocate(size_t{256} << 20);
    const int after = figure();
    std::free(block);
    EXPECT_NEAR(after - before, 256, 3);
}

// Start is called by each test and not by a set-up step, so a test can write files before the
// client boots and reads them.
class ScriptServices : public Testing::ClientTest {
protected:
    // Util, Bind and Reader become globals for the later scripts; Reader turns a Lua string of
    // bytes into a ByteReader. A failed ASSERT here ends only this function, and the test that
    // called it goes on.
    void Start() {
        Boot("Util, Bind = RUDavado.RUDavadoUtil, RUDavado.LuaBindUtil "
             "function Reader(bytes) return Host.ByteReader.New(Host.ArrayStream.New(bytes)) end");
        ASSERT_TRUE(RunTo(State::GAMELOGIN));
    }

    // Answers are compared as text, so numbers, booleans and nil are written as Lua prints them.
    // The list keeps only pointers to the answers: a temporary string's c_str() may be passed,
    // since it lives until the whole call is over, but it must not be kept longer.
    static void ExpectAnswers(std::initializer_list<std::pair<std::string, const char*>> cases) {
        for (const auto& [expression, answer] : cases)
            EXPECT_EQ(Lua("return " + expression), answer) << expression;
    }
};

TEST_F(ScriptServices, TheFacadeAnswersForTheBuildAndTheDevice) {
    Start();
    // The comma in the name comes back as an underscore, while the log line keeps it. The
    // processor query is made to fail, and 1200000 is what is answered then. 4000 megabytes give
    // memory level 3.
    activity->Returns("GetDeviceName", "Pad 7,2"s);
    activity->Fails("GetMaxCpuFreq");
    Device::Facts().memoryMegabytes = 4000;
    // 801 and 807 are accepted, and their outer neighbours 800 and 808 are not. In Lua an or chain
    // is false only if each part is, so one expression can refuse several cases.
    ExpectAnswers({{"Util.GetStringHashCode(nil)", "0"},
                   {"Util.IsAmericaChannel() and Util.IsAmericaChannel(801) and Util.IsAmericaChannel(807)", "true"},
                   {"Util.IsAmericaChannel(800) or Util.IsAmericaChannel(808) or Util.IsInReview()", "false"},
                   {"Util.IsAmericaChannel(-2)", "false"},
                   {"Util.GetDeviceModel()", "Pad 7_2"},
                   {"Util.GetMaxCpuFreq()", "1200000"},
                   {"Util.GetMemoryLv()", "3"},
                   {"Util.GetPPI()", "921600"}});
    EXPECT_TRUE(log.Contains("GetDeviceModel:Pad 7,2"));
    Device::Reset();
    // The local manifest's head holds the version, the branch and the app-package version, in that order.
    EXPECT_EQ(Lua("return Util.GetVersionFromLocal()"), "");
    // The head reads 3 5 18 and the answer 18.5.3: the numbers are put out in the reverse of their
    // order in the file. Before the file exists the answer is empty text.
    folders.WriteData("Update/version.txt", "1\n3 5 18 False 0 2\n");
    EXPECT_EQ(Lua("return Util.GetVersionFromLocal()"), "18.5.3");

    // 99 lies just below 100, the first id with the channel SDK. MultiPackTest is enough for the
    // review answer, its background and the multi-package answer.
    folders.WriteData("debugconf.txt", "GameID:99\nMultiPackTest:true");
    Lua("Util.ReloadDebugConf()");
    ExpectAnswers({{"Util.IsUseChannelSDK()", "false"},
                   {"UEPlatform.Platform.GameID", "99"},
                   {"Util.IsInReview() and Util.IsShowReviewBackground() and Util.IsMultiPackage()", "true"}});
    // The channel SDK from game id 100 on, unless it is switched off.
    for (const auto& [settings, answer] : {std::pair{"GameID:100", "true"}, {"GameID:100\nForceNoSDK:true", "false"}}) {
        // A changed file has no effect until ReloadDebugConf reads it, so each case writes,
        // reloads and then asks.
        folders.WriteData("debugconf.txt", settings);
        EXPECT_EQ(Lua("Util.ReloadDebugConf() return Util.IsUseChannelSDK()"), answer) << settings;
    }
    // Overseas with the channel SDK the bridge says whether the store reviews the build; else the update's flag.
    Lua("Hooks.Instead('SDKMan.SDKIsReview', function() return true end)");
    // The bridge is hooked to say true while the update's flag is false, so the answer tells which
    // was asked. 801 with the SDK gives the bridge's true; 801 without it, and 800, which is not
    // overseas, give the flag's false.
    for (const auto& [settings, answer] : {std::pair{"GameID:801\nForceNoSDK:false", "true"},
                                           {"GameID:801\nForceNoSDK:true", "false"},
                                           {"GameID:800\nForceNoSDK:false", "false"}}) {
        // MultiPackTest is written out as false, because true would answer the review question
        // whatever the bridge or the flag says.
        folders.WriteData("debugconf.txt", settings + "\nMultiPackTest:false"s);
        EXPECT_EQ(Lua("Util.ReloadDebugConf() return Util.IsInReview()"), answer) << settings;
    }
    // The settings of the last case, id 800 with the SDK, are still in force. The flag goes back
    // to false in the same script, after the answer has been taken.
    EXPECT_EQ(Lua("UE.Update.UEConfigCtrl.Get().InArraign = true local answer = Util.IsInReview() "
                  "UE.Update.UEConfigCtrl.Get().InArraign = false return answer"),
              "true")
        << "on the mainland the update says whether the store reviews the build";
    // Without the bridge there is no review.
    folders.WriteData("debugconf.txt", "GameID:801\nForceNoSDK:false\nMultiPackTest:false");
    Lua("Util.ReloadDebugConf()");
    // The object is gone once the frames have run, so the instance is checked after them. The hook
    // that says true is still in place; the answer false shows that it is not reached without a
    // bridge.
    UEGameObjectUtil::Destroy(SDKMan::GetInstance()->GetSceneObject());
    RunFrames();
    ASSERT_FALSE(SDKMan::GetInstance());
    EXPECT_EQ(Lua("return Util.IsInReview()"), "false");
    Lua("Hooks.Remove('SDKMan.SDKIsReview')");
}

TEST_F(ScriptServices, AnEditionCanAlwaysShowTheReviewBackground) {
    // The switch is found in two steps: the multi-package file names edition.txt, and that
    // packaged file holds the setting, whose value is accepted in capitals. The background is
    // shown although the review answer itself stays false.
    folders.WriteApp("Assets/Resources/Update/MultiPackage/MultiPackage.txt", "TextConfigPath = edition.txt\n");
    folders.WritePackaged("edition.txt", "IsAlwaysShowReviewBackground = TRUE\n");
    Start();
    ExpectAnswers({{"Util.IsIOSMultiPackageInReview()", "false"}, {"Util.IsShowReviewBackground()", "true"}});
}

TEST_F(ScriptServices, AnOverrideHandsTheDownloadToThePlatform) {
    Start();
    // The platform's answers are chosen so that they cannot be taken for the updater's: finished
    // is the opposite of what the updater says at this moment, and the sizes are 1234 and 5678.
    activity->Returns("SDKLBIsSmallPkg", true);
    const bool finished = !UE::Update::UEUpdateInGame::Get()->IsDownloadFinished();
    activity->Returns("SDKLBIsDownloadFinished", finished);
    activity->Returns("SDKLBGetCurrentDLSize", int64_t{1234});
    activity->Returns("SDKLBGetTotalDLSize", int64_t{5678});
    // The platform already says true here. The answer false shows that it is not asked as long as
    // the in-game updater serves the download.
    EXPECT_EQ(Lua("return Util.IsLBSmallPackage()"), "false");
    // The in-game updater's figures differ from the platform's, which alone are asked.
    Lua("UE.Update.UEUpdateInGame.Get():ShowLoadPercent(30, 100)"
        "Hooks.Instead('RUDavadoUtil.UseCustomDownloadInGame', function() return false end)"
        "Util.GetLBCurrentDLProporty() Util.OpenLBDownload() Util.CloseLBDownload()");
    RunFrames();
    // With UseCustomDownloadInGame answering false, the same questions go to the platform. The
    // proportion reads 100 and not the 30 that the updater was just told.
    ExpectAnswers({{"Util.IsLBSmallPackage()", "true"},
                   {"Util.DownloadProportionCallBack()", "100"},
                   {"Util.IsLBDownloadFinished()", finished ? "true" : "false"},
                   {"Util.GetLBCurrentDLSize()", "1234"},
                   {"Util.GetTotalDLSize()", "5678"}});
    EXPECT_EQ(activity->CallsOf("SDKLBOpenDownload").Count(), 1);
    EXPECT_EQ(activity->CallsOf("SDKLBCloseDownload").Count(), 1);
}

TEST_F(ScriptServices, ThePlainForwardsReachTheirSubsystems) {
    folders.WritePackaged("notice.txt", "packaged text");
    folders.WriteData("unsigned.txt", "no signature");
    Start();
    activity->Returns("SDKGetBatteryPct", 0.5f);
    activity->Returns("hasDeviceSimulator", true);
    Lua("Util.CopyTextToSystemClipboard('copied') Util.StopOrResumeJPush(true)");
    // The difference of 1 and the totals of 1 each after the next call together prove that the
    // first call made one stop and no resume, and the second only a resume.
    EXPECT_EQ(activity->CallsOf("StopPush").Count() - activity->CallsOf("ResumePush").Count(), 1);
    Lua("Util.StopOrResumeJPush(false)");
    ASSERT_EQ(activity->CallsOf("CopyTextToClipboard").Count(), 1);
    EXPECT_EQ(std::get<std::string>(activity->CallsOf("CopyTextToClipboard")[0][0]), "copied");
    EXPECT_EQ(activity->CallsOf("StopPush").Count(), 1);
    EXPECT_EQ(activity->CallsOf("ResumePush").Count(), 1);
    // Where the right answer depends on the build or on the updater, it is worked out here from
    // the same state, so the list holds for whatever id and flags the fixture runs with.
    ExpectAnswers(
        {{"Util.GetBatterLevel()", "0.5"},
         {"Util.GetHasDeviceSimulator()", "true"},
         {"Util.GetCurGameID()", std::to_string(static_cast<int>(UEPlatform::Platform::GameID)).c_str()},
         {"Util.Is64BitMachine()", "true"},
         {"Util.IsAmericaEditorOrPC() == UEPlatform.Platform.ForceNoSDK", "true"},
         {"Util.IsMultiPackage() or Util.IsIOSMultiPackageInReview()", "false"},
         {"Util.GetStreamingAssetsPath() == Host.Application.PackagedFolder", "true"},
         {"Util.LoadFileFromStreamingAssets('notice.txt')", "packaged text"},
         {"Util.SignatureVerifyFile(Host.Application.DataFolder .. '/unsigned.txt')", "false"},
         {"Util.GetGpuType() == Host.Device.GraphicsName", "true"},
         {"Util.IsDiffGameID()",
          UE::Update::UEConfigCtrl::Get()->Game_ID != static_cast<int>(UEPlatform::Platform::GameID) ? "true"
                                                                                                     : "false"},
         {"Util.IsLBDownloadFinished()", UE::Update::UEUpdateInGame::Get()->IsDownloadFinished() ? "true" : "false"}});

    const Handle<Camera> lens = RUDavadoRoot::UECamera()->GetCameraIncludeSeq();
    ASSERT_TRUE(lens);
    // The mask at the start serves both checks. Switching layer 3 off clears one bit, mask & ~8.
    // The layer is switched on again before the scene effects go, so the second check again
    // expects the first mask less a single bit; this relies on layer 3 being visible at the start.
    const uint32_t mask = lens->cullingMask;
    Lua("Util.SetCullLayer(3, false) Util.SetMSAABySetting(true)");
    EXPECT_EQ(lens->cullingMask, mask & ~(1u << 3));
    EXPECT_TRUE(lens->allowMultisampling);
    EXPECT_EQ(
        Lua("Util.SetBloomBySetting(true) local on = Bind.GetCurImageEffect().isShowBloomNew "
            "Util.SetBloomBySetting(false) return tostring(on) .. tostring(Bind.GetCurImageEffect().isShowBloomNew)"),
        "truefalse");
    Lua("Util.SetCullLayer(3, true) Util.SetScnEffectCull(false)");
    EXPECT_EQ(lens->cullingMask, mask & ~(1u << UERenderLayerDef::RL_SCN_EFFECT));

    // Both files are looked for by their bare names, so they are expected in the working
    // directory.
    Lua("Util.SaveEntity() Util.SaveEffect() Util.ReleaseEffectPool()");
    EXPECT_TRUE(std::filesystem::exists("entity.txt") && std::filesystem::exists("effect.txt"));
}

TEST_F(ScriptServices, TheSmallServicesAnswerFromLua) {
    // hi in UTF-16 is four bytes, two of them zero, hence the s suffix. The other file ends in the
    // byte E9, which is é in Latin-1 and nothing in ASCII.
    folders.WriteApp("Assets/Resources/Config/utf16.txt", "h\0i\0"s);
    folders.WriteApp("Assets/Resources/Config/latin.txt", "caf\xE9");
    Start();
    Lua("called = 0 Bind.CallAction(function() called = called + 1 end)");
    // marshal_string_single puts the length in front of the text, so the pointer leads to the
    // bytes 2, o and k. Code 0 gives them back as three characters. Code 1 reads UTF-16: 02 and
    // 6F, lowest first, make the character 6F02, and the odd third byte is dropped.
    const std::string address = "VORN.Common.OctetsStream.New():marshal_string_single('ok'):get_buffer_ptr()";
    // Here the length byte is 4 and two zero bytes follow ok. Read as five bytes, the text comes
    // back without the zeros at its end.
    const std::string padded = "VORN.Common.OctetsStream.New():marshal_string_single('ok\\0\\0'):get_buffer_ptr()";
    // Code 2 turns the byte E9 into a question mark and code 3 makes it é. aGk= is hi in Base64. A
    // size of 1048576 raises an error instead of being read. Eight bytes of 255 make -1 as a
    // signed number. An asset or object that is not there gives nil.
    ExpectAnswers({{"called", "1"},
                   {"Bind.GetPlatform()", "2"},
                   {"Bind.GetSystemEnvironmentCurrentDirectory() == Host.Application.AppFolder", "true"},
                   {"Bind.GetRealTimeSinceStartUp() >= 0", "true"},
                   {"Bind.ConvertByteArrayToString('hi')", "aGk="},
                   {R"(Bind.UnicodeTrimEnd("h\0i\0\0\0"))", "hi"},
                   {"Bind.GetTextString('Assets&Resources&Config&utf16.txt', 1)", "hi"},
                   {"Bind.GetTextAsset('Assets&Resources&Config&utf16.txt') ~= nil", "true"},
                   {"Bind.GetTextAsset('Assets&Resources&Config&none.txt')", "nil"},
                   {"Bind.GetIncodingStringByPtrAndSize(" + address + ", 3, 0)", "\2ok"},
                   {"Bind.GetIncodingStringByPtrAndSize(" + address + ", 3, 1)", "\u6F02"},
                   {"Bind.GetIncodingStringByPtrAndSize(" + padded + ", 5, 0)", "\4ok"},
                   {"Bind.GetTextString('Assets&Resources&Config&latin.txt', 2)", "caf?"},
                   {"Bind.GetTextString('Assets&Resources&Config&latin.txt', 3)", "caf\u00E9"},
                   {"pcall(Bind.GetIncodingStringByPtrAndSize, " + address + ", 1048576, 0)", "false"},
                   {R"(Bind.ReadInt64FromBr(Reader(("\255"):rep(8))))", "-1"},
                   {"Bind.FindGameObject('UERoot') ~= nil and Bind.FindGameObject('no such') == nil", "true"},
                   {"Bind.GetCurImageEffect() ~= nil", "true"}});
    // A suspended function resumes once a frame, through the root behaviour.
    Lua("steps = 0 Routine.Start(function() for _ = 1, 3 do steps = steps + 1 Routine.WaitFrames(1) end end)");
    // The function runs at once up to its first wait, hence 1. Each wait ends a frame later, and
    // after the third step the loop is over, so five frames still give 3.
    EXPECT_EQ(Lua("return steps"), "1");
    RunFrames(5);
    EXPECT_EQ(Lua("return steps"), "3");

    // The engine's empty points get their effect from a script override: here every console line.
    Lua("heard = '' Hooks.After('UEMacroConf.WriteBundleLog', function(...) heard = heard .. table.concat({...}) end)"
        "RUDavado.UELogMan.LogMsg('probe line') Hooks.Remove('UEMacroConf.WriteBundleLog')");
    EXPECT_THAT(Lua("return heard"), HasSubstr("probe line"));
    // The interface's lighting holds until it is given back.
    Lua("White, Black, Down = Host.Color(1, 1, 1, 1), Host.Color(0, 0, 0, 1), Host.Vector3(0, -1, 0)"
        "Bind.SetSceneLight(White, Black, 0.75, Down) Bind.SetUIDiffuseParam(White, Black, 0.5, Down)");
    // The interface's 0.5 lies over the scene's 0.75, which has to be remembered meanwhile: the
    // recovery takes no arguments and still brings 0.75 back.
    const std::string factor = "return Host.Shader.Globals:GetFloat('_DiffuseFactor')";
    EXPECT_EQ(Lua(factor), "0.5");
    Lua("Bind.RecoverDiffuseParamFromUI()");
    EXPECT_EQ(Lua(factor), "0.75");
    // These two give no result to compare; the last check of the test, that no exception was
    // logged, covers them. In the lists below a step is noted when it ends, so the root's clean-up
    // stands after the two pools that it cleans itself, effects and entities, both as UEPool. GC,
    // behind the bar, leaves out the two steps of the interface.
    Lua("Bind.GC() Bind.DumpOctetsStreamPool()");
    // The clean-ups' steps, in order.
    EXPECT_EQ(Lua(R"lua(local steps, heard = {"UELuaManager.LuaGC", "UIManager.ReleaseAllCachePanel",
            "UIManager.ClearEffectPool", "UEPool.CleaningUpMemory", "RUDavadoRoot.CleaningUpMemory"}, {}
        for _, step in ipairs(steps) do
            Hooks.After(step, function(_, all) heard[#heard + 1] = step .. "(" .. tostring(all) .. ")" end)
        end
        Bind.ClearMemory() heard[#heard + 1] = "|" Bind.GC()
        for _, step in ipairs(steps) do Hooks.Remove(step) end
        return table.concat(heard, " "))lua"),
              "UELuaManager.LuaGC(nil) UIManager.ReleaseAllCachePanel(nil) UIManager.ClearEffectPool(nil) "
              "UEPool.CleaningUpMemory(false) UEPool.CleaningUpMemory(false) RUDavadoRoot.CleaningUpMemory(false) | "
              "UELuaManager.LuaGC(nil) UEPool.CleaningUpMemory(false) UEPool.CleaningUpMemory(false) "
              "RUDavadoRoot.CleaningUpMemory(false)");
    EXPECT_FALSE(log.Contains("Exception")) << log.Errors();
}

TEST_F(ScriptServices, ScriptsMakeLayAndDestroyObjectsAndTakeAssets) {
    folders.WriteApp("Assets/Resources/Effect/Spark.template", R"({"name": "Spark"})");
    Start();
    // A name gains (Clone) with each copy: the child is Spark(Clone), and the copy of the child
    // Spark(Clone)(Clone). The template sets no layer, so the child's 9 comes from its parent.
    EXPECT_EQ(Lua(R"(local parent = Bind.NewGameObject("Parent")
        Bind.SetLayer(parent, 9)
        local spark = Bind.GetAsset("Assets&Resources&Effect&Spark.template", false)
        local child = Bind.CreateChild(parent, spark)
        local copy = Bind.Instantiate(child)
        local answer = child.Layer .. " " .. tostring(child:GetTransform().Parent == parent:GetTransform()) .. " " ..
            copy.Name
        Bind.Destroy(copy)
        Bind.ReleaseAsset("Assets&Resources&Effect&Spark.template")
        return answer)"),
              "9 true Spark(Clone)(Clone)");
    // The copy is looked for after the frames have run. Its doubled ending belongs to it alone, so
    // the search cannot hit the child, which lives on.
    RunFrames();
    EXPECT_FALSE(SceneObject::Find("Spark(Clone)(Clone)"));

    // A timed move of an object's own position, with its finish heard once.
    Lua(R"(mover, arrived = Bind.NewGameObject("Mover"), 0
        Bind.GameObjTweenPos(Host.Vector3(2, 0, 0), Host.Vector3(6, 0, 0), false, mover, 1, 0, true,
            function() arrived = arrived + 1 end))");
    // Half of the one second has passed: x is between 2 and 6, checked with a margin at both ends
    // because the frames need not hit the middle, and the finish has not been called.
    RunSeconds(0.5);
    EXPECT_EQ(Lua("local x = mover:GetTransform().Position.x return tostring(x > 2.5 and x < 5.5) .. arrived"),
              "true0");
    // This second takes the time well past the end. x stays at 6, and the callback has run once
    // and not again on the later frames.
    RunSeconds(1);
    EXPECT_EQ(Lua("return mover:GetTransform().Position.x .. ' ' .. arrived"), "6 1");
    // A move below a parent, in the world's space and then in the parent's.
    Lua(R"(inner = Bind.NewGameObject("Inner")
        inner:GetTransform().Parent = mover:GetTransform()
        Bind.GameObjTweenPos(Host.Vector3(0, 0, 0), Host.Vector3(1, 0, 0), false, inner, 0.5, 0, true, nil))");
    // mover stands at x = 6. In the world's space the move ends at 1 whatever the parent; in the
    // parent's space the same target 1 ends at 6 + 1 = 7.
    RunSeconds(1);
    EXPECT_EQ(Lua("return inner:GetTransform().Position.x"), "1");
    Lua("Bind.GameObjTweenPos(Host.Vector3(0, 0, 0), Host.Vector3(1, 0, 0), true, inner, 0.5, 0, true, nil)");
    RunSeconds(1);
    EXPECT_EQ(Lua("return inner:GetTransform().Position.x"), "7");

    // A level-loaded handler hears the level and its mode; one taken back hears nothing.
    Lua(R"(function Heard(level, mode) Note("Loaded", level.Name, mode) end
        function Withdrawn() Note("Withdrawn") end
        Bind.AddSceneLoadedAction(Heard, true)
        Bind.AddSceneLoadedAction(Withdrawn, true)
        Bind.AddSceneLoadedAction(Withdrawn, false)
        function Entered() Note("Entered") end
        Bind.SetOnEnterSceneAction(Entered, true)
        Bind.SetOnEnterSceneAction(Withdrawn, true)
        Bind.SetOnEnterSceneAction(Withdrawn, false))");
    // Empties the list of notes, so that what was noted before is not taken for a call of these
    // handlers.
    TakeCalls();
    // The level load alone must not call Entered, which waits for the scene's own callback below.
    // Heard receives the mode as a number, hence the cast in the expected text.
    Level::Enter("Town", {}, LevelLoadMode::Single);
    RunFrames(3);
    Lua("Bind.AddSceneLoadedAction(Heard, false)");
    EXPECT_EQ(TakeCalls(), "Loaded(Town," + std::to_string(static_cast<int>(LevelLoadMode::Single)) + ")");
    // What the scene calls once its map is in.
    RUDavadoRoot::Scene()->OnEnterSceneCallBack();
    EXPECT_EQ(TakeCalls(), "Entered()");

    // The updater never sees Wi-Fi after the test switch.
    Device::Facts().reachability = Reachability::LocalNetwork;
    EXPECT_TRUE(UE::Update::UEUpdateUtil::IsCurrentNetworkWiFi());
    // The switch is the static ForceNoWifi. It would outlive the test, so it is cleared by hand
    // below, and the device's facts are reset with it.
    Lua("Bind.Test()");
    EXPECT_FALSE(UE::Update::UEUpdateUtil::IsCurrentNetworkWiFi());
    UEPlatform::PlatformInternal::ForceNoWifi = false;
    Device::Reset();
}

TEST_F(ScriptServices, ScriptsReadTheEngineRootAndReplaceIt) {
    Start();
    Lua("R = RUDavado.RUDavadoRoot");
    // Taken first because the line may already be in the log. The list below asks the question
    // once: the or goes on to it since IsLowMemoryIphone answers false.
    const int asked = log.Count("IsIosLowMemoryIphone: False");
    // An and chain in Lua gives its last value when the others hold, and 0 counts as true there,
    // so the first answer is LogTime itself.
    ExpectAnswers({{"R.IsRunning and not R.IsEditor and R.Root.LogTime", "0"},
                   {"R.LoadFromResource and not R.LoadFromBundle and not R.LoadFromBundleAndRes", "true"},
                   {"R.ResLoadType == RUDavado.RES_LOAD_TYPE.RESLOAD_FROM_RESOURCES", "true"},
                   {"R.MemoryLevel == RUDavado.MEMORY_LEVEL.MEMORY_HIGH", "true"},
                   {"R.HasBase64Coder or R.IsSmallPackage or R.InPack or R.IsEnableGarCode", "false"},
                   {"R.PersistentDataPath == Host.Application.DataFolder", "true"},
                   {"R.IsLowMemoryIphone() or R.IsIosLowMemoryIphone() or R.AllShadersHaveWarmup", "false"},
                   {"R.AysnDownLoadMan", "nil"},
                   {"#{R.Scene, R.UECamera, R.SoundMan, R.UEAttackActionMan, R.UEAimMan, R.EffectPool, R.EntityPool, "
                    "R.CheckVersion}",
                    "8"}});
    EXPECT_EQ(log.Count("IsIosLowMemoryIphone: False"), asked + 1) << "it logs at every call";
    Lua("R.InPack, R.DebugAABBBox = true, true R.Root:CleaningUpMemory(false)");
    EXPECT_TRUE(RUDavadoRoot::InPack() && RUDavadoRoot::DebugAABBBox);

    // A reset keeps the load type and the flags, and gives the queues their own limits again.
    Lua("R.SetPlatformInfo(RUDavado.LOG_TYPE.LOG_FILE_AND_CONSOLE, 2, 4, false)");
    // The two numbers of SetPlatformInfo are the limits for bundles and for assets, in that order.
    // They are chosen unlike the queues' own 3, so that the reset below shows.
    EXPECT_EQ(RUDavadoRoot::ResMgr()->BundleLoadingMan()->MaxLoadingNum, 2);
    EXPECT_EQ(RUDavadoRoot::ResMgr()->AssetLoadingMan()->MaxLoadingNum, 4);
    // The old objects are held in locals for the comparison: the root and the resource manager
    // must both be new, while the load type and InPack come through.
    EXPECT_EQ(Lua(R"(local root, resources = R.Root, R.ResMgr
        R.Reset()
        return tostring(R.Root ~= root and R.ResMgr ~= resources and R.LoadFromResource and R.InPack))"),
              "true");
    EXPECT_EQ(RUDavadoRoot::ResMgr()->BundleLoadingMan()->MaxLoadingNum, 3);
    EXPECT_EQ(RUDavadoRoot::ResMgr()->AssetLoadingMan()->MaxLoadingNum, 3);
    EXPECT_TRUE(Host::Log::Enabled()) << "the engine's console logging is kept too";
    // The flags survive a reset, as just shown, so they are cleared by hand.
    Lua("R.InPack, R.DebugAABBBox = false, false");

    // Only 1 is the low-memory level.
    RUDavadoRoot::SetCacheLevelByMemory(MEMORY_LEVEL::MEMORY_MIDDLE);
    EXPECT_FALSE(RUDavadoRoot::IsLowMemoryIphone());
    RUDavadoRoot::SetCacheLevelByMemory(MEMORY_LEVEL::MEMORY_LOW);
    EXPECT_TRUE(RUDavadoRoot::IsLowMemoryIphone());
    RUDavadoRoot::SetCacheLevelByMemory(MEMORY_LEVEL::MEMORY_HIGH);

    // In bundle mode the out-log is written again once 5 seconds have passed, and in no other mode.
    const Ref<RUDavadoRoot> root = RUDavadoRoot::Root();
    // Moves the clock on to a whole second, t + (ceil(t) - t), so that no fraction upsets the
    // exact comparison with first + 5 below.
    Time::Advance(std::ceil(Time::RealSeconds()) - Time::RealSeconds());
    root->UpdateLogTime();
    // Outside bundle mode nothing is stored, and LogTime stays 0. The first update in bundle mode
    // stores a time, and exactly 5 seconds later is already late enough for the next.
    EXPECT_EQ(root->LogTime, 0);
    RUDavadoRoot::ResLoadType(RES_LOAD_TYPE::RESLOAD_FROM_BUNDLE);
    root->UpdateLogTime();
    const float first = root->LogTime;
    Time::Advance(5);
    root->UpdateLogTime();
    EXPECT_EQ(root->LogTime, first + 5);
    RUDavadoRoot::ResLoadType(RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES);

    // Without a root the log type is still taken, but no memory level; a reset builds a root in bundle mode.
    RUDavadoRoot::DestroyRoot();
    // SetPlatformInfo takes effect on the log type even without a root, so the former type is
    // saved and put back. The low memory level is dropped, and MemoryLevel still answers
    // MEMORY_HIGH.
    const LOG_TYPE logType = UELogMan::LogType();
    RUDavadoRoot::SetPlatformInfo(LOG_TYPE::LOG_FILE, 1, 1, false);
    RUDavadoRoot::SetCacheLevelByMemory(MEMORY_LEVEL::MEMORY_LOW);
    EXPECT_EQ(std::pair(UELogMan::LogType(), RUDavadoRoot::MemoryLevel()),
              std::pair(LOG_TYPE::LOG_FILE, MEMORY_LEVEL::MEMORY_HIGH));
    UELogMan::LogType(logType);
    // There is no old root here whose load type could be carried over, so the new one is in bundle
    // mode, unlike after the reset further up.
    RUDavadoRoot::Reset();
    EXPECT_TRUE(RUDavadoRoot::LoadFromBundle());
    EXPECT_FALSE(Host::Log::Enabled()) << "and with the engine's console logging off";

    // A script may build the root itself, here in editor mode; the main frame stays the one there is.
    EXPECT_EQ(Lua(R"(R.DestroyRoot()
        local gone = tostring(R.Root == nil and R.IsEditor)
        R.InitRoot(RUDavado.RES_LOAD_TYPE.RESLOAD_FROM_RESOURCES, RUDavado.LOG_TYPE.LOG_FILE, true)
        local Frame = RUDavado.UEMainFrame
        Frame.CreateInstance()
        return gone .. " " .. tostring(R.IsEditor and R.LoadFromResource and Frame.Get() == frame))"),
              "true true");
    EXPECT_TRUE(Host::Log::Enabled()) << "logging to the file alone";
}

/// The engine root drives its managers: each tick in its own unit and order, and the level, memory and platform steps
/// with their flags. A new root unmutes its audio and reads the small-package flag again.
TEST_F(ScriptServices, TheEngineRootDrivesItsManagersInTheirUnits) {
    Start();
    // Before hooks note a call and let it go on, so the real managers run. Both pools share the
    // methods of UEPool and are told apart by comparing self with the root's pools; a static
    // method has no self and keeps its full name. Numbers go through %g, so that 16 milliseconds
    // in seconds read 0.016 without float noise. Heard empties the list before it runs its source,
    // and the hooks must be set before it is used.
    Lua(R"lua(R = RUDavado.RUDavadoRoot
        heard = {}
        local function name(self, method)
            if self == nil then return method end
            if self == R.EffectPool then return "effects." .. method:match("%.(.*)") end
            if self == R.EntityPool then return "entities." .. method:match("%.(.*)") end
            return method
        end
        for _, method in ipairs({"UEScene.Update", "UECamera.Update", "UEPool.Update", "UEAttackActionMan.Update",
                "UEAudioMan.Update", "UEAimMan.Update", "UEKSequencerMan.Tick", "UEScene.LateUpdate", "UEPool.LateUpdate",
                "UEResourceMan.OnEnterScene", "UECamera.OnEnterScene", "UEScene.OnEnterScene", "UEPool.CleaningUpMemory",
                "UEResourceMan.OnLeaveScene", "UEAudioMan.Mute", "UEResourceMan.SetLoadingLevelByMemory",
                "UEPool.SetCachedLevelByMemory", "UEEntityPool.SetCachedLevelByMemory", "UEObjectAnimation.Destroy",
                "UEShadowManager.Destroy", "UEBundleCoder.Destroy", "UEModelAttachImplement.DestroyAttachHelper"}) do
            Hooks.Before("RUDavado." .. method, function(self, ...)
                local values = {}
                for i, value in ipairs({...}) do
                    values[i] = type(value) == "number" and string.format("%g", value) or tostring(value)
                end
                heard[#heard + 1] = name(self, method) .. "(" .. table.concat(values, ",") .. ")"
            end)
        end
        function Heard(source)
            heard = {}
            load(source)()
            return table.concat(heard, " ")
        end)lua");
    // Audio and aims tick in milliseconds, the others in seconds.
    EXPECT_EQ(Lua("return Heard('R.Root:Update(16)')"),
              "UEScene.Update(0.016) UECamera.Update(0.016) effects.Update(0.016) UEAttackActionMan.Update(0.016) "
              "UEAudioMan.Update(16) UEAimMan.Update(16) entities.Update(0.016) UEKSequencerMan.Tick(0.016)");
    // The late tick goes to the scene and the entity pool only. The effect pool shares the hooked
    // method and would appear as effects.LateUpdate.
    EXPECT_EQ(Lua("return Heard('R.Root:LateUpdate()')"), "UEScene.LateUpdate() entities.LateUpdate()");
    EXPECT_EQ(Lua("return Heard('R.Root:OnLevelWasLoaded()')"),
              "UEResourceMan.OnEnterScene() UECamera.OnEnterScene() UEScene.OnEnterScene()");
    // The flag goes to both pools before the resource manager, which gets it as its second value
    // behind a false of the root's own.
    EXPECT_EQ(Lua("return Heard('R.Root:CleaningUpMemory(true)')"),
              "effects.CleaningUpMemory(true) entities.CleaningUpMemory(true) UEResourceMan.OnLeaveScene(false,true)");
    const LOG_TYPE logType = UELogMan::LogType();
    // The two limits touch none of the hooked methods, so the last argument is all that is heard:
    // true mutes the audio. The log type is changed as well and is put back afterwards.
    EXPECT_EQ(Lua("return Heard('R.SetPlatformInfo(RUDavado.LOG_TYPE.LOG_FILE_AND_CONSOLE, 3, 3, true)')"),
              "UEAudioMan.Mute(true)");
    UELogMan::LogType(logType);
    // The next calls come from C++ and not through Heard, so the list has to be emptied here. Each
    // change of level reaches the resource manager, the effects and the entities in this order, as
    // 2 for middle and 3 for high, and ends at the high level again.
    Lua("heard = {}");
    RUDavadoRoot::SetCacheLevelByMemory(MEMORY_LEVEL::MEMORY_MIDDLE);
    RUDavadoRoot::SetCacheLevelByMemory(MEMORY_LEVEL::MEMORY_HIGH);
    EXPECT_EQ(Lua("return table.concat(heard, ' ')"),
              "UEResourceMan.SetLoadingLevelByMemory(2) effects.SetCachedLevelByMemory(2) "
              "entities.SetCachedLevelByMemory(2) UEResourceMan.SetLoadingLevelByMemory(3) "
              "effects.SetCachedLevelByMemory(3) entities.SetCachedLevelByMemory(3)");
    // The old root's clip loads, shadows and bundle coder go with it. Outside bundle mode the coder's flag stays as it
    // was, and the small-package flag is read again.
    UELogMan::LogStackTrace(false);
    // Both flags are set to true first: after the reset the coder's is still true, and the
    // small-package flag, read anew, is false. The old root's parts are destroyed before the new
    // root unmutes its audio.
    EXPECT_EQ(Lua("R.HasBase64Coder, R.IsSmallPackage = true, true "
                  "return Heard('R.Reset()') .. ' ' .. tostring(R.HasBase64Coder) .. tostring(R.IsSmallPackage)"),
              "UEObjectAnimation.Destroy() UEShadowManager.Destroy() UEBundleCoder.Destroy() "
              "UEModelAttachImplement.DestroyAttachHelper() UEAudioMan.Mute(false) truefalse");
    // The flag outlived the reset, so it is cleared by hand. Stack traces were switched off before
    // the reset, and it has switched them on again.
    RUDavadoRoot::HasBase64Coder(false);
    EXPECT_TRUE(UELogMan::LogStackTrace());
    EXPECT_TRUE(As<UE::Update::UECheckVersionAmerica>(RUDavadoRoot::CheckVersion()))
        << "the channel is an overseas one";
}

TEST_F(ScriptServices, ReadsNumbersAndBlocks) {
    folders.WriteApp("Assets/Resources/LuaGen64/Lua/Game/Probe.lua", "return 1");
    Start();
    // 2^52 + 6 and 2^52 + 3 share bit 52 and, of 110 and 011, the 2, so more than 32 bits are
    // kept. -1.5 loses its fraction and becomes -1. -2^63 still fits into 64 bits; 2^63 does not
    // and raises an error. Eight bytes of 255 are 2^64 - 1, which a double rounds to 2^64. A text
    // of two units with only two bytes there raises an error, as does a block whose length bytes
    // are all 255. An unknown script gives nil, an empty name empty text.
    ExpectAnswers({{"Bind.BigNumberBitAnd(2^52 + 6, 2^52 + 3) == 2^52 + 2", "true"},
                   {"Bind.BigNumberBitOr(-1.5, 0) .. ' ' .. Bind.BigNumberBitNot(0)", "-1 -1"},
                   {"Bind.BigNumberBitOr(6, 3) == 7 and Bind.BigNumberBitAnd(-2^63, -1) == -2^63", "true"},
                   {"pcall(Bind.BigNumberBitNot, 2^63)", "false"},
                   {"Bind.ConvertLongToUInt(-1)", "4294967295"},
                   {R"(Bind.ReadUInt64FromBr(Reader(("\255"):rep(8))) == 2^64)", "true"},
                   {R"(Bind.ReadUnicodeString(Reader("h\0i\0\0\0"), 3))", "hi"},
                   {R"(pcall(Bind.ReadUnicodeString, Reader("h\0"), 2))", "false"},
                   {"Bind.ConvertStringToByteArray(Bind.ConvertBinaryReaderToString(Reader('abc'), 2)):ToText()", "ab"},
                   {R"(#Bind.zLibUnCompress(4, "\120\156\75\4\0\0\98\0\98"))", "4"},
                   {R"(pcall(Bind.GetReaderAndIndexReader, Reader("i\255\255\255\255d"), 1))", "false"},
                   {"Bind.LuaFindFile('UELuaMain'):match('Lua/UELuaMain.lua$')", "Lua/UELuaMain.lua"},
                   {"Bind.LuaFindFile('Game.Probe'):match('Lua/Game/Probe.lua$')", "Lua/Game/Probe.lua"},
                   {"Bind.LuaFindFile('no.such')", "nil"},
                   {"Bind.LuaFindFile('')", ""}});
    // The second argument says how many bytes the index takes: one, the 7. Four bytes of length
    // follow, here 1, and then that one byte of data, the 9. The data reader is returned first,
    // but the index is printed first, hence 79.
    EXPECT_EQ(Lua(R"(local data, index = Bind.GetReaderAndIndexReader(Reader("\7\1\0\0\0\9"), 1)
        return index:ReadByte() .. data:ReadByte())"),
              "79");
}

TEST_F(ScriptServices, LoadsTablesOfTexts) {
    // Three entries, each with a key, a length in characters and UTF-16 text. Key 7 comes twice,
    // and the first one, hi with a closing zero, counts while x is passed over. Key 2 has length 0
    // and gives empty text. The s suffix covers the whole joined literal and keeps its zero bytes.
    const std::string threeTexts = "\3\0\0\0"
                                   "\7\0\0\0\3\0\0\0h\0i\0\0\0"
                                   "\7\0\0\0\1\0\0\0x\0"
                                   "\2\0\0\0\0\0\0\0"s;
    folders.WriteApp("Assets/Resources/Data/good.bytes", threeTexts);
    // Fifteen bytes are 4 of the count, 8 of the first key and length, and 3 of that text's 6
    // bytes, so the file ends inside a text.
    folders.WriteApp("Assets/Resources/Data/cut.bytes", threeTexts.substr(0, 15));
    // With code 2 a character takes one byte: length 3 covers o, k and the closing zero, which is
    // dropped again.
    folders.WriteApp("Assets/Resources/Data/ascii.bytes", "\1\0\0\0\5\0\0\0\3\0\0\0ok\0"s);
    folders.WriteApp("Assets/Resources/Config/plain.txt", "text");
    Start();
    Lua("function Load(name, code) return Bind.LoadTextAsset('Assets&Resources&Data&' .. name, code) end");
    // The first answer joins hi from key 7 with the empty text of key 2. In the third expression
    // each nil makes the or try the next call, so it is nil only if code 0, the cut file and the
    // missing file all give nil; two of the three log an error.
    ExpectAnswers({{"Load('good.bytes', 1)[7] .. Load('good.bytes', 1)[2]", "hi"},
                   {"Load('ascii.bytes', 2)[5]", "ok"},
                   {"Load('good.bytes', 0) or Load('cut.bytes', 1) or Load('missing.bytes', 1)", "nil"},
                   {"Bind.GetTextString('Assets&Resources&Config&plain.txt', 0)", "text"},
                   {"Bind.HasAsset('Assets&Resources&Config&plain.txt')", "true"}});
    EXPECT_EQ(log.Count("LoadData Error, path == "), 2);
}

TEST_F(ScriptServices, AScriptLoadsAnActorAndPlaysAnActionByItsHash) {
    for (const auto& [path, contents] : Testing::Hero::Content())
        folders.WriteApp("Assets/Resources/" + path, contents);
    // The action data is written out and put into the hero's model as its actions, which gives a
    // model file with one action, wave, of one clip. It must be in the folder before the client
    // loads it.
    const auto actions = New<UEActionManData>();
    Testing::AddOneClipAction(*actions, "wave", "SKILL_LAYER", 1, "wave");
    Testing::ModelFile model = Testing::Hero::File();
    const Bytes bytes = Testing::LaidBytes::WrittenBy([&](const auto& out) { actions->Save(out); }).Contents();
    model.actions.assign(bytes.begin(), bytes.end());
    folders.WriteApp("Assets/Resources/Model/Hero/Acting.mod.bytes", model.Bytes());
    // The life time of 0.1 seconds lets the effect on the camera end by itself within the 0.2
    // seconds that are run further down.
    folders.WriteApp("Assets/Resources/Effect/Spark.template",
                     R"({"name": "Spark", "components": [{"class": "UEEffectSetting", "LifeTime": 0.1}]})");
    Start();
    TakeCalls();

    // The callback may hear several messages and notes only the one that says all is loaded. Play
    // hands over the hash of the name, as the actor finds its actions by that number.
    Lua(R"(actor = Util.LoadActorEntity("Assets&Resources&Model&Hero&Acting.mod.bytes", RUDavado.LOADPRIORITY.NORMAL,
            RUDavado.ASSET_STAY_TYPE.USE_LIFE, RUDavado.UEENTITY_LOAD_TYPE.NO_WAITING, function(message)
                if message.IsAllLoaded then Note("Loaded", message.LoadSuccess, message.Path) end
            end, true, false, 0, false)
        function Play(name)
            return Util.PlayOrQueueAction(actor, Util.GetStringHashCode(name), 0, 0, 0, 0, 1, false, 0,
                Host.Vector3(0, 0, 0), false, 0, nil, 1000, RUDavado.EffectLV.NORMAL, true, false, false, 0.2, false)
        end)");
    // Nothing is noted yet: the load does not finish within the call, so the actor has to be
    // waited for before an action can be played.
    EXPECT_EQ(TakeCalls(), "");
    ASSERT_TRUE(RunUntil([] { return Lua("return actor:IsLoaded()") == "true"; }, 200));
    RunFrames();
    EXPECT_EQ(TakeCalls(), "Loaded(true,Assets&Resources&Model&Hero&Acting.mod.bytes)");
    // The model has no action fly, so its hash is refused with false, while wave is found and
    // accepted.
    EXPECT_EQ(Lua("return tostring(Play('fly')) .. ' ' .. tostring(Play('wave'))"), "false true");
    // One more, on a layer of its own and staying for the game.
    EXPECT_EQ(Lua(R"(other = Util.LoadActorEntity("Assets&Resources&Model&Hero&Acting.mod.bytes",
        RUDavado.LOADPRIORITY.NORMAL, RUDavado.ASSET_STAY_TYPE.GAME_LIFE, RUDavado.UEENTITY_LOAD_TYPE.NO_WAITING, nil, true,
        true, 9, false)
        return other.Layer)"),
              "9");
    RunFrames();
    EXPECT_EQ(Lua("return actor:IsActionPlaying(Util.GetStringHashCode('wave'))"), "true");

    // Effects on the actor and on the camera, and the actor's skins. Without its last arguments the actor's effect
    // names no bind point, not "default".
    const std::string handle = Lua(R"(return Util.AddEntityEffect(actor, "Assets&Resources&Effect&Spark.template",
        RUDavado.ASSET_STAY_TYPE.USE_LIFE, nil, true, false, RUDavado.EffectLV.NORMAL, RUDavado.UEMODEL_TYPE.SKELETON))");
    RunFrames();
    // Takes the script's own actor over to this side, where the effect can be looked up by the id
    // that the script returned as text.
    const auto actor = UELuaManager::Get()->GetLuaState()->DoString("return actor")[0].As<Ref<UEActorEntity>>();
    const Ref<UEEffect> effect = actor->GetEffectByID(static_cast<uint32_t>(std::stoul(handle)));
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->RelativeBindPoint, "");
    EXPECT_EQ(effect->RelativeModelType, UEMODEL_TYPE::SKELETON);
    // With every argument, each reaches the effect.
    const std::string named = Lua(R"(return Util.AddEntityEffect(actor, "Assets&Resources&Effect&Spark.template",
        RUDavado.ASSET_STAY_TYPE.GAME_LIFE, nil, false, true, RUDavado.EffectLV.LESS, RUDavado.UEMODEL_TYPE.SKELETON,
        "HH_RightHandWeapon", "sword", true))");
    RunFrames();
    const Ref<UEEffect> full = actor->GetEffectByID(static_cast<uint32_t>(std::stoul(named)));
    ASSERT_TRUE(full);
    // The bind point, level and stay type differ from those of the first effect, so a value
    // dropped on the way would fall back and be noticed.
    EXPECT_EQ(full->RelativeBindPoint, "HH_RightHandWeapon");
    EXPECT_EQ(full->SubRelativeAttacher, "sword");
    EXPECT_EQ(full->EffectLv, EffectLV::LESS);
    EXPECT_EQ(full->StayType, ASSET_STAY_TYPE::GAME_LIFE);
    // Lists the parent of each object whose name begins with Spark. A word in the text thus tells
    // where an effect hangs: Hero, MainCamera or Holder.
    const auto sparks = [] {
        std::string parents;
        for (const Handle<Transform>& place : Objects::FindComponents<Transform>()) {
            if (place->Name().starts_with("Spark"))
                parents += place->Parent()->Name() + " ";
        }
        return parents;
    };
    EXPECT_EQ(Lua(R"(return Util.AddCameraEffect("Assets&Resources&Effect&Spark.template",
        RUDavado.ASSET_STAY_TYPE.USE_LIFE) ~= nil)"),
              "true");
    // The effect may take some frames to appear, so the list is made anew each time until the
    // camera shows up in it.
    EXPECT_TRUE(RunUntil([&] { return Text::Contains(sparks(), "MainCamera"); }, 10));
    EXPECT_THAT(sparks(), HasSubstr("Hero"));
    // That one ends by itself.
    RunSeconds(0.2);
    EXPECT_THAT(sparks(), testing::Not(HasSubstr("MainCamera")));
    // A scene effect stands where it was asked, turned as asked.
    EXPECT_EQ(Lua(R"(local smoke = Util.AddSceneEffect("Assets&Resources&Effect&Spark.template",
        RUDavado.ASSET_STAY_TYPE.USE_LIFE, Host.Vector3(1, 2, 3), Host.Quaternion(0, 0.6, 0, 0.8), false, false)
        return tostring(smoke.Position) .. " " .. tostring(math.abs(smoke.Rotation.y - 0.6) < 1e-4))"),
              Lua("return tostring(Host.Vector3(1, 2, 3))") + " true");
    // An effect given a transform of its own to follow hangs below that.
    Lua(R"(holder = Host.SceneObject.New("Holder")
        Util.AddEntityEffect(actor, "Assets&Resources&Effect&Spark.template", RUDavado.ASSET_STAY_TYPE.USE_LIFE,
            holder:GetTransform(), true, false, RUDavado.EffectLV.NORMAL, RUDavado.UEMODEL_TYPE.SKELETON))");
    EXPECT_TRUE(RunUntil([&] { return Text::Contains(sparks(), "Holder"); }, 10));
    // Part 0 stands for the actor as a whole: its two materials match the one of part 1 and the
    // one of part 2 in the counts below. Part 3 gives nil and not an empty table, so a script must
    // check before it counts.
    EXPECT_EQ(Lua("local skins = Util.GetSkinInstanceMaterials(actor, 0) return #skins .. ' ' .. type(skins[1])"),
              "2 userdata");
    // Each skin part its own; none for a part the actor lacks.
    EXPECT_EQ(Lua(R"(local counts = {}
        for part = 0, 3 do
            local skins = Util.GetSkinInstanceMaterials(actor, part)
            counts[#counts + 1] = skins and #skins or "nil"
        end
        return table.concat(counts, " "))"),
              "2 1 1 nil");

    // A dye, a pooled effect, and an attack withdrawn before it starts.
    EXPECT_EQ(Lua(R"(Util.FashionDyeing(actor, 2, Host.Color(0.5, 0.25, 0, 1), Host.Color(1, 0.75, 1, 1))
        local skin = Util.GetSkinInstanceMaterials(actor, 0)[1]
        return skin:GetColor("_tintColor1").g .. " " .. skin:GetColor("_tintColor2").g)"),
              "0.25 0.75");

    // Monsters' effects at the reduced level are not played at all.
    for (const auto& [type, level, kept] : {std::tuple{5, EffectLV::LESS, EffectLV::NO_PLAY},
                                            {5, EffectLV::NORMAL, EffectLV::NORMAL},
                                            {4, EffectLV::LESS, EffectLV::LESS}}) {
        // Both the type and the level matter: type 5 at LESS becomes NO_PLAY, type 5 at NORMAL is
        // left alone, and type 4 keeps LESS.
        Lua(fmt::format("Util.SetEffectLvBySetting({}, {})", type, static_cast<int>(level)));
        EXPECT_EQ(RUDavadoRoot::EffectPool()->GetEffectAndSoundLv(type), kept) << type;
    }
    // CacheEffect puts the effect back into the pool. The script still holds it in spark, and the
    // same object can be handed to GiveBack once more, which must refuse it.
    EXPECT_EQ(Lua(R"(spark = Util.LoadEffect("Assets&Resources&Effect&Spark.template",
            RUDavado.ASSET_STAY_TYPE.USE_LIFE, false, false)
        Util.CacheEffect(spark)
        return spark ~= nil)"),
              "true");
    EXPECT_FALSE(
        UEEffectPool::GiveBack(UELuaManager::Get()->GetLuaState()->DoString("return spark")[0].As<Ref<UEEffect>>()))
        << "it was given back already";
    // The pool has it back, and gives up what it keeps when released.
    EXPECT_GT(RUDavadoRoot::EffectPool()->GetCount(), 0);
    Lua("Util.ReleaseEffectPool()");
    EXPECT_EQ(RUDavadoRoot::EffectPool()->GetCount(), 0);
    const auto other = UELuaManager::Get()->GetLuaState()->DoString("return other")[0].As<Ref<UEActorEntity>>();
    EXPECT_EQ(other->StayType, ASSET_STAY_TYPE::GAME_LIFE);
    // The second actor goes back to the pool; a null one is passed over.
    Lua("Util.CacheEntity(other) Util.CacheEntity(nil)");
    // InUse is false once the pool has the entity back. It can still be asked here because other
    // keeps a reference of its own.
    EXPECT_FALSE(other->InUse);
    // This call and the next differ only in the flag before the last argument: with false the
    // attack is refused with -1, with true it gets an id above 0.
    EXPECT_EQ(Lua(R"(return Util.PlayAttackActionByName(actor, "None.att.bytes",
        Host.Vector3(0, 0, 1), 0, RUDavado.EffectLV.NORMAL, "", false, 10))"),
              "-1");
    const int attack = std::stoi(Lua(R"(return Util.PlayAttackActionByName(actor, "None.att.bytes",
        Host.Vector3(0, 0, 1), 0, RUDavado.EffectLV.NORMAL, "", true, 10))"));
    EXPECT_GT(attack, 0);
    // No frame runs between the two calls, so the attack is still waiting in the queue when it is
    // removed by its id. A second removal then finds nothing and answers false.
    Lua("Util.RemoveAttackAction(" + std::to_string(attack) + ")");
    EXPECT_FALSE(RUDavadoRoot::UEAttackActionMan()->RemoveAttackActionParam(attack)) << "it was queued still";
}

/// The action, attack, animation and aim operations hand every argument on to their owners, and answer what they
/// answer.
TEST_F(ScriptServices, TheActionAndAttackForwardsHandOnEveryArgument) {
    // An attack without records.
    folders.WriteApp("Assets/Resources/AttackAction/Volley.att.bytes", "\x0F\0\0\0\0\0\0\0"s);
    Start();
    // The hooks stand in for the two actor methods. Each writes the request's fields in a fixed
    // order and answers true only for QueueAction, so the result alone tells which one was
    // reached. The three hashes are 11, 12 and 13, and the other numbers differ too, so exchanged
    // arguments would show in the text.
    Lua(R"(actor = RUDavado.UEActorEntity.New()
        heard = {}
        for _, method in ipairs({"PlayAction", "QueueAction"}) do
            Hooks.Instead("RUDavado.UEActorEntity." .. method, function(entity, r)
                heard[#heard + 1] = table.concat({method, r.actName, r.actNameHashCode, r.specactNameHashCode,
                    r.lastactNameHashCode, r.playTatalTime, r.cliptimeInNormalize, r.speedRatio, tostring(r.restart),
                    r.targetentityid, tostring(r.targetPos), tostring(r.shakecamera), r.shakecameradistance,
                    r.attAudioPathName, r.soundplaydistance, tostring(r.effectlv), tostring(r.showeffect),
                    tostring(r.hidehiteffect), tostring(r.hideroleeffect), r.hitlimittime, tostring(r.playhitattack)}, " ")
                return method == "QueueAction"
            end)
        end
        function Act(who, queue, total)
            return tostring(Util.PlayOrQueueAction(who, 11, 12, 13, total, 0.25, 2, true, 7, Host.Vector3(1, 2, 3), true,
                4, "Hit.wav", 50, RUDavado.EffectLV.LESS, false, true, false, 0.5, queue))
        end)");
    const int exceptions = log.Count("Exception");
    // The total time is in milliseconds; no actor is refused before anything is tried.
    EXPECT_EQ(Lua("return Act(actor, false, 1500) .. ' ' .. Act(actor, true, 0) .. ' ' .. Act(nil, true, 0)"),
              "false true false");
    // Three calls leave two entries, as the one without an actor reached neither method. actName
    // is empty because only hashes are given, which leaves two spaces behind the method. The 1
    // near the end is LESS. The last value, playhitattack, is not among the arguments and stays
    // false.
    EXPECT_EQ(Lua("return table.concat(heard, '|')"),
              "PlayAction  11 12 13 1500 0.25 2 true 7 (1.0, 2.0, 3.0) true 4 Hit.wav 50 1 false true false 0.5 false|"
              "QueueAction  11 12 13 0 0.25 2 true 7 (1.0, 2.0, 3.0) true 4 Hit.wav 50 1 false true false 0.5 false");

    // The attack's request, as it starts: its folder before its name, the caster's id and stay type.
    const auto actor = UELuaManager::Get()->GetLuaState()->DoString("return actor")[0].As<Ref<UEActorEntity>>();
    // The stay type is set on the caster and is no argument of the call, so the request can have
    // it only from there.
    actor->StayType = ASSET_STAY_TYPE::GAME_LIFE;
    EXPECT_EQ(Lua(R"(return Util.PlayAttackActionByName(nil, "Volley.att.bytes", Host.Vector3(1, 2, 3), 7,
        RUDavado.EffectLV.LESS, "Hit.wav", true, 50))"),
              "-1");
    const int attack = std::stoi(Lua(R"(return Util.PlayAttackActionByName(actor, "Volley.att.bytes",
        Host.Vector3(1, 2, 3), 7, RUDavado.EffectLV.LESS, "Hit.wav", true, 50))"));
    EXPECT_EQ(log.Count("Exception"), exceptions) << "a missing actor or caster is refused, not raised";
    // The call only queues the attack; one frame starts it. Only then can it be found by its id
    // and its request be read.
    RunFrames(1);
    const Ref<UEAttackActionImplement> started = RUDavadoRoot::UEAttackActionMan()->GetAttackAction(attack);
    ASSERT_TRUE(started);
    const UEAttackActionParam& request = started->Param();
    EXPECT_EQ(request.AttName, "Assets&Resources&AttackAction&Volley.att.bytes");
    EXPECT_EQ(request.TargetPos, Vector3(1, 2, 3));
    EXPECT_EQ(request.TargetEntityID, 7u);
    EXPECT_EQ(request.CastEntityID, actor->GUID());
    EXPECT_EQ(request.EffectLv, EffectLV::LESS);
    EXPECT_EQ(request.StayType, ASSET_STAY_TYPE::GAME_LIFE);
    EXPECT_EQ(request.AudioPathName, "Hit.wav");
    EXPECT_EQ(request.SoundPlayDistance, 50);

    // The clips of plain objects: restart only when asked, and a question about one clip names it.
    Lua(R"(local Anim = "RUDavado.UEObjectAnimation."
        Hooks.Instead(Anim .. "PlayAnimByPathName", function(clip, object, restart) return restart end)
        Hooks.Instead(Anim .. "StopAnimByPathName", function(clip, object) return clip == "Door.anim" end)
        Hooks.Instead(Anim .. "IsAnimationPlay", function(object, clip) return clip == "Door.anim" end)
        door = Host.SceneObject.New("Door"))");
    // The hooks answer with what they were handed. A restart that is left out arrives as false,
    // and a clip that is left out is not equal to Door.anim, so that question is answered with
    // false.
    ExpectAnswers({{"Util.PlayAnimByPathName('Door.anim', door)", "false"},
                   {"Util.PlayAnimByPathName('Door.anim', door, true)", "true"},
                   {"Util.StopAnimByPathName('Door.anim', door)", "true"},
                   {"Util.StopAnimByPathName('Lid.anim', door)", "false"},
                   {"Util.IsAnimationPlay(door, 'Door.anim')", "true"},
                   {"Util.IsAnimationPlay(door)", "false"}});
    // An aim indicator comes loaded and started.
    EXPECT_EQ(Lua(R"(local request = RUDavado.UEAimParam.New(RUDavado.AIM_TYPE.SECTOR)
        request.AimPathName, request.AnimTime = "Assets&Resources&Effect&Program&Prefabs&Aim.template", 300
        local aim = Util.GetAim(request)
        return aim.Param.AimType .. " " .. tostring(aim.AnimState))"),
              "3 2");
}

/// The scene operations hand their requests to the scene, and turn what it answers into script values; without a scene
/// the queries answer nil.
TEST_F(ScriptServices, TheSceneForwardsHandOnTheirRequestsAndAnswerAsTables) {
    // The Instead hooks below take the place of the scene's two loading methods, so nothing is
    // loaded and only the requests are noted, one on each side of the bar. The second has an empty
    // path, which leaves two spaces in its entry.
    Start();
    // A full load waits for its data files; a switch of the data set only loads them in the background.
    EXPECT_EQ(Lua(R"(local Scene = "RUDavado.UEScene."
        local heard = {}
        for _, method in ipairs({"LoadScene", "LoadScnDataAndCache"}) do
            Hooks.Instead(Scene .. method, function(scene, r)
                heard[#heard + 1] = table.concat({method, r.Path, r.DataSet, tostring(r.SkipGC), tostring(r.LoadAsync),
                    tostring(r.LoadingState), r.LstCache.Count, r.BeginTime}, " ")
            end)
        end
        Util.LoadScene("Assets&Resources&MapRes&Vale&Vale", 3, false, true)
        Util.LoadScene("", 4, true, false)
        return table.concat(heard, "|"))"),
              "LoadScene Assets&Resources&MapRes&Vale&Vale 3 true 1 0 0 0|LoadScnDataAndCache  4 false 0 0 0 0");

    // The collision of a dynamic object is found under its convex key, and only for a dynamic object. A collision file
    // is given back whether it could be read or not, and keeps its index.
    const Ref<UEScene> scene = RUDavadoRoot::Scene();
    // The object has id 5 and names its collision by the key 40, the id given to the box file
    // below. A lookup by 5 must therefore go from the object to 40 and on to the shape.
    const auto crate = New<UEScnDataDynamicObj>();
    crate->ID = 5;
    crate->ConvexKey = 40;
    crate->DatSet = {0};
    scene->AddScnData(crate, false);
    // A mine of the same id is no dynamic object.
    const auto mine = New<UEScnDataMine>();
    mine->ID = 5;
    mine->DatSet = {0};
    scene->AddScnData(mine, false);
    // Lays a box around the origin behind a short head, as the bytes of a collision file. The id
    // is a parameter so that the file can carry the crate's key.
    const auto bytes = [](uint32_t id) {
        const auto save = [id](const auto& out) { Testing::BoxCollide(id, {}, Vector3::One())->Save(out); };
        return Testing::LaidBytes().I32(2, 0).Append(Testing::LaidBytes::WrittenBy(save)).Contents();
    };
    // The two assets are made on this side and set as globals, so the script can pass them on like
    // assets it had loaded.
    const LuaTable globals = UELuaManager::Get()->GetLuaState()->Globals();
    globals.Set("crateFile", New<TextAsset>(bytes(40)));
    globals.Set("badFile", New<TextAsset>(Bytes{1, 2, 3}));
    // Of the three inputs, a readable file, three stray bytes and an object that is no text asset,
    // only the first gives a shape, and all three are released with false as the second value. The
    // point lies in the box but is found only after ResetCollisionMap, hence falsetrue: adding the
    // shape does not yet bring it into the map. The lookup by 5 gives the very shape that was
    // loaded, and by 6, which no object has, nil.
    EXPECT_EQ(Lua(R"(released = {}
        Hooks.Before("RUDavado.UEResourceMan.ReleaseAsset", function(resources, name, removeindic)
            released[#released + 1] = name .. " " .. tostring(removeindic)
        end)
        local crate = Util.LoadCollideFromConvexObj("Crate.cov.bytes", crateFile)
        local answers = {tostring(crate ~= nil), tostring(Util.LoadCollideFromConvexObj("Bad.cov.bytes", badFile)),
            tostring(Util.LoadCollideFromConvexObj("Door.template", Host.SceneObject.New("Door")))}
        crate:Transform()
        RUDavado.RUDavadoRoot.Scene:AddTerrData(crate)
        local inside = RUDavado.RUDavadoRoot.Scene:IsPointInBrush(Host.Vector3(0, 0.5, 0), 0)
        Util.ResetCollisionMap()
        inside = tostring(inside) .. tostring(RUDavado.RUDavadoRoot.Scene:IsPointInBrush(Host.Vector3(0, 0.5, 0), 0))
        return table.concat(answers, " ") .. " | " .. table.concat(released, ", ") .. " | " .. inside .. " | " ..
            tostring(Util.GetCollideDataByID(5) == crate) .. " " .. tostring(Util.GetCollideDataByID(6)))"),
              "true nil nil | Crate.cov.bytes false, Bad.cov.bytes false, Door.template false | falsetrue | true nil");
    EXPECT_TRUE(log.Contains("the collision file Bad.cov.bytes cannot be read"));

    // A building's change takes the table's properties in order and its time; a missing building answers false.
    EXPECT_EQ(Lua(R"(local Scene = "RUDavado.UEScene."
        local heard = {}
        Hooks.Instead(Scene .. "ChangeMatPropDynBuilding", function(scene, name, settings, time)
            local last = settings.Count > 0 and settings[settings.Count - 1].propertyString or "-"
            heard[#heard + 1] = table.concat({name, settings.Count, last, time}, " ")
            return name == "Gate"
        end)
        Hooks.Before(Scene .. "ChangeSceneColorFadeInOut", function(scene, use, time, scale)
            heard[#heard + 1] = table.concat({"fade", tostring(use), time, scale}, " ")
        end)
        -- A search that fails may leave points behind.
        Hooks.Instead(Scene .. "FindStraightPath", function(scene, sender, from, to)
            return from.x < to.x, {{from, to}}
        end)
        local P = RUDavado.UEMaterialProperty.New
        local answers = {tostring(Util.ChangeMatPropDynBuilding("Gate", {P("_Tint", 0, 0.5), P("_Glow", 0, 1)}, 0.5)),
            tostring(Util.ChangeMatPropDynBuilding("Wall", {}, 0.25))}
        Util.SetSceneColorFadeInOut(true, 2, 0.5)
        local path = Util.FindStraightPath(nil, Host.Vector3(1, 0, 0), Host.Vector3(3, 0, 0))
        answers[#answers + 1] = #path .. " " .. path[1].x .. " " .. path[2].x
        answers[#answers + 1] = tostring(Util.FindStraightPath(nil, Host.Vector3(3, 0, 0), Host.Vector3(1, 0, 0)))
        return table.concat(answers, " ") .. " | " .. table.concat(heard, ", "))"),
              "true false 2 1 3 nil | Gate 2 _Glow 0.5, Wall 0 - 0.25, fade true 2 0.5");
    // The regions at a point, those that the check lets through, nil outside every region; the creatures by id.
    Lua(R"(local scene = RUDavado.RUDavadoRoot.Scene
        for _, id in ipairs({10, 11}) do
            local region = RUDavado.UEScnDataRegion.New()
            region.ID = id
            region.Position, region.Radius, region.MinHeight, region.MaxHeight = Host.Vector3(0, 0, 0), 2, -2, 2
            scene:AddScnData(region, false)
        end
        local creature = RUDavado.UEScnDataCreature.New()
        creature.ID = 7
        scene:AddScnData(creature, false))");
    // Both regions have radius 2 around the origin and reach from -2 to 2 in height: x = 1 lies in
    // both, x = 5 in neither. The check is asked about a region and keeps it by answering true,
    // here for 11 only. The creatures are found by their id and not by a position in the table.
    ExpectAnswers(
        {{"table.concat(Util.BuildPosInRegions(Host.Vector3(1, 0, 0)), ' ')", "10 11"},
         {"table.concat(Util.BuildPosInRegions(Host.Vector3(1, 0, 0), function(r) return r.ID == 11 end))", "11"},
         {"Util.BuildPosInRegions(Host.Vector3(5, 0, 0))", "nil"},
         {"Util.GetCreatureDic()[7].ID", "7"}});
    // Without a scene the queries answer nil, and the fade does nothing.
    Lua("RUDavado.RUDavadoRoot.DestroyRoot() Util.SetSceneColorFadeInOut(true, 2, 0.5)");
    // The same point lay in two regions a moment ago. DestroyRoot took the scene away, and the
    // queries must answer nil instead of raising an error in the script.
    ExpectAnswers({{"Util.BuildPosInRegions(Host.Vector3(1, 0, 0))", "nil"},
                   {"Util.FindStraightPath(nil, Host.Vector3(1, 0, 0), Host.Vector3(3, 0, 0))", "nil"},
                   {"Util.GetCreatureDic()", "nil"}});
}

/// The entity and effect operations build their pools' requests from every argument.
TEST_F(ScriptServices, TheEntityAndEffectRequestsCarryEveryArgument) {
    Start();
    // The hooks replace the pools' loading, so the operations get nothing back and only their
    // requests are noted. The names appear as numbers: HIGH is 2 and LOW 0, GAME_LIFE is 3 and
    // SCENE_LIEF 1. The effects come with priority 1 and layer 0. Spark, whose last argument is
    // true, ends in PlayState 2 and Glow, without it, in 0; the camera's Rain has 2 as well.
    EXPECT_EQ(Lua(R"lua(local heard = {}
        for _, method in ipairs({"UEEntityPool.LoadActorEntity", "UEEntityPool.LoadEntity", "UEEffectPool.LoadEffect"}) do
            Hooks.Instead("RUDavado." .. method, function(pool, r)
                heard[#heard + 1] = table.concat({method:match("%.(.*)"), r.PathName, tostring(r.Priority),
                    tostring(r.StayType), tostring(r.LoadType), tostring(r.AsyncType), tostring(r.Visible),
                    tostring(r.NonReusable), r.Layer, tostring(r.HangInPool), tostring(r.Lv), tostring(r.PlayState)}, " ")
            end)
        end
        local P, S, L = RUDavado.LOADPRIORITY, RUDavado.ASSET_STAY_TYPE, RUDavado.UEENTITY_LOAD_TYPE
        Util.LoadActorEntity("Actor", P.HIGH, S.GAME_LIFE, L.NO_WAITING, nil, false, true, 9, true)
        Util.LoadEntity("Prop", P.LOW, S.SCENE_LIEF, L.WAITING, nil, true, false, 3, false)
        local bare = RUDavado.UEActorEntity.New()
        Util.AddEntityEffect(bare, "Spark", S.GAME_LIFE, nil, false, true, RUDavado.EffectLV.LESS,
            RUDavado.UEMODEL_TYPE.SKELETON, "", "", true)
        Util.AddEntityEffect(bare, "Glow", S.USE_LIFE, nil, false, false, RUDavado.EffectLV.NORMAL,
            RUDavado.UEMODEL_TYPE.SKELETON)
        Util.AddSceneEffect("Smoke", S.SCENE_LIEF, Host.Vector3(0, 0, 0), Host.Quaternion(0, 0, 0, 1), false, true)
        Util.AddCameraEffect("Rain", S.USE_LIFE)
        Util.LoadEffect("Flash", S.GAME_LIFE, false, true)
        return table.concat(heard, "|"))lua"),
              "LoadActorEntity Actor 2 3 1 0 false true 9 true 0 0|LoadEntity Prop 0 1 0 0 true false 3 false 0 0|"
              "LoadEffect Spark 1 3 0 0 true false 0 true 1 2|LoadEffect Glow 1 0 0 0 true false 0 false 0 0|"
              "LoadEffect Smoke 1 1 0 0 true false 0 true 0 0|LoadEffect Rain 1 0 0 0 true false 0 false 0 2|"
              "LoadEffect Flash 1 3 0 0 true false 0 true 0 0");
    // No entity gets no effect, and nothing is asked of the pool.
    EXPECT_EQ(Lua("return Util.AddEntityEffect(nil, 'Spark', 0, nil, false, true, 0, 0)"), "0");
}

TEST_F(ScriptServices, TheCameraAndQualityForwardsReachTheMainCamera) {
    Start();
    // With true the far distance becomes the 100 given. With false the 100 of the next call is
    // ignored, and the distance is 3000.
    Lua("Util.SetCameraCullAndDistance(true, 100)");
    EXPECT_EQ(RUDavadoRoot::UECamera()->Far(), 100);
    Lua("Util.SetCameraCullAndDistance(false, 100) Util.SetCullBySetting(true, 5, 0, 150, 40)");
    EXPECT_EQ(RUDavadoRoot::UECamera()->Far(), 3000);
    // The 150 of the call becomes the cull distance of layer 30. Bit 25 of the mask is cleared, so
    // the camera no longer draws that layer.
    EXPECT_EQ(RUDavadoRoot::UECamera()->GetLayerCullDistances()[30], 150);
    EXPECT_EQ(RUDavadoRoot::UECamera()->GetCameraIncludeSeq()->cullingMask & (1u << 25), 0u);
    // The shadow level and the shaders' detail that goes with it; a low-memory device keeps the plain shaders.
    Lua("R = RUDavado.RUDavadoRoot Util.SetShadowLvBySetting(1)");
    struct ShadowCase {
        const char* memory;
        int level;
        const char* detailAndShadows;
    };
    // Levels 1 and 2 are taken as they are and bring the shader detail to 300. 3 and -1 lie
    // outside the range and end like 0, with no shadows and detail 200. With low memory, level 2
    // is still taken for the shadows, but the detail stays at 200.
    for (const auto& [memory, level, answer] : {ShadowCase{"HIGH", 2, "300 2"},
                                                {"HIGH", 0, "200 0"},
                                                {"HIGH", 3, "200 0"},
                                                {"HIGH", -1, "200 0"},
                                                {"HIGH", 1, "300 1"},
                                                {"LOW", 2, "200 2"}}) {
        EXPECT_EQ(
            Lua("R.MemoryLevel = RUDavado.MEMORY_LEVEL.MEMORY_"s + memory + " Util.SetShadowLvBySetting(" +
                std::to_string(level) +
                ") return Host.Shader.DetailLevel .. ' ' .. RUDavado.UEShadowManager.GetInstance():GetShadowLv()"),
            answer)
            << memory << " " << level;
    }
    // The loop ends on the low level, which would also hold for what follows.
    Lua("R.MemoryLevel = RUDavado.MEMORY_LEVEL.MEMORY_HIGH");

    ExpectAnswers({{"Util.IsChangeGameID()", UE::Update::UEConfigCtrl::Get()->IsReadGameID ? "true" : "false"},
                   {"Util.SetHelpIntPoint(Host.Vector2(1, 2))", ""}});

    // The normal-data event goes to the SDK with the device's description in its data.
    const int events = activity->CallsOf("SDKSubmitData").Count();
    Lua("Util.SubmitAdNormalData('dc_probe')");
    ASSERT_EQ(activity->CallsOf("SDKSubmitData").Count(), events + 1);
    // Index 2 is the third argument, the event as JSON. Its data field holds the same fields once
    // more as a JSON text inside the JSON, hence the escaped quotes in the pattern.
    EXPECT_THAT(std::get<std::string>(activity->CallsOf("SDKSubmitData").back()[2]),
                testing::MatchesRegex(R"(\{"vey_reserved_trigger":"dc_probe","dc_activation_log":"q3wk8r",.*)"
                                      R"("data":"\{\\"vey_reserved_trigger\\":\\"dc_probe.*)"));
}

TEST_F(ScriptServices, TheInGameUpdaterServesTheBackgroundDownload) {
    // The server list and the signed file are copied from the test data before the client boots.
    // The signature verifies here, where unsigned.txt in the earlier test is refused.
    folders.WriteApp("Assets/Resources/ServerList/public.txt",
                     Testing::ReadFile(Testing::SourcePath("tests/files/data/public.txt")));
    folders.WriteData("signed.txt", Testing::ReadFile(Testing::SourcePath("tests/files/data/signed-by-openssl.txt")));
    Start();
    // Each opening starts the updater and lets it go on without asking off Wi-Fi.
    Lua(R"(starts, unasked = 0, {}
        Hooks.Before('UEUpdateInGame.StartUpdate', function() starts = starts + 1 end)
        Hooks.Before('UEUpdateInGame.SetAutoUpdateOnSetNoWifiAskState',
            function(_, on) unasked[#unasked + 1] = tostring(on) end)
        Util.OpenLBDownload() Util.OpenLBDownload()
        Hooks.Clear())");
    // The second opening starts the updater again, although the first has already done so. The
    // hooks only listen, so both starts really happen.
    ExpectAnswers({{"starts", "2"}, {"table.concat(unasked, ' ')", "true true"}});

    // With nothing to download the updater reports no sizes and the whole.
    ExpectAnswers({{"Util.DownloadProportionCallBack()", "100"},
                   {"Util.GetLBCurrentDLSize()", "0"},
                   {"Util.GetTotalDLSize()", "0"}});
    // The sizes and the progress are the updater's, and the platform is not asked.
    activity->Returns("SDKLBIsDownloadFinished", !UE::Update::UEUpdateInGame::Get()->IsDownloadFinished());
    // 30 of 100 make the proportion 30. The platform's finished flag is set to the opposite of the
    // updater's, so an answer taken from the platform would fail the comparison below.
    Lua("InGame = UE.Update.UEUpdateInGame.Get() InGame:ShowLoadPercent(30, 100) Util.GetLBCurrentDLProporty()");
    ExpectAnswers({{"Util.DownloadProportionCallBack()", "30"},
                   {"Util.GetLBCurrentDLSize()", "30"},
                   {"Util.GetTotalDLSize() == InGame:GetToUpdateSize()", "true"},
                   {"Util.IsLBDownloadFinished() == InGame:IsDownloadFinished()", "true"},
                   {"Util.DownloadBundleInRunningSynchronous('absent.bundle')", "false"},
                   {"Util.SignatureVerifyFile(Host.Application.DataFolder .. '/signed.txt')", "true"}});
    EXPECT_EQ(activity->CallsOf("SDKLBCurrentDownload").Count(), 0);
    // The hook says yes to one name only, so true proves that the name reached the updater and
    // that its answer came back.
    EXPECT_EQ(Lua("Hooks.Instead('UEUpdateInGame.DownloadBundleInRunningSynchronous', "
                  "function(_, name) return name == 'fetched.bundle' end) "
                  "local fetched = Util.DownloadBundleInRunningSynchronous('fetched.bundle') Hooks.Clear() "
                  "return tostring(fetched)"),
              "true")
        << "the updater's answer";

    // The check answers its callback (at once: the fixture skips the update); without one it still runs.
    ASSERT_EQ(Lua("return UEPlatform.Platform.SkipUpdate"), "true");
    // The callback stores its two values in the global answer, which the next script reads, so it
    // must have been called by then.
    Lua("Util.CheckUpdate(function(need, mandatory) answer = tostring(need) .. ' ' .. tostring(mandatory) end)");
    EXPECT_EQ(Lua("return answer"), "false false");
    // The check above has logged this line already, so one more is expected, not just its
    // presence.
    const int checks = log.Count("begin check version in skipupdate state");
    Lua("Util.CheckUpdate()");
    EXPECT_EQ(log.Count("begin check version in skipupdate state"), checks + 1);

    // The bundle record says it has ended only once it is stopped.
    Lua("UEPlatform.Platform.CurResLoadType = RUDavado.RES_LOAD_TYPE.RESLOAD_FROM_BUNDLE Util.StartRecordBundle()");
    EXPECT_THAT(Lua("return Util.GetRecordBundleStr()"), testing::Not(HasSubstr("已结束")));
    Lua("Util.StopRecordBundle()");
    EXPECT_THAT(Lua("return Util.GetRecordBundleStr()"), HasSubstr("已结束"));
}

TEST_F(ScriptServices, TheLastForwardsReachTheirSubsystems) {
    Start();
    // The background download closes and opens again.
    EXPECT_EQ(Lua(R"(local InGame = UE.Update.UEUpdateInGame
        Util.CloseLBDownload()
        local closed = InGame.IsEndUpdate()
        Util.OpenLBDownload()
        return tostring(closed) .. " " .. tostring(InGame.IsEndUpdate()))"),
              "true false");
    // No table gives no list, while an empty table gives a list of length 0, so a script can tell
    // the two apart.
    ExpectAnswers({{"Util.GetIphoneDeviceGeneration()", "0"},
                   {"Util.GetLBCurrentDLSize() == UE.Update.UEUpdateInGame.Get():GetUpdateCurrentSize()", "true"},
                   {"Util.GetMatChangePropertyLst(nil)", "nil"},
                   {"Util.GetMatChangePropertyLst({}).Count", "0"}});
    // A property made without arguments still takes its place, so two go in and two come out.
    // Unlike a Lua table, this list counts from 0.
    EXPECT_EQ(Lua("local kept = Util.GetMatChangePropertyLst({RUDavado.UEMaterialProperty.New('_Tint', 0, 0.5), "
                  "RUDavado.UEMaterialProperty.New()}) return kept.Count .. kept[0].propertyString"),
              "2_Tint");

    // Samples of a path, as a table from 1; none without samples or without a path.
    Lua(R"(path = RUDavado.UEScnDataBezier.New()
        path:AddPoint(Host.Vector3(0, 0, 0), 0)
        path:AddPoint(Host.Vector3(12, 0, 0), 0))");
    ExpectAnswers({{"Bind.GetScnDataBeizerSamples(nil)", "nil"}});
    // The samples are made by this call, so it has to come before they are asked for. The path is
    // 12 long, and with a radius of 6 it gives three samples, the last at its end, x = 12.
    Lua("path.PathMoveCheckRadius = 6 path:GeneratePathMoveSamples()");
    EXPECT_EQ(
        Lua("local samples = Bind.GetScnDataBeizerSamples(path) return #samples .. ' ' .. samples[#samples].Pos.x"),
        "3 12");

    // An event goes to the SDK whole, its data repeating its first eight fields.
    const int events = activity->CallsOf("SDKSubmitData").Count();
    Lua("Util.SubmitAdGeneralData('dc_probe', '2|0|0')");
    ASSERT_EQ(activity->CallsOf("SDKSubmitData").Count(), events + 1);
    const auto event = activity->CallsOf("SDKSubmitData").back();
    // The first argument is the text 2|0|0 as it was given, and the second names the log of the
    // event. The JSON follows; its data field holds the leading fields again, as escaped text.
    EXPECT_EQ(std::get<std::string>(event[0]), "2|0|0");
    EXPECT_EQ(std::get<std::string>(event[1]), "dc_activation_log");
    EXPECT_THAT(
        std::get<std::string>(event[2]),
        testing::MatchesRegex(R"(\{"vey_reserved_trigger":"dc_probe","dc_activation_log":"q3wk8r",.*)"
                              R"("result":"1","duration":1,"data":"\{\\"vey_reserved_trigger\\":\\"dc_probe.*)"));

    // A break point is posted only in store review, and its value is not sent.
    UE::Update::UEConfigCtrl::Get()->InArraign = false;
    // Outside review this call must post nothing. The count further down shows it: bi_probe stands
    // in the log once, for the second call alone.
    Lua("Util.SubmitBIData('bi_probe', 'secret', '7', 'role', '3', '1', '42')");
    UE::Update::UEConfigCtrl::Get()->InArraign = true;
    // The address is one where the post fails. The failure is logged with the body that was to be
    // sent, and so the test can read the body without a server.
    RUDavadoFileUtil::DATA_SERVER_VERIFY_URL = "http://127.0.0.1:1/verify";
    SDKMan::GetInstance()->channelId = "ch5";
    SDKMan::GetInstance()->uid = "u1";
    Lua("Util.SubmitBIData('bi_probe', 'secret', '7', 'role', '3', '1', '42')");
    ASSERT_TRUE(RunUntil([&] { return log.Contains("SubmitData Error : "); }, 2000));
    EXPECT_EQ(log.Count("bi_probe"), 1);
    // The game id comes from the bridge, the channel and the user from the two fields set above,
    // and the client id 7 from the call.
    EXPECT_TRUE(log.Contains(R"({"gameid":")" + SDKMan::GetInstance()->SDKGetGid().value() +
                             R"(","clientid":"7","snid":"ch5","openid":"u1",)"))
        << "with the SDK, its game, channel and user";
    // The levels go out as text and the time stamp as a number: 42 is passed in quotes and stands
    // here without them.
    EXPECT_TRUE(log.Contains(R"("roleid":"role","level":"3","vip_level":"1","event_name":"bi_probe","timestamp":42})"));
    // No time stamp is 0. Without the SDK the open id is the configured game.
    folders.WriteData("debugconf.txt", "ForceNoSDK:true");
    // The file takes effect with the reload, so both run in one script. The empty last argument
    // must become the number 0, since an empty place would break the JSON. Game id and channel are
    // sent as -1 now.
    Lua("Util.ReloadDebugConf() Util.SubmitBIData('bi_untimed', '', '7', 'role', '3', '1', '')");
    EXPECT_TRUE(RunUntil([&] { return log.Contains(R"("event_name":"bi_untimed","timestamp":0})"); }, 2000));
    EXPECT_TRUE(log.Contains(R"({"gameid":"-1","clientid":"7","snid":"-1","openid":")" +
                             std::to_string(RUDavadoUtil::GetCurGameID()) + R"(",)"));
    // The word was passed twice as the event's value, and the log shows the posted body, so its
    // absence means that the value was left out of the body.
    EXPECT_FALSE(log.Contains("secret"));
    UE::Update::UEConfigCtrl::Get()->InArraign = false;
}

/// An overseas client with its SDK sends the events that it is asked for, stamped with the local time.
TEST_F(ScriptServices, AnalyticsEventsGoOnlyThroughTheOverseasSdkWithTheirStamp) {
    Start();
    // The event time is rounded to the nearest second.
    DateTime::FreezeClock(DateTime(2027, 1, 9, 8, 5, 3, 600));
    // The destructor lets the clock run again when the test ends, also when a failed ASSERT leaves
    // it early. The frozen time is 600 milliseconds past 08:05:03: the date text keeps second 3,
    // while the event time goes up to second 4, which is 1799452800 for the day plus 29104 =
    // 1799481904.
    const struct Thaw {
        ~Thaw() { DateTime::FreezeClock(std::nullopt); }
    } thaw;
    const auto sent = [&] { return activity->CallsOf("SDKSubmitData"); };
    const int before = sent().Count();
    // Each case lacks one of the two conditions: 801 is overseas but has no SDK, 800 has the SDK
    // but is not overseas. Only 801 with the SDK, below, sends the event.
    for (const char* settings : {"GameID:801\nForceNoSDK:true", "GameID:800\nForceNoSDK:false"}) {
        folders.WriteData("debugconf.txt", settings);
        Lua("Util.ReloadDebugConf() Util.SubmitAdData('dc_probe', false, '2|0|0', 'dc_log', '')");
    }
    EXPECT_EQ(sent().Count(), before) << "no SDK, or no overseas channel";
    EXPECT_TRUE(log.Contains("SubmitAdData IsAmericaChannel:  True IsUseChannelSDK: False\n"));

    folders.WriteData("debugconf.txt", "GameID:801\nForceNoSDK:false");
    Lua("Util.ReloadDebugConf() Util.SubmitAdData('dc_probe', false, '2|0|0', 'dc_log', '')");
    ASSERT_EQ(sent().Count(), before + 1);
    const std::string general = std::get<std::string>(sent().back()[2]);
    for (const char* field : {R"("platform":"android")", R"("event_date":"2027-01-09 08:05:03")",
                              R"("event_time":1799481904)", R"("result":"1")"})
        EXPECT_THAT(general, HasSubstr(field));
    EXPECT_THAT(general, testing::Not(HasSubstr(R"("memory")")));
    const std::string deviceId = SDKMan::GetInstance()->SDKDeviceId().value_or("");
    // With an empty id the next check would be satisfied by an empty field, so the id is looked at
    // first.
    ASSERT_NE(deviceId, "");
    EXPECT_THAT(general, HasSubstr(R"("g_distinct_id":")" + deviceId + R"(",)"));
    // The normal event asks the bridge for the description it lacks, and stamps and completes it.
    SDKMan::GetInstance()->normalData = "";
    activity->Returns("SDKGetNormalData", R"({"game_id":"g7","event_date":"old","event_time":5})"s);
    // With normalData emptied, the bridge's text is taken. Its game_id g7 is kept, its date and
    // time, old and 5, give way to the stamp, and the device's memory is filled in.
    Lua("Util.SubmitAdData('dc_probe', true, '2|0|0', 'dc_log', '')");
    ASSERT_EQ(sent().Count(), before + 2);
    const std::string normal = std::get<std::string>(sent().back()[2]);
    EXPECT_THAT(normal, HasSubstr(R"("game_id":"g7","event_date":"2027-01-09 08:05:03","event_time":1799481904,)"));
    EXPECT_THAT(normal, HasSubstr(R"("memory":")" + std::to_string(Device::MemoryMegabytes()) + R"(",)"));
    EXPECT_TRUE(log.Contains("SubmitAdNormalData eventdata tojson:  " + normal));
    EXPECT_EQ(log.Count(Host::LogLevel::Error, R"(SubmitAdNormalData ----::{"vey_reserved_trigger":"dc_probe",)"), 1);

    // A description that is not JSON is logged, and the event still goes with what it has.
    SDKMan::GetInstance()->normalData = "not json";
    // The text cannot be parsed, so fields that come from the description or are added to it stay
    // empty, memory among them. The event is sent all the same, the third since the count was
    // taken.
    Lua("Util.SubmitAdData('dc_probe', true, '2|0|0', 'dc_log', '')");
    ASSERT_EQ(sent().Count(), before + 3);
    EXPECT_EQ(log.Count(Host::LogLevel::Error, "SubmitAdNormalData jsonNormalData: not json"), 1);
    EXPECT_EQ(log.Count(Host::LogLevel::Error, "SubmitAdNormalData -----::"), 1);
    const std::string bare = std::get<std::string>(sent().back()[2]);
    EXPECT_THAT(bare,
                testing::AllOf(HasSubstr(R"("memory":"")"), HasSubstr(R"("data":"","result":"1","duration":1})")));
}

TEST_F(ScriptServices, OnlyTheBusiestOperationsCannotBeOverridden) {
    Start();
    // Hooks.Id raises an error for a name that takes no hook, and pcall turns that into false. The
    // parentheses around pcall drop its second result, the message, so that only false is
    // compared.
    for (const char* name : {"AddEntityEffect", "PlayOrQueueAction", "GetLBCurrentDLSize", "GetTotalDLSize"})
        EXPECT_EQ(Lua("return (pcall(Hooks.Id, 'RUDavadoUtil." + std::string(name) + "'))"), "false") << name;
    // The counter-check: another function of the same class does have an id, so the refusals above
    // are not caused by the class name.
    EXPECT_EQ(Lua("return Hooks.Id('RUDavadoUtil.PlayAttackActionByName') ~= nil"), "true");
    // The movie player's empty tick is there for an override.
    Lua("movieTicks = 0 Hooks.After('UEMovie.Update', function() movieTicks = movieTicks + 1 end)");
    // The tick runs once a frame and does nothing by itself, so only the hook's count can show
    // that it is called.
    RunFrames(3);
    EXPECT_EQ(Lua("return movieTicks"), "3");

    // Without an engine root an attack is refused and logged, not raised.
    Lua("actor = RUDavado.UEActorEntity.New() RUDavado.RUDavadoRoot.DestroyRoot()");
    // The actor was made while the root still existed. The script gets the same -1 as for a
    // missing caster, but here an exception is caught and logged, which does not happen there.
    EXPECT_EQ(Lua("return Util.PlayAttackActionByName(actor, 'Volley.att.bytes', Host.Vector3(0, 0, 0), 0, 0, '', "
                  "true, 10)"),
              "-1");
    EXPECT_TRUE(log.Contains("Exception"));
}

} // namespace
} // namespace RUDavado
