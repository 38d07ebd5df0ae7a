/*
 * Plays small clips on small object trees and checks where the bones end up. A test writes clips
 * and controllers as JSON into the test content, spawns a body, tells its animator or clip player
 * what to play, lets time pass through frames or a direct update, and reads the bones' local
 * values. Bones mostly rest at values that no clip gives them, so a bone that was left alone can
 * be told from one that was moved. Many tests end by checking that no error was logged, since a
 * broken binding may show only there.
 */
#include "host/animation/Animator.h"
#include "host/animation/BodyMask.h"
#include "host/animation/ClipPlayer.h"
#include "support/Content.h"
#include "support/HostTest.h"
#include "support/ScriptFixture.h"

using namespace Host;
using namespace Testing;
using testing::HasSubstr;

namespace {

class AnimationTest : public HostTest {
protected:
    /// A clip of one second that moves the spine and a thigh along x.
    static std::string Slide(float from, float to, const char* wrap = "once") {
        // Two keys, at 0 s and at 1 s, each a time followed by x, y and z. With equal ends the
        // clip holds one value, which makes the share of each clip in a blend easy to work out.
        const std::string keys = fmt::format("[[0, {}, 0, 0], [1, {}, 0, 0]]", from, to);
        return fmt::format(R"({{"wrap": "{0}", "tracks": [{{"path": "Bip001/Bip001 Spine", "position": {1}}},
                                                          {{"path": "Bip001 L Thigh", "position": {1}}}]}})",
                           wrap, keys);
    }

    // Both bones rest at x = -1, which none of the shared clips reaches, so -1 always means that
    // nothing moves the bone. The two tracks find them in different ways: the spine by its full
    // path, the thigh by its last name alone.
    void SpawnBody(const std::string& component) {
        body = Spawn(R"({"components": [)" + component + R"(], "children": [{"name": "Bip001", "children": [
            {"name": "Bip001 Spine", "position": [-1, 0, 0]}, {"name": "Bip001 L Thigh", "position": [-1, 0, 0]}]}]})");
        animator = body->GetComponent<Animator>();
    }

    // The name goes without its extension: "ten" loads "ten.anim".
    static Ref<AnimationClip> Clip(const std::string& name) { return BuiltInStore::Load<AnimationClip>(name); }
    Handle<Transform> Bone(const char* name) const { return body->GetTransform()->FindDeep(name); }
    float Spine() const { return Bone("Bip001 Spine")->LocalPosition().x; }
    float Thigh() const { return Bone("Bip001 L Thigh")->LocalPosition().x; }

    static constexpr float kTolerance = 0.001f;
    const TestContent content{{{"ramp.anim", Slide(0, 1)},
                               {"cycle.anim", Slide(0, 1, "loop")},
                               {"ten.anim", Slide(10, 10)},
                               {"twenty.anim", Slide(20, 20)},
                               {"forty.anim", Slide(40, 40)}}};
    Handle<SceneObject> body;
    Handle<Animator> animator;
};

/// Drives the actors' controller the way the engine does.
class ActorAnimationTest : public AnimationTest {
protected:
    // The order matters: the overrides must take the animator's present controller as their base
    // before they replace it. The other way round they would be given themselves as a base, which
    // is refused with an error.
    ActorAnimationTest() {
        SpawnBody(R"({"class": "Animator", "controller": "Model/AnimatorRes/PlayerControl.controller"})");
        overrides->Base(animator->controller);
        animator->controller = overrides;
    }

    void Start(const std::string& layer, int slot, const std::string& clip, float fade, bool once = false,
               float startSeconds = 0) {
        // Each layer has two slots, so that a new clip can fade in over the old one. Slot 0 of
        // "RunLayer" is the clip "RunLayer" in the state "active0"; slot 1 is the clip "RunLayer1"
        // in "active1". The clip is set before the fade starts, so that the state begins with the
        // right one.
        overrides->SetClip(slot == 0 ? layer : layer + "1", Clip(clip));
        animator->SetBool(layer, once);
        // Takes back an earlier request to stop, since this parameter sends the layer out of its
        // active state.
        animator->SetBool(layer + "_Imm", false);
        animator->CrossFade(slot == 0 ? "active0" : "active1", fade, animator->GetLayerIndex(layer), startSeconds);
    }

    const Ref<OverrideController> overrides = New<OverrideController>();
};

TEST_F(ActorAnimationTest, AFadeThatIsInterruptedGoesOnFromWhatShows) {
    Start("RunLayer", 0, "ten", 0);
    Start("RunLayer", 1, "twenty", 0.4f);
    RunSeconds(0.2);
    // Half of the 0.4 s fade has passed: 10 * 0.5 + 20 * 0.5 = 15.
    EXPECT_NEAR(Spine(), 15, kTolerance);
    // During a fade the current state is already the one that is fading in. Layer 3 is "RunLayer".
    EXPECT_TRUE(animator->GetCurrentState(3).IsName("active1"));

    // The slot that is still fading out gets a third clip.
    Start("RunLayer", 0, "forty", 0.4f);
    // An update of no time mixes the pose again without moving the fade on. The value must stay at
    // 15; a jump to 10, 20 or 40 would mean that the new fade did not start from the pose on show.
    animator->Update(0);
    EXPECT_NEAR(Spine(), 15, kTolerance);
    RunSeconds(0.2);
    // Half way from the 15 that was frozen at the interruption to 40: (15 + 40) / 2 = 27.5.
    EXPECT_NEAR(Spine(), 27.5f, kTolerance);
    RunSeconds(0.3);
    // 0.5 s have passed since the interruption, more than the 0.4 s of the fade, so only the third
    // clip is left.
    EXPECT_NEAR(Spine(), 40, kTolerance);
    EXPECT_FALSE(animator->IsInTransition(3));
    EXPECT_EQ(log.Count(""), 0);
}

TEST_F(ActorAnimationTest, HigherLayersOverrideWithinTheirMasksUntilStopped) {
    Start("StandbyLayer", 0, "ten", 0);
    Start("AttackLayer", 0, "twenty", 0);
    Start("DownMoveLayer", 0, "forty", 0);
    RunFrames();
    // "AttackLayer" lies above "StandbyLayer" and hides its 10. "DownMoveLayer" does not reach the
    // spine, because its mask leaves that bone out, but it takes over the thigh.
    EXPECT_NEAR(Spine(), 20, kTolerance);
    EXPECT_NEAR(Thigh(), 40, kTolerance);

    // Layer 5 is "DownMoveLayer". From here on it covers only half of what lies below it.
    animator->SetLayerWeight(5, 0.5f);
    animator->SetBool("AttackLayer_Imm", true);
    RunSeconds(0.2);
    EXPECT_NEAR(Spine(), 10, kTolerance);
    // With the attack stopped, the thigh has 10 from the standby layer below, and half of the 40
    // above it: 10 * 0.5 + 40 * 0.5 = 25. If the attack still played, it would be 30.
    EXPECT_NEAR(Thigh(), 25, kTolerance);

    animator->SetBool("StandbyLayer_Imm", true);
    RunSeconds(0.2);
    // The last layer that moved the spine has stopped, so the bone returns to its rest value
    // instead of keeping the 10.
    EXPECT_NEAR(Spine(), -1, kTolerance);
}

TEST_F(ActorAnimationTest, AMaskGivenToALayerReplacesTheControllersUntilTakenBack) {
    Start("StandbyLayer", 0, "ten", 0);
    Start("DownMoveLayer", 0, "forty", 0);
    RunFrames();
    EXPECT_NEAR(Spine(), 10, kTolerance);
    EXPECT_NEAR(Thigh(), 40, kTolerance);

    const int layer = animator->GetLayerIndex("DownMoveLayer");
    const auto spineOnly = New<BodyMask>();
    spineOnly->include = {"Bip001 Spine"};
    animator->SetLayerMask(layer, spineOnly);
    RunFrames();
    // The new mask turns the layer's reach around: the spine gets its 40, and the thigh falls back
    // to the 10 of the standby layer.
    EXPECT_NEAR(Spine(), 40, kTolerance);
    EXPECT_NEAR(Thigh(), 10, kTolerance);

    // A null mask means the controller's own mask again, not the lack of any mask; otherwise the
    // spine would stay at 40.
    animator->SetLayerMask(layer, nullptr);
    RunFrames();
    EXPECT_NEAR(Spine(), 10, kTolerance);
    EXPECT_NEAR(Thigh(), 40, kTolerance);
}

TEST_F(ActorAnimationTest, ParametersDecideLoopingAndSpeed) {
    animator->SetFloat("RunLayer_Speed", 2);
    // Starts 0.25 s into a clip whose own wrap is "once". The false for `once` must win over that,
    // so the clip loops.
    Start("RunLayer", 0, "ramp", 0, false, 0.25f);
    RunSeconds(1);
    // Changes the clip of a layer that is not playing, right before the state is read, which must
    // not restart or disturb the running one.
    overrides->SetClip("SkillLayer", Clip("ten"));
    EXPECT_NEAR(Spine(), 0.25f, kTolerance);
    // One second at double speed on top of the start: 0.25 + 1 * 2 = 2.25 lengths of a clip of one
    // second. The whole loops stay in the normalized time, while the pose uses the remainder,
    // 0.25.
    EXPECT_NEAR(animator->GetCurrentState(3).normalizedTime, 2.25f, kTolerance);
    EXPECT_EQ(animator->GetCurrentState(3).speedMultiplier, 2);

    // The opposite case: the clip loops by itself, but `once` is true. It starts at its end and
    // must stay at 1 instead of wrapping to 0.
    Start("RunLayer", 1, "cycle", 0, true, 1);
    RunSeconds(0.3);
    EXPECT_NEAR(Spine(), 1, kTolerance);
}

TEST_F(ActorAnimationTest, APlayingStateFollowsItsReplacedClipAndAnotherController) {
    Start("RunLayer", 0, "ten", 0);
    RunFrames();
    EXPECT_NEAR(Spine(), 10, kTolerance);
    // No new play is asked for: the state that already runs must pick up the new clip by itself.
    overrides->SetClip("RunLayer", Clip("twenty"));
    RunFrames();
    EXPECT_NEAR(Spine(), 20, kTolerance);

    // Another controller over this one, made before this one's last change.
    const auto outer = New<OverrideController>(overrides);
    outer->SetClip("RunLayer", Clip("forty"));
    // Changes the inner controller after the outer one was built over it, so the outer one has to
    // notice changes of its base that come later.
    overrides->SetClip("SkillLayer", Clip("ten"));
    RunFrames();
    // The running state carries on under the new controller, with the clip that this one gives for
    // "RunLayer".
    animator->controller = outer;
    RunFrames();
    EXPECT_NEAR(Spine(), 40, kTolerance);
    // Taking back the outer clip uncovers the one that the inner controller has, which is "twenty"
    // by now.
    outer->SetClip("RunLayer", nullptr);
    RunFrames();
    EXPECT_NEAR(Spine(), 20, kTolerance);
    // The change is made two levels below the animator's own clips and must still reach the bone
    // through the outer controller.
    overrides->SetClip("RunLayer", Clip("ten"));
    RunFrames();
    EXPECT_NEAR(Spine(), 10, kTolerance);
    animator->controller = overrides;
    // The clip is unloaded while the state is playing it; the frame after that must pass without
    // an error.
    Assets::Unload(Clip("ten"));
    RunFrames();
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ActorAnimationTest, DisablingFreezesAndDeactivatingResets) {
    Start("RunLayer", 0, "ramp", 0);
    // Goes to 0.5 s of the state on layer 3; the update of no time then puts that pose on the
    // bones before the animator is disabled.
    animator->PlayAtSeconds(Animator::Hash("active0"), 3, 0.5f);
    animator->Update(0);
    animator->Enabled(false);
    RunSeconds(0.2);
    EXPECT_TRUE(animator->IsInitialized());
    // The 0.2 s that pass while disabled move neither the pose nor the clock.
    EXPECT_NEAR(Spine(), 0.5f, kTolerance);
    animator->Enabled(true);
    RunSeconds(0.2);
    // Goes on from the frozen time: 0.5 + 0.2 = 0.7. Had the clock run on while disabled, this
    // would be 0.9.
    EXPECT_NEAR(Spine(), 0.7f, kTolerance);

    body->SetActive(false);
    EXPECT_FALSE(animator->IsInitialized());
    body->SetActive(true);
    RunFrames();
    // Unlike disabling, deactivating the object forgets the playing state. The layer begins again
    // in its first state, and the bone is back at rest instead of at the last pose.
    EXPECT_TRUE(animator->GetCurrentState(3).IsName("stop"));
    EXPECT_NEAR(Spine(), -1, kTolerance);
}

TEST_F(ActorAnimationTest, SurvivesTheLossOfClipsBonesAndController) {
    Start("RunLayer", 0, "ten", 0);
    // A fade of one second, so that both clips are still in use when one of them and a bone are
    // taken away.
    Start("RunLayer", 1, "twenty", 1);
    RunFrames();
    Assets::Unload(Clip("ten"));
    Objects::DestroyNow(Bone("Bip001 L Thigh")->GetSceneObject());
    RunFrames(2);
    // A controller that is its own base would have no end when a clip is looked up, so this is
    // refused.
    EXPECT_THROW(overrides->Base(overrides), Error);
    // Without a base there are no layers or states left to run, and the animator no longer counts
    // as initialized.
    overrides->Base(nullptr);
    EXPECT_FALSE(animator->IsInitialized());
    Objects::DestroyNow(overrides);
    // Playing a state when the controller has been destroyed must do nothing, without an error.
    animator->Play("active0");
    RunFrames();
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ActorAnimationTest, AClipReplacedBeforeItFirstShowsMovesOnlyWhatTheNewOneMoves) {
    content.Add("kick.anim", R"({"tracks": [{"path": "Bip001 L Thigh", "position": [[0, 5, 0, 0]]}]})");
    Start("RunLayer", 0, "ten", 0);
    // "ten" was bound for both bones when it was started, but it has not yet shown. The binding
    // must follow the new clip, which has no track for the spine; otherwise the spine would leave
    // its rest at -1.
    overrides->SetClip("RunLayer", Clip("kick"));
    RunFrames();
    EXPECT_NEAR(Spine(), -1, kTolerance);
    EXPECT_NEAR(Thigh(), 5, kTolerance);
}

TEST_F(ActorAnimationTest, AnAnimatorDisabledBeforeItsFirstFrameShowsNothingUntilEnabled) {
    Start("RunLayer", 0, "ten", 0);
    // The request to play was made while the animator was still enabled. It must be kept, not
    // shown and not lost, until the animator is enabled again.
    animator->Enabled(false);
    RunFrames(2);
    EXPECT_NEAR(Spine(), -1, kTolerance);
    animator->Enabled(true);
    RunFrames();
    EXPECT_NEAR(Spine(), 10, kTolerance);
}

TEST_F(AnimationTest, WhatTheTreeHoldsAtAClipsFirstFrameIsWhatItMoves) {
    // Both paths are exact, so that only a change of the tree can undo what was found at play; the third is missing.
    content.Add("both.anim", R"({"tracks": [{"path": "Bip001/Bip001 Spine", "position": [[0, 10, 0, 0]]},
                                            {"path": "Bip001/Bip001 L Thigh", "position": [[0, 10, 0, 0]]}]})");
    content.Add("tail.anim", R"({"tracks": [{"path": "Bip001/Bip001 Spine", "position": [[0, 10, 0, 0]]},
                                            {"path": "Bip001/Bip001 Tail", "position": [[0, 5, 0, 0]]}]})");
    content.Add("go.controller", R"({"layers": [{"states": [{"name": "none"}, {"name": "both", "clip": "both.anim"},
                                                             {"name": "tail", "clip": "tail.anim"}]}]})");
    // The new object stands at 0, so a value of 10 or 5 can only come from the clip. The index
    // decides which of two objects with one name comes first.
    const auto add = [](const char* name, const Handle<Transform>& parent, int index) {
        const Handle<Transform> added = SceneObject::Create(name)->GetTransform();
        added->SetParent(parent, false);
        added->SiblingIndex(index);
        return added;
    };
    struct Case {
        const char* state;
        /// Changes the tree after play; answers the object that should move to `x` at the first frame.
        std::function<Handle<Transform>()> change;
        float x;
    };
    const Case cases[] = {
        {"both",
         [&] {
             Objects::DestroyNow(Bone("Bip001 L Thigh")->GetSceneObject());
             return add("Bip001 L Thigh", Bone("Bip001"), 9);
         },
         10},
        // Before the one found at play, so that it comes first.
        {"both", [&] { return add("Bip001 Spine", Bone("Bip001"), 0); }, 10},
        // Below an object that no path goes through.
        {"tail", [&] { return add("Bip001 Tail", add("Extra", body->GetTransform(), 9), 0); }, 5},
        // The one found at play renamed, and another given its name.
        {"both",
         [&] {
             const Handle<Transform> thigh = Bone("Bip001 L Thigh");
             Bone("Bip001 Spine")->GetSceneObject()->Name("Old Spine");
             thigh->GetSceneObject()->Name("Bip001 Spine");
             return thigh;
         },
         10},
    };
    for (const Case& each : cases) {
        SpawnBody(R"({"class": "Animator", "controller": "go.controller"})");
        // Held as a handle from before the change, because afterwards the name may lead to another
        // object.
        const Handle<Transform> spine = Bone("Bip001 Spine");
        // Play binds the paths to objects at once, and the change that follows makes part of that
        // binding wrong before it is first used.
        animator->Play(each.state);
        const Handle<Transform> moved = each.change();
        RunFrames();
        EXPECT_EQ(moved->LocalPosition().x, each.x) << each.state;
        // Where another object has taken over the spine's name, the old spine must stay at -1. In
        // the other cases it is still the one that the path finds and goes to 10.
        EXPECT_EQ(spine->LocalPosition().x, moved->Name() == "Bip001 Spine" ? -1 : 10) << each.state;
    }
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(AnimationTest, AnimatorsLetGoOfTheirBonesOnceTheyHaveMixedOrAreGone) {
    // While some rig holds a bone's rest values from play, each change of the bone counts, and every rig that played
    // meanwhile reads its bones again at its first frame. A crowd that plays together must not keep that up.
    content.Add("cycle.controller",
                R"({"layers": [{"states": [{"name": "none"}, {"name": "b", "clip": "cycle.anim"}]}]})");
    SpawnBody(R"({"class": "Animator", "controller": "cycle.controller"})");
    // Keeps the first animator, since spawning the second body replaces the fixture's own handles.
    const Handle<Animator> firstAnimator = animator;
    SpawnBody(R"({"class": "Animator", "controller": "cycle.controller"})");
    firstAnimator->Play("b");
    animator->Play("b");
    // Both animators hold rest values from their play until they first mix. If one wrote its bones
    // while the other still held on, those writes would be counted and the number would grow.
    const uint64_t before = Transform::HeldRestChanges();
    RunFrames(3);
    EXPECT_EQ(Transform::HeldRestChanges(), before) << "the rigs' own writes";

    // One that is gone before its first frame lets go too, once its memory is given back.
    SpawnBody(R"({"class": "Animator", "controller": "cycle.controller"})");
    animator->Play("b");
    Objects::DestroyNow(animator);
    // The frame gives back the memory of the destroyed animator, and with it its hold on the
    // bones.
    RunFrames();
    const uint64_t gone = Transform::HeldRestChanges();
    // With nobody holding rest values, a plain move of a bone must not be counted.
    Bone("Bip001 L Thigh")->LocalPosition({3, 0, 0});
    EXPECT_EQ(Transform::HeldRestChanges(), gone);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(AnimationTest, BonesMovedBetweenPlayAndTheFirstFrameRestWhereTheyWereMovedTo) {
    // At half weight a layer shows half of its bones' rest values, and what a clip no longer moves goes back to them.
    // X is moved in every kind that the clip moves; Y in one that only a later clip names.
    content.Add("pose.anim", R"({"tracks": [{"path": "X", "position": [[0, 0, 0, 0]]},
                                            {"path": "X", "rotation": [[0, 0, 0, 0]]},
                                            {"path": "X", "scale": [[0, 1, 1, 1]]},
                                            {"path": "Y", "rotation": [[0, 0, 0, 0]]}]})");
    content.Add("more.anim", R"({"tracks": [{"path": "Y", "position": [[0, 0, 0, 0]]}]})");
    content.Add("half.controller", R"({"layers": [
        {"weight": 0.5, "states": [{"name": "none"}, {"name": "pose", "clip": "pose.anim"}]},
        {"name": "Top", "weight": 0.5, "states": [{"name": "none"}, {"name": "more", "clip": "more.anim"}]}]})");
    ScriptFixture lua;
    // The two ways of moving the bones end in the same values, so one set of expected numbers
    // serves both. The script sets angles and scale directly and places Y in the world, which here
    // equals its local position.
    const auto inCpp = [&] {
        Bone("X")->LocalPosition({4, 0, 0});
        Bone("X")->Rotate({0, 60, 0});
        Bone("X")->LocalScale({3, 3, 3});
        Bone("Y")->LocalPosition({0, 6, 0});
    };
    const auto inLua = [&] {
        lua.Set("body", body);
        EXPECT_TRUE(lua.Run(R"(
            local x = body:GetTransform():Find("X")
            x.LocalPosition = Host.Vector3(4, 0, 0)
            x.LocalEulerAngles = Host.Vector3(0, 60, 0)
            x.LocalScale = Host.Vector3(3, 3, 3)
            body:GetTransform():Find("Y").Position = Host.Vector3(0, 6, 0))"));
    };
    // Moves the bones before or after the play. Answers X's pose and Y's position at the first frame, once a later
    // clip names Y's position, and once neither clip plays.
    const auto run = [&](const std::function<void()>& change, bool afterPlay, const std::function<void()>& alsoAfter) {
        body = Spawn(R"({"components": [{"class": "Animator", "controller": "half.controller"}], "children": [
            {"name": "X", "position": [1, 0, 0]}, {"name": "Y", "position": [0, 2, 0]}]})");
        animator = body->GetComponent<Animator>();
        if (!afterPlay)
            change();
        animator->Play("pose");
        if (afterPlay) {
            change();
            alsoAfter();
        }
        // Three looks of four values each: 0 to 3 at the first frame, 4 to 7 with the second clip,
        // 8 to 11 after both have stopped. Within a look the order is X's position, angles and
        // scale, then Y's position.
        std::vector<Vector3> seen;
        const auto look = [&] {
            for (const Vector3& value : {Bone("X")->LocalPosition(), Bone("X")->LocalEulerAngles(),
                                         Bone("X")->LocalScale(), Bone("Y")->LocalPosition()})
                seen.push_back(value);
        };
        RunFrames();
        look();
        // Moves Y after the first clip has bound it, though that clip names only its rotation. The
        // rest position was taken at that time and must stay 6, not become 8.
        Bone("Y")->LocalPosition({0, 8, 0});
        animator->Play("more", 1);
        RunFrames();
        look();
        animator->Play("none", 0);
        animator->Play("none", 1);
        RunFrames();
        look();
        return seen;
    };
    const auto nothing = [] {};
    struct Case {
        const char* name;
        std::function<void()> change;
        /// Also between the play and the first frame.
        std::function<void()> also;
    };
    const Case cases[] = {
        {"C++", inCpp, nothing},
        {"a script", inLua, nothing},
        // The binding made at play is looked up again at the first frame.
        {"C++, the tree changed", inCpp,
         [&] { SceneObject::Create("Extra")->GetTransform()->SetParent(body->GetTransform()); }},
        {"C++, rebound", inCpp, [&] { animator->Rebind(); }},
    };
    for (const Case& each : cases) {
        const std::vector<Vector3> before = run(each.change, false, nothing);
        // Each value is half the clip's and half the moved bone's: position (0 + 4) / 2 = 2, angle
        // (0 + 60) / 2 = 30, scale (1 + 3) / 2 = 2.
        EXPECT_THAT(before[0], IsAt(2, 0, 0));
        EXPECT_NEAR(before[1].y, 30, 0.01f);
        EXPECT_THAT(before[2], IsAt(2, 2, 2));
        // Half of the rest position of 6. If the later move to 8 had been taken as rest, this
        // would be 4.
        EXPECT_THAT(before[7], IsAt(0, 3, 0));
        // With no clip left on the bone, its full rest values return: the ones it was moved to,
        // not the ones it was spawned with.
        EXPECT_THAT(before[8], IsAt(4, 0, 0));
        EXPECT_NEAR(before[9].y, 60, 0.01f);
        EXPECT_THAT(before[10], IsAt(3, 3, 3));
        EXPECT_THAT(before[11], IsAt(0, 6, 0));

        // Now the same change comes between the play and the first frame. The result must equal
        // the run in which the bones were moved first, value by value.
        const std::vector<Vector3> after = run(each.change, true, each.also);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_THAT(after[i], IsNear(before[i], 0.001f)) << each.name << ", value " << i;
    }
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(AnimationTest, PlayingOneLayerBeforeTheFirstFrameShowsTheOthersToo) {
    content.Add("spine.mask", R"({"include": ["Bip001 Spine"]})");
    content.Add("two.controller", R"({"layers": [{"states": [{"name": "b", "clip": "cycle.anim"}]},
        {"name": "Upper", "mask": "spine.mask", "states": [{"name": "none"}, {"name": "up", "clip": "ten.anim"}]}]})");
    SpawnBody(R"({"class": "Animator", "controller": "two.controller"})");
    // Only the upper layer is told what to play. The layer below must still enter its own first
    // state at the first frame.
    animator->Play("up", 1);
    RunSeconds(0.25);
    EXPECT_NEAR(Spine(), 10, kTolerance);
    // The lower layer's loop has run for 0.25 s and shows on the thigh, while the mask keeps the
    // upper layer on the spine alone.
    EXPECT_NEAR(Thigh(), 0.25f, 0.05f);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(AnimationTest, AControllerRunsItsOwnTransitions) {
    // Three kinds of transition: one without a condition, taken when the clip ends; one with two
    // conditions that must both hold; and one on the layer itself, which can be taken from
    // whatever state is playing.
    content.Add("marker.controller", R"({
        "parameters": {"Threat": 0, "Leave": "trigger"},
        "layers": [{
            "states": [
                {"name": "none"},
                {"name": "enter", "clip": "ramp.anim", "speed": 2, "transitions": [{"to": "loop"}]},
                {"name": "loop", "clip": "cycle.anim", "transitions": [{"to": "red", "if": ["Threat > 2", "!Leave"]}]},
                {"name": "red", "clip": "ten.anim"}],
            "transitions": [{"to": "none", "if": "Leave"}]}]})");
    SpawnBody(R"({"class": "Animator", "controller": "marker.controller"})");
    const auto isIn = [&](const char* state) { return animator->GetCurrentState(0).IsName(state); };

    animator->Play("enter");
    RunSeconds(0.4);
    // Playing the state that already runs does not restart it. The clip lasts 0.5 s at double
    // speed, so 0.2 s later, 0.6 s in all, the loop has been reached. After a restart it would
    // still be in "enter".
    animator->Play("enter");
    EXPECT_TRUE(isIn("enter"));
    RunSeconds(0.2);
    EXPECT_TRUE(isIn("loop"));
    // The condition asks for more than 2, so exactly 2 must not be enough, however long the loop
    // runs.
    animator->SetInteger("Threat", 2);
    RunSeconds(2);
    EXPECT_TRUE(isIn("loop"));
    animator->SetInteger("Threat", 3);
    RunFrames();
    EXPECT_TRUE(isIn("red"));
    animator->SetTrigger("Leave");
    RunFrames();
    EXPECT_TRUE(isIn("none"));
    // Taking the transition uses up the trigger. If it stayed set, it would also keep the way to
    // "red" closed.
    EXPECT_FALSE(animator->GetBool("Leave"));

    animator->Play("dance");
    // An unknown name is reported in the log and does not throw.
    EXPECT_TRUE(log.Contains("no state 'dance'"));
}

TEST_F(AnimationTest, AStateWithoutAClipKeepsTimeForItsExitAndItsReaders) {
    // A state without a clip counts as one second long. At double speed "wait" reaches its exit at
    // 1.5 lengths after 0.75 s; "slide" then runs for its full second, up to 1.75 s.
    content.Add("pause.controller", R"({"layers": [{"states": [
        {"name": "wait", "speed": 2, "transitions": [{"to": "slide", "after": 1.5}]},
        {"name": "slide", "clip": "ramp.anim", "transitions": [{"to": "wait", "after": 1, "fade": 0.5}]}]}]})");
    SpawnBody(R"({"class": "Animator", "controller": "pause.controller"})");
    const auto isIn = [&](const char* state) { return animator->GetCurrentState(0).IsName(state); };
    RunSeconds(0.5);
    EXPECT_TRUE(isIn("wait"));
    // 0.5 s at double speed is one length. Time is kept even though there is no clip, and the
    // spine stays at rest meanwhile.
    EXPECT_NEAR(animator->GetCurrentState(0).normalizedTime, 1, 0.1f);
    EXPECT_NEAR(Spine(), -1, kTolerance);
    RunSeconds(0.5);
    EXPECT_TRUE(isIn("slide"));

    // The slide ends at 1.75 s and fades into the wait, whose time runs from then on, during the fade and after it.
    RunSeconds(1);
    EXPECT_TRUE(isIn("wait"));
    EXPECT_TRUE(animator->IsInTransition(0));
    // At 2 s, the wait has run for 0.25 s at double speed: 0.5 lengths. Its fade of 0.5 s is only
    // half over.
    EXPECT_NEAR(animator->GetCurrentState(0).normalizedTime, 0.5, 0.1f);
    RunSeconds(0.4);
    EXPECT_FALSE(animator->IsInTransition(0));
    // At 2.4 s: (2.4 - 1.75) * 2 = 1.3. The clock did not start again when the fade ended at 2.25
    // s.
    EXPECT_NEAR(animator->GetCurrentState(0).normalizedTime, 1.3, 0.1f);
    RunSeconds(0.2);
    // The wait is left 0.75 s after it began, at 2.5 s, so at 2.6 s the slide is playing again.
    EXPECT_TRUE(isIn("slide"));
}

TEST_F(AnimationTest, StateBehavioursHearOfChangesAndMayDestroyTheAnimator) {
    content.Add("fuse.controller", R"({"layers": [{"states": [
        {"name": "burn", "transitions": [{"to": "blow"}], "behaviours": [{"class": "StateReporter", "label": "burn"}]},
        {"name": "blow", "behaviours": [{"class": "StateReporter", "label": "blow", "destroys": true},
                                        {"class": "StateReporter", "label": "late"}]}]}]})");
    SpawnBody(R"({"class": "Animator", "controller": "fuse.controller"})");
    // "burn" has no clip and lasts one second, so "blow" is entered within this time. Its first
    // behaviour destroys the body while the layer is still going through that state's behaviours.
    RunSeconds(1.2);
    EXPECT_FALSE(body);
    for (const char* line : {"entered burn", "left burn", "entered blow"})
        EXPECT_EQ(log.Count(line), 1) << line;
    // Only the three lines above may be there: "late" comes after the behaviour that destroyed
    // everything and must not be called any more.
    EXPECT_EQ(log.Count(""), 3);
}

TEST_F(AnimationTest, RotationsBlendAlongTheShorterArc) {
    content.Add("left.anim", R"({"tracks": [{"rotation": [[0, 0, 350, 0]]}]})");
    content.Add("right.anim", R"({"tracks": [{"rotation": [[0, 0, 10, 0]]}]})");
    content.Add(
        "turn.controller",
        R"({"layers": [{"states": [{"name": "l", "clip": "left.anim"}, {"name": "r", "clip": "right.anim"}]}]})");
    SpawnBody(R"({"class": "Animator", "controller": "turn.controller"})");
    animator->CrossFade("r", 1);
    animator->Update(0.5f);
    // Half way between 350 and 10 degrees over the shorter side is 0, which looks along z. The
    // longer way would pass 180 degrees and look backwards.
    EXPECT_THAT(body->GetTransform()->Forward(), IsAt(0, 0, 1));
}

TEST_F(AnimationTest, ClipsInterpolateAndWrap) {
    // x goes from 0 at 0 s to 4 at 2 s, so that a linear clip has x = 2 * seconds between the
    // keys.
    const std::string keys = R"("position": [[0, 0, 0, 0], [2, 4, 0, 0]])";
    // The smooth case: a quarter of the way gives 3 * 0.25^2 - 2 * 0.25^3 = 0.15625, times 4 is
    // 0.625. The loop is back at 0.5 s after 2.5 s, unless its length is 3 s, when the last key
    // holds until then. The ping-pong has turned round and is at 1.5 s on its way back, so x is 3.
    const std::tuple<std::string, float, float> cases[] = {
        {R"({"tracks": [{)" + keys + "}]}", 0.5f, 1},
        {R"({"tracks": [{)" + keys + "}]}", 9, 4},
        {R"({"tracks": [{"interpolation": "step", )" + keys + "}]}", 1.9f, 0},
        {R"({"tracks": [{"interpolation": "smooth", )" + keys + "}]}", 0.5f, 0.625f},
        {R"({"wrap": "loop", "tracks": [{)" + keys + "}]}", 2.5f, 1},
        {R"({"wrap": "loop", "length": 3, "tracks": [{)" + keys + "}]}", 2.5f, 4},
        {R"({"wrap": "pingPong", "tracks": [{)" + keys + "}]}", 2.5f, 3},
    };
    const auto object = SceneObject::Create("Moved");
    for (const auto& [json, seconds, x] : cases) {
        const TestContent clip({{"case.anim", json}});
        Clip("case")->Sample(object, seconds);
        EXPECT_THAT(object->GetTransform()->Position(), IsAt(x, 0, 0)) << json;
    }

    // Both keys are the same orientation, so the turn exists only if the angles themselves are
    // interpolated and not the rotations that they make.
    content.Add("spin.anim", R"({"tracks": [{"rotation": [[0, 0, 0, 0], [1, 0, 360, 0]]}]})");
    content.Add("spinning.anim", R"({"from": "spin.anim", "wrap": "loop"})");
    Clip("spinning")->Sample(object, 1.25f);
    // 1.25 s wraps to 0.25 s, a quarter of a full turn: 90 degrees about y, which looks along x.
    EXPECT_THAT(object->GetTransform()->Forward(), IsAt(1, 0, 0));
    // The clip made from "spin" changes only its own wrap; the one that it was taken from must
    // stay as it was.
    EXPECT_FALSE(Clip("spin")->IsLooping());
}

TEST_F(AnimationTest, RebindingAfterABoneIsGoneKeepsMovingTheOthers) {
    content.Add("cycle.controller", R"({"layers": [{"states": [{"name": "b", "clip": "cycle.anim"}]}]})");
    SpawnBody(R"({"class": "Animator", "controller": "cycle.controller"})");
    RunSeconds(0.25);
    const float first = Thigh();
    EXPECT_GT(first, 0.2f);
    // The spine is the first of the rig's bones, so the thigh's records move.
    Objects::DestroyNow(Bone("Bip001 Spine")->GetSceneObject());
    animator->Rebind();
    RunSeconds(0.25);
    // Rebinding must keep the time that has passed: after two equal stretches the thigh is twice
    // as far. A restart would give `first` again, and records mixed up with the spine's would give
    // another value.
    EXPECT_NEAR(Thigh(), 2 * first, kTolerance);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(AnimationTest, ABoneThatIsGoneIsLeftAloneAlsoWhenAnotherTakesItsMemory) {
    content.Add("cycle.controller", R"({"layers": [{"states": [{"name": "b", "clip": "cycle.anim"}]}]})");
    SpawnBody(R"({"class": "Animator", "controller": "cycle.controller"})");
    RunSeconds(0.25);
    // Leaves the rig with a bone that is gone, and without a call to rebind it.
    Objects::Destroy(Bone("Bip001 L Thigh")->GetSceneObject());
    // The frame gives the thigh's memory back, and the next object made may be given it.
    RunFrames();
    const Handle<Transform> stranger = SceneObject::Create("Stranger")->GetTransform();
    stranger->LocalPosition({7, 0, 0});
    const float spine = Spine();
    RunSeconds(0.25);
    // If the rig still wrote to the old address, it could move this unrelated object away from 7.
    EXPECT_EQ(stranger->LocalPosition().x, 7);
    // The loss of one bone must not stop the others.
    EXPECT_GT(Spine(), spine + 0.2f);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(AnimationTest, RigsOfDifferentSkeletonsBindOneClipEachToTheirOwnBones) {
    content.Add("cycle.controller", R"({"layers": [{"states": [{"name": "b", "clip": "cycle.anim"}]}]})");
    const auto spawn = [](const char* children) {
        return Spawn(R"({"components": [{"class": "Animator", "controller": "cycle.controller"}], "children": [)" +
                     std::string(children) + "]}");
    };
    // The same skeleton twice; one without the spine, whose thigh then comes first; one with the thigh elsewhere.
    const char* whole = R"({"name": "Bip001", "children": [{"name": "Bip001 Spine"}, {"name": "Bip001 L Thigh"}]})";
    // Bound one after another, these let a wrong reuse of the previous rig's binding show: the
    // second and the fourth differ from the one before them in which bones there are or where they
    // stand.
    const Handle<SceneObject> bodies[] = {
        spawn(whole), spawn(R"({"name": "Bip001", "children": [{"name": "Bip001 L Thigh"}]})"), spawn(whole),
        spawn(R"({"name": "Hips", "children": [{"name": "Bip001 L Thigh"}]}, {"name": "Bip001",
                  "children": [{"name": "Bip001 Spine"}]})")};
    RunSeconds(0.5);
    for (const Handle<SceneObject>& each : bodies) {
        const Handle<Transform> spine = each->GetTransform()->FindDeep("Bip001 Spine");
        EXPECT_NEAR(each->GetTransform()->FindDeep("Bip001 L Thigh")->LocalPosition().x, 0.5f, 0.05f);
        // The second body has no spine; its thigh is checked all the same.
        if (spine)
            EXPECT_NEAR(spine->LocalPosition().x, 0.5f, 0.05f);
    }
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(AnimationTest, ACrowdBindsInOnePassAlsoWhenItsTreesAreDestroyedMeanwhile) {
    // One animator in the middle of the crowd destroys, as it enters its state, the bones of some of the others and
    // whole bodies of others, before and after it in the same pass.
    content.Add("cycle.controller", R"({"layers": [{"states": [{"name": "b", "clip": "cycle.anim"}]}]})");
    content.Add("doom.controller", R"({"layers": [{"states": [{"name": "b", "clip": "cycle.anim",
        "behaviours": [{"class": "StateReporter", "label": "doom", "destroysTagged": "Doomed"}]}]}]})");
    const auto spawn = [](const char* controller, const char* bodyTag, const char* bonesTag) {
        return Spawn(fmt::format(R"({{"tag": "{}", "components": [{{"class": "Animator", "controller": "{}"}}],
            "children": [{{"name": "Bip001", "tag": "{}", "children": [{{"name": "Bip001 Spine"}},
                                                                        {{"name": "Bip001 L Thigh"}}]}}]}})",
                                 bodyTag, controller, bonesTag));
    };
    std::vector<Handle<SceneObject>> crowd;
    for (int i = 0; i < 40; ++i) {
        // Goes in between the twentieth and the twenty-first of the crowd, so that there are
        // doomed trees on both sides of it.
        if (i == 20)
            spawn("doom.controller", "Untagged", "Untagged");
        // The remainder of i / 3 decides the fate: 0 stays whole, 1 loses the whole body, 2 keeps
        // its body and animator but loses "Bip001" with both bones.
        crowd.push_back(
            spawn("cycle.controller", i % 3 == 1 ? "Doomed" : "Untagged", i % 3 == 2 ? "Doomed" : "Untagged"));
    }
    RunSeconds(0.5);
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(static_cast<bool>(crowd[i]), i % 3 != 1) << i;
        const Handle<Transform> thigh = crowd[i] ? crowd[i]->GetTransform()->FindDeep("Bip001 L Thigh") : nullptr;
        EXPECT_EQ(static_cast<bool>(thigh), i % 3 == 0) << i;
        // The whole ones must have moved normally, 0.5 s into the loop, although others
        // disappeared during the pass that bound them.
        if (thigh)
            EXPECT_NEAR(thigh->LocalPosition().x, 0.5f, 0.05f) << i;
    }
    EXPECT_EQ(log.Count("entered doom"), 1);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(AnimationTest, TheClipPlayerPlaysByName) {
    SpawnBody(R"({"class": "ClipPlayer", "clip": "cycle.anim"})");
    const auto player = body->GetComponent<ClipPlayer>();
    RunSeconds(1.5);
    EXPECT_TRUE(player->IsPlaying("cycle"));
    // The clip started by itself, and 1.5 s of a loop of one second are at 0.5.
    EXPECT_NEAR(Spine(), 0.5f, kTolerance);

    // A name that is not known yet is answered with false, without stopping what plays.
    EXPECT_FALSE(player->Play("Door/open"));
    // A clip can be given a name other than its file's. A slash in it is part of the name, not a
    // path.
    player->AddClip(Clip("ramp"), "Door/open");
    EXPECT_TRUE(player->Play("Door/open"));
    RunSeconds(0.6);
    // "cycle" is no longer playing, so stopping it must leave "Door/open" alone.
    player->Stop("cycle");
    // Playing the clip that already runs goes on with it: 0.6 + 0.5 = 1.1 s, past its end at 1 s.
    // A restart would leave it playing at 0.5.
    player->Play("Door/open");
    RunSeconds(0.5);
    EXPECT_FALSE(player->IsPlaying());
    // A clip that runs out leaves its last pose and does not return the bone to rest.
    EXPECT_NEAR(Spine(), 1, kTolerance);

    SpawnBody(R"({"class": "ClipPlayer", "clip": "cycle.anim"})");
    // Set before the first frame, which is when a clip would otherwise start by itself.
    body->GetComponent<ClipPlayer>()->playAutomatically = false;
    RunFrames(2);
    EXPECT_EQ(Spine(), -1);
}

TEST_F(AnimationTest, APathIsTheFirstThatMatchesAlsoWhenItExtendsAnother) {
    // Only the second arm's hand has a finger of its own; the first arm's hand comes first, with one further down.
    content.Add("reach.anim", R"({"tracks": [{"path": "Arm/Hand", "position": [[0, 1, 0, 0]]},
                                             {"path": "Arm/Hand/Finger", "position": [[0, 2, 0, 0]]}]})");
    body = Spawn(R"({"components": [{"class": "ClipPlayer", "clip": "reach.anim"}], "children": [
        {"name": "Arm", "children": [{"name": "Hand", "children": [{"name": "Palm", "children": [{"name": "Finger"}]}]}]},
        {"name": "Arm", "children": [{"name": "Hand", "children": [{"name": "Finger"}]}]}]})");
    RunFrames(2);
    const auto& arms = body->GetTransform()->ChildPointers();
    ASSERT_EQ(arms.size(), 2u);
    // The shorter path stops at the first arm's hand, but the longer one must not be bound to that
    // hand's tree: its finger lies below "Palm", so the full path fits only in the second arm.
    EXPECT_EQ(arms[0]->ChildPointers()[0]->LocalPosition().x, 1);
    EXPECT_EQ(arms[0]->FindDeep("Finger")->LocalPosition().x, 0);
    // The second hand is passed through on the way to its finger but is not moved itself.
    EXPECT_EQ(arms[1]->ChildPointers()[0]->LocalPosition().x, 0);
    EXPECT_EQ(arms[1]->ChildPointers()[0]->ChildPointers()[0]->LocalPosition().x, 2);
}

TEST_F(AnimationTest, TracksOfOnePathMoveOneObjectAlsoWhenOnlyItsLastNameMatches) {
    // Neither path is there: each last name finds its own arm below, the one that is a name's start too included.
    content.Add("wave.anim", R"({"tracks": [{"path": "Body/Arm1", "position": [[0, 1, 0, 0]]},
                                            {"path": "Arm10", "position": [[0, 3, 0, 0]]},
                                            {"path": "Body/Arm1", "rotation": [[0, 0, 90, 0]]}]})");
    body = Spawn(R"({"components": [{"class": "ClipPlayer", "clip": "wave.anim"}], "children": [
        {"name": "Torso", "children": [{"name": "Arm10"}, {"name": "Arm1"}]}]})");
    RunFrames(2);
    const Handle<Transform> torso = body->GetTransform()->Find("Torso");
    // Position and rotation come from two tracks with another path between them, and both must
    // reach the same object.
    EXPECT_EQ(torso->Find("Arm1")->LocalPosition().x, 1);
    EXPECT_NEAR(torso->Find("Arm1")->LocalEulerAngles().y, 90, 0.01f);
    // "Arm1" is the start of "Arm10", so a comparison that stopped after the shorter name could
    // give one arm the other's track.
    EXPECT_EQ(torso->Find("Arm10")->LocalPosition().x, 3);
    EXPECT_EQ(torso->Find("Arm10")->LocalEulerAngles().y, 0);
    EXPECT_EQ(torso->LocalPosition().x, 0);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(AnimationTest, BonesAreFoundByTheirWholeNames) {
    // Under a parent that a track names first, each name is compared among siblings that it begins, that begin it,
    // that differ from it only in the last byte (also within a letter of several bytes), or that share it.
    const std::string longName(70, 'x');
    // Each path has an x of its own, so a wrong value on a bone tells which track reached it.
    const std::pair<std::string, int> moved[] = {{"Holder", 100},
                                                 {"Holder/Bone1", 1},
                                                 {"Holder/Bone", 2},
                                                 {"Holder/BoneB", 3},
                                                 {"Holder/" + longName + "b", 4},
                                                 {"Holder/Hüftf", 5},
                                                 {"Holder/左手", 6},
                                                 {"Holder/Twin", 7},
                                                 {"Holder/Twin/Tip", 8},
                                                 {"Missing/Bone10", 9}};
    std::string tracks;
    for (const auto& [path, x] : moved)
        tracks += fmt::format(R"({{"path": "{}", "position": [[0, {}, 0, 0]]}},)", path, x);
    // A path that ends in a slash names the object before the slash, here the holder, which must
    // end up with scale 2.
    content.Add("names.anim", R"({"tracks": [)" + tracks + R"({"path": "Holder/Bone1", "rotation": [[0, 0, 90, 0]]},
        {"path": "Holder/", "scale": [[0, 2, 2, 2]]}, {"path": "", "scale": [[0, 3, 3, 3]]}]})");
    // "Deep" comes before "Holder", so the last name "Bone10" finds the one below "Deep" first.
    // The holder's own "Bone10" must then stay unmoved.
    body = Spawn(fmt::format(R"({{"components": [{{"class": "ClipPlayer", "clip": "names.anim"}}], "children": [
        {{"name": "Deep", "children": [{{"name": "Bone10"}}]}},
        {{"name": "Holder", "children": [{{"name": "Bone10"}}, {{"name": "Bone1"}}, {{"name": "Bone"}}, {{"name": "BoneA"}},
            {{"name": "BoneB"}}, {{"name": "{0}a"}}, {{"name": "{0}b"}}, {{"name": "Hüfte"}}, {{"name": "Hüftf"}},
            {{"name": "左手指"}}, {{"name": "左手"}}, {{"name": "Twin", "children": [{{"name": "Tip"}}]}},
            {{"name": "Twin", "children": [{{"name": "Tip"}}]}}]}}]}})",
                             longName));
    RunFrames(2);
    const Transform& root = body->OwnTransform();
    const Transform& holder = *root.FindPointer("Holder");
    // Holder's children in order: Bone10, Bone1, Bone, BoneA, BoneB, the long names, Hüfte, Hüftf, 左手指, 左手, Twin,
    // Twin.
    const float childrenX[] = {0, 1, 2, 0, 3, 0, 4, 0, 5, 0, 6, 7, 0};
    for (size_t index = 0; index < std::size(childrenX); ++index)
        EXPECT_EQ(holder.ChildPointers()[index]->LocalPosition().x, childrenX[index]) << index;
    // Of two siblings with one name the first is taken, and the path that goes on below it stays
    // in that same twin.
    EXPECT_EQ(holder.ChildPointers()[11]->ChildPointers()[0]->LocalPosition().x, 8);
    EXPECT_EQ(holder.ChildPointers()[12]->ChildPointers()[0]->LocalPosition().x, 0);
    EXPECT_EQ(root.FindPointer("Deep/Bone10")->LocalPosition().x, 9);
    EXPECT_EQ(holder.LocalPosition().x, 100);
    EXPECT_NEAR(holder.FindPointer("Bone1")->LocalEulerAngles().y, 90, 0.01f);
    EXPECT_EQ(holder.FindPointer("Bone10")->LocalEulerAngles().y, 0);
    EXPECT_THAT(holder.LocalScale(), IsAt(2, 2, 2));
    EXPECT_THAT(root.LocalScale(), IsAt(3, 3, 3));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(AnimationTest, ARigCountsEachOfItsBonesOnceWhileItLives) {
    // More bones than are referred to in one step, bound by two clips that share some; the test refers to every
    // third bone itself, and one bone goes before a rebinding.
    constexpr int kBones = 150;
    std::string bones;
    std::string first;
    std::string second;
    for (int i = 0; i < kBones; ++i) {
        // Each bone's number is also its x in the first clip, which later shows whether the tracks
        // are still on the right bones.
        bones += fmt::format(R"({}{{"name": "B{}"}})", i ? "," : "", i);
        if (i < 100)
            first += fmt::format(R"({{"path": "Bip/B{0}", "position": [[0, {0}, 0, 0]]}},)", i);
        if (i >= 50)
            second += fmt::format(R"({{"path": "Bip/B{0}", "rotation": [[0, 0, 90, 0]]}},)", i);
    }
    // Bones 0 to 99 are in the first clip and 50 to 149 in the second, so 50 to 99 are in both.
    // Bones 3 and 60 also have a second track within one clip. None of that may make a bone count
    // twice.
    content.Add("first.anim", R"({"tracks": [)" + first + R"({"path": "Bip/B3", "scale": [[0, 2, 2, 2]]}]})");
    content.Add("second.anim", R"({"tracks": [)" + second + R"({"path": "Bip/B60", "scale": [[0, 2, 2, 2]]}]})");
    body = Spawn(R"({"children": [{"name": "Bip", "children": [)" + bones + "]}]}");
    const auto bone = [this](int i) { return body->OwnTransform().FindPointer("Bip")->ChildPointers()[i]; };
    std::vector<Handle<Transform>> held;
    std::vector<uint32_t> unplayed(kBones, 0);
    for (int i = 0; i < kBones; i += 3)
        held.push_back(bone(i));
    // Counted in a second loop, once the test holds its own handles, so that these are already
    // part of the number.
    for (int i = 0; i < kBones; i += 3)
        unplayed[i] = bone(i)->GetAnchor()->Count();

    const Handle<ClipPlayer> player = body->AddComponent<ClipPlayer>();
    player->AddClip(Clip("first"), "first");
    player->AddClip(Clip("second"), "second");
    player->Play("first");
    RunFrames(2);
    player->Play("second");
    RunFrames(2);
    ASSERT_EQ(bone(99)->LocalPosition().x, 99);
    ASSERT_NEAR(bone(149)->LocalEulerAngles().y, 90, 0.01f);
    std::vector<uint32_t> played(kBones);
    // The temporary handle from `bone` is part of each count taken here, the same before and
    // after, so it cancels out in the comparisons.
    for (int i = 0; i < kBones; ++i)
        played[i] = bone(i)->GetAnchor()->Count();
    for (int i = 0; i < kBones; i += 3)
        EXPECT_EQ(played[i], unplayed[i] + 1) << i;

    // The children after it move up by one: index 98 is now bone 99, and so on. The term (i >= 7)
    // in the checks below turns an index of now into the one of before.
    Objects::DestroyNow(bone(7)->GetSceneObject());
    player->Rebind();
    player->Play("first");
    RunFrames(2);
    EXPECT_EQ(bone(98)->LocalPosition().x, 99);
    // Rebinding must neither add a second count nor drop the first, also for bones from 100 on,
    // which only the second clip moves.
    for (int i = 0; i < kBones - 1; ++i)
        EXPECT_EQ(bone(i)->GetAnchor()->Count(), played[i + (i >= 7)]) << i;

    Objects::DestroyNow(player);
    RunFrames();
    // Once the player is gone each bone has lost exactly the one count that the rig had. The
    // handles of the test must still lead to living bones.
    for (int i = 0; i < kBones - 1; ++i)
        EXPECT_EQ(bone(i)->GetAnchor()->Count(), played[i + (i >= 7)] - 1) << i;
    for (size_t i = 0; i < held.size(); ++i)
        EXPECT_TRUE(held[i]) << i;
    Objects::DestroyNow(body);
    RunFrames();
    // A handle keeps no object alive: with the body destroyed, each of them answers false although
    // the test still holds it.
    for (const Handle<Transform>& each : held)
        EXPECT_FALSE(each);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(AnimationTest, EachKindOfChannelMixesWithWhatItsBoneHadWhenFirstNamed) {
    // At half weight a layer shows half of its bones' rest values. The bones are moved after they are made and before
    // the first mix; the tracks take turns between bones and kinds, and a later clip names another kind of a bone
    // that is bound already, after that bone moved again, and a bone of its own.
    content.Add("all.anim", R"({"tracks": [{"path": "Z", "scale": [[0, 1, 1, 1]]},
                                           {"path": "X", "rotation": [[0, 0, 0, 0]]},
                                           {"path": "Y", "position": [[0, 0, 0, 0]]},
                                           {"path": "X", "position": [[0, 0, 0, 0]]},
                                           {"path": "X", "scale": [[0, 1, 1, 1]]},
                                           {"path": "Y", "rotation": [[0, 0, 0, 0]]}]})");
    content.Add("more.anim", R"({"tracks": [{"path": "W", "position": [[0, 0, 0, 0]]},
                                            {"path": "Z", "position": [[0, 0, 0, 0]]}]})");
    content.Add("half.controller", R"({"layers": [
        {"weight": 0.5, "states": [{"name": "all", "clip": "all.anim"}]},
        {"name": "Top", "weight": 0.5, "states": [{"name": "none"}, {"name": "more", "clip": "more.anim"}]}]})");
    body = Spawn(R"({"components": [{"class": "Animator", "controller": "half.controller"}], "children": [
        {"name": "X"}, {"name": "Y"}, {"name": "Z", "position": [0, 0, 7]}, {"name": "W"}]})");
    animator = body->GetComponent<Animator>();
    const Handle<Transform> x = Bone("X"), y = Bone("Y"), z = Bone("Z"), w = Bone("W");
    // Moved before the first mix, so these values, not the ones from the spawn, are what the bones
    // rest at.
    x->LocalPosition({2, 0, 0});
    x->LocalEulerAngles({0, 40, 0});
    x->LocalScale({2, 2, 2});
    y->LocalPosition({0, 3, 0});
    z->LocalScale({4, 4, 4});
    RunFrames(2);
    // Halves of rest and clip: position (2 + 0) / 2 = 1, angle (40 + 0) / 2 = 20, scale (2 + 1) /
    // 2 = 1.5. Two frames have run, so a mix that took its own result for rest would already be at
    // 0.5.
    EXPECT_THAT(x->LocalPosition(), IsAt(1, 0, 0));
    EXPECT_NEAR(x->LocalEulerAngles().y, 20, 0.01f);
    EXPECT_THAT(x->LocalScale(), IsAt(1.5f, 1.5f, 1.5f));
    EXPECT_THAT(y->LocalPosition(), IsAt(0, 1.5f, 0));
    EXPECT_NEAR(Quaternion::Angle(y->LocalRotation(), Quaternion::Identity()), 0, 0.01f);
    // Z's scale rests at 4 and the clip gives 1: (4 + 1) / 2 = 2.5.
    EXPECT_THAT(z->LocalScale(), IsAt(2.5f, 2.5f, 2.5f));

    // Z has been bound since the first mix, through its scale, and its rest position of 7 was
    // taken then. W is named by no clip yet, so it has no rest values so far.
    z->LocalPosition({0, 0, 9});
    w->LocalPosition({5, 0, 0});
    animator->Play("more", animator->GetLayerIndex("Top"));
    RunFrames(2);
    // Half of 7, not of the 9 that Z was moved to after it was bound.
    EXPECT_THAT(z->LocalPosition(), IsAt(0, 0, 3.5f));
    // W is first named by this clip, so its rest is where it stands now: half of 5.
    EXPECT_THAT(w->LocalPosition(), IsAt(2.5f, 0, 0));
    EXPECT_THAT(x->LocalPosition(), IsAt(1, 0, 0));
    EXPECT_EQ(log.Errors(), "");
}

/// A bone moved, turned or scaled after a clip is told to play and before its first frame: what the clip then leaves
/// of the bone, where it mixes at half weight and after it stops, is what it leaves of a bone that stood so at play.
TEST_F(AnimationTest, ABoneMovedBetweenPlayAndTheFirstFrameRestsWhereItWasMoved) {
    // X is moved along each channel; Y is named by the clip too and left alone.
    content.Add("pose.anim", R"({"tracks": [{"path": "X", "position": [[0, 0, 0, 0], [1, 1, 0, 0]]},
                                            {"path": "X", "rotation": [[0, 0, 0, 0]]},
                                            {"path": "X", "scale": [[0, 1, 1, 1]]},
                                            {"path": "Y", "position": [[0, 0, 0, 0]]}]})");
    content.Add("half.controller", R"({"layers": [
        {"weight": 0.5, "states": [{"name": "none"}, {"name": "pose", "clip": "pose.anim"}]}]})");
    ScriptFixture lua;
    struct Move {
        const char* what;
        std::function<void(const Handle<Transform>&)> move;
    };
    const auto script = [&lua](const char* code) {
        // Takes the code pointer by value, since the parameter is gone when the move runs. The
        // script environment is taken by reference and must outlive the moves.
        return [&lua, code](const Handle<Transform>& bone) {
            lua.Set("bone", bone);
            EXPECT_TRUE(lua.Run(code));
        };
    };
    // Beyond the local setters: the world's, the relative ones, and from a script.
    const Move moves[] = {
        {"placed in the world",
         [](const Handle<Transform>& bone) {
             bone->Position({7, 1, 0});
         }},
        {"turned in the world", [](const Handle<Transform>& bone) { bone->Rotation(Quaternion::Euler(30, 0, 0)); }},
        {"stepped",
         [](const Handle<Transform>& bone) {
             bone->Translate({1, 0, 0});
         }},
        {"made to look",
         [](const Handle<Transform>& bone) {
             bone->LookAt({0, 5, 5});
         }},
        {"put back at rest", [](const Handle<Transform>& bone) { bone->ResetLocalPose(); }},
        {"spun by a script", script("bone:Rotate(Host.Vector3(0, 0, 45))")},
        {"stepped by a script", script("bone:Translate(Host.Vector3(0, 2, 0))")},
        {"moved under another object, keeping its place in the world",
         [](const Handle<Transform>& bone) { bone->SetParent(bone->Parent()->FindDeep("Holder"), true); }},
    };
    const auto spawn = [&] {
        // The holder stands at (1, 1, 0) with scale 2, so that X, put below it with its place in
        // the world kept, gets other local values: position (0.5, -0.5, 0) instead of (2, 0, 0).
        const Handle<SceneObject> made =
            Spawn(R"({"components": [{"class": "Animator", "controller": "half.controller"}],
            "children": [{"name": "X", "position": [2, 0, 0], "scale": [2, 2, 2]}, {"name": "Y", "position": [0, 6, 0]},
                         {"name": "Holder", "position": [1, 1, 0], "scale": [2, 2, 2]}]})");
        made->GetTransform()->FindDeep("X")->LocalEulerAngles({0, 20, 0});
        return made;
    };
    // Ten numbers for each bone: position, scale and the rotation's four parts. The rotation is
    // compared as it is stored, because the same turn can be written as different angles.
    const auto pose = [](const Handle<SceneObject>& made) {
        std::vector<float> values;
        for (const char* name : {"X", "Y"}) {
            const Handle<Transform> bone = made->GetTransform()->FindDeep(name);
            const Quaternion turn = bone->LocalRotation();
            for (const Vector3& part : {bone->LocalPosition(), bone->LocalScale()})
                values.insert(values.end(), {part.x, part.y, part.z});
            values.insert(values.end(), {turn.x, turn.y, turn.z, turn.w});
        }
        return values;
    };
    const auto asLate = [&](const Handle<SceneObject>& late) {
        return testing::Pointwise(testing::FloatNear(kTolerance), pose(late));
    };
    // Each way of telling a layer what to play binds ahead of the first frame.
    const std::pair<const char*, std::function<void(Animator&)>> starts[] = {
        {"played", [](Animator& animator) { animator.Play("pose"); }},
        {"played from the middle", [](Animator& animator) { animator.Play("pose", 0, 0.5f); }},
        {"faded in", [](Animator& animator) { animator.CrossFade("pose", 0.1f); }},
    };
    for (const auto& [how, start] : starts) {
        for (const Move& each : moves) {
            SCOPED_TRACE(std::string(each.what) + ", " + how);
            // The one is told to play before the move, the other after.
            const Handle<SceneObject> early = spawn(), late = spawn();
            start(*early->GetComponent<Animator>());
            each.move(early->GetTransform()->FindDeep("X"));
            each.move(late->GetTransform()->FindDeep("X"));
            start(*late->GetComponent<Animator>());
            for (int frame = 0; frame < 2; ++frame) {
                RunFrames();
                EXPECT_THAT(pose(early), asLate(late)) << "frame " << frame;
            }
            // Once stopped, the bones show their rest values alone, so an error in these is no
            // longer halved by the mix.
            for (const Handle<SceneObject>& made : {early, late})
                made->GetComponent<Animator>()->Play("none");
            RunFrames();
            EXPECT_THAT(pose(early), asLate(late)) << "stopped";
            // Clears the scene, since the next turn spawns a fresh pair.
            Objects::DestroyNow(early);
            Objects::DestroyNow(late);
        }
    }
    EXPECT_EQ(log.Errors(), "");
}

/// The same where the bone is posed by a player of its own in the first frame, before the animator's first mix.
TEST_F(AnimationTest, ABonePosedByAnotherPlayerInTheFirstFrameRestsWhereThatLeftIt) {
    content.Add("pose.anim", R"({"tracks": [{"path": "X", "position": [[0, 0, 0, 0], [1, 1, 0, 0]]}]})");
    // The other player holds X at 5, from the same object or from the one above.
    for (const char* path : {"X", "Body/X"}) {
        content.Add(
            fmt::format("hold{}.anim", path[0]),
            fmt::format(R"({{"wrap": "loop", "tracks": [{{"path": "{}", "position": [[0, 5, 0, 0]]}}]}})", path));
        // Starts in a state without a clip and holds X only when told to. The "holding" one below
        // does so from its first frame, without a call.
        content.Add(
            fmt::format("hold{}.controller", path[0]),
            fmt::format(
                R"({{"layers": [{{"states": [{{"name": "none"}}, {{"name": "hold", "clip": "hold{}.anim"}}]}}]}})",
                path[0]));
        content.Add(
            fmt::format("holding{}.controller", path[0]),
            fmt::format(R"({{"layers": [{{"states": [{{"name": "hold", "clip": "hold{}.anim"}}]}}]}})", path[0]));
    }
    // Has the same clip and weight as "posing", but waits in "none" until it is played. That call
    // is what makes it bind ahead of the first frame.
    content.Add("half.controller", R"({"layers": [
        {"weight": 0.5, "states": [{"name": "none"}, {"name": "pose", "clip": "pose.anim"}]}]})");
    content.Add("posing.controller",
                R"({"layers": [{"weight": 0.5, "states": [{"name": "pose", "clip": "pose.anim"}]}]})");
    struct Other {
        const char* what;
        // The component that poses X before the animator, as it is where that animator binds ahead and where not.
        std::string early, first;
        bool above = false;
        // Tells it to play, where it binds ahead.
        std::function<void(Component&)> play = [](Component&) {};
    };
    // Only for the cases whose other player is an animator; the cast by reference would throw for
    // a clip player.
    const auto playHold = [](Component& other) { dynamic_cast<Animator&>(other).Play("hold"); };
    const Other others[] = {
        {"a clip player", R"({"class": "ClipPlayer", "clip": "holdX.anim"})",
         R"({"class": "ClipPlayer", "clip": "holdX.anim"})"},
        {"an animator also told to play ahead", R"({"class": "Animator", "controller": "holdX.controller"})",
         R"({"class": "Animator", "controller": "holdingX.controller"})", false, playHold},
        {"a clip player of the object above", R"({"class": "ClipPlayer", "clip": "holdB.anim"})",
         R"({"class": "ClipPlayer", "clip": "holdB.anim"})", true},
        {"an animator of the object above, also told to play ahead",
         R"({"class": "Animator", "controller": "holdB.controller"})",
         R"({"class": "Animator", "controller": "holdingB.controller"})", true, playHold},
    };
    // Answers the other player and the animator.
    const auto spawn = [&](const Other& other, const std::string& player, const char* controller) {
        const std::string animator = fmt::format(R"({{"class": "Animator", "controller": "{}"}})", controller);
        const char* const bone = R"({"name": "X", "position": [2, 0, 0]})";
        // The player is put on the object above or ahead of the animator on the same object, so
        // that it poses X first in each frame.
        const Handle<SceneObject> made =
            other.above ? Spawn(fmt::format(R"({{"components": [{}], "children": [{{"name": "Body", "components": [{}],
                                                "children": [{}]}}]}})",
                                            player, animator, bone))
                        : Spawn(fmt::format(R"({{"components": [{}, {}], "children": [{}]}})", player, animator, bone));
        const Handle<SceneObject> body = other.above ? made->GetTransform()->Find("Body")->GetSceneObject() : made;
        // The player is the component at index 1. The animator follows it at 2, or is at 1 on
        // "Body" when it has that object to itself.
        return std::tuple(made, made->Components()[1].Get(), body->Components()[other.above ? 1 : 2].Get());
    };
    for (const Other& other : others) {
        // The animator of the one is told to play ahead of its first frame; that of the other plays its first state
        // there.
        const auto [early, earlyPlayer, earlyAnimator] = spawn(other, other.early, "half.controller");
        // This one is the measure: it binds in its first frame, after the other player has posed
        // X, so its rest is what that player left.
        const auto [first, firstPlayer, firstAnimator] = spawn(other, other.first, "posing.controller");
        // Both calls come before a frame has run, so X still stands at 2 when the animator binds.
        // Its rest must nevertheless become what the other player makes of X in the frame.
        other.play(*earlyPlayer);
        dynamic_cast<Animator&>(*earlyAnimator).Play("pose");
        for (int frame = 0; frame < 3; ++frame) {
            RunFrames();
            EXPECT_THAT(early->GetTransform()->FindDeep("X")->LocalPosition(),
                        IsNear(first->GetTransform()->FindDeep("X")->LocalPosition(), kTolerance))
                << other.what << ", frame " << frame;
        }
        Objects::DestroyNow(early);
        Objects::DestroyNow(first);
    }
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(AnimationTest, ScriptsRenameAddAndDestroyBonesAndTheAnimatorWhileTheyHoldThem) {
    content.Add("cycle.controller", R"({"layers": [{"states": [{"name": "b", "clip": "cycle.anim"}]}]})");
    SpawnBody(R"({"class": "Animator", "controller": "cycle.controller"})");
    ScriptFixture lua;
    lua.Set("body", body);
    lua.Set("animator", animator);
    // The new thigh stands at 0 and reaches 0.5 after the second update, because the rebinding
    // keeps the clip's time: 0.25 + 0.25. The old thigh returns to its rest at -1. After the
    // animator is destroyed, the script's handles to the bones must still work.
    EXPECT_TRUE(lua.Run(R"(
        local hips = body:GetTransform():Find("Bip001")
        thigh = hips:Find("Bip001 L Thigh")
        spine = hips:Find("Bip001 Spine")
        animator:Update(0.25)
        assert(math.abs(thigh.LocalPosition.x - 0.25) < 0.001)
        -- A new thigh takes the old one's name, which goes back to where it stood; the spine goes.
        thigh:GetSceneObject().Name = "Old Thigh"
        newThigh = Host.SceneObject.Create("Bip001 L Thigh", hips):GetTransform()
        Host.Objects.DestroyNow(spine:GetSceneObject())
        animator:Rebind()
        animator:Update(0.25)
        assert(math.abs(newThigh.LocalPosition.x - 0.5) < 0.001)
        assert(thigh.LocalPosition.x == -1 and IsNull(spine))
        Host.Objects.DestroyNow(animator)
        assert(IsNull(animator) and not IsNull(thigh) and not IsNull(newThigh))
        thigh.LocalPosition = Host.Vector3(3, 0, 0))"));
    // With the animator gone, frames must not move either thigh: one stays where the script put
    // it, the other at its last pose.
    RunFrames(2);
    EXPECT_EQ(lua.Eval<float>("thigh.LocalPosition.x"), 3);
    EXPECT_NEAR(lua.Eval<float>("newThigh.LocalPosition.x"), 0.5f, kTolerance);
    Objects::DestroyNow(body);
    // The script still holds both bones, but they went with the body and must read as null.
    EXPECT_TRUE(lua.Eval<bool>("IsNull(thigh) and IsNull(newThigh)"));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(AnimationTest, ScriptsLoadAndPlay) {
    content.Add("two.controller", R"({"layers": [{"states": [{"name": "a"}, {"name": "b", "clip": "ramp.anim"}]}]})");
    SpawnBody(R"({"class": "Animator"})");
    ScriptFixture lua;
    lua.Set("animator", animator);
    // Here the animator gets its controller only after it was spawned. The play starts at a
    // quarter of the clip's single second, and the update adds another, which makes 0.5.
    EXPECT_TRUE(lua.Run(R"(
        local request = Host.BuiltInStore.LoadAsync("two")
        request:Wait()
        animator.controller = request.Result
        animator:Play("b", 0, 0.25)
        animator:Update(0.25)
        assert(animator:GetCurrentState(0):IsName("b") and Host.BuiltInStore.Load("ramp").Length == 1))"));
    EXPECT_NEAR(Spine(), 0.5f, kTolerance);
}

TEST_F(AnimationTest, BadFilesNameTheField) {
    // Each case is a file name, its text and a part of the message that must lead to the mistake.
    // Tracks are counted from 1 in these messages.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"bad.anim", R"({"tracks": [{"position": [[0, 1]]}]})", "track 1, field \"position\""},
        {"bad.anim", R"({"tracks": [{"path": "Arm", "scale": [[1, 0, 0, 0], [0, 0, 0, 0]]}]})", "out of order"},
        {"bad.anim", R"({"wrap": "forever"})", "once, loop"},
        {"bad.controller", R"({"layers": [{"states": []}]})", "field \"states\""},
        {"bad.controller", R"({"layers": [{"states": [{"name": "a", "transitions": [{"to": "b"}]}]}]})", "state \"b\""},
        {"bad.controller", R"({"layers": [{"states": [{"name": "a", "speedParameter": "x"}]}]})", "parameter \"x\""},
        {"bad.controller", R"({"layers": [{"states": [{"name": "a", "behaviours": [{"class": "Animator"}]}]}]})",
         "no StateBehaviour"},
    };
    for (const auto& [file, json, hint] : cases) {
        // Each case must produce its own message, so the one from the case before must not be
        // there to match.
        log.Clear();
        const TestContent bad({{file, json}});
        // A file that cannot be read gives an empty handle and a line in the log; nothing is
        // thrown to the caller.
        EXPECT_FALSE(BuiltInStore::Load("bad")) << json;
        EXPECT_THAT(log.Errors(), testing::AllOf(HasSubstr(file), HasSubstr(hint)));
    }
}

} // namespace
