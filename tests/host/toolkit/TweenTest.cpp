#include "host/object/Scene.h"
#include "host/toolkit/tween/PathMotion.h"
#include "host/toolkit/tween/TweenPlayer.h"
#include "host/toolkit/tween/ValueTweens.h"
#include "support/ToolkitTest.h"

using namespace Host;
using namespace Testing;

namespace {

class TweenTest : public ToolkitTest {
protected:
    TweenTest() {
        player = Add<TweenPlayer>();
        player->includeChildren = true;
    }

    /// A disabled tween below the player that runs x from 0 to 100.
    Handle<PositionTween> AddTween(float duration, int group = 0) {
        const auto tween = Add<PositionTween>({}, player);
        tween->to = {100, 0, 0};
        tween->duration = duration;
        tween->tweenGroup = group;
        tween->Enabled(false);
        return tween;
    }
    Delegate<void()> Note(const char* text) {
        return [this, text] { events += text; };
    }

    Handle<TweenPlayer> player;
    std::string events;
};

TEST_F(TweenTest, WaitsRunsFinishesAndComesBack) {
    const auto tween = AddTween(0.2f);
    tween->delay = 0.1f;
    tween->onFinished += Note("done ");
    tween->PlayForward();
    RunFrames(11);
    EXPECT_NEAR(tween->Value().x, 50, 0.1f);
    RunSeconds(0.2);
    EXPECT_FALSE(tween->Enabled());
    EXPECT_EQ(tween->Value().x, 100);
    tween->PlayReverse();
    RunSeconds(0.4);
    EXPECT_EQ(tween->Value().x, 0);
    EXPECT_EQ(events, "done done ");
    tween->ResetToBeginning();
    EXPECT_EQ(tween->Value().x, 100);
}

TEST_F(TweenTest, RepeatingStylesNeverFinish) {
    const auto loop = AddTween(0.2f);
    const auto swing = AddTween(0.2f);
    loop->style = Tween::Style::Loop;
    swing->style = Tween::Style::PingPong;
    for (const auto& tween : {loop, swing})
        tween->PlayForward();
    RunFrames(13);
    EXPECT_NEAR(loop->Value().x, 20, 0.1f);
    EXPECT_NEAR(swing->Value().x, 80, 0.1f);
    EXPECT_FALSE(swing->IsPlayingForward());
    RunFrames(10);
    EXPECT_NEAR(swing->Value().x, 20, 0.1f);
    EXPECT_TRUE(swing->IsPlayingForward());
}

TEST_F(TweenTest, EasingsAreContinuousFromZeroToOne) {
    for (int easing = 0; easing <= 5; ++easing) {
        for (int step = 0; step < 200; ++step) {
            const auto at = [&](int index) {
                return Ease(static_cast<Easing>(easing), static_cast<float>(index) / 200);
            };
            ASSERT_NEAR(at(step), at(step + 1), 0.03f) << easing << " at " << step;
        }
    }
}

TEST_F(TweenTest, ANewTargetContinuesFromWhereItIs) {
    const auto tween = AddTween(0.2f);
    tween->PlayForward();
    RunFrames(6);
    tween->SetDurationAndTargetPosInPlaying(0.2f, {50, 80, 0});
    RunFrames(6);
    EXPECT_THAT(tween->Value(), IsNear(Vector3(50, 40, 0), 0.1f));
}

TEST_F(TweenTest, APlayerAwaitsTheTweensOfItsGroupThatEnd) {
    const auto slow = AddTween(0.4f);
    const auto other = AddTween(0.1f, -1);
    AddTween(0.1f);
    AddTween(0.1f)->style = Tween::Style::Loop;
    AddTween(9)->OwnObject().SetActive(false);
    player->SetOnFinished(Note("done"));
    EXPECT_TRUE(player->Play(false, true));
    EXPECT_EQ(slow->Value().x, 100);
    RunSeconds(0.3);
    EXPECT_EQ(events, "");
    RunSeconds(0.5);
    EXPECT_EQ(events, "done");
    EXPECT_EQ(other->Factor(), 0);
}

TEST_F(TweenTest, APlayerWithNothingToAwaitFinishesWithinTheCall) {
    player->SetOnFinished(Note("x"));
    EXPECT_TRUE(player->Play(true)) << "no tween at all";
    AddTween(1, 7);
    EXPECT_FALSE(player->Play(true)) << "none of the group";
    player->tweenGroup = 7;
    player->OwnObject().SetActive(false);
    EXPECT_FALSE(player->Play(true));
    EXPECT_EQ(events, "xxx");
}

TEST_F(TweenTest, StoppingOrReplacingRunsThePendingCallback) {
    const auto tween = AddTween(1);
    player->SetOnFinished(Note("first "));
    player->Play(true);
    player->SetOnFinished(Note("second "));
    player->Play(true);
    player->Stop();
    player->Stop();
    player->Play(false);
    player->StopAll(false);
    RunSeconds(2);
    EXPECT_EQ(events, "first second ");

    player->Reset(true, false);
    EXPECT_EQ(tween->Value().x, 100);
    player->Reset(true, true);
    EXPECT_EQ(tween->Value().x, 0);
}

TEST_F(TweenTest, APathPassesThroughItsPoints) {
    const Handle<SceneObject> object = SceneObject::Create("Coin");
    PathMotion::Begin(object, {{10, 0, 0}, {10, 10, 0}}, 0.4f, 0.1f);
    RunSeconds(0.08);
    EXPECT_THAT(object->OwnTransform().Position(), IsAt(0, 0, 0));
    RunSeconds(0.22);
    EXPECT_THAT(object->OwnTransform().Position(), IsAt(10, 0, 0));
    RunSeconds(0.3);
    EXPECT_THAT(object->OwnTransform().Position(), IsAt(10, 10, 0));
}

} // namespace
