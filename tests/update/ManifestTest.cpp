/*
 * Exercises the update manifests and the code around them: reading, saving, ordering and comparing
 * versions, configuration lines, server addresses, the progress file and the script bindings. A
 * typical test lays a short text in a scratch folder, loads it through a fixture helper and
 * compares one compact string built from the result. In the manifest texts the first line is the
 * format, the second the head (version, branch, separation, mandatory flag, script version, game),
 * then come the total size, the item count and the item lines. Much of the state is static, above
 * all the members of Platform, so the order of assignments and calls within a test matters, and
 * several tests put a value back before they go on.
 */
#include "client/RUDavadoRoot.h"
#include "files/RUDavadoFileUtil.h"
#include "files/UELanguage.h"
#include "files/UETextFile.h"
#include "host/object/FrameLoop.h"
#include "host/system/FileIo.h"
#include "host/text/Numbers.h"
#include "host/text/Strings.h"
#include "host/text/Text.h"
#include "resource/bundle/UEBundleCoder.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/ScriptFixture.h"
#include "update/UEConfigCtrl.h"
#include "update/UEMultiPackage.h"
#include "update/UEUpdateParam.h"
#include "update/UEUpdateRegionAmerica.h"
#include "update/UEUpdateRegionMainland.h"
#include "update/UEUpdateUtil.h"
#include "update/manifest/TextFileReplacement.h"
#include "update/manifest/UEInGameVersion.h"
#include "update/manifest/UEInGameVersionMan.h"
#include "update/manifest/UEUpdateProgress.h"
#include "update/manifest/UEUpdateVersionMan.h"
#include "update/manifest/UEVersionInResources.h"
#include "update/tools/BundleSizeText.h"
#include "update/tools/UEBundleCopy.h"
#include "update/tools/UERecordeBundle.h"

using namespace Testing;
using namespace UE::Update;

namespace {

/// A manifest of these versions for that game, with nothing else in it.
template <class Manifest>
Ref<Manifest> MadeVersion(int sep, int branch, int version, GAME_ID game) {
    // Fields that are not set here keep the defaults of a new manifest, so two results differ in
    // nothing but the three numbers and the game. The version tests use this as a plain function
    // value, MadeVersion<UEVersionBase>, to keep their case tables short.
    const auto made = New<Manifest>();
    made->SepVersion = sep;
    made->BranchVersion = branch;
    made->Version = version;
    made->GameID = game;
    return made;
}

// The members folders and log used throughout are inherited from the base fixture. The helpers
// reuse fixed file names ("manifest", "saved", "local", "server"), so a later call overwrites the
// text of an earlier one; a test that needs two manifests relies on each loaded object holding
// what it has read.
class ManifestTest : public EngineTest {
protected:
    // GoogleTest builds a new fixture for each test, so this runs before every test body. The
    // mainland id chosen here is the 2 that appears at the end of expected heads and in addresses
    // such as 2_18. Tests of the overseas format, id 802, assign another id as their first step,
    // before any item or manifest is created.
    ManifestTest() { Platform::GameID = GAME_ID::ANDROID_INTRANET_PUBLISH; }

    // Gives null when the load is refused, so a test can expect a refusal with EXPECT_FALSE, while
    // a test that expects success must not dereference a null result. The default mask of -1
    // leaves the choice of build types to the reader: for UEUpdateVersion it keeps the same types
    // as mask 1, and mask 0 keeps them all.
    template <class Manifest>
    Ref<Manifest> Read(const std::string& text, int mask = -1) {
        const auto manifest = New<Manifest>();
        return manifest->Load(folders.WriteData("manifest", text), mask) ? manifest : nullptr;
    }
    // Saves with the flag set, which lets a UEUpdateVersion take its script version from the
    // script source file, as the tests with GameVersion lines show. A test that wants the stored
    // number written calls Save with false instead. EXPECT is used because the ASSERT macros
    // return without a value and cannot stand in a function that returns a string.
    std::string Written(const Ref<UEVersionBase>& manifest) {
        EXPECT_TRUE(manifest->Save(folders.DataPath("saved"), true));
        return ReadFile(folders.DataPath("saved"));
    }
    // Joins the paths without a separator, in list order, so "bc" stands for item b followed by
    // item c. Choose item names that cannot be read in two ways when joined.
    static std::string Names(const List<Ref<UEAssetItem>>& items) {
        std::string names;
        for (const Ref<UEAssetItem>& item : items)
            names += item->AssetPath;
        return names;
    }
    /// "downloads/deletions/size", or "nothing".
    std::string Compare(const Ref<UEVersionManBase>& comparison, const std::string& local, const std::string& server) {
        // The results of the two loads are not checked, because several tests pass an empty or
        // broken local text on purpose to play a first install. A refused comparison yields
        // "nothing", which differs from "//0", a comparison that ran and found no work. As an
        // example, "bc/d/6" means fetch b and c, delete d, and load 6 bytes.
        comparison->LoadLocalVersionAccordingToFilePath(folders.WriteData("local", local));
        comparison->LoadServerVersionAccordingToFilePath(folders.WriteData("server", server));
        if (!comparison->CalcVersionDiff())
            return "nothing";
        return fmt::format("{}/{}/{}", Names(comparison->LstDownload()), Names(comparison->LstDelete()),
                           comparison->DownloadSize);
    }
};

TEST_F(ManifestTest, ReadsEveryHeadForm) {
    // The meaning of a number depends on how many fields the head has. With two or three fields
    // the second is the separation, so "5 2" is saved as "5 0 2"; from four fields on the second
    // is the branch and the third the separation. An unreadable number, as in "5 x 2", leaves what
    // follows the version at its defaults without refusing the file, and a flag other than true
    // reads as False.
    const std::pair<const char*, const char*> cases[] = {
        {"5", "5 0 0 False 0 2"},
        {"5 2", "5 0 2 False 0 2"},
        {"5 2 TRUE", "5 0 2 True 0 2"},
        {"5 1 2 yes", "5 1 2 False 0 2"},
        {"5 1 2 True 77", "5 1 2 True 77"},
        {"5 1 2 True 77 802 extra", "5 1 2 True 77 802"},
        {"5 x 2 True 77 802", "5 0 0 False 0 2"},
    };
    // The text uses format 0, a bare carriage return after the first line and CRLF after the
    // second, while the saved form is format 1 with a byte order mark and plain newlines. So each
    // case also checks the change of format and of line ends, and that absent size and count lines
    // come out as 0.
    for (const auto& [head, saved] : cases)
        EXPECT_EQ(Written(Read<UEUpdateVersion>(fmt::format("0\r{}\r\n", head))),
                  fmt::format("\uFEFF1\n{}\n0\n0\n", saved));

    // The base reader is stricter than the update reader above. It refuses an empty file, a format
    // that is no number or is above 1, a head of five fields, a doubled space in the head, and a
    // language size on the size line while the game is a mainland one.
    for (const char* refused : {"", "x\n", "2\n1 1 1 True 1 1\n", "1\n5 1 2 True 77\n", "1\n5  1 2 True 77 2\n",
                                "1\n5 1 2 True 77 2\n100 EN:20\n"})
        EXPECT_FALSE(Read<UEVersionBase>(refused)) << refused;
}

TEST_F(ManifestTest, KeepsTheSoundItemsOfTheDevicesBuildTypes) {
    // The count of 7 covers lines, not kept items: the blank line and the line with a fifth field
    // use it up too, so "late", the eighth line, is not reached. The spaced line reads as b, type
    // 2 is dropped under the device's own mask, and the second "a" stays in the list.
    const std::string text =
        "1\n1 1 1 False 0 2\n9\n7\na:1:x:0\nb : 2 : y : 1\nlow:1:x:2\n\nc:1:x:0:0\nd:1:x:-28\na:5:z:0\nlate:1:x:0\n";
    const Ref<UEUpdateVersion> manifest = Read<UEUpdateVersion>(text);
    EXPECT_EQ(Names(manifest->LstAssetItem), "abda");
    // The manifest counts as complete although three of its seven counted lines left no item: the
    // dropped type, the blank line and the malformed one. The lookup below finds the first of the
    // two items named "a", the one of size 1.
    EXPECT_TRUE(manifest->IsComplete());
    EXPECT_EQ(manifest->FindItem("a")->Size, 1);
    EXPECT_EQ(manifest->FindItem("b")->MD5, "y");
    EXPECT_EQ(Names(Read<UEUpdateVersion>(text, 0)->LstAssetItem), "ablowda");
}

TEST_F(ManifestTest, OverseasLinesCarryLanguagesAndTheScriptVersionComesFromItsSource) {
    Platform::GameID = GAME_ID::AMERICA_ANDROID_INTRANET_PUBLISTH;
    // The head below says script version 7, but the saved head carries the 1234 of this file. The
    // source must be in place before Written is called, since that is when the number is looked
    // up.
    ReplaceFile(RUDavadoFileUtil::LUA_GAME_VERSION(), "-- version\nGameVersion = 1234;\n");
    // The size line has a doubled space and a second FR entry with no readable size; both are
    // passed over and FR stays 30. Item b has no language fields, and saving writes them as two
    // empty ones, which gives "b:1:x:0::".
    const auto manifest =
        Read<UEUpdateVersion>("1\n3 5 18 False 7 802\n100 FR:30  EN:20 FR:x\n2\na:1:x:0:EN:2\nb:1:x:0\n");
    EXPECT_EQ(Written(manifest), "\uFEFF1\n3 5 18 False 1234 802\n100 FR:30 EN:20\n2\na:1:x:0:EN:2\nb:1:x:0::\n");
    // The total of 100 plus the 20 listed for EN makes 120; the 30 for FR is not part of it. A
    // language without a size, as in the next text, refuses the whole manifest.
    EXPECT_EQ(manifest->GetTotalSizeByLanguage(), 120);
    EXPECT_FALSE(Read<UEUpdateVersion>("1\n3\n100 EN\n"));

    // What was just saved becomes the manifest that ships in the package, so this also shows that
    // the written form can be read back. Asset names are looked up with their case, hence "a" is
    // found and "A" is not.
    AddContent("ServerList/version.txt", Written(manifest));
    EXPECT_TRUE(UEVersionInResources::IsAssetExist("a"));
    EXPECT_FALSE(UEVersionInResources::IsAssetExist("A"));
}

TEST_F(ManifestTest, AnOverseasSmallPackageShipsItsOwnBuiltInManifest) {
    Platform::GameID = GAME_ID::AMERICA_ANDROID_INTRANET_PUBLISTH;
    // The question is asked before and after the built-in manifest is added, and the answer
    // changes, so it is worked out afresh and not remembered. Each call writes its answer to the
    // error log, which is why one line of each kind is expected below.
    EXPECT_FALSE(UEInGameVersion::IsSmallPackage());
    AddContent("ServerList/smallpackageversion.txt", "1\n1 5 18 False 0 802\n0\n0\n");
    EXPECT_TRUE(UEInGameVersion::IsSmallPackage());
    for (const char* line : {"UEInGameVersion:IsSmallPackage: false", "UEInGameVersion:IsSmallPackage: true"})
        EXPECT_EQ(log.Count(Host::LogLevel::Error, line), 1) << line;
}

TEST_F(ManifestTest, ScriptsReadTheEditionAndItsTextTable) {
    // BgTexPath has two values so that the test can see which key was used. Outside a review the
    // script gets release.png from the key with _Release at its end; once InArraign is set, the
    // same question yields review.png. "Extra" shows that a key unknown to the class can be read
    // as well.
    AddContent("Update/MultiPackage/MultiPackage.txt", "TextConfigPath = edition.txt\nBgTexPath = review.png\n"
                                                       "BgTexPath_Release = release.png\nExtra = x\n");
    // This table is found through TextConfigPath above, so it must be laid under that name before
    // the first Get. The flag in it is written as TRUE in capitals and still counts as set.
    folders.WritePackaged("edition.txt", "IsAlwaysShowReviewBackground = TRUE\nWelcome = hi\n");
    ScriptFixture lua;
    EXPECT_TRUE(lua.Run(R"lua(
        local Edition = UE.Update.UEMultiPackage
        local edition = Edition.Get()
        assert(Edition.MULTI_PACKAGE_CONF == "Update/MultiPackage/MultiPackage" and edition:IsMultiPackage())
        assert(edition:GetMultiPackString("BgTexPath") == "release.png" and edition:GetMultiPackString("Extra") == "x")
        assert(edition:GetMultiPackConfigString("Welcome") == "hi" and edition:GetMultiPackConfigString("No") == nil)
        assert(edition:IsAlwaysShowReviewBackground())
        UE.Update.UEConfigCtrl.Get().InArraign = true
        assert(edition:GetMultiPackString("BgTexPath") == "review.png")
    )lua"));
}

TEST_F(ManifestTest, AnEditionReadsOnlyTrueOrFalseAndOnlyATextTableItCouldLoad) {
    // There is no TextConfigPath problem here, since the table exists; what is odd is its value
    // "yes", which does not count as true. The release key exists for the background but not for
    // the notice picture, so a lookup that added _Release to every key would miss notice.png.
    AddContent("Update/MultiPackage/MultiPackage.txt", "TextConfigPath = edition.txt\nBgTexPath_Release = x\n"
                                                       "HealthyNoticePath = notice.png\n");
    folders.WritePackaged("edition.txt", "IsAlwaysShowReviewBackground = yes\n");
    const Ref<UEMultiPackage> edition = UEMultiPackage::Get();
    EXPECT_FALSE(edition->IsAlwaysShowReviewBackground());
    EXPECT_EQ(edition->GetMultiPackHealthyGamePath(), "notice.png");
    // Outside review only the background is looked up under its release key.
    EXPECT_EQ(edition->GetMultiPackString("HealthyNoticePath"), "notice.png");
    EXPECT_FALSE(log.Contains("TextConfigPath) is null"));
}

TEST_F(ManifestTest, OneEntryMakesAnEdition) {
    AddContent("Update/MultiPackage/MultiPackage.txt", "HealthyNoticePath = notice.png\n");
    EXPECT_TRUE(UEMultiPackage::Get()->IsMultiPackage());
}

TEST_F(ManifestTest, WithoutAnEditionThereIsNoneAndItsMissingTextTableIsLoggedOnce) {
    // Two calls of Get followed by three questions must leave a single error line. The missing
    // text table is therefore reported once and not on each access, which would flood the log of a
    // package that simply has no edition.
    UEMultiPackage::Get();
    const Ref<UEMultiPackage> edition = UEMultiPackage::Get();
    EXPECT_FALSE(edition->IsMultiPackage());
    EXPECT_EQ(edition->GetMultiPackUpdateBg(), std::nullopt);
    EXPECT_FALSE(edition->IsAlwaysShowReviewBackground());
    EXPECT_EQ(
        log.Count(Host::LogLevel::Error, "UEMultiPackage:LoadTextConfig GetMultiPackString(TextConfigPath) is null!"),
        1);
}

TEST_F(ManifestTest, TheBundleCopyRefillsTheDataFolderFlatFromThePackage) {
    // Each file holds its own packaged path as its text, so the copy of b.bytes can be told to
    // come from Sub. The expectations fix three rules: files directly in the package or one folder
    // down land flat in the data folder, c.bundle two folders down is left out, and d.txt is left
    // out for its extension. The earlier old.bundle is gone, so the copy clears bundles that were
    // there before it.
    for (const char* path : {"a.bundle", "Sub/b.bytes", "Sub/Deeper/c.bundle", "d.txt"})
        folders.WritePackaged(path, path);
    folders.WriteData("old.bundle", "old");
    EXPECT_TRUE(UEBundleCopy::CopyBundle());
    EXPECT_EQ(ReadFile(folders.DataPath("a.bundle")), "a.bundle");
    EXPECT_EQ(ReadFile(folders.DataPath("b.bytes")), "Sub/b.bytes");
    for (const char* path : {"old.bundle", "c.bundle", "d.txt"})
        EXPECT_FALSE(std::filesystem::exists(folders.DataPath(path))) << path;
}

TEST_F(ManifestTest, ComparesByVersionOrderAndDigest) {
    // Against the local items below, a is unchanged, b differs only in the case of its digest, c
    // is new and d is gone. That gives "bc/d/6", with 2 bytes for b and 4 for c, and shows that
    // digests are compared by case. The size line of 99 deliberately matches no sum of items, so a
    // result of 99 reveals that the total was taken from that line.
    const std::string server = "1\n2 5 18 False 0 2\n99\n3\na:1:x:0\nb:2:Y:0\nc:4:z:0\n";
    const std::string items = "\n0\n3\na:1:x:0\nb:2:y:0\nd:8:w:0\n";
    // Compares with the manager for the update before login, while the lambda further down uses
    // the in-game one. An empty head makes the local manifest unreadable, which acts like a first
    // install: all three server items are fetched and the size is the 99 of the size line.
    const auto before = [&](const std::string& head) {
        return Compare(New<UEUpdateVersionMan>(), "1\n" + head + items, server);
    };
    EXPECT_EQ(before("1 5 18 False 0 2"), "bc/d/6");
    // The separation weighs more than branch and version: 17 is behind 18 even though both other
    // numbers are 9.
    EXPECT_EQ(before("9 9 17 False 0 2"), "bc/d/6");
    EXPECT_EQ(before("2 5 18 False 0 2"), "nothing");
    EXPECT_EQ(before("1 6 18 False 0 3"), "nothing");
    EXPECT_EQ(before(""), "abc//99");
    // An installed version of another game whose numbers are ahead needs an update, yet has nothing to fetch.
    const auto otherGame = New<UEUpdateVersionMan>();
    EXPECT_EQ(Compare(otherGame, "1\n3 5 18 False 0 3" + items, server), "nothing");
    EXPECT_TRUE(otherGame->NeedUpdate());
    // In multi-package mode only the same game with higher numbers is ahead: equal numbers, or another game, compare
    // the items.
    PlatformInternal::MultiPackTest = true;
    EXPECT_EQ(before("2 5 18 False 0 2"), "bc/d/6");
    EXPECT_EQ(before("3 5 18 False 0 3"), "bc/d/6");
    EXPECT_EQ(before("3 5 18 False 0 2"), "nothing");
    // The switch is static and changes which local manifests count as ahead, so it has to be off
    // again before the comparisons below, which expect the ordinary rules.
    PlatformInternal::MultiPackTest = false;

    // A reset forgets the whole comparison.
    const auto reset = New<UEUpdateVersionMan>();
    // The comparison is asserted first, because an empty result after Reset would prove nothing if
    // there had been nothing to forget. Asking for the item after null normally gives the first of
    // the list, so a null answer below means that the list is empty.
    ASSERT_EQ(Compare(reset, "1\n1 5 18 False 0 2" + items, server), "bc/d/6");
    reset->Reset();
    EXPECT_EQ(fmt::format("{}/{}/{}", Names(reset->LstDownload()), Names(reset->LstDelete()), reset->DownloadSize),
              "//0");
    EXPECT_FALSE(reset->GetAssetItem("b"));
    EXPECT_FALSE(reset->GetNextAssetItem(nullptr));

    const auto during = [&](const std::string& head) {
        return Compare(New<UEInGameVersionMan>(), "1\n" + head + items, server);
    };
    // An empty file is enough to mark b as held by the update folder: its presence counts here,
    // not its content. The in-game comparison then leaves b out of the download, names it among
    // the deletions together with d, and counts just the 4 bytes of c. The file stays in place for
    // the comparisons that follow.
    folders.WriteData("Update/b", "");
    EXPECT_EQ(during("1 5 18 False 0 2"), "c/bd/4");
    EXPECT_EQ(during("2 5 18 False 0 2"), "nothing");
    // At equal numbers another count of items is compared.
    EXPECT_EQ(Compare(New<UEInGameVersionMan>(), "1\n2 5 18 False 0 2\n0\n2\na:1:x:0\nb:2:y:0\n", server), "c/b/4");
    EXPECT_EQ(during("3 5 18 False 0 3"), "c/bd/4");
    // Without a local manifest everything is fetched, also what the update before login holds, by the size line.
    EXPECT_EQ(during(""), "abc//99");
    // A local manifest of a later separation, or of a later branch, is ahead whatever its lower numbers say.
    EXPECT_EQ(during("1 4 19 False 0 2"), "nothing");
    EXPECT_EQ(during("1 6 18 False 0 2"), "nothing");
    // At equal numbers a local manifest with more items is compared too.
    EXPECT_EQ(
        Compare(New<UEInGameVersionMan>(), "1\n2 5 18 False 0 2\n0\n4\na:1:x:0\nb:2:y:0\nd:8:w:0\ne:1:v:0\n", server),
        "c/bde/4");

    // A repair fetches again only what the update folder lacks.
    const auto repair = New<UEInGameVersionMan>();
    // Local and server text are the same, so the ordinary comparison finds nothing to do. The
    // repair then adds a, since b is still in the update folder from the step above, and returns 1
    // as the number of items added.
    const std::string installed = "1\n2 5 18 False 0 2\n0\n2\na:1:x:0\nb:2:y:0\n";
    EXPECT_EQ(Compare(repair, installed, installed), "nothing");
    EXPECT_EQ(repair->AddMissingFiles([](const Ref<UEAssetItem>&) { return false; }, false), 1);
    EXPECT_EQ(Names(repair->LstDownload()), "a");

    // Under coded names the update folder holds a file by its coded name.
    folders.WritePackaged("ServerList/name.txt", "c=coded\n");
    // The coder is destroyed after the name table is laid and again at the end, so that no
    // comparison works with a coder set up for the other state. With the table in use,
    // Update/coded stands for c, and b is still found under its plain name, which leaves nothing
    // to download: "/bd/0".
    UEBundleCoder::Destroy();
    RUDavadoRoot::HasBase64Coder(true);
    folders.WriteData("Update/coded", "");
    EXPECT_EQ(during("1 5 18 False 0 2"), "/bd/0");
    RUDavadoRoot::HasBase64Coder(false);
    UEBundleCoder::Destroy();
}

TEST_F(ManifestTest, WithoutLanguagesTheSizesThatAScriptLeftStayAsTheyAre) {
    AddContent("Update/Language.txt", "");
    const auto comparison = New<UEUpdateVersionMan>();
    // The entry is put in before the comparison runs. As the language list is empty, the
    // comparison must neither clear the sizes nor add to them, although it does find 2 + 4 = 6
    // bytes to fetch.
    comparison->MultiLanguageDict.TryAdd("FR", 5);
    EXPECT_EQ(
        Compare(comparison, "1\n1 5 18 False 0 2\n0\n1\na:1:x:0\n", "1\n2 5 18 False 0 2\n0\n2\na:2:y:0\nb:4:z:0\n"),
        "ab//6");
    EXPECT_EQ(comparison->MultiLanguageDict.ValueOr("FR"), 5);
}

TEST_F(ManifestTest, EachOtherListedLanguageCountsWhatItWouldFetchAndTheCommonFilesHaveNoEntry) {
    Platform::GameID = GAME_ID::AMERICA_ANDROID_INTRANET_PUBLISTH;
    // EN is the current language, FR another one, and COMMON marks files for everyone. The list
    // and the current language must be set before the comparison, which fills one size per listed
    // language.
    AddContent("Update/Language.txt", "EN\nFR\nCOMMON\n");
    UELanguage::SetCurLanguage("EN");
    // The local manifest lists neither server file, and both are fetched, the FR one included: 2 +
    // 4 = 6. The entry for FR holds those 6 bytes, the current language has an entry of 0, and
    // COMMON gets none.
    const auto comparison = New<UEUpdateVersionMan>();
    EXPECT_EQ(Compare(comparison, "1\n1 5 18 False 0 802\n0\n1\nold:1:x:0:EN:1\n",
                      "1\n2 5 18 False 0 802\n0\n2\nen:2:y:0:EN:1\nfr:4:z:0:FR:1\n"),
              "enfr/old/6");
    std::string sizes;
    for (const auto& [language, size] : comparison->MultiLanguageDict)
        sizes += fmt::format("{}:{} ", language, size);
    EXPECT_EQ(sizes, "EN:0 FR:6 ");
    // At equal numbers the items are still compared, and a first install counts for each language only its own.
    // A file of another language that is not fetched stays described as it is on disk.
    const auto equal = New<UEUpdateVersionMan>();
    EXPECT_EQ(Compare(equal, "1\n2 5 18 False 0 802\n0\n2\nen:2:x:0:EN:1\nfr:1:x:0:FR:1\n",
                      "1\n2 5 18 False 0 802\n0\n2\nen:2:y:0:EN:1\nfr:4:z:0:FR:1\n"),
              "en//2");
    EXPECT_EQ(equal->ServerVersion()->FindItem("fr")->MD5, "x");
    // With no local manifest the language does decide: en with 2 bytes and the common file c with
    // 8 are fetched, 10 in total, and fr is left out. The FR entry checked further down is 4, its
    // own file without the common one.
    const auto first = New<UEUpdateVersionMan>();
    EXPECT_EQ(Compare(first, "", "1\n2 5 18 False 0 802\n0\n3\nen:2:y:0:EN:1\nfr:4:z:0:FR:1\nc:8:w:0:COMMON:1\n"),
              "enc//10");
    EXPECT_EQ(first->MultiLanguageDict.ValueOr("EN", -1), 0);
    // In the game a first install is sized by the size line and the current language's share of it.
    EXPECT_EQ(Compare(New<UEInGameVersionMan>(), "", "1\n2 5 18 False 0 802\n50 EN:7 FR:9\n1\nen:2:y:0:EN:1\n"),
              "en//57");
    EXPECT_EQ(first->MultiLanguageDict.ValueOr("FR", -1), 4);

    // Only an item of the list has one that follows it, and the package of separation 19 is past this client.
    const Ref<UEAssetItem> head = comparison->GetNextAssetItem(nullptr);
    // Asserted, since the next line passes this item back as the place to continue from. A null
    // here would ask for the first item again instead of the one after it.
    ASSERT_TRUE(head);
    EXPECT_EQ(comparison->GetNextAssetItem(head)->AssetPath, "fr");
    EXPECT_FALSE(comparison->GetNextAssetItem(New<UEAssetItem>()));
    EXPECT_TRUE(comparison->IsTheRightPackage());
    comparison->LoadServerVersionAccordingToFilePath(folders.WriteData("server", "1\n2 5 19 False 0 802\n0\n0\n"));
    EXPECT_FALSE(comparison->IsTheRightPackage());
}

TEST_F(ManifestTest, ABadMandatoryFlagAndEachDifferenceRuleLogTheirLines) {
    {
        // This capture hides the fixture's log inside the block, so the counts below cover just
        // the two loads that follow. Both readers accept the bad flag as False, and each reports
        // it in its own words, the base reader from the file head and the update reader from the
        // version line.
        const LogCapture log;
        ASSERT_TRUE(Read<UEVersionBase>("1\n5 1 2 yes 0 2\n0\n0\n"));
        ASSERT_TRUE(Read<UEUpdateVersion>("0\r5 1 2 yes\r\n"));
        EXPECT_EQ(log.Count("LoadFileHead read MandatoryUpdate exception : 5 1 2 yes 0 2 MandatoryUpdate:False"), 1)
            << log.Errors();
        EXPECT_EQ(log.Count("ReadVersionNumber read MandatoryUpdate exception : 5 1 2 yes MandatoryUpdate:False"), 1)
            << log.Errors();
    }

    const std::string server = "1\n2 5 18 False 0 2\n99\n3\na:1:x:0\nb:2:Y:0\nc:4:z:0\n";
    const std::string items = "\n0\n3\na:1:x:0\nb:2:y:0\nd:8:w:0\n";
    // Each head is built so that another rule settles the comparison, and the expected text names
    // the values that settled it. For example 9 4 18 against the server's 2 5 18 has the same
    // separation, so the branch 4 against 5 decides and the higher version 9 has no say.
    const std::pair<const char*, const char*> cases[] = {
        {"1 5 18 False 0 2", "NeedComputeDifference: ver1.Version 1 ver2.Version: 2"},
        {"9 9 17 False 0 2", "NeedComputeDifference true: ver1.Version 9 ver2.Version: 2"},
        {"9 4 18 False 0 2", "NeedComputeDifference true: BranchVersion 4 ver.BranchVersion: 5"},
        {"2 5 18 False 0 2", "NeedComputeDifference true: count 3 ver.count: 3"},
        {"3 5 18 False 0 2", " BranchVersion 5 ver.BranchVersion: 5ver1.Version 3 ver2.Version: 2"},
        {"1 5 18 False 0 3", " RUDavadoUtil.IsDiffGameID(): "},
    };
    // A new capture for each case keeps a line logged by an earlier head from being counted again.
    for (const auto& [head, logged] : cases) {
        const LogCapture log;
        Compare(New<UEInGameVersionMan>(), "1\n" + std::string(head) + items, server);
        EXPECT_EQ(log.Count(logged), 1) << head;
    }
    // One capture covers both comparisons below, which works because the two expected lines
    // differ: the manifest that is ahead logs "false", the one that is behind and of another game
    // logs "true".
    const LogCapture log;
    Compare(New<UEInGameVersionMan>(), "1\n3 5 18 False 0 2" + items, server);
    EXPECT_EQ(log.Count("NeedComputeDifference false:  ver1.GameID "), 1);
    Compare(New<UEInGameVersionMan>(), "1\n1 5 18 False 0 3" + items, server);
    EXPECT_EQ(log.Count("NeedComputeDifference true: ver1.GameID "), 1);
}

TEST_F(ManifestTest, TheReviewLineLogsWhetherItListsThisClient) {
    // One object serves all the cases, so the flag set by the first stays for the rest. In this
    // environment the entry "-" is the one that matches the client. The second case logs InArraign
    // = false for its own line, yet the final check still finds the object in review.
    const auto config = New<UEConfigCtrl>();
    // The returned value tells whether the line was a usable review line, not whether it lists
    // this client. The key must match as a whole, so one extra letter refuses it. Both the plain
    // and the full-width comma separate entries, and a value made of separators alone is refused.
    const std::tuple<const char*, const char*, bool, const char*> cases[] = {
        {"c-0520", "x-1,-", true, "SetArraign: InArraign = true"},
        {"c-0520", "x-1，y-2", true, "SetArraign: InArraign = false"},
        {"other", "-", false, "SetArraign: ARRAIGN = c-0520 arraignkey = other arraignvalue = -"},
        {"c-0520x", "x-1", false, "SetArraign: ARRAIGN = c-0520 arraignkey = c-0520x arraignvalue = x-1"},
        {"c-0520", ",，", false, "arraignvalue: Split keyvalue is zero! "},
    };
    for (const auto& [key, value, isReviewLine, logged] : cases) {
        const LogCapture log;
        EXPECT_EQ(config->SetArraign(key, value), isReviewLine) << value;
        EXPECT_EQ(log.Count(logged), 1) << value;
    }
    // A later line that does not list it ends no review.
    EXPECT_TRUE(config->InArraign);
}

TEST_F(ManifestTest, TheReviewKeyIsTheLastOfThePackagedFileOrElseOfTheBuiltInText) {
    // A file of blank lines is told from a missing one.
    const std::string packaged = folders.WritePackaged("ServerList/config.txt", "\n\r\n");
    UEConfigCtrl::Get();
    EXPECT_EQ(log.Count("LoadArraignFromFile : Read ARRAIGN file is empty!"), 1);
    // Shutting down drops the current controller, so the next Get reads the key again. Without
    // this the file written below would have no effect on the answer. The same step is repeated
    // before the built-in text is tried.
    FrameLoop::Shutdown();
    // The key is matched with spaces around the colon, the later of the two lines wins, and
    // "Stamp" is not mistaken for it.
    folders.WritePackaged("ServerList/config.txt", "TimeStamp:first\nTimeStamp : last\nStamp:other\n");
    UEConfigCtrl::Get();
    EXPECT_EQ(UEConfigCtrl::ARRAIGN, "last");
    FrameLoop::Shutdown();
    // The packaged file comes first as long as it exists, so it has to be removed before the
    // built-in text can supply the key.
    std::filesystem::remove(packaged);
    AddContent("ServerList/config.txt", "TimeStamp:built-in\n");
    UEConfigCtrl::Get();
    EXPECT_EQ(UEConfigCtrl::ARRAIGN, "built-in");

    // A fetch asks the settings' address and then the built-in one; the special build asks nothing.
    Platform::GameID = GAME_ID::ANDROID_INTRANET_PUBLISH;
    log.Clear();
    // The line with "this try: 2" appears once for each address that has failed its last try. Both
    // addresses come out the same under the settings of this test, so the same text is expected
    // twice. The log is cleared beforehand to leave out what the earlier Gets wrote.
    UEConfigCtrl::Get()->StartLoadSkipGrabFile();
    EXPECT_EQ(log.Count(fmt::format("DownLoadSynchronous file error of path: {}config.txt maxtry: 2 this try: 2",
                                    UEUpdateUtil::GetConfigFileAddress(true, true))),
              2);
    Platform::GameID = GAME_ID::SPECIAL;
    log.Clear();
    UEConfigCtrl::Get()->StartLoadSkipGrabFile();
    EXPECT_EQ(log.Count("DownLoadSynchronous file error of path: "), 0);
}

TEST_F(ManifestTest, ScriptsReadManifests) {
    ScriptFixture lua;
    // The file belongs to game 3 and the manifest b in the script to the default game. With equal
    // numbers the two are therefore equal and, at the same time, a counts as less than b. The
    // script then saves b and reads it by LoadVersionForCheck, which gives the head and no items,
    // before a full Load brings the item back. Clearing the list and rebuilding the index makes
    // the lookup return nil.
    lua.Set("path", folders.WriteData("manifest", "1\n2 5 18 True 0 3\n1\n1\na:1:x:0\n"));
    EXPECT_TRUE(lua.Run(R"lua(
        local Manifest = UE.Update.UEUpdateVersion
        local a, b = Manifest.New(), Manifest.New()
        assert(a:Load(path, -1, -1) and a.AssetNum == 1 and a.MandatoryUpdate and a:FindItem('a').MD5 == 'x')
        b.Version, b.BranchVersion, b.SepVersion = 2, 5, 18
        assert(Manifest.IsEqual(a, b) and Manifest.IsLess(a, b) and not Manifest.IsLarge(a, b))
        assert(Manifest.IsLessAndEqual(a, b) and Manifest.IsLargeAndEqual(a, b) and not Manifest.IsMultiLarge(a, b))
        assert(not Manifest.IsFileCopyLess(a, b) and Manifest.IsFileCopyLess(Manifest.New(), a) and Manifest.New():IsZero())

        local item = UE.Update.UEAssetItem.CreateAssetItem(-1)
        item.AssetPath, item.MD5, item.Size = "b", "y", 7
        b:AddAssetItem(item)
        b.TotalSize, b.LuaVersion, b.OldResouceVersionCode, b.VersionPath = 7, 3, "old", "path"
        assert(b:IsDifferent("b", a:FindItem("a")) and b:IsDifferent("none", item) and not b:IsDifferent("b", item))
        assert(b:GetCurLanguageSize("") == 0 and b:GetTotalSizeByLanguage() == 7 and b:NeedComputeDifference(a))
        assert(b:Save(path .. ".saved", false) and a:LoadVersionForCheck(path .. ".saved") and a.AssetNum == 0)
        assert(a.Version == 2 and a.LuaVersion == 3 and a:Load(path .. ".saved", -1, -1) and a:FindItem("b").Size == 7)
        a.LstAssetItem:Clear()
        a:BuildAssetDic()
        assert(a:FindItem("b") == nil and b:CanFileCopyByVersion(a) == false)
        b:MergeVersion(a)
        b:Clear()
        assert(b.AssetNum == 0 and b.OldResouceVersionCode == "" and b.VersionPath == "" and b:LoadFromBytes("1\n1 5 18 False 0 2\n0\n0\n"))
        assert(b.Version == 1 and #b.MultiLanguageDict == 0)
    )lua"));
}

TEST_F(ManifestTest, TheProgressFileSurvivesBeingCutButNotBeingGarbled) {
    const auto progress = New<UEUpdateProgress>();
    // VerFrom is left at its default, which is why the saved file starts with "0 2".
    progress->VerTo = 2;
    // Adding "a" a second time replaces its digest and keeps its place, and an empty path is
    // ignored. Four calls therefore leave two lines, a:3 and b:2.
    for (const auto& [path, md5] : {std::pair("a", "1"), {"b", "2"}, {"a", "3"}, {"", "4"}})
        progress->AddItem(path, md5);
    ASSERT_TRUE(progress->SaveProgress(folders.DataPath("progress")));
    EXPECT_EQ(ReadFile(folders.DataPath("progress")), "\uFEFF0 2\n2\na:3\nb:2\n");

    // The first case is a cut file: it promises two thousand million lines and has one, and it is
    // still read, so the count must be a limit and not an amount to wait for or set aside. The
    // others are garbled: a doubled space, a third version, an item with three fields and a count
    // that is no number.
    const std::pair<const char*, bool> cases[] = {{"1 2\n2000000000\n\na:x\n", true},
                                                  {"1  2\n1\na:x\n", false},
                                                  {"1 2 3\n1\na:x\n", false},
                                                  {"1 2\n2\na:x\nb:y:z\n", false},
                                                  {"1 2\n?\na:x\n", false}};
    // One object is loaded again and again, so the second check also proves that a refused load
    // leaves nothing behind. After "b:y:z" even the sound line a:x before it does not count as
    // updated. The last check shows that digests are compared with their case.
    for (const auto& [text, isRead] : cases) {
        EXPECT_EQ(progress->LoadProgress(folders.WriteData("progress", text)), isRead) << text;
        EXPECT_EQ(progress->IsAssetUpdated("a", "x"), isRead) << text;
        EXPECT_FALSE(progress->IsAssetUpdated("a", "X"));
    }
    // The count bounds the lines read, and the two versions come back in their order.
    ASSERT_TRUE(progress->LoadProgress(folders.WriteData("progress", "3 4\n1\na:x\nb:y\n")));
    EXPECT_EQ(fmt::format("{} {} {}", progress->VerFrom, progress->VerTo, progress->Count()), "3 4 1");
}

TEST_F(ManifestTest, ATextFileIsReplacedWholeOrNotAtAll) {
    // The writer fails after its first line. The exception must reach the caller, the former text
    // must still be there, and the ".new" file written beside it must be gone. A file that can be
    // opened is thus either the old one or the finished new one.
    const std::string path = folders.WriteData("replaced", "old\n");
    EXPECT_THROW(ReplaceTextFile(path,
                                 [](const Ref<UETextFile>& file) {
                                     file->WriteLine("half");
                                     throw Error("cut short");
                                 }),
                 Error);
    EXPECT_EQ(ReadFile(path), "old\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));

    EXPECT_TRUE(ReplaceTextFile(path, [](const Ref<UETextFile>& file) { file->WriteLine("new"); }));
    EXPECT_EQ(ReadFile(path), "\uFEFFnew\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));

    // A folder that does not exist is reported by a false result, not by an exception, so a caller
    // has to look at the answer.
    EXPECT_FALSE(ReplaceTextFile(folders.DataPath("missing/replaced"), [](const Ref<UETextFile>&) {}));
}

TEST_F(ManifestTest, EachConfigurationLineSetsOnlyItsOwnValue) {
    const Ref<UEConfigCtrl> config = UEConfigCtrl::Get();
    config->ResetInfo();
    // Kept for the check after the loop: the line "GameID:3" changes Platform::GameID and sets
    // IsReadGameID, but must leave the controller's own number alone.
    const int gameId = config->Game_ID;
    // Puts the six watched settings into one text with five bars. The loop below splits it at the
    // bars to compare field by field, so a test value must not contain a bar itself.
    const auto settings = [&] {
        return fmt::format("{}|{}|{}|{}|{}|{}", Platform::UpdateServerUrl, Platform::SecondUpdateServerUrl,
                           Platform::ServerListUrl, static_cast<int>(Platform::GameID), config->IsReadGameID,
                           Platform::SkipUpdate);
    };
    // Each case gives the forced switch, the line, the answer and the fields that change. The
    // answer is true also for an unknown key or an unusable value, as with "GameID:x", and false
    // for an empty line, a missing value or a configuration that is not in force. UPDATE_URL sets
    // both CDN addresses. A space after the colon alone becomes part of the value, while spaces on
    // both sides are dropped.
    const std::tuple<bool, const char*, bool, const char*> cases[] = {
        {true, "", false, ""},
        {true, "ServerListUrl:", false, ""},
        {true, "Unknown:1", true, ""},
        {true, "UPDATE_URL:cdn.example", true, "cdn.example|cdn.example||||"},
        {true, "ServerListUrl : list", true, "||list|||"},
        {true, "ServerListUrl:list", true, "||list|||"},
        {true, "ServerListUrl: list", true, "|| list|||"},
        {true, "GameID:x", true, ""},
        {true, "GameID:3", true, "|||3|true|"},
        {true, "SkipUpdate:TRUE", true, "|||||true"},
        {true, "SkipUpdate:yes", true, ""},
        {false, "ServerListUrl:list", false, ""},
    };
    for (const auto& [forced, line, answer, changed] : cases) {
        // The settings are put back to one known state for each case, so a value set by the line
        // before cannot pass for a change, or hide one.
        Platform::UpdateServerUrl = Platform::SecondUpdateServerUrl = Platform::ServerListUrl = "";
        Platform::GameID = static_cast<GAME_ID>(802);
        config->IsReadGameID = Platform::SkipUpdate = false;
        const std::string unchanged = settings();
        Platform::ForceConfig = forced;
        EXPECT_EQ(config->SetSkipGrabInfo(line), answer) << line;
        // Only the values the line names differ from the unchanged ones.
        std::string differences;
        const List<std::string> now = Text::Split(settings(), '|'), was = Text::Split(unchanged, '|');
        for (int i = 0; i < now.Count(); ++i)
            differences += (i ? "|" : "") + (now[i] == was[i] ? std::string() : now[i]);
        // An expected text of "" means that nothing changed, which the joined differences spell as
        // five bars with nothing between them.
        EXPECT_EQ(differences, std::string_view(changed).empty() ? "|||||" : changed) << line;
    }
    EXPECT_EQ(config->Game_ID, gameId);

    // Each of the other text lines sets its own value, and only it.
    const std::pair<const char*, std::string*> texts[] = {
        {"VersionServerUrl", &Platform::VersionServerUrl},
        {"VersionServerPort", &Platform::VersionServerPort},
        {"UpdateServerPort", &Platform::UpdateServerPort},
        {"SecondUpdateServerUrl", &Platform::SecondUpdateServerUrl},
        {"SecondUpdateServerPort", &Platform::SecondUpdateServerPort},
        {"ServerListPort", &Platform::ServerListPort},
        {"HttpServerListLink", &config->HttpServerListLink},
        {"HttpServerListReview", &config->HttpServerListReview},
        {"DataServerUrl", &RUDavadoFileUtil::DATA_SERVER_URL},
        {"IPV6_SERVER_IP", &config->IPV6ServerIP},
    };
    // The pointers lead to static settings as well as to members of the controller, so the former
    // values are saved here and put back after the loop for whatever runs later.
    std::vector<std::string> former;
    for (const auto& [key, value] : texts)
        former.push_back(*value);
    Platform::ForceConfig = true;
    for (const auto& [line, target] : texts) {
        // All ten targets are emptied before each line, and afterwards the names of those that
        // hold "v" are joined. The joined text equals the key only if exactly that one target was
        // set; a line that reached a second target would add another name.
        for (const auto& [key, value] : texts)
            *value = "";
        EXPECT_TRUE(config->SetSkipGrabInfo(std::string(line) + ":v"));
        std::string set;
        for (const auto& [key, value] : texts)
            set += *value == "v" ? key : "";
        EXPECT_EQ(set, line);
    }
    for (size_t i = 0; i < former.size(); ++i)
        *texts[i].second = former[i];
}

/// A Mainland region whose CDN list a test lays.
class LaidRegion : public UEUpdateRegionMainland {
public:
    // Writes the protected list directly, in place of the addresses that SetCDNURL would build
    // from the settings. The index goes back to 0 as well, since the same region is laid several
    // times and each walk has to start at the first entry.
    void Lay(const List<std::string>& cdns) {
        mCDNAddressLst = cdns;
        mCDNIndex = 0;
    }
};

TEST_F(ManifestTest, TheCdnIndexWrapsAndTheMainlandBundleAddressIgnoresIt) {
    const auto region = New<LaidRegion>();
    const auto comparison = New<UEUpdateVersionMan>();
    // Four steps are enough to see a list of two wrap around twice. The empty list checks that
    // moving the index does no harm when there is nothing to count by; the dashes stand for the
    // empty address it returns.
    const std::pair<List<std::string>, std::string> cases[] = {
        {{"a", "b"}, "a b a b"}, {{"a"}, "a a a a"}, {{}, "- - - -"}};
    for (const auto& [cdns, walk] : cases) {
        region->Lay(cdns);
        std::vector<std::string> seen;
        for (int step = 0; step < 4; ++step) {
            const std::string cdn = region->GetCurCDNAddress();
            seen.push_back(cdn.empty() ? "-" : cdn);
            EXPECT_EQ(region->GetBundleDownloadAddress(comparison, ""), "http://127.0.0.1:8198/wexo/2_18_0_0");
            region->SetCDNIndex();
        }
        EXPECT_EQ(Text::Join(seen, " "), walk);
    }

    // The mainland list holds the primary CDN and then the second one, which only the index reaches.
    Platform::SecondUpdateServerUrl = "second.example";
    // The second CDN address must be set before SetCDNURL, which builds the list from the
    // settings. The first entry is then the regular address, and one step of the index leads to
    // the second.
    const auto mainland = New<UEUpdateRegionMainland>();
    mainland->SetCDNURL();
    EXPECT_EQ(mainland->GetCurCDNAddress(), UEUpdateUtil::GetCDNAddress(false, false));
    mainland->SetCDNIndex();
    EXPECT_THAT(mainland->GetCurCDNAddress(), testing::StartsWith("http://second.example"));
}

/// An overseas region whose CDN list a test lays.
class LaidOverseasRegion : public UEUpdateRegionAmerica {
public:
    void Lay(const List<std::string>& cdns) {
        mCDNAddressLst = cdns;
        mCDNIndex = 0;
    }
};

TEST_F(ManifestTest, EachRegionTakesItsDefaultManifestAddressAndOverseasBundlesFollowTheCdnIndex) {
    // The mainland default is the built-in server, whatever the settings say.
    Platform::ServerListUrl = "list.example/games";
    // A guard for the next line: if the two addresses were equal, the check could not tell which
    // one the region had chosen.
    ASSERT_NE(UEUpdateUtil::GetVersionFileAddress(true), UEUpdateUtil::GetVersionFileAddress(false));
    EXPECT_EQ(New<LaidRegion>()->GetDefaultVersionFileAddress(), UEUpdateUtil::GetVersionFileAddress(true));

    // Overseas it repeats the first manifest address, and a bundle comes from the CDN in use.
    Platform::GameID = GAME_ID::AMERICA_ANDROID_INTRANET_PUBLISTH;
    // The region is created after the game id was changed to the overseas one. Two laid addresses
    // give two manifest addresses, and the default equals the first of them. In 802_18_0_7 the
    // game comes first, then the separation 18, and the closing 7 is the text passed in.
    const auto region = New<LaidOverseasRegion>();
    region->Lay({"http://a/", "http://b/"});
    const List<std::string> manifests = region->GetVersionFileAddress();
    ASSERT_EQ(manifests.Count(), 2);
    EXPECT_TRUE(manifests[1].starts_with("http://b/"));
    EXPECT_EQ(region->GetDefaultVersionFileAddress(), manifests[0]);
    const auto comparison = New<UEUpdateVersionMan>();
    EXPECT_EQ(region->GetBundleDownloadAddress(comparison, "7"), "http://a/802_18_0_7");
    EXPECT_TRUE(log.Contains("GetBundleDownloadAddress : http://a/802_18_0_7"));
    region->SetCDNIndex();
    EXPECT_EQ(region->GetBundleDownloadAddress(comparison, "7"), "http://b/802_18_0_7");
}

TEST_F(ManifestTest, AddressesFollowTheSettings) {
    Platform::ServerListUrl = "list.example/games";
    // The port goes between the host and the path of the setting, so "list.example/games" becomes
    // "list.example:8198/games". The manifest address uses branch 0 at this point, while the
    // configuration address already uses the built-in branch 5.
    EXPECT_EQ(UEUpdateUtil::GetVersionFileAddress(false), "http://list.example:8198/games/wexo/2_18/0/");
    EXPECT_EQ(UEUpdateUtil::GetConfigFileAddress(false, true), "http://localhost:80/wexo/2_18/5/");
    // From here on the branch comes from the configuration line, and the 9 replaces the 0 in the
    // manifest address. The branch set on Platform further down in turn takes precedence over it,
    // which gives the 7.
    UEConfigCtrl::Get()->SetSkipGrabInfo("BranchVersion:9");
    Platform::WXMFFileName = "other";
    EXPECT_EQ(UEUpdateUtil::GetVersionFileAddress(true), "http://127.0.0.1:80/other/2_18/9/");
    EXPECT_EQ(log.Count("list.example/games travel over plain HTTP"), 1);

    Platform::BranchVersion = 7;
    // With a secure server list even the built-in default, asked for with true, comes from that
    // list, so no plain address takes its place.
    Platform::ServerListUrl = "https://list.example";
    EXPECT_EQ(UEUpdateUtil::GetVersionFileAddress(true), "https://list.example:8198/other/2_18/7/");
    EXPECT_EQ(UEUpdateUtil::GetConfigFileAddress(false, true), "https://list.example:8198/other/2_18/7/");
}

TEST_F(ManifestTest, TheServerListAddressTakesEachSettingApartAndTheOutOfRegionOneOnlyInItsPlace) {
    // These two stand for the server used out of the region. The cases show how they combine: the
    // host and port are replaced and the path of the regular list is dropped, an empty list
    // address falls back to the built-in host with the outside port 81, and an empty regular port
    // gives 80 on both sides.
    PlatformInternal::OutServerListUrl = "out.example";
    PlatformInternal::OutServerListPort = "81";
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"list.example/games", "8198", "http://list.example:8198/games", "http://out.example:81"},
        {"", "8198", "http://127.0.0.1:8198", "http://127.0.0.1:81"},
        {"list.example", "", "http://list.example:80", "http://out.example:80"},
        {"list.example/a/b", "8198", "http://list.example:8198/a/b", "http://out.example:81"},
        // A secure server list is never traded for the plain one out of the region, in whatever case it is named.
        {"HTTPS://list.example", "443", "https://list.example:443", "https://list.example:443"},
    };
    for (const auto& [url, port, regular, outside] : cases) {
        Platform::ServerListUrl = url;
        Platform::ServerListPort = port;
        EXPECT_EQ(UEUpdateUtil::GetCLBAddress(false, false), regular) << url << " " << port;
        EXPECT_EQ(UEUpdateUtil::GetCLBAddress(false, true), outside) << url << " " << port;
    }
    // The secure address of a setting, unless the debug settings are in use.
    EXPECT_EQ(UEUpdateUtil::GetHttpsUrl("h.example", "1"), "https://h.example:1");
    Platform::UseDebugSet = true;
    EXPECT_EQ(UEUpdateUtil::GetHttpsUrl("h.example", "1"), "");
    // Switched off again at once, because the addresses built below are expected from the ordinary
    // settings.
    Platform::UseDebugSet = false;
    Platform::ServerListUrl = "list.example/a/b";
    Platform::ServerListPort = "8198";
    // Once the configuration has been read, it comes from the regular server list; its last try always does.
    EXPECT_EQ(UEUpdateUtil::GetConfigFileAddress(false, true), "http://out.example:81/wexo/2_18/5/");
    EXPECT_EQ(UEUpdateUtil::GetConfigFileAddress(false, false), "http://list.example:8198/a/b/wexo/2_18/5/");
    // The mere presence of this file says that the configuration has been read once; its content
    // is empty. The same call that gave the address out of the region two lines above must now
    // give the regular list.
    folders.WriteData("configpath.txt", "");
    EXPECT_EQ(UEUpdateUtil::GetConfigFileAddress(false, true), "http://list.example:8198/a/b/wexo/2_18/5/");

    // Each CDN takes its own settings.
    Platform::UpdateServerUrl = "first.example";
    Platform::SecondUpdateServerUrl = "second.example";
    Platform::SecondUpdateServerPort = "82";
    EXPECT_EQ(UEUpdateUtil::GetCDNAddress(false, true), "http://second.example:82");
    // The built-in overseas address names its version folder itself.
    Platform::GameID = GAME_ID::AMERICA_ANDROID_INTRANET_PUBLISTH;
    PlatformInternal::UseAmericaURL = true;
    // The text is made of game, separation, branch and a last number, here 802, 18, 5 and 0. The
    // switch for the built-in address is turned on just for this question and off again after it.
    EXPECT_EQ(UEUpdateUtil::GetAmericaVersionFileVersion(), "802_18_5_0");
    PlatformInternal::UseAmericaURL = false;
}

TEST_F(ManifestTest, ScriptsAssembleTheAddressesAndTexts) {
    ScriptFixture lua;
    // All answers come back as one text with bars between them, so a failure shows the whole set
    // at once. Setting GameName from the script changes the path of the addresses to "game". In
    // the sizes, 1572864 / 1048576 gives "1.5MB", and 1025 without a unit gives "1.0". The
    // combined paths are numbered from 0, unlike an ordinary Lua table.
    EXPECT_EQ(lua.Eval<std::string>(R"lua(
        local U = UE.Update.UEUpdateUtil
        U.GameName = "game"
        local spare = U.GetCombinePath({"a/", "b/"}, U.GetVersionFileName(true))
        return table.concat({U.GetCLBAddress(true, false), U.GetCDNAddress(false, true), U.GetGameIDByChannel(),
            U.GetGameName(), U.GetBranchVersion(false), U.GetVersionFileAddress(true), U.GetNoticeAndServerListAddress(true),
            U.GetConfigFileAddress(true, false), U.GetVersionDefultAddress("x"), spare[0] .. spare[1],
            U.GetSizeString(1572864, true), U.GetSizeString(1025, false), tostring(U.IsMemeryEnough()),
            tostring(U.IsNetworkReachable()), tostring(U.IsCurrentNetworkWiFi())}, "|")
    )lua"),
              "http://127.0.0.1:80|http://127.0.0.1:8198|2_18|game/2_18|5|http://127.0.0.1:80/game/2_18/0/|"
              "http://127.0.0.1:80/game/2_18/|http://127.0.0.1:80/game/2_18/5/|x|a/version.txtb/version.txt|1.5MB|1.0|"
              "true|true|true");

    Platform::ForceNoSDK = true;
    // The script above changed the static game name. The addresses checked next contain "wexo", so
    // the default has to be put back first.
    UEUpdateUtil::GameName = UEUpdateUtil::DefaultGameName;
    EXPECT_TRUE(lua.Run(R"lua(
        local U = UE.Update.UEUpdateUtil
        U.SetUpdateTextByLanguage()
        assert(U.GetText("LINK_SERVER") and U.GetText("no such key") == nil)
        assert(U.GetAmericaVersionFileVersion() == "2_18_5_0" and U.GetAmericaDefaultCDNPath() == nil)
        assert(U.GetAmericaCDNPath() == U.GetCLBAddress(false, false) .. "/")
        assert(U.GetAmericaVersionFileAddress() == U.GetCLBAddress(false, false) .. "/wexo/2_18/5/")
        assert(U.GetAmericaVersionFileAllAddress("v")[0] == U.GetAmericaVersionFileAddress() .. "v")
    )lua"));
}

TEST_F(ManifestTest, ScriptsReachTheConfigurationValues) {
    // Under this id a fetch asks no server, so the call of StartLoadSkipGrabFile in the script
    // needs no network. It still resets the controller: the review flag and the values set by the
    // script are cleared, while the branch goes from nil to "5" and Game_ID from 0 to 8, the
    // number of this id.
    Platform::GameID = GAME_ID::SPECIAL;
    ScriptFixture lua;
    EXPECT_TRUE(lua.Run(R"lua(
        local Config = UE.Update.UEConfigCtrl
        local config = Config.Get()
        assert(config.BranchVersion == nil and config.Game_ID == 0 and config.HttpServerListLink:find("^http://.+/list$"))
        config.IPV6ServerIP, config.IPV6ServerPort, config.HttpServerListReview = "::1", 9, "review"
        config.IsReadGameID = true
        config:SetIsArraigen(false)
        assert(not config.InArraign)
        config:SetIsArraigen(true)
        assert(config.InArraign and config.HttpServerListReview == "review" and Config.CHECKCONFIGPATH:find("/configpath.txt$"))
        assert(config:GetSkipGrabFileName() == "config.txt" and config:IsUseConfigAddr())
        config:StartLoadSkipGrabFile()
        assert(not config.InArraign and not config.IsReadGameID and config.IPV6ServerIP == "" and config.IPV6ServerPort == 0)
        assert(config.BranchVersion == "5" and config.Game_ID == 8)
        config:Release()
    )lua"));
    Platform::ForceConfig = false;
    EXPECT_FALSE(lua.Eval<bool>("UE.Update.UEConfigCtrl.Get():IsUseConfigAddr()"));
}

TEST_F(ManifestTest, TheSlotTellsTheFileItLoadsAndItsResetKeepsThePreparedDownload) {
    UEUpdateParam slot;
    // No item has been given to the slot yet, so there is no path to build an address from and the
    // call is refused. The overseas form below succeeds because the item is set first, and it
    // appends the item's path to the address.
    EXPECT_FALSE(slot.SetDownLoadUrl("http://cdn.example/2_18_5_1"));
    slot.DownLoadItem = UEAssetItem::CreateAssetItem();
    slot.DownLoadItem->AssetPath = "a.bundle";
    ASSERT_TRUE(slot.SetDownloadAmericaUrl("http://cdn.example/2_18_5_1"));
    EXPECT_EQ(slot.DownLoadUrl, "http://cdn.example/2_18_5_1/a.bundle");
    // IsInLoading needs both the matching path and the LOADING state, so each of the two is varied
    // on its own below.
    slot.LoadingState = UPDATE_LOADING_STATE::LOADING;
    EXPECT_TRUE(slot.IsInLoading("a.bundle"));
    EXPECT_FALSE(slot.IsInLoading("b.bundle"));
    slot.LoadingState = UPDATE_LOADING_STATE::SUCCED;
    EXPECT_FALSE(slot.IsInLoading("a.bundle"));

    // The remaining fields get values that differ from their defaults, so that the checks after
    // Reset can show a change. CanDownLoad is the exception: it is set to true and must stay so.
    slot.DownLoadFullPath = "Update/a.bundle";
    slot.LoadedSize = 3;
    slot.CanDownLoad = true;
    slot.Reset();
    EXPECT_FALSE(slot.DownLoadItem);
    EXPECT_EQ(slot.DownLoadUrl + slot.DownLoadFullPath, "");
    EXPECT_EQ(slot.LoadingState, UPDATE_LOADING_STATE::NONE);
    EXPECT_EQ(slot.LoadedSize, 0);
    EXPECT_TRUE(slot.CanDownLoad);
}

TEST_F(ManifestTest, SizeTextsChangeUnitJustAboveEachBoundary) {
    // A size moves to the next unit when it is above the boundary, not at it: 1024 is still
    // "1024B" for players and 1025 is "1.0KB", likewise 1048576 is still "1024.0KB". The
    // developers' text starts at KB, shows two decimals for MB and has words of its own for a
    // negative size, which the players' text prints as it is.
    const std::tuple<int64_t, const char*, const char*> cases[] = {
        {1024, "1024B", "1.0 KB"},     {1025, "1.0KB", "1.0 KB"}, {1048576, "1024.0KB", "1024.0 KB"},
        {1049600, "1.0MB", "1.00 MB"}, {-1, "-1B", "未知大小"},   {0, "0B", "0.0 KB"},
    };
    for (const auto& [bytes, forPlayers, forDevelopers] : cases) {
        EXPECT_EQ(UEUpdateUtil::GetSizeString(bytes, true), forPlayers);
        EXPECT_EQ(FormatSize(bytes), forDevelopers);
    }
}

TEST_F(ManifestTest, ASmallPackageKeepsScriptsDialogsAndLanguagesByTheirLowerCaseNames) {
    // Chinese is kept also when the list does not name it.
    AddContent("Update/Language.txt", "EN\n");
    // The cases come in pairs that differ in one point. The same folder or language name in
    // capitals is not kept, so callers have to pass paths in lower case. English is kept because
    // the list names it, whether as part of a folder name or of a file name, and French is not
    // because the list lacks it.
    const std::pair<const char*, bool> cases[] = {
        {"ui/luagen/main.bundle", true},         {"a/interface&dialog/b.bundle", true},
        {"a/INTERFACE&DIALOG/b.bundle", false},  {"text/language_zh_cn.bundle", true},
        {"text/language_en/words.bundle", true}, {"text/language_ZH_CN.bundle", false},
        {"text/language_fr.bundle", false},      {"scene/forest.bundle", false},
    };
    for (const auto& [path, kept] : cases)
        EXPECT_EQ(UERecordeBundle::MustIncludeInSmallPackage(path), kept) << path;
}

/// The head, the sizes and the item paths, with "refused " in front when the load failed.
std::string Summary(const Ref<UEVersionBase>& manifest, bool loaded) {
    // The fields are printed after a refused load too, so a case also fixes how much of a broken
    // file was taken over before the reader gave up.
    std::string summary =
        fmt::format("{}{} {} {} {} {} {} | {}", loaded ? "" : "refused ", manifest->Version, manifest->BranchVersion,
                    manifest->SepVersion, Host::Text::ToString(manifest->MandatoryUpdate), manifest->LuaVersion,
                    static_cast<int>(manifest->GameID), manifest->TotalSize);
    for (const auto& [language, size] : manifest->MultiLanguageDict)
        summary += fmt::format(" {}:{}", language, size);
    summary += " |";
    // The brackets make blanks within a path visible, as in "[a ]", and keep repeated items apart.
    for (const Ref<UEAssetItem>& item : manifest->LstAssetItem)
        summary += " [" + item->AssetPath + "]";
    return summary;
}

TEST_F(ManifestTest, TheBaseReaderFollowsTheLineRules) {
    // Shared by most of the cases below, and already ended by its newline, so each case adds just
    // the lines it is about.
    const std::string head = "5 1 2 True 7 2\n";
    // Refusal and leniency depend on the line. A count that is no number gives no items, and an
    // empty size line gives 0, but "abc" as a size refuses the file. Where the head breaks off at
    // "x", the version 5 and the branch 1 stay set. Passing 802 makes the reader accept language
    // sizes and keep the first EN, yet the item line with six fields is still dropped while the
    // platform is a mainland one.
    const std::tuple<std::string, int, const char*> cases[] = {
        {"1\n" + head, -1, "5 1 2 True 7 2 | 0 |"},
        {"\uFEFF0\r\n5 1 2 true 7 2\r12\r\n", -1, "5 1 2 True 7 2 | 12 |"},
        {"1\n5 1 2 FALSE 7 3 extra\n", -1, "5 1 2 False 7 3 | 0 |"},
        {"1\n" + head + "0\nmany\na:1:x:0\n", -1, "5 1 2 True 7 2 | 0 |"},
        {"1\n" + head + "0\n3\na:1:x:0\nb : 2 : y : 1\n", -1, "5 1 2 True 7 2 | 0 | [a] [b]"},
        {"1\n" + head + "0\n2\na :1:x:0\nc:1:x:0:0\nd:1:x:0\n", -1, "5 1 2 True 7 2 | 0 | [a ]"},
        {"1\n" + head + "\n1\na:1:x:0\n", -1, "5 1 2 True 7 2 | 0 | [a]"},
        {"1\n" + head + "0\n2\na:1:x:0\na:2:y:0\n", -1, "5 1 2 True 7 2 | 0 | [a] [a]"},
        {"1\n" + head + "100 EN:20 EN:30  FR:5\n1\na:1:x:0:EN:2\n", 802, "5 1 2 True 7 2 | 100 EN:20 FR:5 |"},
        {"1\n" + head + "100 EN\n0\n", 802, "refused 5 1 2 True 7 2 | 100 |"},
        {"1\n" + head + "abc\n1\na:1:x:0\n", -1, "refused 5 1 2 True 7 2 | 0 |"},
        {"1\n5 1 x True 7 2\n", -1, "refused 5 1 0 False 0 2 | 0 |"},
        {"2\n" + head, -1, "refused 0 0 0 False 0 2 | 0 |"},
    };
    for (const auto& [text, gameid, expected] : cases) {
        const auto manifest = New<UEVersionBase>();
        const bool loaded = manifest->Load(folders.WriteData("manifest", text), -1, gameid);
        EXPECT_EQ(Summary(manifest, loaded), expected) << text;
    }
    // Each line is counted over all the cases together, so a new case with a malformed item, a
    // higher format or a repeated path may need another look at these counts.
    for (const char* line : {"Version Load file error version is Bigger than 1",
                             "UERecordeBundleInfo Load file error: c:1:x:0:0", "the same key: a"})
        EXPECT_EQ(log.Count(line), 1) << line;

    // Takes the text of the eighth case, the one with "a" listed twice, by its position. A case
    // inserted before it would shift the index and change what is tested here. The lookup must
    // give the first of the two items, with size 1.
    const auto twice = New<UEVersionBase>();
    ASSERT_TRUE(twice->LoadFromBytes(Bytes(std::get<0>(cases[7]).begin(), std::get<0>(cases[7]).end())));
    EXPECT_EQ(twice->FindItem("a")->Size, 1);
    const std::string languages = "1\n" + head + "100 EN:20\n0\n";
    EXPECT_FALSE(twice->LoadFromBytes(Bytes(languages.begin(), languages.end())));

    // A release may list a file of 2 GiB or more.
    const std::string large = "\uFEFF1\n" + head + "3000000100\n1\na:3000000000:x:0\n";
    // The size 3000000000 is above 2147483647, the largest signed 32-bit number, so the item size
    // and the total both need a wider type. Saving must give back the very same text.
    const auto manifest = New<UEVersionBase>();
    ASSERT_TRUE(manifest->Load(folders.WriteData("manifest", large)));
    EXPECT_EQ(manifest->FindItem("a")->Size, 3'000'000'000);
    EXPECT_EQ(Written(manifest), large);
}

TEST_F(ManifestTest, AnOverseasItemKeepsWhatItReadBeforeAMissingField) {
    Platform::GameID = GAME_ID::AMERICA_ANDROID_INTRANET_PUBLISTH;
    const auto manifest = New<UEVersionBase>();
    ASSERT_TRUE(
        manifest->Load(folders.WriteData("manifest", "1\n1 1 1 False 0 802\n100\n2\na:1:x:3\nb:2:y:0:COMMON:7\n")));
    // The casts to the overseas item succeed because the platform's game was overseas when the
    // manifest was read. Item a has four fields and keeps its type 3, while its language and
    // version code stay empty.
    const auto a = As<UEAssetAmericalItem>(manifest->FindItem("a"));
    const auto b = As<UEAssetAmericalItem>(manifest->FindItem("b"));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(fmt::format("{} {} {} [{}] [{}]", a->Size, a->MD5, a->Type, a->CurrentLanguage, a->VersionCode),
              "1 x 3 [] []");
    EXPECT_EQ(b->CurrentLanguage + b->VersionCode, "COMMON7");

    // FR is added before EN, and the saved size line lists them in that order. Loading the file
    // again at the end shows that the order also survives reading.
    manifest->MultiLanguageDict.TryAdd("FR", 30);
    manifest->MultiLanguageDict.TryAdd("EN", 20);
    ASSERT_TRUE(manifest->Save(folders.DataPath("saved"), false));
    EXPECT_EQ(ReadFile(folders.DataPath("saved")),
              "\uFEFF1\n1 1 1 False 0 802\n100 FR:30 EN:20\n2\na:1:x:3::\nb:2:y:0:COMMON:7\n");
    ASSERT_TRUE(manifest->Load(folders.DataPath("saved")));
    EXPECT_EQ(Summary(manifest, true), "1 1 1 False 0 802 | 100 FR:30 EN:20 | [a] [b]");
}

TEST_F(ManifestTest, AnOverseasItemAnswersForItsOwnLanguageAndCommonFiles) {
    Platform::GameID = GAME_ID::AMERICA_ANDROID_INTRANET_PUBLISTH;
    // Local and server share this digest, so the files count as unchanged. The server's sizes are
    // ten times the local ones and the version codes differ, so each check below can tell which
    // side a value came from. The item "empty" has no digest on either side.
    const std::string digest(32, 'a');
    const auto local = Read<UEVersionBase>(fmt::format(
        "1\n1 1 1 False 0 802\n9 :5\n3\nen:1:{0}:3:EN:1\ncommon:2:{0}:3:COMMON:2\nempty:3::3:EN:3\n", digest));
    const auto server = Read<UEVersionBase>(fmt::format(
        "1\n1 1 2 False 0 802\n9 :5\n3\nen:10:{0}:4:EN:5\ncommon:20:{0}:4:COMMON:6\nempty:30::4:EN:7\n", digest));
    ASSERT_TRUE(local && server);
    EXPECT_EQ(local->GetCurLanguageSize(""), 0);
    const auto item = [](const Ref<UEVersionBase>& manifest, const std::string& path) {
        return As<UEAssetAmericalItem>(manifest->FindItem(path));
    };
    EXPECT_TRUE(item(server, "common")->IsTheSameLanguage("FR"));
    EXPECT_FALSE(item(server, "en")->IsTheSameLanguage("FR"));
    // An unchanged file that is nowhere on disk is fetched only for its own language.
    EXPECT_TRUE(item(local, "en")->CanUpdate(item(server, "en"), "EN"));
    EXPECT_FALSE(item(local, "en")->CanUpdate(item(server, "en"), "FR"));
    EXPECT_FALSE(item(local, "common")->CanUpdate(item(server, "common"), "EN"));

    // An item kept describes the file on disk, but a common file keeps the server's description.
    for (const char* path : {"en", "common"})
        item(server, path)->ResetUnupdateInfoFromLocal(item(local, path));
    // The size 1 is the local one, so the server item now describes the file on disk. The common
    // file keeps the server's 20.
    EXPECT_EQ(item(server, "en")->Size, 1);
    EXPECT_EQ(item(server, "common")->Size, 20);

    // The version code is taken over only from an item with the same digest, and never from one without.
    for (const char* path : {"en", "empty"})
        item(server, path)->MergeItem(item(local, path));
    // The two codes are read as one text: "1" was taken over from the local en, whose digest
    // matches, and "7" stayed with the item without a digest, although the two empty digests are
    // equal.
    EXPECT_EQ(item(server, "en")->VersionCode + item(server, "empty")->VersionCode, "17");

    // Only a local item of the same path describes the file on disk, digest included.
    const auto onDisk = New<UEAssetAmericalItem>();
    // The first attempt fails because of the path "other". After the path is corrected the same
    // object is accepted, and size and digest both become 9. The digest is then changed to "8", so
    // the later merge finds a mismatch and the version code stays "1".
    onDisk->AssetPath = "other";
    onDisk->Size = 9;
    onDisk->MD5 = "9";
    onDisk->VersionCode = "8";
    EXPECT_FALSE(item(server, "en")->ResetUnupdateInfoFromLocal(onDisk));
    onDisk->AssetPath = "en";
    EXPECT_TRUE(item(server, "en")->ResetUnupdateInfoFromLocal(onDisk));
    EXPECT_EQ(fmt::format("{} {}", item(server, "en")->Size, item(server, "en")->MD5), "9 9");
    EXPECT_FALSE(New<UEAssetItem>()->ResetUnupdateInfoFromLocal(onDisk));
    onDisk->MD5 = "8";
    item(server, "en")->MergeItem(onDisk);
    EXPECT_EQ(item(server, "en")->VersionCode, "1");
    // A changed file is fetched for its own language and as a common file, not for another language.
    onDisk->CurrentLanguage = "FR";
    EXPECT_FALSE(item(local, "en")->CanUpdate(onDisk, "EN"));
    EXPECT_TRUE(item(local, "en")->CanUpdate(onDisk, "FR"));

    const auto copy = New<UEAssetAmericalItem>();
    ASSERT_TRUE(copy->CopyInfo(item(server, "common")));
    EXPECT_EQ(fmt::format("{} {} {} {}", copy->Size, copy->Type, copy->CurrentLanguage, copy->VersionCode),
              "20 4 COMMON 6");
    const auto updated = New<UEAssetAmericalItem>();
    updated->AssetPath = "common";
    ASSERT_TRUE(updated->UpdateInfoFromVersion(item(server, "common")));
    EXPECT_EQ(fmt::format("{} {}{}", updated->Size, updated->CurrentLanguage, updated->VersionCode), "20 COMMON6");
}

TEST_F(ManifestTest, TheQuickReadTakesOnlyTheHead) {
    // The first line is not checked here, so "x" and "7" pass although the full reader refuses
    // them, and the bad lines after the head are not reached. The head needs its six fields,
    // though. With five nothing is taken over; with an unreadable branch the version 5 stays set
    // although the read fails.
    const std::pair<const char*, const char*> cases[] = {
        {"x\n5 1 2 True 7 2\nbad\nbad\n", "5 1 2 True 7 2 | 0 |"},
        {"7\n5 1 2 True 7 2\n", "5 1 2 True 7 2 | 0 |"},
        {"1\n5 1 2 True 7\n", "refused 0 0 0 False 0 2 | 0 |"},
        {"1\n5 y 2 True 7 2\n", "refused 5 0 0 False 0 2 | 0 |"},
    };
    for (const auto& [text, expected] : cases) {
        const auto manifest = New<UEVersionBase>();
        const bool loaded = manifest->LoadVersionForCheck(folders.WriteData("manifest", text));
        EXPECT_EQ(Summary(manifest, loaded), expected) << text;
    }
    EXPECT_FALSE(New<UEVersionBase>()->LoadVersionForCheck(folders.DataPath("none")));

    // The installed version is read the same way from the update folder, and is none without a manifest there.
    EXPECT_FALSE(UEUpdateVersionMan::GetVersionFromLocal());
    folders.WriteData("Update/version.txt", "1\n5 1 2 True 7 2\nbad\n");
    const Ref<UEUpdateVersion> installed = UEUpdateVersionMan::GetVersionFromLocal();
    ASSERT_TRUE(installed);
    EXPECT_EQ(Summary(installed, true), "5 1 2 True 7 2 | 0 |");
}

TEST_F(ManifestTest, SavingReplacesAReadOnlyFileAndReportsAFolderThatIsNot) {
    const std::string path = folders.WriteData("saved", "old\n");
    // Without write permission for the owner, the old file cannot simply be opened and
    // overwritten, so a successful save has to deal with the permission or replace the file. The
    // second save shows that the result can be saved over again.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    const auto manifest = New<UEVersionBase>();
    manifest->Version = 3;
    manifest->MandatoryUpdate = true;
    manifest->TotalSize = 9;
    EXPECT_TRUE(manifest->Save(path, false));
    EXPECT_EQ(ReadFile(path), "\uFEFF1\n3 0 0 True 0 2\n9\n0\n");
    EXPECT_TRUE(manifest->Save(path, false));

    const std::string nowhere = folders.DataPath("missing/saved");
    EXPECT_FALSE(manifest->Save(nowhere, false));
    EXPECT_EQ(log.Count("UERecordeBundle Save:   file.OpenWrite   false " + nowhere), 1);
}

TEST_F(ManifestTest, VersionsAreOrderedBySeparationThenBranchThenVersion) {
    const auto manifest = MadeVersion<UEVersionBase>;
    constexpr GAME_ID kOne = GAME_ID::ANDROID_INTRANET_PUBLISH;
    constexpr GAME_ID kOther = GAME_ID::SPECIAL;
    // Equal, less, large, and whether the first takes the files of the second.
    const std::tuple<Ref<UEVersionBase>, Ref<UEVersionBase>, const char*> cases[] = {
        {manifest(1, 9, 9, kOne), manifest(2, 0, 0, kOne), "0110"},
        {manifest(2, 0, 0, kOne), manifest(1, 9, 9, kOne), "0001"},
        {manifest(1, 1, 9, kOne), manifest(1, 2, 0, kOne), "0110"},
        {manifest(1, 2, 3, kOne), manifest(1, 2, 3, kOther), "1100"},
        {manifest(1, 2, 3, kOne), manifest(1, 2, 3, kOne), "1000"},
        {manifest(0, 0, 0, kOne), manifest(1, 1, 1, kOther), "0110"},
        {manifest(0, 0, 0, kOne), manifest(0, 0, 0, kOne), "1010"},
        {manifest(0, 1, 0, kOne), manifest(0, 0, 0, kOther), "0101"},
    };
    for (const auto& [first, second, expected] : cases) {
        // The four digits stand for IsEqual, IsLess, CanFileCopyByVersion and IsLarge, in this
        // order. They do not exclude each other. Equal numbers of different games give "1100",
        // equal and also less, and an all-zero manifest against another gives "1010", equal and
        // yet taking its files. "0101" is a higher branch that is still less, because the game
        // differs.
        const std::string answers =
            fmt::format("{:d}{:d}{:d}{:d}", UEVersionBase::IsEqual(first, second), UEVersionBase::IsLess(first, second),
                        first->CanFileCopyByVersion(second), UEVersionBase::IsLarge(first, second));
        EXPECT_EQ(answers, expected) << first->SepVersion << first->BranchVersion << first->Version;
        // The combined questions must agree with the single answers: the first digit or the second
        // for less-or-equal, the first or the fourth for large-or-equal.
        EXPECT_EQ(UEVersionBase::IsLessAndEqual(first, second), expected[0] == '1' || expected[1] == '1');
        EXPECT_EQ(UEVersionBase::IsLargeAndEqual(first, second), expected[0] == '1' || expected[3] == '1');
    }
}

TEST_F(ManifestTest, ItemsAndTheIndexFollowTheListAndTakeOverInformation) {
    const auto item = [](const std::string& path, int size, const std::string& md5) {
        const Ref<UEAssetItem> made = UEAssetItem::CreateAssetItem();
        made->AssetPath = path;
        made->Size = size;
        made->MD5 = md5;
        return made;
    };
    const auto mine = New<UEVersionBase>();
    mine->AddAssetItem(item("a", 1, "x"));
    mine->AddAssetItem(item("b", 2, "y"));
    // Adding a second item of the path "a" fills the one already in the list instead of appending.
    // The object found must therefore be another one than this, yet carry its digest and size.
    const Ref<UEAssetItem> again = item("a", 5, "z");
    mine->AddAssetItem(again);
    EXPECT_EQ(Summary(mine, true), "0 0 0 False 0 2 | 0 | [a] [b]");
    EXPECT_TRUE(mine->FindItem("a") != again && mine->FindItem("a")->MD5 == "z" && mine->FindItem("a")->Size == 5);

    const auto theirs = New<UEVersionBase>();
    theirs->Version = 4;
    theirs->BranchVersion = 3;
    theirs->SepVersion = 2;
    theirs->LuaVersion = 5;
    theirs->MandatoryUpdate = true;
    theirs->GameID = GAME_ID::SPECIAL;
    theirs->MultiLanguageDict.TryAdd("EN", 20);
    theirs->AddAssetItem(item("b", 7, "w"));
    // The head is taken over, and the total becomes the sum of the own items, 5 for a plus the new
    // 7 for b, which is 12. Item a is unknown to the other manifest and stays without an encoded
    // name, and the EN size of the other manifest is not taken over. A null manifest is refused
    // here and changes nothing in MergeVersion.
    EXPECT_TRUE(mine->UpdateInfoFromOtherVersion(theirs));
    EXPECT_EQ(Summary(mine, true), "4 3 2 True 5 8 | 12 | [a] [b]");
    EXPECT_EQ(mine->FindItem("a")->EncodeBundleName, "");
    EXPECT_EQ(mine->FindItem("b")->EncodeBundleName + mine->FindItem("b")->MD5, "bw");
    EXPECT_FALSE(mine->UpdateInfoFromOtherVersion(nullptr));
    mine->MergeVersion(nullptr);

    // A size for a language that is not the current one does not count, so the total stays 12.
    // With 30 for the current language it becomes 42.
    mine->MultiLanguageDict.TryAdd("none", 50);
    EXPECT_EQ(mine->GetTotalSizeByLanguage(), 12);
    mine->MultiLanguageDict.TryAdd(RUDavado::UELanguage::GetCurLanguage(), 30);
    EXPECT_EQ(mine->GetTotalSizeByLanguage(), 42);

    // The item is removed from the list directly and not through the manifest. The lookup must
    // still notice it, so the index may not hold on to items that have left the list.
    mine->LstAssetItem.RemoveAt(1);
    EXPECT_FALSE(mine->FindItem("b"));
    mine->Clear();
    EXPECT_EQ(Summary(mine, true), "0 0 0 False 0 2 | 0 |");
}

TEST_F(ManifestTest, TheUpdateReaderKeepsItemsByTheMasksBuildTypesAndTheCallersChannel) {
    // Each item is named after its build type, so the expected names can be read as the types that
    // a mask keeps.
    const std::string text = "1\n1 1 1 False 0 2\n0\n5\nt0:1:x:0\nt1:1:x:1\nt2:1:x:2\nt3:1:x:3\nt4:1:x:4\n";
    // Type 0 is kept under each of these masks, and mask 0 filters nothing. Mask 2 keeps 2 and 3,
    // while 1, 7 and the default -1 all keep 1 and 4.
    const std::pair<int, const char*> cases[] = {
        {-1, "t0t1t4"}, {0, "t0t1t2t3t4"}, {2, "t0t2t3"}, {1, "t0t1t4"}, {7, "t0t1t4"}};
    for (const auto& [mask, kept] : cases)
        EXPECT_EQ(Names(Read<UEUpdateVersion>(text, mask)->LstAssetItem), kept) << mask;

    // The platform is still a mainland one here. The 802 passed to Load alone makes the reader
    // create overseas items, which the base reader in the test of the line rules does not do.
    const auto overseas = New<UEUpdateVersion>();
    ASSERT_TRUE(overseas->Load(folders.WriteData("manifest", "1\n1 1 1 False 0 802\n0\n1\na:1:x:0:EN:3\n"), -1, 802));
    const auto item = As<UEAssetAmericalItem>(overseas->FindItem("a"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->CurrentLanguage + item->VersionCode, "EN3");
    EXPECT_FALSE(Read<UEUpdateVersion>("1\n\n0\n0\n"));
}

TEST_F(ManifestTest, TheScriptVersionComesFromTheLineThatNamesIt) {
    const std::string path = RUDavadoFileUtil::LUA_GAME_VERSION();
    // The first matching line wins, and blanks before the name and around the semicolon do no
    // harm. The name has to begin the line, so "local GameVersion" does not count and gives 0, the
    // same answer as a source without the line.
    const std::pair<const char*, uint32_t> cases[] = {
        {"-- version\nGameVersion = 1234;\nGameVersion = 9;\n", 1234},
        {"  GameVersion = 77 ;  \n", 77},
        {"local GameVersion = 1234;\n", 0},
        {"-- none\n", 0},
    };
    const auto manifest = New<UEUpdateVersion>();
    for (const auto& [source, version] : cases) {
        ReplaceFile(path, source);
        EXPECT_EQ(manifest->GetLuaVersion(path), version) << source;
    }
    EXPECT_EQ(log.Count("LuaVersion  Exception  "), 1);

    // The file on disk still holds the last case, so 0 is the right answer here in any event. What
    // is checked is the side effect: reading the version leaves the file writable. A missing file
    // also gives 0.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_EQ(manifest->GetLuaVersion(path), 0);
    EXPECT_FALSE(RUDavadoFileUtil::IsFileReadOnly(path));
    std::filesystem::remove(path);
    EXPECT_EQ(manifest->GetLuaVersion(path), 0);

    // A source version of 0 does not replace the 5 already stored, even though Written saves with
    // the flag set. The game NONE is left out of the head, which then has five fields.
    ReplaceFile(path, "GameVersion = 0;\n");
    manifest->LuaVersion = 5;
    manifest->GameID = GAME_ID::NONE;
    EXPECT_EQ(Written(manifest), "\uFEFF1\n0 0 0 False 5\n0\n0\n");
    ReplaceFile(path, "GameVersion = 6;\n");
    // The source now says 6, but without the flag it is not consulted, and the 5 is written again.
    ASSERT_TRUE(manifest->Save(folders.DataPath("saved"), false));
    EXPECT_EQ(ReadFile(folders.DataPath("saved")), "\uFEFF1\n0 0 0 False 5\n0\n0\n");
}

TEST_F(ManifestTest, TheMultiPackageOrderLogsWhatDecidedIt) {
    const auto manifest = MadeVersion<UEUpdateVersion>;
    constexpr GAME_ID kOne = GAME_ID::ANDROID_INTRANET_PUBLISH;
    // A larger separation, branch or version decides in this order, and another game is never
    // larger, whatever its numbers: 9 9 9 against 2 4 8 gives false. The second case is decided by
    // the branch, 5 against 4, while its line prints the versions. Two manifests with the same
    // game and numbers log nothing, which the null pointer stands for.
    const std::tuple<Ref<UEVersionBase>, Ref<UEVersionBase>, bool, const char*> cases[] = {
        {manifest(3, 0, 0, kOne), manifest(2, 9, 9, kOne), true, "IsMultiLarge: ver1.SepVersion 3 ver2.SepVersion: 2"},
        {manifest(2, 5, 1, kOne), manifest(2, 4, 9, kOne), true, "IsMultiLarge: ver1.Version 1 ver2.Version: 9"},
        {manifest(2, 4, 9, kOne), manifest(2, 4, 8, kOne), true, "IsMultiLarge: ver1.Version 9 ver2.Version: 8"},
        {manifest(9, 9, 9, kOne), manifest(2, 4, 8, GAME_ID::SPECIAL), false,
         "IsMultiLarge: ver1.GameID ANDROID_INTRANET_PUBLISH ver2.GameID: SPECIAL RUDavadoUtil.IsDiffGameID(): "},
        {manifest(2, 4, 8, kOne), manifest(2, 4, 8, kOne), false, nullptr},
    };
    for (const auto& [first, second, isLarger, logged] : cases) {
        const LogCapture log;
        EXPECT_EQ(UEUpdateVersion::IsMultiLarge(first, second), isLarger) << first->SepVersion << first->Version;
        EXPECT_EQ(log.Count("IsMultiLarge: "), logged ? 1 : 0);
        if (logged)
            EXPECT_EQ(log.Count(logged), 1) << logged;
    }
    // An all-zero manifest takes the files of another game, but one with numbers does not, even if
    // they are lower. Within the same game the lower one takes them, and equal numbers do not.
    EXPECT_TRUE(UEUpdateVersion::IsFileCopyLess(manifest(0, 0, 0, kOne), manifest(0, 0, 0, GAME_ID::SPECIAL)));
    EXPECT_FALSE(UEUpdateVersion::IsFileCopyLess(manifest(1, 0, 0, kOne), manifest(2, 0, 0, GAME_ID::SPECIAL)));
    EXPECT_TRUE(UEUpdateVersion::IsFileCopyLess(manifest(1, 0, 0, kOne), manifest(2, 0, 0, kOne)));
    EXPECT_FALSE(UEUpdateVersion::IsFileCopyLess(manifest(2, 0, 0, kOne), manifest(2, 0, 0, kOne)));
}

TEST_F(ManifestTest, APackageWithoutItsManifestShipsNothingForGood) {
    // This first question has to come before the manifest is added. It fixes the empty answer, so
    // the manifest laid afterwards is not picked up and the count of items stays 0. A test that
    // needs the packaged manifest must add it before anything asks for an asset.
    EXPECT_FALSE(UEVersionInResources::IsAssetExist("a"));
    AddContent("ServerList/version.txt", "1\n1 1 1 False 0 2\n0\n1\na:1:x:0\n");
    EXPECT_FALSE(UEVersionInResources::IsAssetExist("a"));
    EXPECT_EQ(UEVersionInResources::Get()->AssetNum(), 0);
}

} // namespace
