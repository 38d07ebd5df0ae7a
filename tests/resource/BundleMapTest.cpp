/*
 * Checks the bundle map's file format, the flags that a bundle's name and fields give it, the
 * coding of file names, and the search for a bundle file on disk. The map tests build bytes by
 * hand, read them and compare a save with the same bytes, so reading and writing are held to one
 * layout. The coder keeps its table once made, so a test writes the table, destroys the coder and
 * only then asks. The path tests lay out files first and set Platform::GameID before asking, since
 * it decides whether the packaged manifest or the package answers.
 */
#include "ResourceTest.h"

#include "client/RUDavadoUtil.h"
#include "files/UELanguage.h"
#include "platform/sdk/SDKMan.h"
#include "resource/bundle/UEBundleCoder.h"
#include "resource/web/UEWWWUtil.h"
#include "support/RecordingActivity.h"

namespace RUDavado {
namespace {

class BundleMap : public Testing::EngineTest {
protected:
    bool Read(const std::string& bytes) { return map->LoadFromBytes(Bytes(bytes.begin(), bytes.end()), true); }
    std::string Written(uint32_t version) {
        EXPECT_TRUE(map->SaveToPath(folders.DataPath("map"), version, true));
        return Testing::ReadFile(folders.DataPath("map"));
    }
    std::string LoadPath(const std::string& path) {
        const Ref<UEBundle> bundle = map->GetBundleByAssetName(Named(path));
        return bundle ? bundle->BundleName + ":" + bundle->GetAssetPathNameForLoad(Named(path)) : "none";
    }

    const Ref<UEBundleInfoMap> map = New<UEBundleInfoMap>();
};

TEST_F(BundleMap, ReadsAndWritesTheFieldsOfEachVersion) {
    // Each later version adds a field to the bundle's own data, before the asset list. Version 10
    // reads 10, 1, a.bundle, 3, 2, 1, EN, 1, Data&x.bytes, while version 5 goes straight from the
    // 3 to the asset count.
    for (const int version : {5, 6, 9, 10}) {
        MapBytes file;
        file.Int(version).Int(1).Text("a.bundle").Int(3);
        if (version >= 6)
            file.Int(2);
        if (version >= 9)
            file.Int(1);
        if (version >= 10)
            file.Text("EN");
        file.Int(1).Text("Data&x.bytes");

        ASSERT_TRUE(Read(file.bytes)) << version;
        const Ref<UEBundle> bundle = map->GetBundle("a.bundle");
        EXPECT_EQ(bundle->StayType, ASSET_STAY_TYPE::GAME_LIFE);
        EXPECT_EQ(bundle->IsDependentPackage(), version >= 6);
        EXPECT_EQ(bundle->CurrentLanguage, version >= 10 ? "EN" : "");
        EXPECT_EQ(LoadPath("Data/x.bytes"), "a.bundle:Assets/Resources/Data/x.bytes");
        // The same map object is read into on each round, so equal bytes also show that nothing of
        // the previous version's bundle is left.
        EXPECT_EQ(Written(version), file.bytes) << version;

        // A last argument of false selects the other file form, and save and load must agree on
        // it. That form is compared by content through a second map, not by bytes.
        const auto copy = New<UEBundleInfoMap>();
        ASSERT_TRUE(map->SaveToPath(folders.DataPath("text"), version, false));
        EXPECT_TRUE(copy->LoadFromPath(folders.DataPath("text"), false, 0) && copy->Equal(map));
    }
}

TEST_F(BundleMap, AppliesTheBuildTypes) {
    MapBytes file;
    // Each record is name, stay type, dependency class, build type, asset count and asset names,
    // so the four bundles have the build types 3, 4, 0 and 2.
    file.Int(9).Int(4);
    file.Text("low").Int(0).Int(0).Int(3).Int(2).Text("UI&icon_low.png").Text("UI&bar_lowered.png");
    file.Text("split").Int(0).Int(0).Int(4).Int(1).Text("Interface&Dialog&x.bytes");
    file.Text("twin").Int(0).Int(0).Int(0).Int(1).Text("Interface&Dialog&x.bytes");
    file.Text("lowui").Int(0).Int(0).Int(2).Int(1).Text("Interface&Atlas&y.png");

    ASSERT_TRUE(Read(file.bytes));
    // Under the mask that Read works with, the bundles of build types 3 and 2 are left out, so
    // neither of these two assets is found.
    EXPECT_EQ(LoadPath("UI/icon.png"), "none");
    EXPECT_EQ(LoadPath("Interface/Atlas/y.png"), "none");
    // Two bundles list this asset. The first one in the file keeps it and the second is logged;
    // build type 4 also turns the folder Interface into BundleInterface in the load path.
    EXPECT_EQ(LoadPath("Interface/Dialog/x.bytes"), "split:Assets/Resources/BundleInterface/Dialog/x.bytes");
    EXPECT_EQ(log.Count("is in dic of Assets&Resources&Interface&Dialog&x.bytes bundlename:twin"), 1);

    // Under a mask of its own, the interface sets rightly share names: no error then.
    ASSERT_TRUE(map->LoadFromPath(folders.WriteData("all", file.bytes), true, 31));
    EXPECT_EQ(log.Count("is in dic of"), 1);
    // An asset of build type 3 is found by its name without _low but loaded by its real one. Only
    // the end of the stem counts: bar_lowered stays as it is.
    EXPECT_EQ(LoadPath("UI/icon.png"), "low:Assets/Resources/UI/icon_low.png");
    EXPECT_EQ(LoadPath("UI/bar_lowered.png"), "low:Assets/Resources/UI/bar_lowered.png");
    EXPECT_EQ(LoadPath("Interface/Atlas/y.png"), "lowui:Assets/Resources/BundleInterface/Atlas/y.png");
    EXPECT_EQ(Written(9), file.bytes);
    map->Release();
    EXPECT_EQ(map->Version, 0u);
    EXPECT_EQ(map->GetCount(), 0);
}

TEST_F(BundleMap, RefusesADamagedFileAndKeepsAGoodOneOnDisk) {
    const std::string whole = MapBytes().Int(9).Int(1).Text("a").Int(0).Int(0).Int(0).Int(1).Text("Data&x").bytes;
    // Every cut from 0 bytes to one byte short of the whole must fail and leave the map empty,
    // whichever field the cut falls in.
    for (size_t length = 0; length < whole.size(); ++length) {
        EXPECT_FALSE(Read(whole.substr(0, length))) << length;
        EXPECT_EQ(map->GetCount(), 0);
    }
    log.Clear();
    // The two leading integers take 8 bytes, so the huge count is put in front of one complete
    // record. Reading must stop at the first record that is missing, with one message, and drop
    // the record already read.
    EXPECT_FALSE(Read(MapBytes().Int(9).Int(INT32_MAX).bytes + whole.substr(8)));
    EXPECT_EQ(log.Count("bitem load fail"), 1);
    EXPECT_FALSE(map->HasAsset(Named("Data/x")));

    ASSERT_TRUE(Read(whole));
    ASSERT_EQ(Written(9), whole);
    EXPECT_TRUE(map->GetLoadedBundleLst().empty());
    EXPECT_EQ(map->GetBundleTypeByName("none"), 0);
    // After these two registrations the save is refused. The good file written just before must
    // then still be on disk, byte for byte.
    map->RegisterBundleName("Assets&Resources&", "a");
    map->RegisterBundleName("Assets&Resources&Data&y", "b");
    EXPECT_FALSE(map->SaveToPath(folders.DataPath("map"), 9, true));
    EXPECT_EQ(Testing::ReadFile(folders.DataPath("map")), whole);
}

TEST_F(BundleMap, TheLanguageTestGoesByTheNameAndLowMemoryDropsStayTypes) {
    AddContent("Update/Language.txt", "ZH_CN\nEN\nDE\n");
    ASSERT_EQ(UELanguage::GetCurLanguage(), "EN");
    for (const auto& [name, same] : {std::pair{"uiatlas_language_de", false},
                                     {"uiatlas_language_zh_cn", false},
                                     {"uiatlas_language_en", true},
                                     {"uiatlas", true}})
        EXPECT_EQ(New<UEBundle>(name)->IsTheSameLanguage(), same) << name;

    // The same bytes are read twice, with 3 for GAME_LIFE as the stay type. Only the memory level
    // differs, so the second result comes from that level and not from the file.
    const std::string file = MapBytes().Int(9).Int(1).Text("a").Int(3).Int(0).Int(0).Int(0).bytes;
    ASSERT_TRUE(Read(file));
    EXPECT_EQ(map->GetBundle("a")->StayType, ASSET_STAY_TYPE::GAME_LIFE);
    RUDavadoRoot::SetCacheLevelByMemory(MEMORY_LEVEL::MEMORY_LOW);
    ASSERT_TRUE(Read(file));
    EXPECT_EQ(map->GetBundle("a")->StayType, ASSET_STAY_TYPE::USE_LIFE);
}

TEST_F(BundleMap, AZhCnBundleFailsTheLanguageTestOutsideZhCnEvenWhenNotAmongTheCodes) {
    AddContent("Update/Language.txt", "EN\nDE\n");
    EXPECT_FALSE(New<UEBundle>("uiatlas_language_zh_cn")->IsTheSameLanguage());
    EXPECT_TRUE(New<UEBundle>("uiatlas_language_en")->IsTheSameLanguage());
}

TEST_F(BundleMap, WithoutLanguageCodesEveryBundlePassesTheLanguageTest) {
    AddContent("Update/Language.txt", "");
    EXPECT_TRUE(New<UEBundle>("uiatlas_language_zh_cn")->IsTheSameLanguage());
    EXPECT_EQ(UEBundleInfoMap::GetCurrentlanguageByName("uiatlas_language_zh_cn", {}), "COMMON");
}

TEST_F(BundleMap, TheDependencyClassAndStayTypeSayWhatLoadsAtStartAndWhatStays) {
    using enum BUNDLE_STATE;
    struct Case {
        BUNDLE_STATE state;
        ASSET_STAY_TYPE stay;
        bool atStart, stays;
    };
    // Either a dependent class or GAME_LIFE is enough for loading at the start. Staying open
    // depends on the class alone: GAME_LIFE does not bring it.
    for (const Case& c : {Case{NO_DEPENDENT_PACKAGE, ASSET_STAY_TYPE::USE_LIFE, false, false},
                          {NO_DEPENDENT_PACKAGE, ASSET_STAY_TYPE::GAME_LIFE, true, false},
                          {NOT_UNLOAD_NO_DEPENDENT_PACKAGE, ASSET_STAY_TYPE::USE_LIFE, false, true},
                          {DEPENDENT_PACKAGE, ASSET_STAY_TYPE::USE_LIFE, true, false},
                          {NOT_UNLOAD_DEPENDENT_PACKAGE, ASSET_STAY_TYPE::USE_LIFE, true, true},
                          {NOT_UNLOAD_AND_LOADASSET_DEPENDENT_PACKAGE, ASSET_STAY_TYPE::USE_LIFE, true, true}}) {
        const auto bundle = New<UEBundle>("a");
        bundle->BundleState = c.state;
        bundle->StayType = c.stay;
        EXPECT_EQ(bundle->NeedLoadInInit(), c.atStart) << static_cast<int>(c.state);
        EXPECT_EQ(bundle->IsNotUnLoadPackage(), c.stays) << static_cast<int>(c.state);
    }
    // The update filters its manifest by these.
    for (const auto& [type, mask] : {std::pair{0, 31}, {1, 19}, {2, 13}, {3, 19}, {4, 19}})
        EXPECT_EQ(UEBundle::GetBundleVersionMask(type), mask) << type;
}

TEST_F(BundleMap, CodesNamesInTableOrder) {
    // Entries are applied one after another to the result so far: ab=x turns abc into xc, which
    // xc=y turns into y. In the other order xc=y finds nothing and the result is xc.
    for (const auto& [table, coded] : {std::pair{"ab=x\nxc=y\n", "y"}, {"xc=y\nab=x\n", "xc"}, {"", "abc"}}) {
        folders.WritePackaged("ServerList/name.txt", table);
        UEBundleCoder::Destroy();
        EXPECT_EQ(UEBundleCoder::Get()->Encode("abc"), coded);
        EXPECT_EQ(UEBundleCoder::Get()->HasCoder(), *table != '\0') << table;
        // Only bundle mode switches coding on.
        for (const bool on : {true, false}) {
            RUDavadoRoot::HasBase64Coder(on);
            EXPECT_EQ(UEBundleCoder::FileNameOf("abc"), on ? coded : "abc") << table;
        }
    }
}

TEST_F(BundleMap, TheCoderFallsBackOnTheBuiltInTableWhereARepeatedKeyKeepsItsPlace) {
    AddContent("ServerList/name.txt", "ab=x\nzc=y\nab=z\n");
    UEBundleCoder::Destroy();
    EXPECT_TRUE(UEBundleCoder::Get()->HasCoder());
    // The repeated key ab stays first but takes its last value z, so abc becomes zc and then, by
    // the second entry, y.
    EXPECT_EQ(UEBundleCoder::Get()->Encode("abc ab ab"), "y z z");
    EXPECT_EQ(UEBundleCoder::Get()->Decode("abc"), "abc");
}

TEST_F(BundleMap, TheCoderAnswersTheTableStringUnderItsKey) {
    for (const auto& [table, answer] :
         {std::pair{"CoderTable=v2\nab=x\n", std::optional<std::string>("v2")}, {"ab=x\n", std::nullopt}}) {
        folders.WritePackaged("ServerList/name.txt", table);
        UEBundleCoder::Destroy();
        EXPECT_EQ(UEBundleCoder::Get()->GetCoderTableString(), answer) << table;
    }
}

TEST_F(BundleMap, FindsAFileInTheUpdateFoldersThenThePackageAndFetchesOnlyUpdateOrPackage) {
    const std::string update = folders.WriteData("Update/both", "");
    folders.WriteData("UpdateInGame/both", "");
    const std::string inGame = folders.WriteData("UpdateInGame/late", "");
    const std::string packaged = folders.WritePackaged("shipped", "");
    ASSERT_TRUE(RUDavadoUtil::IsAmericaChannel());
    EXPECT_EQ(UEWWWUtil::GetBundleFilePathForLoadFromFile("shipped", false), "") << "not in the packaged manifest";
    Platform::GameID = GAME_ID::ANDROID_INTRANET_PUBLISH; // the package itself is asked, not its manifest
    const std::string root = UEWWWUtil::GetStreamAssetsPathForLoadFromFile();
    const std::string url = UEWWWUtil::GetStreamAssetsPathForWWWLoad();
    ASSERT_EQ(url, "file:///" + root);
    struct Case {
        std::string name;
        bool packagedOnly;
        std::string file, fetched;
    };
    // The fetched address follows the file only for the Update folder. A file in UpdateInGame, or
    // one found nowhere, still gets the package's address, even though the package has no such
    // file.
    for (const Case& c : {Case{"both", false, update, "file:///" + update},
                          {"both", true, root + "/both", url + "/both"},
                          {"late", false, inGame, url + "/late"},
                          {"shipped", false, packaged, url + "/shipped"},
                          {"nowhere", false, "", url + "/nowhere"}}) {
        EXPECT_EQ(UEWWWUtil::GetBundleFilePathForLoadFromFile(c.name, c.packagedOnly), c.file) << c.name;
        EXPECT_EQ(UEWWWUtil::GetBundleFilePathForWWWLoad(c.name, c.packagedOnly), c.fetched) << c.name;
    }
    EXPECT_EQ(UEWWWUtil::GetMovieFilePathForLoadFromFile("intro.mp4"), root + "/intro.mp4");
}

// Outside the overseas channel the package is asked through the SDK bridge, whose answer stands.
TEST_F(BundleMap, OutsideTheOverseasChannelTheSdkSaysWhatThePackageHolds) {
    const Ref<Testing::RecordingActivity> activity = Testing::RecordingActivity::Install();
    UEPlatform::SDKMan::CreateInstance();
    Platform::GameID = GAME_ID::ANDROID_INTRANET_PUBLISH;
    folders.WritePackaged("shipped", "");
    // The bridge is made to contradict the disk both ways: shipped exists but is denied, listed
    // does not exist but is confirmed.
    activity->Returns("SDKAssetsIsFileExists", false);
    EXPECT_EQ(UEWWWUtil::GetBundleFilePathForLoadFromFile("shipped", false), "");
    activity->Returns("SDKAssetsIsFileExists", true);
    std::string path;
    EXPECT_TRUE(UEWWWUtil::IsFileExistsInStreamingAssets("listed", path));
    EXPECT_EQ(path, UEWWWUtil::GetStreamAssetsPathForLoadFromFile() + "/listed");
    ASSERT_EQ(activity->CallsOf("SDKAssetsIsFileExists").Count(), 2);
    EXPECT_EQ(std::get<std::string>(activity->CallsOf("SDKAssetsIsFileExists")[1][0]), "listed");
}

TEST_F(BundleMap, NamesCannotLeaveTheirFolder) {
    // This file must exist, as a name cut at its NUL would then find it. The last check shows that
    // the plain name is found.
    folders.WriteData("Update/a", "");
    const std::string secret = folders.WriteData("secret", "");
    // Beside the packaged folder, which is asked itself rather than its manifest.
    folders.WriteApp("secret", "");
    Platform::GameID = GAME_ID::ANDROID_INTRANET_PUBLISH;
    // The name with a NUL in it would open "a".
    for (const std::string& name :
         {std::string("../secret"), std::string("x/../../secret"), secret, std::string("a\0x", 3)}) {
        std::string path;
        EXPECT_FALSE(UEWWWUtil::GetBundleFilePathForLoadFromUpdate(name, path)) << name;
        EXPECT_FALSE(UEWWWUtil::IsFileExistsInStreamingAssets(name, path)) << name;
        for (const bool packagedOnly : {false, true}) {
            EXPECT_EQ(UEWWWUtil::GetBundleFilePathForLoadFromFile(name, packagedOnly), "") << name << packagedOnly;
            EXPECT_EQ(UEWWWUtil::GetBundleFilePathForWWWLoad(name, packagedOnly), "") << name << packagedOnly;
        }
    }
    EXPECT_NE(UEWWWUtil::GetBundleFilePathForLoadFromFile("a", false), "");
}

} // namespace
} // namespace RUDavado
