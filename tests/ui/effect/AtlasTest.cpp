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
        {"class": "Atlas", "mSprites": [{"name": "lost", "borderLeft": 1}, {"name": "frame", "borderLeft": 4}]}]})");
    const Handle<Atlas> main = UIAtlasMan::Instance()->GetMainAltas();
    RunFrames(5);
    ASSERT_TRUE(main);

    const auto kept = SceneObject::Create("Kept")->AddComponent<UIAtlasTempData>();
    const auto rebuilt = SceneObject::Create("Rebuilt")->AddComponent<Atlas>();
    rebuilt->Sprites({{"frame", 30}, {"gained"}});
    kept->CopyFromAtlas(main);
    kept->CopyBorderToAtlas(rebuilt);
    EXPECT_EQ(rebuilt->FindSprite("frame")->borderLeft, 4);
    EXPECT_EQ(rebuilt->FindSprite("frame")->x, 30);
    EXPECT_EQ(rebuilt->FindSprite("gained")->borderLeft, 0);
}

} // namespace
