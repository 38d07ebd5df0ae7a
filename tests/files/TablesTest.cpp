/*
 * Checks the string tables, the language lookup, the XML configurations and the typed XML readers
 * against small inputs written out in the cases. A case either parses bytes made in memory or
 * writes a file through the fixture's folders and loads it back by its path. The log is the second
 * thing observed: it tells a refused entry or a failed parse from a quiet fallback. Steps within a
 * case depend on their order, because the table, the language list, the configuration objects and
 * the log carry state from one call to the next.
 */
#include "files/FilesTest.h"
#include "files/StringsMap.h"
#include "files/StringsMapReader.h"
#include "files/UELanguage.h"
#include "files/UEXmlConfigMan.h"
#include "files/UEXmlTools.h"
#include "host/asset/TextAsset.h"
#include "host/text/Encoding.h"
#include "support/ScriptFixture.h"

#include <pugixml.hpp>

namespace RUDavado {
namespace {

using enum ENUM_LANGUAGE_RES;
using testing::ElementsAre;
using testing::Pair;

// U+FEFF typed at the start of the text becomes the bytes EF BB BF, which is how the cases put a
// byte-order mark in their input.
Bytes Utf8(const std::string& text) {
    return Encoding::Utf8().Encode(text);
}

class Tables : public Testing::FilesTest {
protected:
    // The path is relative to the resources folder and carries its extension, whereas the resource
    // loaders under test are given the path without one.
    void WriteResource(const std::string& path, std::string_view contents) {
        folders.WriteApp("Assets/Resources/" + path, contents);
    }

    // GoogleTest builds a new fixture object for each test, so no entry leaks from one case into
    // another.
    const Ref<StringsMap> table = New<StringsMap>();
};

TEST_F(Tables, LinesBecomeEntriesInTheirFirstOrder) {
    const auto entries = StringsMapReader(Utf8("\uFEFFmark=1\r\nk=1\r\t\t//c=x\n //d=y\nb = 你好\\nWorld \n"
                                               "c=d=e\n==f==g\nnone=\n=h\nabc\nblank=  \nk=2"))
                             .ReadStr2StrDict();
    // The byte-order mark stays in the first key. The second k replaces the value but keeps the
    // first one's place. A comment after tabs is dropped, while one after a space becomes the key
    // "//d". The first equals sign splits, so c gets "d=e", but leading and doubled signs are
    // swallowed in "==f==g". Lines lacking a key, a value or a sign vanish, yet "blank=  "
    // survives as an empty value because spaces follow its sign.
    EXPECT_THAT(std::vector(entries.begin(), entries.end()),
                ElementsAre(Pair("\uFEFFmark", "1"), Pair("k", "2"), Pair("//d", "y"), Pair("b", "你好\nWorld"),
                            Pair("c", "d=e"), Pair("f", "g"), Pair("blank", "")));
    // Keys must read as unsigned numbers: "x" and "-1" do not, so their lines are dropped and 12
    // alone remains.
    EXPECT_THAT(StringsMapReader(Utf8("12=a\nx=b\n-1=c")).ReadID2StrDict().Keys(), ElementsAre(12u));
    // A carriage return alone ends a line too.
    const auto lines = StringsMapReader(Utf8("cr=1\rnext=2")).ReadStr2StrDict();
    EXPECT_THAT(std::vector(lines.begin(), lines.end()), ElementsAre(Pair("cr", "1"), Pair("next", "2")));
}

TEST_F(Tables, ASavedTableLoadsBackWhole) {
    table->Add("first", "two\nlines");
    table->Add("empty", "");
    table->Add("sign", "=1");
    // This is the one value that changes on the way: its line ending comes back below as a bare
    // newline.
    table->Add("windows", "a\r\nb");
    // Add does not overwrite, unlike a repeated key in a parsed file. The first value stays and
    // the refusal is logged.
    table->Add("first", "refused");
    EXPECT_TRUE(log.Contains(" key == first, value == refused"));
    // The target already holds "old=1", which shows that saving replaces the file instead of
    // appending to it; "old" is looked up in vain below.
    ASSERT_TRUE(table->SaveFileToPath(folders.WriteApp("Assets/Resources/Config/saved.txt", "old=1")));

    // Held across the load to show what happens to a dictionary handed out earlier: it is emptied,
    // and the table goes on with another one.
    const Ref<StringDictionary> before = table->GetDicStrs();
    // The ampersands stand for the folder separators of the path saved to above.
    ASSERT_TRUE(table->LoadData("Assets&Resources&Config&saved.txt"));
    EXPECT_THAT(table->GetDicStrs()->Values(), ElementsAre("two\nlines", "", "=1", "a\nb"));
    EXPECT_EQ(table->GetString("first"), "two\nlines");
    EXPECT_EQ(table->GetString("old"), std::nullopt);
    EXPECT_TRUE(before->empty());

    EXPECT_TRUE(table->LoadDataFromResource("Config/saved"));
    // A failed load does not keep the earlier content: the four entries loaded just before are
    // gone and the count is 0.
    EXPECT_FALSE(table->LoadDataFromResource("Config/missing"));
    EXPECT_EQ(table->Count(), 0);
}

TEST_F(Tables, TheLanguageListIsReadOnceAndDecidesTheCodes) {
    // The mark is stripped from the first code, the repeated EN counts once, and VI, which stands
    // behind the blank line, is not taken up.
    WriteResource("Update/Language.txt", "\uFEFFEN\nTH\nEN\n\nVI\n");
    EXPECT_EQ(UELanguage::GetMultiLanguagePath(false), (List<std::string>{"EN", "TH"}));
    // The first call fixed the list, so asking with the other argument still gives the same two
    // codes.
    EXPECT_EQ(UELanguage::GetMultiLanguagePath(true)->Count(), 2);
    // ZH_CN converts both ways although the list does not name it.
    for (const auto& [sdk, engine] : {std::pair("zh", "ZH_CN"), {"th", "TH"}, {"en", "EN"}}) {
        EXPECT_EQ(UELanguage::SDKLanguage2UELanguage(sdk), engine);
        EXPECT_EQ(UELanguage::UELanguage2SDKLanguage(engine), sdk);
    }
    // Both calls fall back to EN, hence "ENEN": "vi" has no engine code here, and "ZH" fails
    // because the lookup is case-sensitive.
    EXPECT_EQ(UELanguage::SDKLanguage2UELanguage("vi") + UELanguage::SDKLanguage2UELanguage("ZH"), "ENEN");
    EXPECT_EQ(UELanguage::UELanguage2SDKLanguage("VI"), "en");
}

TEST_F(Tables, AScriptGetsTheEnglishVariantOrElseTheBasePath) {
    WriteResource("Update/Language.txt", "EN\n");
    // Only Notice gets an English variant, so Other has to fall back to its base path in the
    // script.
    WriteResource("Update/Language/Language_EN/Notice.txt", "a=b");
    Testing::ScriptFixture lua;
    // The lists seen by the script start at index 0. The size text comes from the dictionary the
    // script assigns: 2048 bytes read as "2.0KB", and a language without an entry as "0B".
    EXPECT_TRUE(lua.Run(R"(
        local language, kind = RUDavado.UELanguage, RUDavado.ENUM_LANGUAGE_RES.LANGUAGE_RES_UPDATE
        assert(language.GetCurLanguage() == language.LAN_EN)
        assert(language.GetPathByCurLanguage("Update/Language/Notice", kind) == "Update/Language/Language_EN/Notice")
        assert(language.GetPathByCurLanguage("Update/Language/Other", kind) == "Update/Language/Other")
        assert(language.GetLanguageDirByType(0) == nil)
        language.MultiLanguageDict = {TH = 2048}
        assert(language.MultiLanguageDict.TH == 2048)
        assert(language.GetLanguagePackageSizeDesc("TH") == "2.0KB" and language.GetLanguagePackageSizeDesc("VI") == "0B")
        -- Reading the current language kept the list without the base language.
        local codes = language.GetMultiLanguagePath(true)
        assert(#codes == 1 and codes[0] == "EN")
        assert(language.IsSpecialAtlasLanguagePath("Assets&Resources&Interface&Atlas&Atlas_Item&Sword.png"))
        assert(not language.IsSpecialAtlasLanguagePath("Assets&Resources&Interface&Atlas&Atlas_Map&Road.png"))
    )"));
    // The script's assignment reached the C++ static itself, not a copy private to Lua.
    EXPECT_EQ(UELanguage::MultiLanguageDict.ValueOr("TH"), 2048);
    EXPECT_TRUE(
        UELanguage::IsLanguagePath("Assets&Resources&Interface&Atlas&Atlas_Item&Sword.png", LANGUAGE_RES_DEFAULT));
    EXPECT_FALSE(
        UELanguage::IsLanguagePath("Assets&Resources&Interface&Atlas&Atlas_Map&Road.png", LANGUAGE_RES_DEFAULT));
    // The kind decides where the language folder goes. By default it stands right before the file
    // name; for data text it follows Data, so that the npc subfolder stays beneath it.
    EXPECT_EQ(UELanguage::AddLanguageToPath("Assets&Atlas&Atlas_Item.png", LANGUAGE_RES_DEFAULT, "TH"),
              "Assets&Atlas&Language_TH&Atlas_Item.png");
    EXPECT_EQ(UELanguage::AddLanguageToPath("Assets&Resources&Data&npc&a.txt", LANGUAGE_RES_DATA_TXT, "TH"),
              "Assets&Resources&Data&Language_TH&npc&a.txt");
}

class NameConfig : public UEXmlConfigBase {
public:
    void ParseData(const pugi::xml_document& document) override {
        // Names the first node to show whether comments are kept: a kept comment would come first
        // and has no name.
        firstChild = document.document_element().first_child().name();
        // value() throws when the element is missing, and the last check of the configuration test
        // relies on that exception.
        name = UEXmlTools::GetTagStr(document.document_element(), "name").value();
    }

    std::string name;
    std::string firstChild;
};

TEST_F(Tables, AConfigurationFollowsItsDeclaredEncodingAndLogsItsFailures) {
    const Ref<NameConfig> config = New<NameConfig>();
    const auto load = [&](const Bytes& bytes) { return config->LoadData(New<TextAsset>(bytes)); };
    // The name is split by a nested element, so a match proves that text is gathered from the
    // descendants too.
    const std::string body = "<r><!-- note --><name>中<b>文</b></name></r>";
    // A byte-order mark wins over the declaration.
    for (const Bytes& bytes : {Utf8(body), Encoding::Utf16().Encode("\uFEFF" + body),
                               Encoding::Named("GBK").Encode("<?xml version='1.0' encoding='GBK'?>" + body),
                               Utf8("\uFEFF<?xml version='1.0' encoding='GBK'?>" + body)}) {
        // One object serves all four encodings; without clearing, a load that set nothing would
        // pass on the previous name.
        config->name.clear();
        EXPECT_TRUE(load(bytes));
        EXPECT_EQ(config->name, "中文");
        EXPECT_EQ(config->firstChild, "name");
    }
    // pugixml does not expand entities declared in a document type, so the reference remains as
    // plain text and the named file is not read.
    load(Utf8("<!DOCTYPE r [<!ENTITY x SYSTEM 'file:///etc/hostname'>]><r><name>&x;</name></r>"));
    EXPECT_EQ(config->name, "&x;");

    EXPECT_FALSE(load(Utf8("<r><name></r>")));
    EXPECT_TRUE(log.Contains("Load  error: Start-end tags mismatch"));
    // This document is well formed but has no name element. The exception from ParseData is caught
    // by LoadData, logged and turned into false. The logged wording is the standard library's own
    // what() text.
    EXPECT_FALSE(load(Utf8("<r/>")));
    EXPECT_TRUE(log.Contains("Parse Xml conf Error  error: bad optional access"));
}

TEST_F(Tables, TheConfigurationsLoadOnlyThroughTheResourceManager) {
    // Starts non-empty to show that a refused kind clears the path instead of leaving it alone.
    std::string path = "old";
    EXPECT_FALSE(UEXmlConfigMan::Instance()->CreateConfig(UEXmlConfigMan::ConfigType::Count, path));
    EXPECT_EQ(path, "");
    EXPECT_TRUE(UEXmlConfigMan::Instance()->CreateConfig(UEXmlConfigMan::ConfigType::UIRejectConf, path));
    EXPECT_EQ(path, UEXmlConfigMan::UI_REJECT_CONF);

    // The rules in the application's own folder are not read: without a resource manager the kind stays unloaded.
    WriteResource("Config/UIRejectConf.xml", "<Root/>");
    EXPECT_FALSE(UEXmlConfigMan::Instance()->Init());
    EXPECT_TRUE(log.Contains("Load xml config error : UIRejectConf"));
    EXPECT_FALSE(UEXmlConfigMan::Instance()->GetConfig<UEXmlConfigBase>(UEXmlConfigMan::ConfigType::UIRejectConf));
}

/// An empty attribute or element is logged as the reader says: a warning, an error, or not at all.
TEST_F(Tables, AnEmptyXmlValueIsLoggedAtItsReadersLevel) {
    pugi::xml_document document;
    document.load_string("<e empty=''><blank/></e>");
    // A pugixml node is only a handle into its document, so the document must outlive it and the
    // lambdas that capture it.
    const pugi::xml_node e = document.document_element();
    using Level = std::optional<Host::LogLevel>;
    constexpr Level warning = Host::LogLevel::Warning;
    constexpr Level error = Host::LogLevel::Error;
    // The rows are only stored here and run in the loop below. The attribute readers differ among
    // themselves, while the element readers warn, except for GetTagStr, which is silent. The last
    // row is silent because it passes false for a missing attribute.
    const std::pair<std::function<void()>, Level> readers[] = {
        {[&] { UEXmlTools::GetInt(e, "empty"); }, warning},
        {[&] { UEXmlTools::GetUInt(e, "empty"); }, warning},
        {[&] { UEXmlTools::GetStr(e, "empty"); }, warning},
        {[&] { UEXmlTools::GetFloat(e, "empty"); }, error},
        {[&] { UEXmlTools::GetIntArray(e, "empty"); }, error},
        {[&] { UEXmlTools::GetFloatArray(e, "empty"); }, error},
        {[&] { UEXmlTools::GetVector3(e, "empty"); }, error},
        {[&] { UEXmlTools::GetTagInt(e, "blank"); }, warning},
        {[&] { UEXmlTools::GetTagFloat(e, "blank"); }, warning},
        {[&] { UEXmlTools::GetTagIntArray(e, "blank"); }, warning},
        {[&] { UEXmlTools::GetTagFloatArray(e, "blank"); }, warning},
        {[&] { UEXmlTools::GetTagStr(e, "blank"); }, std::nullopt},
        {[&] { UEXmlTools::GetBool(e, "missing", false); }, std::nullopt},
    };
    for (size_t row = 0; row < std::size(readers); ++row) {
        // Each count must belong to one reader alone, so the log is emptied before every row.
        log.Clear();
        readers[row].first();
        const Level level = readers[row].second;
        // Both levels are counted, so a message at the wrong level fails too. An empty level
        // equals neither, which demands 0 twice.
        EXPECT_EQ(log.Count(Host::LogLevel::Warning, "Xml error"), level == warning ? 1 : 0) << row;
        EXPECT_EQ(log.Count(Host::LogLevel::Error, "Xml error"), level == error ? 1 : 0) << row;
    }
}

TEST_F(Tables, XmlValuesFallBackToZeroAndLogAsAsked) {
    pugi::xml_document document;
    document.load_string("<e v=' (1, 2.5, -3) ' bad='(a,2)' four='1,2,3,4' big='True' list='1,x,3' empty=''"
                         " no='false' yes='true' large='4000000000'>"
                         "<pos>1,2;3;4,5,6;1.5,2</pos><none/><f> -2.5e1 </f></e>");
    pugi::xml_node element = document.document_element();
    // The added values are read back below, which checks that the written form suits the readers.
    UEXmlTools::AddArray<float>(element, "added", {0.5f, 2});
    UEXmlTools::AddTagArray<int>(element, "child", {-4});

    EXPECT_EQ(UEXmlTools::GetVector3(element, "v"), Vector3(1, 2.5f, -3));
    // An unreadable item becomes 0 and keeps its place, so later items do not shift.
    EXPECT_EQ(UEXmlTools::GetIntArray(element, "list"), (List<int>{1, 0, 3}));
    EXPECT_EQ(UEXmlTools::GetFloatArray(element, "added"), (List<float>{0.5f, 2}));
    EXPECT_EQ(UEXmlTools::GetTagInt(element, "child"), -4);
    // Positions are whole numbers: "3" lacks a partner and gives (0, 0), the 6 in "4,5,6" is
    // ignored, and 1.5 turns into 0.
    EXPECT_THAT(UEXmlTools::GetTagPosArray(element, "pos"),
                ElementsAre(Vector2(1, 2), Vector2(), Vector2(4, 5), Vector2(0, 2)));
    // An empty attribute gives no list at all, whereas the empty elements below give an empty one.
    EXPECT_EQ(UEXmlTools::GetIntArray(element, "empty", false), std::nullopt);
    EXPECT_TRUE(UEXmlTools::GetTagIntArray(element, "none", false).empty());
    EXPECT_TRUE(UEXmlTools::GetTagFloatArray(element, "none", false).empty());
    EXPECT_TRUE(UEXmlTools::GetTagPosArray(element, "none", false).empty());
    EXPECT_EQ(UEXmlTools::GetTagFloat(element, "f"), -25);
    // 4000000000 exceeds the largest 32-bit signed int, 2147483647, so it must be read as unsigned
    // throughout.
    EXPECT_EQ(UEXmlTools::GetUInt(element, "large"), 4000000000u);
    EXPECT_EQ(UEXmlTools::GetStr(element, "empty", false), "");
    EXPECT_TRUE(UEXmlTools::GetBoolWithDefault(element, "missing", true));
    EXPECT_FALSE(UEXmlTools::GetBoolWithDefault(element, "no", true));
    EXPECT_TRUE(UEXmlTools::GetBool(element, "yes"));
    EXPECT_EQ(UEXmlTools::GetVector3(element, "bad", false), Vector3(0, 2, 0));
    // Covers every read above, including those with logging left on: the x in the list and the odd
    // positions were replaced without a message.
    EXPECT_EQ(log.Count("Xml error"), 0);

    // The same read with logging on returns the same vector; only the log differs.
    EXPECT_EQ(UEXmlTools::GetVector3(element, "bad"), Vector3(0, 2, 0));
    EXPECT_EQ(UEXmlTools::GetVector3(element, "four"), Vector3());
    // Passing false silences a missing key but not a wrong word: "True" is still reported, since
    // only lower-case true and false count.
    EXPECT_FALSE(UEXmlTools::GetBool(element, "big", false));
    EXPECT_FALSE(UEXmlTools::GetBool(element, "missing"));
    // Exactly one of each is expected, so a message from the silent reads would fail here. The
    // missing key alone accounts for two of these lines.
    for (const char* line :
         {"x Parse error a", "format error 1,2,3,4", "load bool value(big) error : True is not true/false",
          "cannot find key missing", "value is null or empty missing"})
        EXPECT_EQ(log.Count(std::string("Xml error : ") + line), 1) << line;
    EXPECT_EQ(log.Count(Host::LogLevel::Error, "Xml error : cannot find key missing"), 1);
}

} // namespace
} // namespace RUDavado
