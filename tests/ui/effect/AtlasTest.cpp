/*
 * Checks two things about UI atlases: that an early request for the main atlas, made before its
 * content exists, does not keep a later one from loading it, and that UIAtlasTempData, filled from
 * one atlas, can write its sprite borders into another by sprite name.
 */
#include "host/object/Scene.h"
#include "support/EngineTest.h"
#include "ui/effect/UIAtlasMan.h"
#include "ui/effect/UIAtlasTempData.h"

using namespace UEDialog;

namespace {

using AtlasTest = Testing::EngineTest;

TEST_F(AtlasTest, TheMainAtlasIsTriedUntilItLoadsAndItsBordersCarryOver) {
    EXPECT_FALSE(UIAtlasMan::Instance()->GetMainAltas());
    AddContent("Interface/Atlas/Atlas_Main/Atlas_Main.template", R"({"name": "Atlas_Main", "components": [
        {"class": "Atlas", "mSprites": [{"name": "lost", "borderLeft": 1}, {"name": "frame", "borderLeft": 4, "borderRight": 5, "borderTop": 6, "borderBottom": 7}]}]})");
    const Handle<Atlas> main = UIAtlasMan::Instance()->GetMainAltas();
    RunFrames(5);
    ASSERT_TRUE(main);

    const auto kept = SceneObject::Create("Kept")->AddComponent<UIAtlasTempData>();
    const auto rebuilt = SceneObject::Create("Rebuilt")->AddComponent<Atlas>();
    // "frame" is in both atlases, "lost" just in the source and "gained" just here. So a sprite
    // without a partner on the other side has to be passed over, and "gained" keeps its border of
    // 0.
    rebuilt->Sprites({{"frame", 30}, {"gained"}});
    kept->CopyFromAtlas(main);
    kept->CopyBorderToAtlas(rebuilt);
    const auto& frame = *rebuilt->FindSprite("frame");
    EXPECT_EQ(std::tuple(frame.borderLeft, frame.borderRight, frame.borderTop, frame.borderBottom),
              std::tuple(4, 5, 6, 7));
    EXPECT_EQ(rebuilt->FindSprite("frame")->x, 30);
    EXPECT_EQ(rebuilt->FindSprite("gained")->borderLeft, 0);
    kept->CopyFromAtlas(main);
    EXPECT_EQ(kept->spriteList.Count(), 2) << "a new copy replaces the last";
}

} // namespace
