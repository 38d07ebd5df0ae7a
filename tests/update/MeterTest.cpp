#include "support/EngineTest.h"
#include "support/RenderTest.h"
#include "update/UEUpdateUtil.h"
#include "update/tools/UECalocBundleSize.h"
#include "update/tools/UERecordeBundle.h"

using namespace Testing;
using namespace UE::Update;

namespace {

class MeterTest : public EngineTest {
protected:
    /// The plainly white pixels in the meter's corner and in the rest of the screen.
    static std::pair<int, int> WhitePixels(const std::string& name) {
        const Picture picture = TestScreen::Draw();
        TestScreen::Save(picture, name);
        std::pair<int, int> counts;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const Color32 pixel = picture.At(x, y);
                if (pixel.r > 200 && pixel.g > 200 && pixel.b > 200)
                    ++(x < 200 && y >= picture.height - 100 ? counts.first : counts.second);
            }
        }
        return counts;
    }

    TestScreen screen{320, 180};
};

TEST_F(MeterTest, TheBundleMeterWritesItsTotalInTheTopLeftCorner) {
    const Handle<UECalocBundleSize> meter = UECalocBundleSize::GetInstance();
    EXPECT_EQ(WhitePixels("bundle-meter-empty").first, 0);

    std::filesystem::create_directories(std::filesystem::path(UEUpdateUtil::UPDATE_LOCAL_VERSION_FILE()).parent_path());
    folders.WriteData("Update/version.txt", "1\n1 5 18 False 0 2\n3072\n1\na.bundle:3072:x:0\n");
    meter->StartCheckSize();
    EXPECT_EQ(meter->SizeStr(), "资源总大小：0.0 KB");
    const auto [corner, elsewhere] = WhitePixels("bundle-meter");
    EXPECT_GT(corner, 50);
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(MeterTest, TheRecordTakesWhatEverySmallPackageNeedsAndSaysWhenItHasEnded) {
    std::filesystem::create_directories(std::filesystem::path(UEUpdateUtil::UPDATE_LOCAL_VERSION_FILE()).parent_path());
    folders.WriteData("Update/version.txt", "1\n1 5 18 False 0 2\n6144\n3\nBundleInfo.bytes:1024:a:0\n"
                                            "luagen_main:2048:b:0\nmodel_hero:3072:c:0\n");
    const auto recorder = New<UERecordeBundle>();
    recorder->StartRecorde();
    ASSERT_TRUE(recorder->BeginRecorde);
    recorder->Update();
    EXPECT_EQ(recorder->GetSizeStr(), "资源总大小：3.0 KB");
    const std::string record = ReadFile(folders.DataPath("RecordeFile/smallpackageversion.txt"));
    EXPECT_THAT(record, testing::HasSubstr("luagen_main:2048:b"));
    EXPECT_THAT(record, testing::Not(testing::HasSubstr("model_hero")));

    recorder->StopRecorde();
    EXPECT_EQ(recorder->GetSizeStr(), "资源总大小：3.0 KB (已结束)");
}

} // namespace
