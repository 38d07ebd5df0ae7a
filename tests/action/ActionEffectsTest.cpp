#include "action/ActionTest.h"
#include "action/items/ShakeActions.h"
#include "action/items/UEAttAction.h"
#include "action/items/UERoleEffectAction.h"
#include "action/items/UESceneEffectAction.h"
#include "attack/UEAttackActionMan.h"
#include "attack/effect/UEEffect.h"
#include "attack/effect/UEEffectPool.h"
#include "host/object/Scene.h"
#include "render/camera/UECamera.h"

namespace {

using namespace Testing;

class ActionEffectsTest : public ActionTest {
protected:
    /// An item whose effect is an object of that name, and lives for a second.
    template <class Item>
    Ref<Item> AddEffect(const Ref<UEEntityActionData>& action, const std::string& name, float triggerTime = 0) {
        AddContent("Effect/" + name + ".template",
                   R"({"children": [{"name": ")" + name +
                       R"("}], "components": [{"class": "UEEffectSetting", "LifeTime": 1}]})");
        const auto item = Add<Item>(action, triggerTime);
        item->EffectName = "Assets&Resources&Effect&" + name + ".template";
        return item;
    }
    static bool Shows(const std::string& name) {
        const Handle<SceneObject> object = SceneObject::Find(name);
        return object && object->ActiveInHierarchy();
    }
    static Vector3 PositionOf(const std::string& name) { return SceneObject::Find(name)->GetTransform()->Position(); }
    static int EffectCount() { return RUDavadoRoot::EffectPool()->GetCount(); }
};

TEST_F(ActionEffectsTest, EffectShakesAndAttackStartOnceOnTheirTickAlsoInALoop) {
    const auto cast = Define("cast", "SKILL_LAYER", 0.4f, "", true);
    AddEffect<UEActionRoleEffectData>(cast, "Glow", 0.05f);
    Add<UEActionCameraShakeData>(cast, 0.11f)->MaxTime = 100;
    Add<UEActionAttackActionData>(cast, 0.15f)->AttackActionName = "Assets&Resources&AttackAction&Bolt.att.bytes";
    Add<UEActionEntityShakeData>(cast, 0.19f);
    Spawn();
    const Ref<UECamera> camera = RUDavadoRoot::UECamera();
    const int attacks = UEAttackActionMan::AttActionParamHash;

    UEActionParam request = Ask("cast");
    request.shakecamera = true;
    request.targetentityid = LoadActor()->GUID();
    actor->PlayAction(request);
    for (int frame = 1; frame <= 50; ++frame) {
        RunFrames();
        SCOPED_TRACE(frame);
        EXPECT_EQ(EffectCount(), frame >= 3);
        if (frame <= 6 || frame >= 15)
            EXPECT_EQ(camera->IsCameraShakeEnable(), frame == 6);
        EXPECT_EQ(UEAttackActionMan::AttActionParamHash - attacks, frame >= 8);
        EXPECT_EQ(static_cast<bool>(actor->ShakeComp), frame >= 10);
    }
}

TEST_F(ActionEffectsTest, StoppingRemovesOwnedEffectsAndLeavesReleasedOnesInPlace) {
    const auto cast = Define("cast", "SKILL_LAYER", 5);
    AddEffect<UEActionRoleEffectData>(cast, "Owned")->BindPoint = "HH_RightHandWeapon";
    const auto released = AddEffect<UEActionRoleEffectData>(cast, "Released");
    released->BindPoint = "BJ_Chest";
    released->DestroyByAction = false;
    const auto dropped = AddEffect<UEActionRoleEffectData>(cast, "Dropped");
    dropped->AttachToActor = false;
    dropped->LocalPosition = {0, 0, 1};
    AddEffect<UEActionSceneEffectData>(cast, "Ring")->Offset = {0, 0, 2};
    Spawn();
    actor->Rotation(Quaternion::Euler(0, 90, 0));

    Play("cast");
    RunFrames(10);
    actor->Position({0, 0, 3});
    EXPECT_THAT(PositionOf("Owned"), IsAt(0, 1.25f, 2.5f));
    EXPECT_THAT(PositionOf("Dropped"), IsAt(1, 0, 1));
    EXPECT_THAT(PositionOf("Ring"), IsAt(2, 0, 1));

    actor->StopActionByName("cast");
    actor->Position({0, 0, 9});
    RunFrames();
    EXPECT_FALSE(Shows("Owned") || Shows("Dropped") || Shows("Ring"));
    ASSERT_TRUE(Shows("Released"));
    EXPECT_THAT(PositionOf("Released"), IsAt(0, 1.25f, 3));
    RunSeconds(1.2);
    EXPECT_FALSE(Shows("Released"));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ActionEffectsTest, TheRequestDecidesWhatPlays) {
    const auto cast = Define("cast", "SKILL_LAYER", 5);
    AddEffect<UEActionRoleEffectData>(cast, "Plain");
    AddEffect<UEActionSceneEffectData>(cast, "Warning")->CanPlayIgnoreAll = true;
    Add<UEActionAttackActionData>(cast)->CanPlayIgnoreAll = true;
    Spawn();
    const int attacks = UEAttackActionMan::AttActionParamHash;
    UEActionParam request = Ask("cast");
    request.restart = true;
    request.targetentityid = actor->GUID();

    RUDavadoRoot::EffectPool()->SetEffectAndSoundLv(actor->EntityType, EffectLV::NO_PLAY);
    actor->PlayAction(request);
    RunFrames(10);
    EXPECT_TRUE(Shows("Warning") && !Shows("Plain"));

    request.showeffect = false;
    actor->PlayAction(request);
    RunFrames(10);
    EXPECT_FALSE(Shows("Warning"));
    EXPECT_TRUE(log.Contains("play att enable ActionBar.Param.showeffect: False entity id : "));
    EXPECT_EQ(UEAttackActionMan::AttActionParamHash, attacks);
}

} // namespace
