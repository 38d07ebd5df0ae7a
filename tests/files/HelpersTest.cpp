/*
 * Feeds the path, text, property and file helpers small literal inputs and compares the exact
 * results, error log included. The tests share a fixture that owns temporary application and data
 * folders and a captured log. Counts of log lines cover everything a test has logged so far, so
 * calls placed before a count are part of what it checks. The last two tests pass open files
 * between C++ and a script, where both sides read on from one shared position.
 */
#include "files/CommonUtility.h"
#include "files/EditedClasses.h"
#include "files/FilesTest.h"
#include "files/PropertyAttributes.h"
#include "files/RUDavadoFileUtil.h"
#include "files/UEBinaryFile.h"
#include "files/UEPropertyUtil.h"
#include "files/UETextFile.h"
#include "host/reflect/Type.h"
#include "host/stream/ArrayStream.h"
#include "host/stream/ByteAddress.h"
#include "host/stream/ByteReader.h"
#include "host/stream/SharedBytes.h"
#include "support/ScriptFixture.h"

namespace RUDavado {
namespace {

using testing::ElementsAre;
using Util = RUDavadoFileUtil;
using Helpers = Testing::FilesTest;

TEST_F(Helpers, PathsConvertBetweenTheirForms) {
    // Rows pair a converter with its input and the expected text. "&" stands for a path separator
    // in the name form, and both slash kinds turn into it one by one, so the doubled slash in the
    // first row gives "&&". Input without the part a converter looks for has a fixed answer:
    // "/proj/a.txt" holds no "Assets" and gives "", and a resource name outside Resources comes
    // back as a plain path with its extension kept.
    const std::tuple<std::string (*)(const std::string&), const char*, const char*> cases[] = {
        {Util::GetPathNameByPath, R"(D:\proj\Assets\Resources//a.txt)", "Assets&Resources&&a.txt"},
        {Util::GetPathNameByPath, "/proj/a.txt", ""},
        {Util::GetPathNameInAssets, "/p/Assets/Model/a.mod.bytes", "Model&a.mod"},
        {Util::GetPathNameInAssets, "/p/Assets/", ""},
        {Util::GetResourcesLoadPathByName, "Assets&Resources&Config&a.txt", "Config/a"},
        {Util::GetResourcesLoadPathByName, "Assets&Resources", ""},
        {Util::GetResourcesLoadPathByName, "Assets&Other&a.txt", "Assets/Other/a.txt"},
        {Util::GetFileDirByPathName, "Assets&UI&a.png", "Assets/UI"},
        {Util::GetFileNameWithoutExtentByPathName, "UI&a.png", "a"},
        {Util::GetFileNameWithoutExtentByPathName, "a.png", "a.png"},
        {Util::GetClipNameByCompleteName, "Model&hero@run.FBX", "run"},
        {Util::GetClipNameByCompleteName, "Model&run.anim", "run.anim"},
        {Util::GetClipNameByCompleteName, "Model&hero@walk.max", "walk"},
        {Util::GetClipNameByCompleteName, "Model&hero.fbx", "Model&hero.fbx"},
        {Util::GetScenePathByPathName, "Assets&Scene&town.kelvo3d", "Assets/Scene/town"},
        {Util::GetKelvoPathFromFullPath, R"(D:\proj\Assets\Scene\town.kelvo3d)", "Assets/Scene/town.kelvo3d"},
        {Util::GetDirectoryName, R"(a\b\c.txt)", "a/b"},
    };
    for (const auto& [convert, from, to] : cases)
        EXPECT_EQ(convert(from), to) << from;
    // The count covers the whole table: its seventeen rows log this warning four times in total,
    // so adding a row can change the number.
    EXPECT_EQ(log.Count("please check"), 4);
    // 1536 / 1024 gives "1.5k". Exactly one mebibyte still reads "1024k", so the step to "m" comes
    // above that size and not at it; 3 << 20 is past it and reads "3m". A whole number is printed
    // without a decimal part.
    EXPECT_EQ(Util::ParseSize(1536) + Util::ParseSize(1 << 20) + Util::ParseSize(3 << 20), "1.5k1024k3m");
    // The result depends on the working directory of the process, so the expected path is built
    // from it and not written out.
    EXPECT_EQ(Util::GetPathByName("a&b", true), (std::filesystem::current_path() / "a/b").string());
    // Both occurrences of "UI&" go, not just the first. An empty part to remove gives "" and not
    // the unchanged name, as the next check shows.
    EXPECT_EQ(Util::GetRelativeNameByPath("Assets&UI&a&UI&b", "UI&"), "Assets&a&b");
    EXPECT_EQ(Util::GetRelativeNameByPath("Assets&UI", ""), "");
    EXPECT_TRUE(Util::StringEqualsIgnoreCase("Abc", "aBC"));
    // The machine that runs the tests is a 64-bit one.
    EXPECT_EQ(Util::GetLuaBindBytesPath(), "Assets&Resources&LuaGen64&LuaBind&Lua&");
    EXPECT_EQ(Util::GetCustomLuaBytesPath(), "Assets&Resources&LuaGen64&Lua&");

    // "high" and "low" of each bundle name.
    const std::tuple<const char*, bool, bool> atlases[] = {{"ui_atlas_main", true, false},
                                                           {"ui_dialog_bag_low", false, true},
                                                           {"model_hero", false, false},
                                                           {"model_hero_low", false, false}};
    // Both answers are compared as one pair, so a name taken for high and low at once fails as
    // well. The last row shows that a "_low" ending is not enough: "model_hero_low" is neither.
    for (const auto& [name, high, low] : atlases)
        EXPECT_EQ(std::pair(Util::IsHeighVerAtlasResource(name), Util::IsLowVerAtlasResource(name)),
                  std::pair(high, low))
            << name;
}

TEST_F(Helpers, TheDataLocationsFollowTheDataFolder) {
    EXPECT_EQ(Util::UPDATE_DIRECTORY(), folders.DataPath("Update/"));
    EXPECT_EQ(Util::UPDATE_INGAME_DIRECTORY(), folders.DataPath("UpdateInGame/"));
    EXPECT_EQ(Util::RECORDE_BUNDLE_DIRECTORY(), folders.DataPath("RecordeFile/"));
    // The root of the application folder is temporary, so just the fixed end of the path can be
    // compared.
    EXPECT_THAT(Util::LUA_GAME_VERSION(), testing::EndsWith("app/Assets/Scripts/Lua/Game/UELuaVersion.lua"));
    EXPECT_THAT(Util::NAME32_FILE_PATH_IN_RES(), testing::EndsWith("app/Assets/Resources/ServerList/name.txt"));

    // The second set of folders takes over as the data folder while it lives. The path asked for
    // again must follow it, which fails if a location is kept from its first use.
    const Testing::AppFolders moved;
    EXPECT_EQ(Util::UPDATE_DIRECTORY(), moved.DataPath("Update/"));
}

TEST_F(Helpers, FilesAreListedReadAndDeleted) {
    // The length 6 is needed because the text holds zero bytes; without it the string would end
    // after "h". The bytes are a little-endian UTF-16 mark followed by "hi", which the read
    // further down must decode by that mark.
    const std::string nested = folders.WriteData("tree/a/n[1].txt", std::string("\xFF\xFEh\0i\0", 6));
    const std::string top = folders.WriteData("tree/z.bytes", "");
    const std::string tree = folders.DataPath("tree");
    // A folder's own files come before those of its subfolders, and just their names are given. A
    // path that is a file and not a folder gives no list at all, which differs from an empty list.
    EXPECT_THAT(Util::GetAllFileInPath(tree).value(), ElementsAre("z.bytes", "n[1].txt"));
    EXPECT_EQ(Util::GetAllFileInPath(top), std::nullopt);
    // Brackets in the pattern are plain characters here, and "?" stands for one character:
    // "?[1].*" matches "n[1].txt". Read as a character set, "[1]" would not match the bracket. The
    // flag decides whether subfolders are searched, and the results are full paths.
    EXPECT_THAT(Util::GetFilesFunc(tree, "?[1].*", true), ElementsAre(nested));
    EXPECT_THAT(Util::GetFilesFunc(tree, "*", false), ElementsAre(top));
    EXPECT_EQ(Util::ReadText(nested), "hi");

    // Saving replaces the earlier UTF-16 content as a whole and writes UTF-8 without a mark, since
    // the file must equal the bare literal.
    Util::SaveText("é", nested);
    EXPECT_EQ(Testing::ReadFile(nested), "é");

    EXPECT_FALSE(Util::SetFileAttributes(nested));
    // Being read-only does not stop the deletion. The second call finds nothing and returns false,
    // while an empty path counts as done and returns true.
    Util::SetFileReadOnly(top, true);
    EXPECT_TRUE(Util::DelFile(top));
    EXPECT_FALSE(Util::DelFile(top));
    EXPECT_TRUE(Util::DelFile(""));
    // Helpers differ on a missing file: reading its text gives "", but asking for its length or
    // its read-only state throws.
    EXPECT_EQ(Util::ReadText(top), "");
    EXPECT_ANY_THROW(Util::GetFileLength(top));
    EXPECT_ANY_THROW(Util::IsFileReadOnly(top));

    // A sparse file: the length takes no room on the disk.
    const std::string large = folders.WriteData("large.bytes", "");
    // The operand is widened before the shift because 3 << 30 is 3221225472, above the 32-bit
    // limit of 2147483647. A length cut to 32 bits would fail the next check.
    std::filesystem::resize_file(large, int64_t{3} << 30);
    EXPECT_EQ(Util::GetFileLength(large), int64_t{3} << 30);
}

TEST_F(Helpers, ConfigurationTextParsesOrFallsBack) {
    EXPECT_EQ(CommonUtility::GetInt(" 7 "), 7);
    EXPECT_EQ(CommonUtility::GetInt("", true), -1);
    EXPECT_EQ(CommonUtility::GetFloat("abc", true), -1);
    // Both calls above return the fallback -1, yet together they log just one line of this kind.
    EXPECT_EQ(log.Count("Parse error"), 1);
    // A vector needs three parts; four give the zero vector. Outer spaces and a pair of brackets
    // are dropped first.
    EXPECT_EQ(CommonUtility::GetVector("1,2,3,4"), Vector3());
    EXPECT_EQ(CommonUtility::GetVector(" (1, 2, 3) "), Vector3(1, 2, 3));
    // An unclosed bracket stays in the text, so the first part is "(1", which is no number and
    // becomes 0. The second part parses to 2, and the third is absent and stays 0.
    EXPECT_EQ(CommonUtility::GetVector("(1,2"), Vector3(0, 2, 0));
    EXPECT_TRUE(CommonUtility::GetBool("True") && !CommonUtility::GetBool("yes") && !CommonUtility::GetBool(""));
    // An enum is found by its exact name or by its number as text. The name in the wrong case is
    // not matched and falls back on OPEN_READ.
    EXPECT_EQ(CommonUtility::GetEnum<OPEN_MODE>("OPEN_APPEND"), OPEN_MODE::OPEN_APPEND);
    EXPECT_EQ(CommonUtility::GetEnum<OPEN_MODE>("2"), OPEN_MODE::OPEN_WRITE_CREATE);
    EXPECT_EQ(CommonUtility::GetEnum<OPEN_MODE>("open_append"), OPEN_MODE::OPEN_READ);
    EXPECT_EQ(CommonUtility::ConverStringToDateTime("2019/3/7-18:05:00"), DateTime(2019, 3, 7, 18, 5, 0));
    // The day and the time are split at "-". With dashes inside the date, or a further "-1" at the
    // end, the number of parts is wrong and the result is the minimum date. A text of the right
    // shape with a part that is no number throws instead, as checked below.
    EXPECT_EQ(CommonUtility::ConverStringToDateTime("2019-3-7 18:05:00"), DateTime::MinValue());
    EXPECT_EQ(CommonUtility::ConverStringToDateTime("2019/3/7-18:05:00-1"), DateTime::MinValue());
    const DateTime early(2019, 3, 7, 18, 5, 0);
    const DateTime late(2019, 3, 7, 18, 5, 1);
    EXPECT_EQ(std::tuple(CommonUtility::CompareDateTime(late, early), CommonUtility::CompareDateTime(early, late),
                         CommonUtility::CompareDateTime(early, early)),
              std::tuple(1, -1, 0));
    EXPECT_ANY_THROW(CommonUtility::ConverStringToDateTime("2019/x/7-18:05:00"));
    // Three parts are needed, else the result is -1. Parts are not held to clock ranges: "1:75:00"
    // is 3600 + 75 * 60 = 8100. The hours product is 32-bit: 596524 * 3600 is 2147486400, which
    // wraps by 2^32 to -2147480896. Three parts that are not numbers count as 0 and do not give
    // -1.
    for (const auto& [text, seconds] : {std::pair("1:75:00", 8100),
                                        {"12:30", -1},
                                        {"1:2:3:4", -1},
                                        {"", -1},
                                        {"596524:0:0", -2147480896},
                                        {"a:b:c", 0}})
        EXPECT_EQ(CommonUtility::ConverStringToSeconds(text, true), seconds) << text;
    // Empty text is no error.
    EXPECT_EQ(log.Count("ConverStringToDateTime error"), 2);
    EXPECT_EQ(CommonUtility::ConvertListToString<std::string>({"a", "b"}), "2 : [a, b]");
    // The char is appended as a character and not as its code, the float without trailing zeros,
    // and the bool with a capital letter.
    EXPECT_EQ(CommonUtility::ConcatString("a", 1, '-', 0.5f, true), "a1-0.5True");
    // With false, one occurrence is removed and the other stays. With true, the part is removed
    // just where the text starts with it: "ab" leaves "cd", but "cd" leaves "abcd" whole.
    EXPECT_EQ(CommonUtility::RemoveSubString("abcabc", "abc", false), "abc");
    EXPECT_EQ(CommonUtility::RemoveSubString("abcd", "ab", true) + CommonUtility::RemoveSubString("abcd", "cd", true),
              "cdabcd");
    // Extensions are cut at the last dot, so "a.b.c" becomes "a.b", and the file name is what
    // follows the last "&". The flag true keeps the extension.
    EXPECT_EQ(CommonUtility::TrimExtension("a.b.c") + " " + CommonUtility::GetFileName("A&b.c&d.e.txt", false) + " " +
                  CommonUtility::GetFileName("A&b&c.txt", true),
              "a.b d.e c.txt");
    EXPECT_TRUE(CommonUtility::IsLetterOrNum('Z') && CommonUtility::IsLetterOrNum('z') &&
                CommonUtility::IsLetterOrNum('0') && CommonUtility::IsLetterOrNum('9'));
    // The underscore lies between "Z" and "a" in ASCII, so one range spanning both cases would let
    // it in. U+00E9 is a letter, but outside the ASCII ranges that count here.
    EXPECT_FALSE(CommonUtility::IsLetterOrNum('_') || CommonUtility::IsLetterOrNum(U'\u00E9'));
    // Empty text passes as a number, because it holds no character that is not a digit. A caller
    // that goes on to parse it has to check for empty text first.
    EXPECT_TRUE(CommonUtility::IsNum("") && CommonUtility::IsNum("123") && !CommonUtility::IsNum("12a"));

    // Without a "&" the name is returned as it is, so the extension stays even though the flag
    // asks for it to be dropped.
    EXPECT_EQ(CommonUtility::GetFileName("icon.png", false), "icon.png");
    EXPECT_TRUE(CommonUtility::ContainsAnyChar("a\u4E2Db", "x\u4E2D") && !CommonUtility::ContainsAnyChar("abc", "xyz"));
    EXPECT_TRUE(CommonUtility::ContainsAnyString("abc", {"x", "bc"}) &&
                !CommonUtility::ContainsAnyString("abc", {"x"}));

    // The error lines show the text as the parser saw it.
    EXPECT_EQ(CommonUtility::GetVector(" (1,2,3,4) ", true), Vector3());
    // A bad component costs just itself: x and z keep 1 and 3, y becomes 0, and the log line names
    // y.
    EXPECT_EQ(CommonUtility::GetVector("1, x ,3", true), Vector3(1, 0, 3));
    EXPECT_EQ(CommonUtility::GetEnum<OPEN_MODE>(" OPEN_APPEND "), OPEN_MODE::OPEN_APPEND);
    EXPECT_EQ(CommonUtility::GetEnum<OPEN_MODE>("nope", true), OPEN_MODE::OPEN_READ);
    EXPECT_TRUE(log.Contains("Xml error : format error 1,2,3,4")) << log.Errors();
    EXPECT_TRUE(log.Contains("Xml error : y Parse error  x")) << log.Errors();
    EXPECT_TRUE(log.Contains("Xml error : format error nope, e == ")) << log.Errors();

    EXPECT_EQ(CommonUtility::GetType(""), nullptr);
    const Type* mode = CommonUtility::GetType("RUDavado.OPEN_MODE");
    ASSERT_TRUE(mode);
    // The converted enum sits in the storage of the returned Value, and Address points into it.
    // The Value is kept in a local so that it outlives the pointer read on the next line.
    Value append = CommonUtility::ChangeType("OPEN_APPEND", mode);
    EXPECT_EQ(*static_cast<OPEN_MODE*>(append.Address()), OPEN_MODE::OPEN_APPEND);
    EXPECT_TRUE(CommonUtility::IsTypeContainPublicDefalutConstructor(CommonUtility::GetType("Host.Vector3")));
    EXPECT_TRUE(CommonUtility::IsTypeContainPublicDefalutConstructor(CommonUtility::GetType("RUDavado.UEBinaryFile")));

    // Fixed-size text fields followed by one byte. The first call takes 4 bytes and cuts the text
    // at the first zero. The second takes 3 two-byte units, 6 bytes, and cuts likewise. Reading
    // "!" afterwards proves that the padding was consumed and not left in the stream.
    const auto reader = New<ByteReader>(New<ArrayStream>(Bytes{'a', 'b', 0, 0, 'h', 0, 'i', 0, 0, 0, '!'}));
    EXPECT_EQ(CommonUtility::ReadASCIIString(reader, 4), "ab");
    EXPECT_EQ(CommonUtility::ReadUnicodeString(reader, 3), "hi");
    EXPECT_EQ(reader->ReadByte(), '!');
    // The address points one byte into the block, so two bytes from there are 2 and 3.
    const auto address = New<ByteAddress>(New<SharedBytes>(Bytes{1, 2, 3, 4}), 1);
    EXPECT_EQ(CommonUtility::ConvertPtrAndSizeToBytes(address, 2), (Bytes{2, 3}));
}

TEST_F(Helpers, PropertiesCarryTheirEditingMarks) {
    const Ref<Testing::EditedPart> part = New<Testing::EditedPart>();
    const List<const Property*> properties = UEPropertyUtil::GetProperties(*part);
    List<std::string> names;
    // The type is joined to the name because "Level" occurs twice, once as int32 and once as
    // string, and the name alone could not tell the two apart.
    for (const Property* property : properties)
        names.Add(std::string(property->name) + ":" + property->type->name);
    EXPECT_THAT(names,
                ElementsAre("Speed:float", "Level:int32", "Bone:string", "Weight:float", "Rank:int32", "Level:string"));
    // This check must stop the test on failure, since the lines below index the list.
    ASSERT_EQ(properties.Count(), 6);
    EXPECT_EQ(UEPropertyShowAttribute::Find(properties[0]->attributes)->Display(), UEPropertyShowType::ReadOnly);
    EXPECT_FALSE(UEPropertyNotSupportAttribute::Find(properties[0]->attributes));
    EXPECT_TRUE(UEPropertyNotSupportAttribute::Find(properties[3]->attributes));
    EXPECT_EQ(UEPropertyShowAttribute::Find(properties[3]->attributes)->Display(), UEPropertyShowType::ReadWrite);
    EXPECT_EQ(UEPropertyShowAttribute().Display(), UEPropertyShowType::ReadWrite);
    EXPECT_EQ(UEEditorFieldAttribute::GetFieldFlag(*part, "Rank"), UEEditorFieldTypes::NameOfObject);
    EXPECT_EQ(UEEditorFieldAttribute::GetFieldFlag(*part, "Speed"), UEEditorFieldTypes::Null);
    EXPECT_EQ(UEPropertyUtil::GetUEArributeNameOnProperty(*part, "Speed"), "速度");
    EXPECT_EQ(UEPropertyUtil::GetUEArributeNameOnProperty(*part, "Bone"), "Bone");
    // A display name given empty is shown as it is given, and the first property of a name is the one found.
    EXPECT_EQ(UEPropertyUtil::GetUEArributeNameOnProperty(*part, "Rank"), "");
    EXPECT_EQ(UEPropertyUtil::GetPropertyInfo(*part, "Level")->type->name, "int32");
    EXPECT_EQ(UEEditorFieldAttribute::GetFieldFlag(*part, "Bone"), UEEditorFieldTypes::BindPoint);
    EXPECT_EQ(UEEditorFieldAttribute::GetFieldFlag(*part, "Unknown"), UEEditorFieldTypes::Null);
    // "count" is a field and not one of the listed properties, so its attributes are reached
    // through the type's field lookup.
    const std::optional<MinMaxRangeAttribute> range =
        MinMaxRangeAttribute::Find(part->GetType().FindField("count")->attributes);
    EXPECT_EQ(std::pair(range->minLimit, range->maxLimit), std::pair(-1.0f, 2.5f));

    const UEDisplayNameAttribute speed("速度");
    EXPECT_TRUE(speed.Equals(UEDisplayNameAttribute("速度")));
    // Equal attributes must have equal hashes, or a lookup by hash would miss them. Here they are
    // two separate objects with the same text.
    EXPECT_EQ(speed.GetHashCode(), UEDisplayNameAttribute("速度").GetHashCode());
    EXPECT_FALSE(speed.Equals(UEDisplayNameAttribute::Default) || speed.IsDefaultAttribute());
    EXPECT_TRUE(UEDisplayNameAttribute().IsDefaultAttribute());

    const Type* countType = UEPropertyUtil::GetPropertyType(*part, "count");
    // The temporary Value lives until the end of the full expression, so its address is still good
    // while GetInteger reads it. Don't store that address past the line.
    EXPECT_EQ(countType->GetInteger(UEPropertyUtil::ConvertData("-12", countType).Address()), -12);
    // Text with a fraction is refused for an integer type and not rounded.
    EXPECT_THROW(UEPropertyUtil::ConvertData("1.5", countType), Error);
    // Empty parts between separators are kept, but empty text gives an empty list and not a list
    // with one empty part. A separator passed in takes the place of "|", which is then ordinary
    // text.
    EXPECT_THAT(UEPropertyUtil::StringToStringArray("a||c"), ElementsAre("a", "", "c"));
    EXPECT_TRUE(UEPropertyUtil::StringToStringArray("").empty());
    EXPECT_THAT(UEPropertyUtil::StringToStringArray("a,b|c", ','), ElementsAre("a", "b|c"));
    EXPECT_EQ(UEPropertyUtil::StringArrayToString({"a", "b", "c"}), "a|b|c");
    EXPECT_EQ(UEPropertyUtil::ArrayToString(List<int>{1, -2, 3}), "1|-2|3");
    EXPECT_EQ(UEPropertyUtil::ArrayToString(UEPropertyUtil::StringToArray<float>("0.5|-2")), "0.5|-2");

    const std::string file = folders.WriteData("text.txt", "");
    UEPropertyUtil::SaveText("中", file);
    EXPECT_EQ(UEPropertyUtil::ReadText(file), "中");
}

TEST_F(Helpers, ATextFileOpensFromTheBuiltInResources) {
    folders.WriteApp("Assets/Resources/Config/list.txt", "first\nsecond");
    const Ref<UETextFile> file = New<UETextFile>();
    EXPECT_FALSE(file->OpenReadFromResources("Config/missing"));
    // Resources are opened by their path without the extension, and the file name reported
    // afterwards has none either.
    ASSERT_TRUE(file->OpenReadFromResources("Config/list"));
    EXPECT_EQ(file->FileName(), "list");
    EXPECT_EQ(file->ReadLine(), "first");

    // The resource's bytes are read as they stand: a mark in them overrules the file's own encoding.
    folders.WriteApp("Assets/Resources/Config/marked.txt", "\xEF\xBB\xBF中\nend");
    // The file object asks for UTF-16, under which these bytes would pair up into other
    // characters. Getting the right lines shows that the UTF-8 mark won.
    const Ref<UETextFile> wide = New<UETextFile>(Encoding::Utf16());
    ASSERT_TRUE(wide->OpenReadFromResources("Config/marked"));
    EXPECT_EQ(wide->ReadLine(), "中");
    EXPECT_EQ(wide->ReadLine(), "end");
}

TEST_F(Helpers, AScriptReadsOnFromAnOpenFileAndWritesItsOwn) {
    const Ref<UEBinaryFile> file = New<UEBinaryFile>(Encoding::Utf16());
    // The bytes in order, low byte first: int32 1; a text length of 2 bytes; 2D 4E, which is
    // U+4E2D in UTF-16; FE FF, which as int16 is -2 and not a mark here; int32 9.
    file->OpenRead(Bytes{1, 0, 0, 0, 2, 0, 0, 0, 0x2D, 0x4E, 0xFE, 0xFF, 9, 0, 0, 0});
    Testing::ScriptFixture lua;
    lua.Set("file", file);
    lua.Set("path", folders.WriteData("script.bytes", ""));
    // The order of reads matters, as C++ and the script move one position: C++ takes the first 4
    // bytes, the script the text and the int16, and C++ then finds the 9.
    EXPECT_EQ(file->ReadInt32(), 1);
    EXPECT_TRUE(lua.Run("reader = file.Reader\n"
                        "assert(RUDavado.EditSLBinary.LoadString(file) == '中' and reader:ReadInt16() == -2)"));
    EXPECT_EQ(file->ReadInt32(), 9);
    EXPECT_THAT(lua.ErrorOf("file:ReadInt32()"), testing::HasSubstr("beyond the end"));
    // The script still holds the reader it fetched earlier. Closing the file must reach that
    // reader too, so its next read is an error.
    file->Close();
    EXPECT_THAT(lua.ErrorOf("reader:ReadByte()"), testing::HasSubstr("closed"));

    // The vector is written as three 4-byte floats, 12 bytes in all. OpenRead follows the write
    // without a Close, so opening again must first finish the pending output. The bytes are read
    // from the old reader before the second OpenRead takes them as its source; a file opened from
    // memory has no name.
    EXPECT_TRUE(lua.Run(R"(
        local own = RUDavado.UEBinaryFile.New(Host.Encoding.Utf16)
        assert(own:OpenWrite(path, RUDavado.OPEN_MODE.OPEN_WRITE_CREATE))
        RUDavado.EditSLBinary.SaveVector3(own, Host.Vector3(1, 2, 3))
        assert(own:OpenRead(path) and own.FileName == "script.bytes")
        assert(own:OpenRead(own.Reader:ReadBytes(12)) and own.FileName == nil)
        assert(own:ReadVector3().z == 3)
    )"));
}

TEST_F(Helpers, AScriptMakesFilesOfEitherKindAndReadsTheDefaultsOfAClosedOne) {
    Testing::ScriptFixture lua;
    lua.Set("path", folders.WriteData("kinds.bytes", ""));
    // A failed open leaves the path nil. Open modes map to a disposition and an access: reading
    // needs an existing file, create replaces it, append is write-only, and plain write opens for
    // both directions. Reads on a file that was not opened do not fail but give neutral values:
    // opaque black, the identity rotation, zeros, false and empty text.
    EXPECT_TRUE(lua.Run(R"(
        local kind, mode, disposition = RUDavado.FILE_TYPE, RUDavado.OPEN_MODE, Host.FileDisposition
        local plain = RUDavado.UEFile.New(kind.TEXT)
        assert(plain.FileType == kind.TEXT and plain.CurEncoding == Host.Encoding.Utf8)
        plain.FileType = kind.BINARY
        assert(plain.FileType == kind.BINARY)
        assert(not plain:OpenRead(path .. ".missing") and plain.FilePath == nil)
        assert(plain:OpenWrite(path, mode.OPEN_APPEND) and plain.FileName == "kinds.bytes")
        plain:Close()
        assert(plain.FilePath == nil and plain.FileName == nil)

        assert(RUDavado.UEFile.GetFileMode(mode.OPEN_READ) == disposition.Existing)
        assert(RUDavado.UEFile.GetFileMode(mode.OPEN_WRITE_CREATE) == disposition.Replace)
        assert(RUDavado.UEFile.GetFileAccess(mode.OPEN_APPEND, disposition.Append) == Host.FileDirection.Write)
        assert(RUDavado.UEFile.GetFileAccess(mode.OPEN_WRITE, disposition.KeepOrNew) == Host.FileDirection.Both)

        local closed = RUDavado.UEBinaryFile.New()
        assert(closed.FileType == kind.BINARY and closed.Reader == nil)
        local black, turn = closed:ReadColor(), closed:ReadQuaternion()
        assert(black.r == 0 and black.g == 0 and black.b == 0 and black.a == 1)
        assert(turn.x == 0 and turn.w == 1 and closed:ReadVector3().y == 0)
        assert(closed:ReadString() == "" and closed:ReadBool() == false and closed:ReadInt32() == 0)
        assert(closed:ReadSingle() == 0 and closed:ReadUInt32() == 0)
        -- The codec itself gives white where the helper gives black.
        assert(RUDavado.EditSLBinary.LoadColor(closed).r == 1)

        local language = RUDavado.UELanguage
        assert(language.LANGUAGE_ == "Language_" and language.LAN_COMMON == "COMMON")
        assert(language.LAN_ZH_CN == "ZH_CN" and language.LAN_EN == "EN")
    )"));
}

} // namespace
} // namespace RUDavado
