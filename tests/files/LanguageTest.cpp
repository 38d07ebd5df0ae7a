/*
 * Checks which label table and which resource path are used for the language that the SDK bridge
 * holds. The fixture writes one table per variant with a different text in each, so the text read
 * back tells which table was loaded. The tests then delete tables or change the language and ask
 * the same question again through a script.
 */
#include "audio/cutscene/UEKSequencerMan.h"
#include "files/UELanguage.h"
#include "platform/sdk/SDKMan.h"
#include "resource/UEResourceMan.h"
#include "support/EngineTest.h"
#include "support/ScriptFixture.h"

#include <filesystem>

namespace RUDavado {
namespace {

/// The static-label table of the current language, with the language set through the SDK bridge, as a game's
/// settings screen does.
class Languages : public Testing::EngineTest {
protected:
    Languages() {
        // A language counts just when this list has it; "vi" further down is absent and so gives
        // English.
        AddContent("Update/Language.txt", "EN\nTH\n");
        for (const auto& [folder, text] : {std::pair("", "中文"), {"Language_EN/", "English"}, {"Language_TH/", "ไทย"}})
            AddContent(std::string(kTables) + folder + "static_label.txt", std::string("Title\\ = ") + text + "\n");
        UEPlatform::SDKMan::CreateInstance();
    }

    void Remove(const std::string& variant) const {
        // An empty variant stands for the base table. The assertion returns from this helper
        // alone, not from the calling test.
        ASSERT_TRUE(
            std::filesystem::remove(content.Folder() + "/Assets/Resources/" + kTables + variant + "/static_label.txt"));
        // A new root lists the built-in store afresh.
        RUDavadoRoot::Reset();
        RUDavadoRoot::ResMgr()->InitResourceMan();
    }

    static constexpr char kTables[] = "Config/Language/";
    Testing::ScriptFixture lua;
};

TEST_F(Languages, TheLabelTableFallsBackOnEnglishAndThenOnTheBaseTable) {
    // Title builds a new label manager on each call, so tables deleted in between are noticed. If
    // Init fails, the assert inside it becomes the script error expected at the end.
    ASSERT_TRUE(lua.Run(R"(
        RUDavado.UELanguage.SetCurLanguage("TH")
        function Title()
            local labels = UEDialog.DlgLocalizeMan.New()
            assert(labels:Init())
            return RUDavado.UELanguage.GetCurLanguage() .. " " .. labels:GetString("Title\\")
        end)"));
    EXPECT_EQ(UEPlatform::SDKMan::GetInstance()->SDKGetLanguage(), "th");
    EXPECT_TRUE(log.Contains("Set America SDK Language = th"));
    EXPECT_EQ(lua.Eval<std::string>("Title()"), "TH ไทย");
    // The language itself stays "TH" while just the source of the text falls back.
    Remove("Language_TH");
    EXPECT_EQ(lua.Eval<std::string>("Title()"), "TH English");
    Remove("Language_EN");
    EXPECT_EQ(lua.Eval<std::string>("Title()"), "TH 中文");
    Remove("");
    EXPECT_THAT(lua.ErrorOf("Title()"), testing::HasSubstr("assertion failed"));
    EXPECT_TRUE(log.Contains("language string load error!"));
}

TEST_F(Languages, AnSdkWithoutALanguageOrOutsideTheListGivesEnglish) {
    for (const char* code : {"", "vi"}) {
        UEPlatform::SDKMan::GetInstance()->SDKSetLanguage(code);
        EXPECT_EQ(lua.Eval<std::string>("RUDavado.UELanguage.GetCurLanguage()"), "EN") << code;
        EXPECT_EQ(lua.Eval<std::string>(R"(RUDavado.UELanguage.GetPathByCurLanguage(
            "Assets&Resources&Config&Language&static_label.txt", 2))"),
                  "Assets&Resources&Config&Language&Language_EN&static_label.txt");
    }
    // The cut-scene editor keeps the base paths.
    UEKSequencerMan::Instance()->bEditor = true;
    EXPECT_EQ(UELanguage::GetPathByCurLanguage("Assets&Resources&Config&Language&static_label.txt",
                                               ENUM_LANGUAGE_RES::LANGUAGE_RES_CONFIG_TXT),
              "Assets&Resources&Config&Language&static_label.txt");
    // The instance is shared with later tests, so the flag must be put back. The check above does
    // not stop the test on failure, so this line is still reached.
    UEKSequencerMan::Instance()->bEditor = false;
}

} // namespace
} // namespace RUDavado
