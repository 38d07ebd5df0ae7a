/*
 * Checks tweens, easing curves, tween players and path motion by letting frames pass and comparing
 * values with ones worked out by hand. The tween tests build disabled tweens below one shared
 * player, with x running from 0 to 100 so that it reads as a percentage, and start them directly
 * or through that player. Callbacks append to one string, which shows both how often and in which
 * order they ran.
 */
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
    // Only the pointer is kept, so pass a string literal or other text that outlives the tween.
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
    // 50 is due after 0.2 s: 0.1 s of delay and half of the run. That fits frames of 0.02 s of
    // which the first adds no time.
    RunFrames(11);
    EXPECT_NEAR(tween->Value().x, 50, 0.1f);
    RunSeconds(0.2);
    EXPECT_FALSE(tween->Enabled());
    EXPECT_EQ(tween->Value().x, 100);
    tween->PlayReverse();
    RunSeconds(0.4);
    EXPECT_EQ(tween->Value().x, 0);
    EXPECT_EQ(events, "done done ");
    // After a reverse run the beginning is the end it set out from, hence 100 and not 0.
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
    // 1.2 runs have passed: the loop is 20 into its second run, while the swing has turned at 100
    // and come back to 80. Ten frames later, at 2.2 runs, it has turned again at 0.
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
            // The bound allows a slope of 6 (0.03 * 200). The steepest spot is where the bounce
            // first lands, with a slope of 2 * 2.75 = 5.5, or 0.0275 a step.
            ASSERT_NEAR(at(step), at(step + 1), 0.03f) << easing << " at " << step;
        }
    }
}

// BounceIn begins as the square of 2.75 t, so 0.2 gives 0.3025; BounceOut at 0.8 is one minus
// that, 0.6975.
TEST_F(TweenTest, EachEasingHasItsShape) {
    // An ease-in starts slowly and an ease-out ends slowly, as quarter waves; the bounces are a fall that reaches the
    // end at 1 / 2.75 of the way and then three ever smaller hops on it, and their mirror image.
    const struct {
        Easing easing;
        float t;
        float eased;
    } cases[] = {
        {Easing::Linear, 0.3f, 0.3f},
        {Easing::EaseIn, 0.25f, 1 - std::cos(Math::Pi / 8)},
        {Easing::EaseIn, 0.5f, 1 - std::sqrt(0.5f)},
        {Easing::EaseOut, 0.25f, std::sin(Math::Pi / 8)},
        {Easing::EaseOut, 0.5f, std::sqrt(0.5f)},
        {Easing::EaseInOut, 0.25f, (1 - std::sqrt(0.5f)) / 2},
        {Easing::EaseInOut, 0.5f, 0.5f},
        {Easing::EaseInOut, 0.75f, (1 + std::sqrt(0.5f)) / 2},
        {Easing::BounceIn, 0.2f, 0.55f * 0.55f},
        {Easing::BounceIn, 1 / 2.75f, 1},
        {Easing::BounceIn, 1.5f / 2.75f, 0.75f},
        {Easing::BounceIn, 2.25f / 2.75f, 1 - 0.25f * 0.25f},
        {Easing::BounceIn, 2.625f / 2.75f, 1 - 0.125f * 0.125f},
        {Easing::BounceOut, 1 - 0.2f, 1 - 0.55f * 0.55f},
        {Easing::BounceOut, 1 - 1.5f / 2.75f, 0.25f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Ease(c.easing, c.t), c.eased, 1e-5f) << static_cast<int>(c.easing) << " at " << c.t;
    for (int easing = 0; easing <= 5; ++easing) {
        EXPECT_EQ(Ease(static_cast<Easing>(easing), 0), 0) << easing;
        EXPECT_EQ(Ease(static_cast<Easing>(easing), 1), 1) << easing;
    }
}

TEST_F(TweenTest, ANewTargetContinuesFromWhereItIs) {
    const auto tween = AddTween(0.2f);
    tween->PlayForward();
    RunFrames(6);
    // The new run starts at the (50, 0, 0) reached so far, so half of its 0.2 s leads to (50, 40,
    // 0).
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
    // Only the 0.4 s tween and the plain 0.1 s one hold up the callback: the loop has no end, the
    // 9 s tween is on an inactive object, and the one of group -1 is not started.
    EXPECT_TRUE(player->Play(false, true));
    EXPECT_EQ(slow->Value().x, 100);
    RunSeconds(0.3);
    EXPECT_EQ(events, "");
    RunSeconds(0.5);
    EXPECT_EQ(events, "done");
    EXPECT_EQ(other->Factor(), 0);
}

// The callback runs in all three cases, so nobody waits for it in vain; the answer is true only
// for the player without a tween.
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
    // False withholds the callback, and the two seconds after it would show a late one.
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
    // The path starts at the object's own place and has two legs of 10 units. After 0.08 s the 0.1
    // s delay still holds, 0.3 s is half of the 0.4 s travel and so the corner, and 0.6 s is past
    // the end.
    PathMotion::Begin(object, {{10, 0, 0}, {10, 10, 0}}, 0.4f, 0.1f);
    RunSeconds(0.08);
    EXPECT_THAT(object->OwnTransform().Position(), IsAt(0, 0, 0));
    RunSeconds(0.22);
    EXPECT_THAT(object->OwnTransform().Position(), IsAt(10, 0, 0));
    RunSeconds(0.3);
    EXPECT_THAT(object->OwnTransform().Position(), IsAt(10, 10, 0));
}

} // namespace
