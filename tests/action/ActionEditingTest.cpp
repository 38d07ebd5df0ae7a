/*
 * Tests the action system the way an editing tool uses it: cloning, searching, retiming and
 * scrubbing actions, playing camera clips, and changing the items of a bar. The fixture replaces
 * the root with one that loads from resources. Tests that play something define their actions
 * first, then spawn the actor and run frames, and check the result on the bar, the actor or the
 * camera.
 */
#include "action/ActionTest.h"
#include "action/items/UEAttAction.h"
#include "action/items/UECameraAnimationAction.h"
#include "action/items/UEHideAction.h"
#include "host/animation/AnimationClip.h"
#include "host/object/Scene.h"
#include "resource/UEResourceMan.h"

namespace {

using namespace Testing;
using testing::ElementsAre;

class ActionEditingTest : public ActionTest {
protected:
    ActionEditingTest() {
        // The base class is constructed first, so a root that it made has to go before one with
        // these settings can take its place. InitResourceMan then works on the new root's manager.
        RUDavadoRoot::DestroyRoot();
        RUDavadoRoot::InitRoot(RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES, LOG_TYPE::LOG_FILE_AND_CONSOLE, true);
        RUDavadoRoot::ResMgr()->InitResourceMan();
    }
};

TEST_F(ActionEditingTest, TheEditorPlaysTheAttacksMeantForItAlone) {
    // Nothing but the editor flag is set, so the flag alone must allow the attack.
    const auto attack = New<UEActionAttackActionData>();
    attack->UsingInEditor = true;
    EXPECT_TRUE(attack->CanPlayAtt());
}

TEST_F(ActionEditingTest, AToolRenamesRetimesAndScrubsActions) {
    const auto defined = Define("Slash", "SKILL_LAYER", 1);
    Add<UEActionHideData>(defined, 5);
    Add<UEActionAnimationData>(defined)->Animation("skill");
    Define("run", "MOVE_LAYER", 1, "run", true);
    Spawn();
    UELogicActionBarMan& player = *actor->ActionMan();
    const Ref<UEEntityActionData> slash = player.GetActionByName("Slash");
    EXPECT_EQ(slash->GetModName(), actor->Model()->GetModName()) << "the model data file";
    EXPECT_EQ(New<UEEntityActionData>()->GetModName(), "");

    // The suffix means "duplicate". The clone goes to the end of the list, behind "run".
    EXPECT_EQ(player.CloneData(0)->ActName(), "Slash(重复)");
    player.SetSearchText("slash");
    player.DoSearch();
    EXPECT_THAT(player.GetActionNameListByFilter(), ElementsAre("Slash", "Slash(重复)"));
    // The full list is "Slash", "run" and the copy, so the second hit of the search is number 2 in
    // it.
    EXPECT_EQ(player.GetSearchIndexToRealIndex(1), 2);
    // The search ignores case and takes "(" as an ordinary character. With a single hit left,
    // index 1 is out of range and gives -1.
    player.SetSearchText("SLASH(");
    player.DoSearch();
    EXPECT_THAT(player.GetActionNameListByFilter(), ElementsAre("Slash(重复)"));
    EXPECT_EQ(player.GetSearchIndexToRealIndex(1), -1);
    // The name with one suffix is taken by now, so a second clone of the same action gets the
    // suffix twice.
    EXPECT_EQ(player.CloneData(0)->ActName(), "Slash(重复)(重复)");
    EXPECT_TRUE(slash->ActionBar.Lock()) << "each action has a bar for editing";
    EXPECT_FALSE(player.PlayActionForEditor("Slash", nullptr));
    EXPECT_EQ(log.Count(Host::LogLevel::Error, "PlayActionInEditor error : null == target or actionname: Slash"), 1);

    // The action was defined with a length of 1 and takes over the 2 seconds of its "skill" clip.
    slash->GetActionData<UEActionAnimationData>()->DynTime(true);
    EXPECT_EQ(slash->LiftTime, 2) << "the length of the clip";
    slash->SetAnimLayers({UEAnimatorLayer::ControlLayer});
    EXPECT_THAT(slash->GetAnimLayers(), ElementsAre(UEAnimatorLayer::ControlLayer));

    ASSERT_TRUE(player.PlayActionForEditor(0, actor));
    EXPECT_EQ(slash->ActionBar, Bar("Slash")) << "the tool's edits reach the bar that plays it";
    RunSeconds(0.3);
    // Setting the time also holds it: a further second of frames leaves it at 1.5. The spine's z
    // of 1.5 shows that the pose is taken at that time too.
    ASSERT_TRUE(Bar("Slash")->SetActionLocalTime(1.5f));
    RunSeconds(1);
    EXPECT_EQ(Bar("Slash")->LocalTime(), 1.5f);
    EXPECT_NEAR(actor->GetTransform("Bip001 Spine")->LocalPosition().z, 1.5f, 0.01f);

    // The bar answers for the clips of the model that plays it.
    const Ref<UELogicActionBar> bar = Bar("Slash");
    EXPECT_EQ(bar->GetAnimTimeByAnimName("skill"), 2);
    const auto names = bar->GetAnimationClipNameList();
    ASSERT_TRUE(names);
    EXPECT_TRUE(names->Contains("skill")) << fmt::format("{}", fmt::join(*names, " "));
    EXPECT_FALSE(bar->IsAnimLoopOfAnimName("skill"));
    // False is the expected answer although the change takes effect, as the next check shows.
    EXPECT_FALSE(bar->SetAnimLoopByAnimName("skill", WrapMode::Loop));
    EXPECT_TRUE(bar->IsAnimLoopOfAnimName("skill"));
}

TEST_F(ActionEditingTest, ACameraClipPlaysInTheFrameOfTheHero) {
    // Each key is a time followed by x, y and z. Both clips hold the camera at (0, 0, 1), this one
    // for 9 seconds and "hop" for 0.1.
    AddContent("Model/Hero/fly.anim", R"({"tracks": [{"path": "", "position": [[0, 0, 0, 1], [9, 0, 0, 1]]}]})");
    AddContent("Model/Hero/hop.anim", R"({"tracks": [{"path": "", "position": [[0, 0, 0, 1], [0.1, 0, 0, 1]]}]})");
    const Handle<SceneObject> camera = SceneObject::Create("Lens");
    camera->Tag("MainCamera");
    Add<UEActionCameraAnimationData>(Define("intro", "SKILL_LAYER", 9));
    Spawn();
    actor->Position({10, 0, 0});
    actor->Rotation(Quaternion::Euler(0, 90, 0));
    const auto curve = actor->ActionMan()->GetActionByName("intro")->GetActionData<UEActionCameraAnimationData>();
    curve->AniName(Hero::Asset("fly.anim"));
    curve->RotWithM = true;
    EXPECT_EQ(curve->AnimLength, 9);

    EXPECT_EQ(New<UECameraAnimationAction>()->GetAngle(), 0) << "no hero";
    // The hero is static state, shared by all camera actions, so a newly made action sees it too.
    UECameraAnimationAction::HeroObj(&actor->Model()->ModelTransform()->OwnObject());
    EXPECT_NEAR(New<UECameraAnimationAction>()->GetAngle(), 90, 0.01f);
    Play("intro");
    RunFrames(10);
    // The hero stands at x = 10, turned by 90 degrees, which turns the clip's (0, 0, 1) into (1,
    // 0, 0). The camera therefore ends up at 10 + 1 = 11 and looks along x.
    EXPECT_THAT(camera->GetTransform()->Position(), IsAt(11, 0, 0));
    EXPECT_THAT(camera->GetTransform()->Forward(), IsAt(1, 0, 0));
    actor->StopAllChannelAction();
    RunFrames();
    // The object "rot" is there while a clip plays in a hero's frame, so the checks use it as the
    // sign that the clip holds the camera.
    EXPECT_FALSE(SceneObject::Find("rot"));
    EXPECT_EQ(New<UECameraAnimationAction>()->GetAngle(), 0) << "the stop forgets the hero";

    // A clip that ends before its action lets go of the camera.
    curve->AniName(Hero::Asset("hop.anim"));
    // Has to be set again, because the stop above cleared it.
    UECameraAnimationAction::HeroObj(&actor->Model()->ModelTransform()->OwnObject());
    Play("intro");
    RunFrames(3);
    ASSERT_TRUE(SceneObject::Find("rot"));
    // Longer than the clip's 0.1 seconds but far shorter than the action, which must still be
    // playing.
    RunSeconds(0.3);
    EXPECT_TRUE(actor->IsActionPlaying(Hash("intro")));
    EXPECT_FALSE(SceneObject::Find("rot"));

    // Without a hero the clip moves the camera itself, which keeps its own turn.
    actor->StopAllChannelAction();
    Play("intro");
    RunFrames(3);
    EXPECT_FALSE(SceneObject::Find("rot"));
    // This is the direction left by the earlier runs.
    EXPECT_THAT(camera->GetTransform()->Forward(), IsAt(1, 0, 0));
}

TEST_F(ActionEditingTest, AnItemThatItsBarDropsDuringItsTickLastsUntilTheTickEnds) {
    // In the editor an item that goes waits in no cache, so nothing else holds it.
    const auto vanish = Define("vanish", "SKILL_LAYER", 1, "skill");
    const auto hide = Add<UEActionHideData>(vanish, 0.1f);
    hide->HideNameBind = true;
    Spawn();
    ASSERT_TRUE(Play("vanish"));
    const Ref<UELogicActionBar> bar = Bar("vanish");
    ASSERT_TRUE(bar);
    // The item that Define made for "skill" comes first, so the hide item has index 1.
    const Ref<UEActionData> played = bar->ActionData()->LstData[1];
    ASSERT_EQ(played->ActionType(), UEActionDataType::Visible);
    // A weak reference, since a strong one would keep the item alive by itself and the test would
    // prove nothing.
    Weak<UEActionBase> item = bar->GetActionBaseByType(played);
    ASSERT_TRUE(item.Lock());
    bool heldThroughItsTick = false;
    // Runs when the hide item hides the name, in the middle of that item's own tick. Deleting it
    // here therefore hits the very item that is being run.
    actor->OnNameCallBack.Add([&](bool visible) {
        if (visible)
            return;
        bar->DelActionData(1);
        heldThroughItsTick = static_cast<bool>(item.Lock());
    });
    RunSeconds(0.2);
    EXPECT_TRUE(heldThroughItsTick);
    EXPECT_FALSE(item.Lock()) << "let go once the walk is over";
    EXPECT_EQ(bar->ActionData()->GetDataCount(), 1);
}

TEST_F(ActionEditingTest, AToolAddsAndRemovesTheItemsOfABar) {
    const auto bar = New<UELogicActionBar>();
    LaidBytes::WrittenBy([&](const auto& file) { EXPECT_FALSE(bar->Save(file)) << "no record"; });
    // A bar without a record makes one here, and null data stands for a default animation item.
    const Ref<UEEntityActionData> record = bar->AddAction(nullptr);
    EXPECT_FALSE(bar->SetActionLocalTime(1)) << "it has not started";
    ASSERT_EQ(record->GetDataCount(), 1);
    EXPECT_EQ(record->GetActionData(0)->ActionType(), UEActionDataType::AnimationQueue);
    EXPECT_EQ(record->ActionBar, bar);
    // The second call adds to the same record instead of making another.
    EXPECT_EQ(bar->AddAction(New<UEActionHideData>()), record);
    EXPECT_EQ(bar->GetDataCount(), 2);
    EXPECT_EQ(record->GetActionData(1)->GetEntityActionData(), record);

    // An index outside the list is logged and removes nothing: one of the two items is left after
    // the valid call below.
    bar->DelActionData(5);
    EXPECT_TRUE(log.Contains("DelActionData error: 5"));
    bar->DelActionData(0);
    ASSERT_EQ(bar->GetDataCount(), 1);
    EXPECT_EQ(bar->GetActionData(0)->ActionType(), UEActionDataType::Visible);

    bar->SetLifeTimeByAnimName(0);
    bar->SetLifeTimeByAnimName(2.5f);
    EXPECT_EQ(record->LiftTime, 2.5f);
    // Without an argument this turns the bar off. The copy below starts from the same state, so
    // its later change must come from CloneData.
    bar->SetEnable();
    EXPECT_FALSE(bar->Enable());
    const auto copy = New<UELogicActionBar>();
    copy->SetEnable();
    ASSERT_TRUE(copy->CloneData(*bar));
    EXPECT_TRUE(copy->Enable()) << "binding a record enables the bar";
    // The copy has a running item for its data as well, not just the record.
    EXPECT_TRUE(copy->GetActionBaseByType(copy->GetActionData(0)));
    EXPECT_EQ(copy->ActionData()->LiftTime, 2.5f);
    EXPECT_EQ(copy->ActionData()->GetActionData(0)->ActionType(), UEActionDataType::Visible);
    LaidBytes::WrittenBy([&](const auto& file) { EXPECT_TRUE(copy->Save(file)); });
}

} // namespace
