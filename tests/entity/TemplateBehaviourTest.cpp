/*
 * Runs the behaviours that templates attach to objects and checks what they do to transforms,
 * materials, renderers and animation players. Each test spawns objects from JSON, lets simulated
 * frames or seconds pass, and reads the result from the components or from a drawn picture. Values
 * in the JSON are there when a component starts, while meshes and materials are set after the
 * spawn and before the first frame. The expected numbers rest on 50 frames a second, a step of
 * 0.02 seconds.
 */
#include "entity/behaviours/ObjLookAtCamera.h"
#include "entity/behaviours/PhantomCreator.h"
#include "entity/behaviours/SwingBone.h"
#include "entity/behaviours/UEAttachToBone.h"
#include "entity/behaviours/UEBezierMove.h"
#include "host/animation/ClipPlayer.h"
#include "host/asset/BuiltInStore.h"
#include "host/render/RenderHooks.h"
#include "host/render/SkinnedMeshRenderer.h"
#include "render/camera/UECamera.h"
#include "support/ScriptFixture.h"
#include "support/StageTest.h"

using namespace RUDavado;
using namespace Testing;

namespace {

class TemplateBehaviourTest : public StageTest {
protected:
    Handle<SceneObject> Spawn(std::string_view json) {
        // A new name for each spawn, Effect/Spawned1, Effect/Spawned2 and so on, so that a load by
        // name cannot find the template of an earlier call.
        const std::string name = "Effect/Spawned" + std::to_string(++mCount);
        AddContent(name + ".template", json);
        return BuiltInStore::Load<Template>(name)->Instantiate();
    }

private:
    int mCount = 0;
};

TEST_F(TemplateBehaviourTest, AfterImagesStayInPlaceAndFade) {
    MainCamera()->Camera()->backgroundColor = Color::White();
    // The runner's scale applies to its child too: the shield at height 3 stands at 1.5 in the
    // world, which is where its pixel is read below.
    const auto runner = Spawn(R"({"position": [-1, 0, 0], "scale": 0.5,
        "components": [{"class": "PhantomCreator", "interval": 0}, {"class": "SkinnedMeshRenderer"}],
        "children": [{"name": "Shield", "position": [0, 3, 0], "components": [{"class": "MeshRenderer"}]}]})");
    runner->GetComponent<SkinnedMeshRenderer>()->mesh = Mesh::Quad();
    runner->GetTransform()->Find("Shield")->GetComponent<MeshRenderer>()->mesh = Mesh::Quad();
    RunFrames();
    ScriptFixture lua;
    lua.Set("trail", runner->GetComponent<PhantomCreator>());
    ASSERT_TRUE(lua.Run("trail:InitPhantomCreator(100, trail.lifeCycle)"));
    // The runner steps aside, so whatever is drawn around x = -1 from now on is an after-image and
    // not the runner.
    runner->GetTransform()->Position({1, 0, 0});

    const Color shade(21 / 255.0f, 19 / 255.0f, 54 / 255.0f);
    const Picture fresh = Draw();
    // A quad of side 1 at scale 0.5 reaches from -1.25 to -0.75 around x = -1. So -0.8 lies inside
    // the after-image and -0.7 just outside it.
    EXPECT_THAT(PixelAt(fresh, {-0.8f, 0, 0}), Shows(shade));
    EXPECT_THAT(PixelAt(fresh, {-0.7f, 0, 0}), Shows(Color::White()));
    EXPECT_THAT(PixelAt(fresh, {-1, 1.5f, 0}), Shows(shade)) << "a plain mesh is copied too";
    for (const auto& renderer : Objects::FindComponents<MeshRenderer>()) {
        if (renderer->Name() != "Shield") {
            const Color tint = renderer->SharedMaterial()->GetColor("_tintColor");
            // Only red, green and blue are compared, since alpha is free to change with the fade.
            EXPECT_EQ(Color(tint.r, tint.g, tint.b), shade) << "the after-image's own tint";
        }
    }
    RunSeconds(1.46);
    // Half faded, the after-image shows as an even mix of its shade and the white background.
    EXPECT_THAT(PixelAt(Draw(), {-1, 0, 0}), Shows(Color::Lerp(shade, Color::White(), 0.5f)));
    RunSeconds(0.3);
    // After 1.76 seconds in all, two mesh renderers are left: the shield's own and one
    // after-image. The skinned renderer of the runner is not among them. At 2.06 seconds the
    // after-image is gone.
    EXPECT_EQ(Objects::FindComponents<MeshRenderer>().size(), 2u) << "in its last half second";
    RunSeconds(0.3);
    EXPECT_EQ(Objects::FindComponents<MeshRenderer>().size(), 1u) << "the shield's own";
}

TEST_F(TemplateBehaviourTest, ATrailCopiesARendererThatAppearedOnlyAfterAScriptLooksAgain) {
    MainCamera()->Camera()->backgroundColor = Color::White();
    const auto runner = Spawn(R"({"position": [-1, 0, 0], "scale": 0.5,
        "components": [{"class": "PhantomCreator", "interval": 0.5}],
        "children": [{"name": "Cloak", "active": false, "components": [{"class": "SkinnedMeshRenderer"}]}]})");
    const Handle<Transform> cloak = runner->GetTransform()->Find("Cloak");
    cloak->GetComponent<SkinnedMeshRenderer>()->mesh = Mesh::Quad();
    ScriptFixture lua;
    lua.Set("trail", runner->GetComponent<PhantomCreator>());
    // The trail looks for renderers in this first frame, while the cloak is still inactive, and so
    // it misses it.
    RunFrames();
    cloak->OwnObject().SetActive(true);
    // Moves the runner away so that the cloak itself does not cover the pixel, draws, and moves it
    // back. The answer is true when something other than the white background is left at x = -1.
    const auto afterImageAtStart = [&] {
        runner->GetTransform()->Position({1, 0, 0});
        const bool shaded = !testing::Matches(Shows(Color::White()))(PixelAt(Draw(), {-1, 0, 0}));
        runner->GetTransform()->Position({-1, 0, 0});
        return shaded;
    };
    // Longer than the interval of 0.5 seconds, so an after-image was due by now if the trail had
    // known the cloak.
    RunSeconds(0.6);
    EXPECT_FALSE(afterImageAtStart()) << "the cloak was not there when the trail looked";

    // The script reads the interval before it changes it, which checks that the value from the
    // template reaches Lua. UpdateRenderers makes the trail look again, now with the cloak active.
    ASSERT_TRUE(lua.Run("assert(trail.interval == 0.5); trail.interval = 0; trail:UpdateRenderers()"));
    RunFrames();
    EXPECT_TRUE(afterImageAtStart());
    // A renderer whose object is switched off is left out, though the trail still knows it.
    cloak->OwnObject().SetActive(false);
    // Long enough for the after-images made while the cloak was on to run out. What remained after
    // that would have been made with the cloak switched off.
    RunSeconds(2.1);
    EXPECT_FALSE(afterImageAtStart());
    // Switched off, the trail takes its after-images with it.
    runner->GetComponent<PhantomCreator>()->Enabled(false);
    RunFrames();
    // The cloak has a skinned renderer, so any MeshRenderer found here would be an after-image.
    EXPECT_TRUE(Objects::FindComponents<MeshRenderer>().empty());
}

TEST_F(TemplateBehaviourTest, ATailLagsATurn) {
    const auto body = Spawn(R"({"position": [0, 1, 0], "rotation": [0, 10, 0], "children": [
        {"name": "Tail", "position": [0, 0, -1], "components": [{"class": "SwingBone", "drag": 30, "angelDrag": 5}],
         "children": [{"name": "Tip", "position": [0, 0, -1]}]}]})");
    const auto tail = body->GetTransform()->Find("Tail");
    // The frames before the turn let the bone take up its start pose, so that the jump from 10 to
    // 70 degrees is the only motion it has to follow.
    RunFrames(3);
    body->GetTransform()->EulerAngles({0, 70, 0});
    RunFrames();
    EXPECT_LT(Quaternion::Angle(tail->Rotation(), Quaternion::Euler(0, 10, 0)), 30);

    // An animation writes the resting pose in every frame.
    for (int frame = 0; frame < 100; ++frame) {
        // Without this the bone would go on from its own last result. Starting from the rest pose,
        // it settles on the body's rotation within the 100 frames, which are 2 seconds.
        tail->LocalRotation({});
        RunFrames();
    }
    EXPECT_LT(Quaternion::Angle(tail->Rotation(), body->GetTransform()->Rotation()), 2);
    // The bone made for the tip follows the tail's settings and is updated by it alone.
    const Handle<SwingBone> tip = tail->Find("Tip")->OwnObject().GetComponent<SwingBone>();
    ASSERT_TRUE(tip);
    EXPECT_FALSE(tip->IsRoot);
    tail->OwnObject().GetComponent<SwingBone>()->drag = 12;
    tail->OwnObject().GetComponent<SwingBone>()->angelDrag = 7;
    // One frame is enough for the tail to hand its changed drags to the tip.
    RunFrames();
    EXPECT_EQ(tip->drag, 12);
    EXPECT_EQ(tip->angelDrag, 7);
}

TEST_F(TemplateBehaviourTest, ATailTurnsPartWayBackAndPointsAtWhereItWas) {
    // At 50 frames a second the rotation lag keeps four fifths of last frame's turn, the position lag a half.
    const auto body = Spawn(R"({"rotation": [0, 10, 0], "children": [{"name": "Tail", "position": [0, 0, -1],
        "components": [{"class": "SwingBone", "drag": 25, "angelDrag": 10}]}]})");
    const auto tail = body->GetTransform()->Find("Tail");
    RunFrames(3);
    EXPECT_LT(Quaternion::Angle(tail->Rotation(), Quaternion::Euler(0, 10, 0)), 0.01f)
        << "a still body leaves its tail alone";
    // The step of 0.02 seconds makes the blend for angelDrag 10 * 0.02 = 0.2 and the one for drag
    // 25 * 0.02 = 0.5. A normalised linear blend of rotations covers 11.73 of the 60 degrees at
    // 0.2, not 12, which gives 21.73. From there 21.73 - 60 + 30 = -8.27.
    body->GetTransform()->EulerAngles({0, 70, 0});
    RunFrames();
    // 21.7 degrees after the rotation lag; pointing back at the last position turns it 60 more the other way, and
    // half of that is pulled back.
    EXPECT_LT(Quaternion::Angle(tail->Rotation(), Quaternion::Euler(0, -8.27f, 0)), 0.05f);

    // Pointing back turns about the world's vertical: a tilted tail keeps its tilt. With no position drag it
    // keeps last frame's pose whole.
    const auto tilted = Spawn(R"({"rotation": [0, 10, 0], "children": [{"name": "Tail", "position": [0, 0, -1],
        "rotation": [30, 0, 0], "components": [{"class": "SwingBone", "drag": 0, "angelDrag": 100}]}]})");
    RunFrames(3);
    // Here angelDrag 100 closes the whole rotation lag, so the tail first stands at 70. Pointing
    // back takes the 60 degrees off again, and with drag 0 nothing is returned: it ends at 10 with
    // its tilt of 30.
    tilted->GetTransform()->EulerAngles({0, 70, 0});
    RunFrames();
    EXPECT_LT(Quaternion::Angle(tilted->GetTransform()->Find("Tail")->Rotation(), Quaternion::Euler(30, 10, 0)), 0.05f);

    // Without affectChild a bone made for a child keeps what it was given on creation.
    const auto still = Spawn(R"({"children": [{"name": "Tail", "components": [{"class": "SwingBone", "drag": 30,
        "angelDrag": 5, "affectChild": false}], "children": [{"name": "Tip"}]}]})");
    // The bone for the tip is made by the tail and not by the template, so a frame has to pass
    // before it can be looked up.
    RunFrames();
    const auto root = still->GetTransform()->Find("Tail")->OwnObject().GetComponent<SwingBone>();
    const auto tip = still->GetTransform()->Find("Tail/Tip")->OwnObject().GetComponent<SwingBone>();
    ASSERT_TRUE(tip);
    // The tip got 30 and 5 when it was made. The new 12 must stay with the root alone.
    root->drag = 12;
    RunFrames();
    EXPECT_EQ(tip->drag, 30);
    EXPECT_EQ(tip->angelDrag, 5);
}

TEST_F(TemplateBehaviourTest, AQuickTailKeepsUpAndTheRootsSettingsReachEveryBoneBelow) {
    // At 50 frames a second these pull back twice the lag in a frame; a blend goes no further than all of it.
    const auto body = Spawn(R"({"rotation": [0, 10, 0], "children": [{"name": "Tail", "position": [0, 0, -1],
        "components": [{"class": "SwingBone", "drag": 100, "angelDrag": 100}],
        "children": [{"name": "Tip", "position": [0, 0, -1], "components": [{"class": "SwingBone", "affectChild": false}],
            "children": [{"name": "End", "position": [0, 0, -1]}]}]}]})");
    const auto tail = body->GetTransform()->Find("Tail");
    RunFrames(3);
    // Both drags give 100 * 0.02 = 2. Held at 1, the tail lands on the body's 70 degrees; a blend
    // of 2 would carry it past them.
    body->GetTransform()->EulerAngles({0, 70, 0});
    RunFrames();
    EXPECT_LT(Quaternion::Angle(tail->Rotation(), Quaternion::Euler(0, 70, 0)), 0.01f);

    // The root hands its affectChild on, so a bone below that had it off passes the root's values further down.
    const Handle<SwingBone> end = tail->Find("Tip/End")->OwnObject().GetComponent<SwingBone>();
    ASSERT_TRUE(end);
    // The 12 has to pass through Tip, whose own template says affectChild false, to reach End in
    // the same frame.
    tail->OwnObject().GetComponent<SwingBone>()->drag = 12;
    RunFrames();
    EXPECT_EQ(end->drag, 12);
}

TEST_F(TemplateBehaviourTest, ABezierObjectFollowsItsNinePointsAndComesBack) {
    // The curve is a straight line from 0 to 1, so the way along the path grows evenly with time.
    // Nine points make four curves, each with a control point in its middle; 1.6 seconds over
    // eight steps are 0.2 seconds, or 10 frames, from one point to the next.
    const auto bolt = Spawn(R"({"components": [{"class": "UEBezierMove", "totalTime": 1.6,
        "curve": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}}]})");
    EXPECT_EQ(bolt->GetComponent<UEBezierMove>()->Points().Count(), 9);
    // The flight starts in this frame, and the steps of 10 frames are counted from here.
    RunFrames();
    for (int point = 1; point < 8; ++point) {
        RunFrames(10);
        // A curve reaches half way to its control point.
        const float side = point % 2 == 0 ? 0 : (point % 4 == 1 ? 2 : -2);
        EXPECT_THAT(bolt->GetTransform()->Position(), IsAt(side, 0, 1.25f * point));
    }
    bolt->SetActive(false);
    EXPECT_THAT(bolt->GetTransform()->Position(), IsAt(0, 0, 0));
    // With a target the path turns to it and ends there.
    const Handle<Transform> mark = SceneObject::Create("Mark")->GetTransform();
    mark->Position({3, 0, -4});
    // Set while the object is inactive: switching it on builds the points anew, and by then the
    // target must be known.
    bolt->GetComponent<UEBezierMove>()->target = mark;
    bolt->SetActive(true);
    EXPECT_THAT(bolt->GetComponent<UEBezierMove>()->Points().back(), IsNear(Vector3(3, 0, -4), 1e-5f));

    // No segments at all, and a curve value below the start of the path, must pass without an
    // error in the log.
    Spawn(
        R"({"components": [{"class": "UEBezierMove", "segCount": 0}, {"class": "UEBezierMove", "curve": {"keys": [[0, -3]]}}]})");
    RunFrames();
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(TemplateBehaviourTest, ABezierPathChangesSidesAfterAnOddCountAndStopsJustShortOfItsEnd) {
    const auto bolt = Spawn(R"({"components": [{"class": "UEBezierMove", "segCount": 3, "length": 3}]})");
    const Handle<UEBezierMove> move = bolt->GetComponent<UEBezierMove>();
    EXPECT_THAT(move->Points()[1], IsAt(4, 0, 0.5f));
    // The setting changes sign after each segment. Three segments use 4, -4 and 4 and leave -4
    // behind, so the next activation starts on the other side; an even count would leave it at 4.
    EXPECT_EQ(move->offset, -4) << "the last side stays in the setting";
    bolt->SetActive(false);
    bolt->SetActive(true);
    EXPECT_THAT(move->Points()[1], IsAt(-4, 0, 0.5f));

    // A curve at 1 or more holds the object at 0.999 of the path: 0.996 of the last segment.
    for (const char* share : {"1", "2"}) {
        const auto held = Spawn(
            fmt::format(R"({{"components": [{{"class": "UEBezierMove", "curve": {{"keys": [[0, {}]]}}}}]}})", share));
        RunFrames(2);
        // Worked out for the default path of four segments and length 10: 0.999 * 4 = 3.996, so
        // the object is at 0.996 of the fourth, whose side is -4. Sideways that is 2 * 0.996 *
        // 0.004 * -4 = -0.0319, and forward 0.999 * 10 = 9.99.
        EXPECT_THAT(held->GetTransform()->Position(), IsNear(Vector3(-0.0319f, 0, 9.99f), 2e-4f)) << share;
    }
    // A flight of no time never moves.
    const auto idle = Spawn(R"({"position": [1, 0, 0], "components": [{"class": "UEBezierMove", "totalTime": 0,
        "curve": {"keys": [[0, 0.5]]}}]})");
    RunFrames(2);
    EXPECT_THAT(idle->GetTransform()->Position(), IsAt(1, 0, 0));
}

TEST_F(TemplateBehaviourTest, AnObjectIsHungByItsGrip) {
    AddContent("Effect/Torch.template", R"({"children": [{"name": "CC_Weapon", "position": [0, -1, 0]}]})");
    const auto carrier = Spawn(R"({"components": [{"class": "UEAttachToBone", "AttachObj": "Torch.template"}],
        "children": [{"name": "HH_RightHandWeapon", "position": [2, 0, 0]}]})")
                             ->GetComponent<UEAttachToBone>();
    carrier->ApplyAttach();
    // The grip sits 1 below the torch's origin and has to meet the hand at (2, 0, 0), so the torch
    // itself ends up 1 above the hand.
    EXPECT_THAT(carrier->AttachObjTrans->Position(), IsAt(2, 1, 0));
    EXPECT_EQ(carrier->AttachObjTrans->Parent()->Name(), "HH_RightHandWeapon");

    // A grown hand does not grow what it holds.
    const auto giant = Spawn(R"({"components": [{"class": "UEAttachToBone", "AttachObj": "Torch.template"}],
        "children": [{"name": "HH_RightHandWeapon", "scale": 2}]})")
                           ->GetComponent<UEAttachToBone>();
    giant->ApplyAttach();
    // The hand is scaled by 2, and yet the torch keeps a world scale of 1 under it.
    EXPECT_THAT(giant->AttachObjTrans->WorldScale(), IsAt(1, 1, 1));

    // With nothing to hang, it does nothing.
    const auto empty = Spawn(R"({"components": [{"class": "UEAttachToBone"}],
        "children": [{"name": "HH_RightHandWeapon"}]})")
                           ->GetComponent<UEAttachToBone>();
    empty->ApplyAttach();
    EXPECT_FALSE(empty->AttachObjTrans);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(TemplateBehaviourTest, AHangPointIsTheFirstOfItsNameAndTheGripTheLast) {
    AddContent("Effect/Torch.template", R"({"children": [{"name": "CC_Weapon", "position": [0, -1, 0]},
        {"name": "Flame", "active": false, "children": [{"name": "CC_Weapon", "position": [0, -3, 0]}]}]})");
    const auto carrier = Spawn(R"({"components": [{"class": "UEAttachToBone", "AttachObj": "Torch.template"}],
        "children": [{"name": "Arm", "active": false, "children": [{"name": "HH_RightHandWeapon", "position": [2, 0, 0]}]},
        {"name": "HH_RightHandWeapon", "position": [5, 0, 0]}]})")
                             ->GetComponent<UEAttachToBone>();
    // Both names occur twice, and the positions tell which one was taken. The first hand is at x =
    // 2 and the second at 5; the first grip would lift the torch by 1 and the last one lifts it by
    // 3.
    carrier->ApplyAttach();
    // The inactive arm comes first; the hidden grip comes last, and its own offset is cancelled.
    EXPECT_EQ(carrier->AttachObjTrans->Parent()->Parent()->Name(), "Arm");
    EXPECT_THAT(carrier->AttachObjTrans->Position(), IsAt(2, 3, 0));
    EXPECT_EQ(log.Errors(), "");

    // A hung object that is set already is not made again.
    const Handle<Transform> hung = carrier->AttachObjTrans;
    carrier->HangHH = "HH_LeftHand";
    carrier->HangCC = "CC_Shield";
    // The hand is looked up before the grip. HH_LeftHand does not exist, so the call ends with
    // that one message. Once the hand is found again, the second call gets as far as the grip and
    // reports CC_Shield.
    carrier->ApplyAttach();
    EXPECT_EQ(carrier->AttachObjTrans, hung);
    EXPECT_EQ(log.Count(LogLevel::Error, "HangHH挂点找不到~"), 1);
    EXPECT_FALSE(log.Contains("HangCC挂点找不到~")) << "a missing hang point ends it";
    carrier->HangHH = "HH_RightHandWeapon";
    carrier->ApplyAttach();
    EXPECT_EQ(log.Count(LogLevel::Error, "HangCC挂点找不到~"), 1);
}

TEST_F(TemplateBehaviourTest, DissolvesDelaysAndFacingRunUnaided) {
    Look({5, 5, 0}, {});
    // With aniTime 0 the dissolve is complete in its first frame, and what the test follows over
    // time is the hold and the way back.
    const auto object =
        Spawn(R"({"components": [{"class": "MeshRenderer"}, {"class": "ClipPlayer"}, {"class": "UECloth"},
        {"class": "DissoveAniSet", "isPlayBack": true, "aniTime": 0}, {"class": "DelayPlayAnimation", "_delayTime": 1},
        {"class": "ObjLookAtCamera", "isOnlyYAxis": true}]})");
    const auto renderer = object->GetComponent<Renderer>();
    renderer->SharedMaterial(Paint(Color::White(), "Davado/Effect/Dissolve"));
    const auto factor = [&] { return renderer->SharedMaterial()->GetFloat("_dissoveFactor"); };

    RunFrames();
    EXPECT_EQ(factor(), 1);
    EXPECT_FALSE(object->GetComponent<ClipPlayer>()->Enabled());
    // The camera is at (5, 5, 0). With the vertical axis alone its height does not count, and the
    // object faces straight along x towards it.
    EXPECT_THAT(object->GetTransform()->Forward(), IsAt(1, 0, 0));
    RunSeconds(1.5);
    // 1.5 seconds are half way through the way back, hence 0.5. At 2.1 seconds it is over, and the
    // component has switched itself off.
    EXPECT_NEAR(factor(), 0.5f, 0.01f);
    EXPECT_TRUE(object->GetComponent<ClipPlayer>()->Enabled());
    RunSeconds(0.6);
    EXPECT_EQ(factor(), 0);
    EXPECT_FALSE(object->GetComponent("DissoveAniSet")->Enabled());
}

TEST_F(TemplateBehaviourTest, AFacingObjectTakesTheCameraTiltNegatedAndWithoutACameraStops) {
    Look({5, 5, 0}, {});
    const auto object = Spawn(R"({"components": [{"class": "ObjLookAtCamera"}]})");
    RunFrames();
    // The camera at (5, 5, 0) looks down at the origin, and the object looks up along the same
    // line, with height and distance in equal parts.
    EXPECT_THAT(object->GetTransform()->Forward(), IsNear(Vector3(1, 1, 0).Normalized(), 1e-3f));

    // Turning about the vertical axis alone, it keeps its own tilt and roll.
    const auto upright = Spawn(R"({"rotation": [20, 0, 10], "components": [{"class": "ObjLookAtCamera",
        "isOnlyYAxis": true}]})");
    RunFrames();
    // Only the turn of 90 degrees towards the camera is new; 20 and 10 come from the template.
    EXPECT_LT(Quaternion::Angle(upright->GetTransform()->Rotation(), Quaternion::Euler(20, 90, 10)), 0.01f);

    MainCamera()->CameraMain()->SetActive(false);
    const auto alone = Spawn(R"({"components": [{"class": "ObjLookAtCamera"}]})");
    const Handle<ObjLookAtCamera> facing = alone->GetComponent<ObjLookAtCamera>();
    // Without a main camera the component switches itself off during the spawn, before any frame
    // has run.
    EXPECT_FALSE(facing->Enabled());
    // A camera that it was given stays when there is none to find.
    const Handle<Transform> mark = SceneObject::Create("Mark")->GetTransform();
    mark->EulerAngles({0, 30, 0});
    // The transform is given before the component is enabled, because enabling looks for a camera
    // again and must find one already set.
    facing->SetCameraTransform(mark);
    facing->Enabled(true);
    RunFrames();
    EXPECT_TRUE(facing->Enabled());
    // The mark is turned by 30 degrees, and the object faces against it: 30 + 180 = 210.
    EXPECT_LT(Quaternion::Angle(alone->GetTransform()->Rotation(), Quaternion::Euler(0, 210, 0)), 0.01f);
    MainCamera()->CameraMain()->SetActive(true);
}

/// Runs its action, once, while a camera draws its object.
struct WhileDrawn : Component, WillRenderListener {
    std::function<void()> action;
    void OnWillRender(Camera&) override {
        // The action is emptied before it runs, so a further draw, even one that the action itself
        // causes, does not run it twice.
        if (action)
            std::exchange(action, {})();
    }
};

TEST_F(TemplateBehaviourTest, WithoutAMainCameraAFacingObjectFacesTheCameraThatIsDrawing) {
    Look({5, 5, 0}, {});
    const auto shown = Spawn(R"({"components": [{"class": "MeshRenderer"}]})");
    shown->GetComponent<MeshRenderer>()->mesh = Mesh::Quad();
    // Spawned inactive, so that the component does not look for a camera until the action switches
    // it on in the middle of the draw.
    const auto facing = Spawn(R"({"active": false, "components": [{"class": "ObjLookAtCamera"}]})");
    // The camera draws on, but is no longer the main one.
    SceneObject& lens = MainCamera()->Camera()->OwnObject();
    const std::string tag = lens.Tag();
    lens.Tag("Untagged");
    ASSERT_FALSE(Camera::Main());
    shown->AddComponent<WhileDrawn>()->action = [&] { facing->SetActive(true); };
    Draw();
    // The tag goes back before the checks that follow, so a failed ASSERT there does not leave the
    // camera without it.
    lens.Tag(tag);
    ASSERT_TRUE(facing->ActiveSelf());
    EXPECT_TRUE(facing->GetComponent<ObjLookAtCamera>()->Enabled());
    RunFrames();
    EXPECT_THAT(facing->GetTransform()->Forward(), IsNear(Vector3(1, 1, 0).Normalized(), 1e-3f));
}

TEST_F(TemplateBehaviourTest, ADissolveRunsOnceFromItsOwnStartAndADelayHoldsWhatItWasGiven) {
    // Time is already running when the objects appear. A dissolve or delay that counted from zero
    // instead of its own start would be one second ahead.
    RunSeconds(1);
    const auto object = Spawn(R"({"components": [{"class": "MeshRenderer"}, {"class": "ClipPlayer"},
        {"class": "DissoveAniSet", "isReverse": true}, {"class": "DelayPlayAnimation", "_delayTime": 0.5}],
        "children": [{"name": "Cape", "components": [{"class": "ClipPlayer"}]}]})");
    const auto children =
        Spawn(R"({"components": [{"class": "DelayPlayAnimation", "_delayTime": 0.5, "_includeChildren": true}],
        "children": [{"name": "Cape", "components": [{"class": "ClipPlayer"}]},
            {"name": "Hood", "active": false, "components": [{"class": "ClipPlayer"}]}]})");
    // Without play-back it never runs back, however short its hold and its way back.
    const auto brief = Spawn(R"({"components": [{"class": "MeshRenderer"},
        {"class": "DissoveAniSet", "aniTime": 0.5, "delayTime": 0, "playBackTime": 0.01}]})");
    brief->GetComponent<Renderer>()->SharedMaterial(Paint(Color::White(), "Davado/Effect/Dissolve"));
    const auto renderer = object->GetComponent<Renderer>();
    renderer->SharedMaterial(Paint(Color::White(), "Davado/Effect/Dissolve"));
    // An empty child name means the owner itself, otherwise the child of that name is asked
    // whether its animation player is enabled.
    const auto player = [](const Handle<SceneObject>& owner, const char* child) {
        const Handle<Transform> at = *child ? owner->GetTransform()->Find(child) : owner->GetTransform();
        return at->OwnObject().GetComponent<ClipPlayer>()->Enabled();
    };
    RunFrames();
    const float start = renderer->SharedMaterial()->GetFloat("_dissoveFactor");
    EXPECT_GT(start, 0.9f) << "reversed, it falls from 1";
    EXPECT_FALSE(player(object, ""));
    EXPECT_TRUE(player(object, "Cape")) << "only its own, without the children";
    EXPECT_FALSE(player(children, "Cape"));
    EXPECT_TRUE(player(children, "Hood")) << "a switched-off child is not held back";
    // Just past the delay of 0.5 seconds, so both delays have let go.
    RunSeconds(0.6);
    EXPECT_TRUE(player(object, "") && player(children, "Cape"));
    // Without play-back it ends after its first run, and holds nothing.
    RunSeconds(0.5);
    EXPECT_FALSE(object->GetComponent("DissoveAniSet")->Enabled());
    EXPECT_LT(renderer->SharedMaterial()->GetFloat("_dissoveFactor"), 0.1f);
    EXPECT_FALSE(brief->GetComponent("DissoveAniSet")->Enabled());
    // After 1.1 seconds a way back of 0.01 seconds would be long over and the factor near 0.
    // Staying above 0.9 shows that it never began.
    EXPECT_GT(brief->GetComponent<Renderer>()->SharedMaterial()->GetFloat("_dissoveFactor"), 0.9f);

    // Enabled again, the delay holds the animations back once more, from then on.
    const Handle<Component> delay = object->GetComponent("DelayPlayAnimation");
    // The first delay ended long ago. If the count were not started afresh on enabling, the
    // animation would stay on here.
    delay->Enabled(false);
    delay->Enabled(true);
    RunFrames();
    EXPECT_FALSE(player(object, ""));
    RunSeconds(0.6);
    EXPECT_TRUE(player(object, ""));
}

TEST_F(TemplateBehaviourTest, ADelayOfNoTimeLetsGoEvenWhileGameTimeStands) {
    // At scale 0 no game time passes, so a delay that waited for the clock to move on would hold
    // the animation for good.
    Time::Scale(0);
    const auto object = Spawn(R"({"components": [{"class": "ClipPlayer"}, {"class": "DelayPlayAnimation"}]})");
    RunFrames(2);
    EXPECT_TRUE(object->GetComponent<ClipPlayer>()->Enabled());
    // The scale is global, so it is put back for the tests that run after this one.
    Time::Scale(1);
}

} // namespace
