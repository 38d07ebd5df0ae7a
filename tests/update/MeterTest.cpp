#include "platform/Platform.h"
#include "resource/UEResourceMan.h"
#include "resource/bundle/UEBundle.h"
#include "resource/bundle/UEBundleInfoMap.h"
#include "resource/bundle/UEDLCMan.h"
#include "support/EngineTest.h"
#include "support/RenderTest.h"
#include "update/UEUpdateUtil.h"
#include "update/tools/UECalocBundleSize.h"
#include "update/tools/UERecordeBundle.h"

using namespace Testing;
using namespace UE::Update;
using RUDavado::RES_LOAD_TYPE;
using UEPlatform::Platform;

namespace {

class MeterTest : public EngineTest {
protected:
    MeterTest() : EngineTest(RES_LOAD_TYPE::RESLOAD_FROM_BUNDLE) {
        std::filesystem::create_directories(
            std::filesystem::path(UEUpdateUtil::UPDATE_LOCAL_VERSION_FILE()).parent_path());
    }

    /// Puts a bundle of that name into the resource manager's map, loaded `loads` times.
    static Ref<UEBundle> Loaded(const std::string& name, float loads = 1) {
        const auto bundle = New<UEBundle>(name);
        bundle->LoadCount = loads;
        RUDavadoRoot::ResMgr()->DLCMan()->BundleMap()->AddBundle(bundle);
        return bundle;
    }

    /// The plainly white pixels in the meter's corner and in the rest of the screen, and how many rows of the corner
    /// hold them.
    static std::tuple<int, int, int> WhitePixels(const std::string& name) {
        const Picture picture = TestScreen::Draw();
        TestScreen::Save(picture, name);
        std::tuple<int, int, int> counts;
        for (int y = 0; y < picture.height; ++y) {
            bool isRowInText = false;
            for (int x = 0; x < picture.width; ++x) {
                const Color32 pixel = picture.At(x, y);
                const bool isInCorner = x < 200 && y >= picture.height - 100;
                if (pixel.r > 200 && pixel.g > 200 && pixel.b > 200) {
                    ++(isInCorner ? std::get<0>(counts) : std::get<1>(counts));
                    isRowInText |= isInCorner;
                }
            }
            std::get<2>(counts) += isRowInText ? 1 : 0;
        }
        return counts;
    }

    TestScreen screen{320, 180};
};

TEST_F(MeterTest, TheBundleMeterWritesItsTotalInTheTopLeftCorner) {
    const Handle<UECalocBundleSize> meter = UECalocBundleSize::GetInstance();
    EXPECT_EQ(std::get<0>(WhitePixels("bundle-meter-empty")), 0);

    folders.WriteData("Update/version.txt", "1\n1 5 18 False 0 2\n3072\n1\na.bundle:3072:x:0\n");
    meter->StartCheckSize();
    EXPECT_EQ(meter->SizeStr(), "资源总大小：0.0 KB");
    const auto [corner, elsewhere, rows] = WhitePixels("bundle-meter");
    EXPECT_GT(corner, 50);
    EXPECT_EQ(elsewhere, 0);
    // Text of 22 pixels, whose tallest signs fill 17 rows (at 11 pixels they fill 9).
    EXPECT_GE(rows, 14);
}

TEST_F(MeterTest, TheMeterSumsTheLoadedBundlesOnceASecondAndReportsEach) {
    // The first size of a path wins; a line of two parts has one; a folder may be written with backslashes.
    folders.WriteData("Update/version.txt", "1\n1 5 18 False 0 2\n0\n5\na.bundle:2048:x:0\nSub\\b.bundle:4096:y:0\n"
                                            "a.bundle:9999:z:0\nc.bundle:512\nidle.bundle:8192:w:0\n");
    for (const char* name : {"a.bundle", "Sub/b.bundle", "c.bundle", "missing.bundle"})
        Loaded(name);
    Loaded("idle.bundle", 0);
    const Handle<UECalocBundleSize> meter = UECalocBundleSize::GetInstance();
    // The stepped clock makes these the seconds the meter sees.
    RunSeconds(0.5);
    EXPECT_EQ(meter->SizeStr(), "");
    RunSeconds(0.7);
    // 2048 + 4096 + 512 - 1 for the bundle that the manifest does not know.
    EXPECT_EQ(meter->SizeStr(), "资源总大小：6.0 KB");
    // A text file of the engine's, with its byte-order mark.
    EXPECT_EQ(ReadFile(folders.DataPath("bundle.txt")),
              "\xEF\xBB\xBF资源总大小：6.0 KB\n使用bundle总数量：4\na.bundle--2.0 KB\n"
              "Sub/b.bundle--4.0 KB\nc.bundle--0.0 KB\nmissing.bundle--未知大小\n");

    // A manifest without a size leaves the last text.
    folders.WriteData("Update/version.txt", "1\n1 5 18 False 0 2\n0\n0\n");
    meter->StartCheckSize();
    EXPECT_EQ(meter->SizeStr(), "资源总大小：6.0 KB");
}

TEST_F(MeterTest, TheRecordTakesWhatEverySmallPackageNeedsAndSaysWhenItHasEnded) {
    // Without a local manifest a pass says so twice, and a manifest that arrives later is read.
    const auto recorder = New<UERecordeBundle>();
    recorder->StartRecorde();
    ASSERT_TRUE(recorder->BeginRecorde);
    recorder->Update();
    EXPECT_TRUE(log.Contains("UERecordeBundle LoadVersion error false : "));
    EXPECT_TRUE(log.Contains("UpdateInfofromVersion error no assetversion"));

    // In kilobytes, so that the total tells each item: the bundle map 1, the scripts 2, a loaded bundle 4.
    folders.WriteData("Update/version.txt", "1\n1 5 18 False 0 2\n0\n5\nBundleInfo.bytes:1024:a:0\n"
                                            "luagen_main:2048:b:0\nloaded.bundle:4096:c:0\nmodel_hero:8192:d:0\n"
                                            "twice.bundle:16384:e:0\n");
    const Ref<UEBundle> loaded = Loaded("loaded.bundle");
    Loaded("twice.bundle", 0);
    recorder->Update();
    EXPECT_EQ(recorder->GetSizeStr(), "资源总大小：7.0 KB");
    const std::string record = ReadFile(folders.DataPath("RecordeFile/smallpackageversion.txt"));
    EXPECT_THAT(record, testing::HasSubstr("luagen_main:2048:b"));
    EXPECT_THAT(record, testing::Not(testing::HasSubstr("model_hero")));
    // A pass that adds nothing writes nothing, and the local manifest is read only once.
    const std::string manifest = ReadFile(folders.DataPath("Update/version.txt"));
    std::filesystem::remove(folders.DataPath("RecordeFile/smallpackageversion.txt"));
    std::filesystem::remove(folders.DataPath("Update/version.txt"));
    log.Clear();
    recorder->Update();
    EXPECT_FALSE(std::filesystem::exists(folders.DataPath("RecordeFile/smallpackageversion.txt")));
    EXPECT_EQ(log.Errors(), "");
    EXPECT_EQ(recorder->GetSizeStr(), "资源总大小：7.0 KB");
    folders.WriteData("RecordeFile/smallpackageversion.txt", record);
    folders.WriteData("Update/version.txt", manifest);

    recorder->StopRecorde();
    EXPECT_EQ(recorder->GetSizeStr(), "资源总大小：7.0 KB (已结束)");

    // A new start goes on from the record on disk, also for a bundle no longer loaded.
    loaded->LoadCount = 0;
    const auto again = New<UERecordeBundle>();
    again->StartRecorde();
    again->Update();
    EXPECT_EQ(again->GetSizeStr(), "资源总大小：7.0 KB");

    // The recorded bundles are copied out of the update folder, over what an earlier copy left, and a read-only one
    // is made writable.
    for (const char* contents : {"first", "second"}) {
        const std::string bundle = folders.WriteData("Update/luagen_main", contents);
        std::filesystem::permissions(bundle, std::filesystem::perms::owner_read);
        again->CopyRecordBundlesToTargetDir();
        EXPECT_EQ(ReadFile(folders.DataPath("RecordeFile/luagen_main")), contents);
        EXPECT_NE(std::filesystem::status(bundle).permissions() & std::filesystem::perms::owner_write,
                  std::filesystem::perms::none);
    }

    // Outside bundle mode nothing is recorded.
    const auto former = Platform::CurResLoadType;
    Platform::CurResLoadType = RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES;
    const auto outside = New<UERecordeBundle>();
    outside->StartRecorde();
    EXPECT_FALSE(outside->BeginRecorde);
    EXPECT_TRUE(log.Contains("StartRecorde error : "));
    Platform::CurResLoadType = former;
}

} // namespace
