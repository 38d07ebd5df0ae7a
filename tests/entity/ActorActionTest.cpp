#include "action/ActionTest.h"
#include "action/items/UERoleEffectAction.h"
#include "host/object/Scene.h"

namespace {

using namespace Testing;

constexpr char kHand[] = "HH_RightHandWeapon";

class ActorActionTest : public ActionTest {};

TEST_F(ActorActionTest, AnActionPlayedWhileAReusedActorLoadsStartsAfterItsLoadWithItsEffectOnTheTurningHand) {
    AddContent("Effect/Glow.template",
               R"({"children": [{"name": "Glow"}], "components": [{"class": "UEEffectSetting", "LifeTime": 0}]})");
    const auto wave = Define("wave", "SKILL_LAYER", 1, "wave");
    const auto glow = Add<UEActionRoleEffectData>(wave);
    glow->EffectName = "Assets&Resources&Effect&Glow.template";
    glow->BindPoint = kHand;
    const std::string path = Publish("Waving");

    // Given back and asked for again before it has loaded.
    actor = Pool()->LoadActorEntity(Request(path));
    Pool()->CacheEntity(actor);
    ASSERT_EQ(Pool()->LoadActorEntity(Request(path)), actor);
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(actor->ActionMan()->ActionManData); }));
    ASSERT_FALSE(actor->IsLoaded());
    EXPECT_TRUE(Play("wave"));
    EXPECT_EQ(Current(), "");
    for (int frame = 0; Current().empty(); ++frame) {
        ASSERT_LT(frame, 100);
        EXPECT_EQ(CountMessages(UEMODEL_TYPE::ENTITY), 0) << "it starts with the message";
        RunFrames();
    }
    EXPECT_EQ(CountMessages(UEMODEL_TYPE::ENTITY), 1);

    RunFrames(5);
    const Handle<Transform> hand = actor->GetTransform(kHand);
    const Handle<SceneObject> effect = SceneObject::Find("Glow");
    ASSERT_TRUE(effect);
    Vector3 former = hand->Position();
    for (int step = 0; step < 4; ++step) {
        RunFrames(10);
        SCOPED_TRACE(step);
        EXPECT_THAT(hand->Position(), testing::Not(IsNear(former, 0.001f)));
        former = hand->Position();
        EXPECT_THAT(effect->GetTransform()->Position(), IsNear(hand->Position(), 0.001f));
    }
    EXPECT_EQ(log.Errors(), "");
}

} // namespace
