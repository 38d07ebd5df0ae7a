/*
 * Checks the animations a dialog can carry: tweens, timed changes, frame animations, textures that
 * show a 3D view, and objects held at one screen size. Each test starts from the fixture's open
 * dialog, sets up components directly or through Lua controls, moves the clock with RunFrames or
 * RunSeconds, and then reads the resulting transform, widget, material or log. Some tests skip the
 * clock and call Sample or ChangeTarget with a chosen factor, so their expected numbers are exact.
 * Components are mostly configured before the first frame runs, because several of them fix their
 * settings or look up their partner component at first use. Script callbacks are observed through
 * notes that TakeCalls collects.
 */
#include "core/UEMonoTools.h"
#include "host/audio/AudioListener.h"
#include "host/object/Objects.h"
#include "host/object/Scene.h"
#include "host/render/Camera.h"
#include "host/render/Material.h"
#include "host/render/MeshRenderer.h"
#include "host/render/RenderTexture.h"
#include "host/toolkit/control/Slider.h"
#include "host/toolkit/layout/RootScaler.h"
#include "host/toolkit/text/Label.h"
#include "host/toolkit/tween/TweenPlayer.h"
#include "host/toolkit/tween/ValueTweens.h"
#include "host/toolkit/widget/AtlasSprite.h"
#include "host/toolkit/widget/TextureWidget.h"
#include "support/DialogTest.h"
#include "support/MixListener.h"
#include "ui/effect/change/UIChanges.h"
#include "ui/effect/control/FrameAnimationControls.h"
#include "ui/effect/control/TweenControls.h"
#include "ui/effect/frame/UIFrameAnimations.h"
#include "ui/effect/tween/Bezier.h"
#include "ui/effect/tween/FloatTweens.h"
#include "ui/effect/tween/MaterialTweens.h"
#include "ui/effect/tween/TweenBezier.h"
#include "ui/effect/tween/TweenFinishSound.h"
#include "ui/effect/tween/TweenScaleForFitContent.h"
#include "ui/effect/view3d/Dlg3DTextureViewSetting.h"
#include "ui/effect/view3d/UEDlg3DTextureView.h"
#include "ui/effect/view3d/UI3DController.h"
#include "ui/list/grid/DlgGridFitContent.h"

using namespace UEDialog;
using namespace Testing;

namespace {

// Opens one dialog with two boxes and gives the tests the same objects on both sides: as
// transforms a and b in C++, and as the globals a and b in Lua. GoogleTest builds a new fixture
// object for each test, so the members start afresh every time.
class AnimationTest : public DialogTest {
protected:
    // A is placed at x = 70 so that a test can tell whether A itself was moved, and so that a
    // local position under A differs from a world position. The Lua function Done leaves a note,
    // which lets TakeCalls show both that a callback ran and how many times.
    AnimationTest() {
        AddDialog("Bag", "", Box("A", "[1, 1, 1, 1]", 50, {70, 0}) + "," + Box("B"));
        bag = Open("Bag");
        a = bag->Find("A", false);
        b = bag->Find("B", false);
        Lua(R"(a = UEDialog.UEDlgGameObject.New(Bag.control, "A") b = UEDialog.UEDlgGameObject.New(Bag.control, "B")
               V = Host.Vector3
               function Done() Note("Done") end)");
    }

    /// The names `sprite` shows over that many frames, each followed by a space.
    static std::string NamesShown(const Handle<AtlasSprite>& sprite, int frames) {
        // The name is read after each single frame, so entry n is what the sprite shows once n
        // frames have run. A name that stays unchanged is repeated rather than merged.
        std::string names;
        for (int frame = 0; frame < frames; ++frame) {
            RunFrames(1);
            names += sprite->SpriteName() + " ";
        }
        return names;
    }

    // The panel is kept because some tests need it as the owner of a view or as the parent
    // transform for new objects.
    Ref<UEDlgPanel> bag;
    Handle<Transform> a;
    Handle<Transform> b;
};

TEST_F(AnimationTest, AScriptReversesAndRetargetsATweenWithoutAJump) {
    // Both kinds of tween move the same box and must answer the same calls alike. The position
    // left by the first pass does not matter, since the second sets its own start and end.
    for (const std::string kind : {"Position", "Bezier"}) {
        SCOPED_TRACE(kind);
        // The Lua comparison with 100 looks at the x part alone, as a comparison uses just the
        // first result of a call.
        Lua("tween = UEDialog.UEDlgTween" + kind + R"(.New(Bag.control, b)
            tween:SetFromFloat3(0, 0, 0) tween:SetToFloat3(100, 0, 0) tween:SetOnFinishedCallback(Done)
            assert(tween:GetToFloat3() == 100)
            tween:PlayForward())");
        // Each entry is a wait followed by a change made in mid-flight: a reversal after 0.6 s,
        // then a new duration and target 0.2 s later. The position just before the change is
        // compared with the one a frame later. A tween that restarted from either end would move
        // much further than 5 units.
        for (const auto& [seconds, change] :
             {std::pair(0.6f, "tween:Play(false)"),
              std::pair(0.2f, "tween:SetDurationAndTargetPosInPlaying(1, V(0, 60, 0))")}) {
            RunSeconds(seconds);
            const Vector3 before = b->LocalPosition();
            Lua(change);
            RunFrames(1);
            EXPECT_LT(Vector3::Distance(before, b->LocalPosition()), 5);
        }
        // The new duration is 1 s, so 1.5 s is enough to arrive. One Done is expected because the
        // reversed run was retargeted before it got back to its start, so just the last run
        // finishes. Taking the note here also leaves the list empty for the second kind.
        RunSeconds(1.5f);
        EXPECT_EQ(b->LocalPosition(), Vector3(0, 60));
        EXPECT_EQ(TakeCalls({"Done"}), "Done");
    }
}

TEST_F(AnimationTest, AScriptTimesResetsAndRegroupsATween) {
    // The factor and the value are two views of one state: moving to the end gives 1 and 1, going
    // back to the beginning gives 0 and 0. A factor of 7 is held to 1. The reset before Play
    // matters, as the fade would otherwise set out from its end.
    Lua(R"(fade = UEDialog.UEDlgTweenAlpha.New(Bag.control, b)
           fade.from, fade.to, fade.duration, fade.delay, fade.tweenGroup = 0, 1, 2, 0.5, 4
           assert(fade.duration == 2 and fade.delay == 0.5 and fade.tweenGroup == 4)
           fade:RestToEnd()
           assert(fade.value == 1 and fade.tweenFactor == 1)
           fade.tweenFactor = 7
           assert(fade.tweenFactor == 1)
           fade:ResetToBeginning()
           assert(fade.value == 0 and fade.tweenFactor == 0)
           fade:Play(true)
           follow = UEDialog.UEDlgTweenTransform.New(Bag.control, a)
           follow:SetFrom(b) follow:SetTo(nil)
           assert(follow.from == b:GetTransform(false) and follow.to == nil))");
    // The delay of 0.5 s comes first, so at 0.4 s the value is still 0. At 1.5 s in total, 1 s of
    // the 2 s duration has passed, which gives 0.5.
    RunSeconds(0.4f);
    EXPECT_EQ(Lua("return fade.value"), "0");
    RunSeconds(1.1f);
    EXPECT_NEAR(std::stof(Lua("return fade.value")), 0.5f, 0.05f);
}

TEST_F(AnimationTest, AControlWithoutItsTweenAnswersItsDefaults) {
    // Box A has no such tween, so writes to the control are dropped and reads give fixed answers.
    // After writing (5, 5, 5) the end still reads 1 in x, while GetToFloat3 answers 0 for the same
    // end, so the two ways of reading do not share a default.
    Lua(R"(local none = UEDialog.UEDlgTweenPosition.New(Bag.control, "A")
           none.to = V(5, 5, 5)
           none:PlayForward()
           assert(none.to.x == 1 and none:GetToFloat3() == 0 and not none.enabled)
           local slider = UEDialog.UEDlgTweenUISlider.New(Bag.control, "A")
           assert(slider.value == 0 and slider.to == 1))");
}

TEST_F(AnimationTest, TweenControlsReadAndWriteTheirOwnKindOfTween) {
    // All these tweens sit on one object, so each control has to pick the component of its own
    // type and leave its neighbours alone.
    const Handle<SceneObject> box = b->GetSceneObject();
    box->AddComponent<HeightTween>();
    box->AddComponent<WidthTween>();
    box->AddComponent<RotationTween>();
    box->AddComponent<ScaleTween>();
    box->AddComponent<TransformTween>();
    box->AddComponent<TweenFillAmount>();
    box->AddComponent<TweenUISlider>();
    box->AddComponent<TweenBezier>();
    const auto slide = box->AddComponent<PositionTween>();
    // Asking for the base type returns every kind added above. They are switched off so that none
    // of them runs by itself and overwrites the values the script is about to set. The position
    // tween is started again later by the script's Play.
    for (const Handle<Tween>& tween : box->GetComponents<Tween>())
        tween->Enabled(false);
    slide->duration = 0.1f;
    int templateCalls = 0;
    slide->onFinished.Add([&] { ++templateCalls; });
    // Assigning value on the width and scale controls acts on the box at once, which the checks
    // after the script read back. SetFrom(nil) leaves the earlier source in place, so follow.from
    // is still a.
    Lua(R"(local height = UEDialog.UEDlgTweenHeight.New(Bag.control, "B")
           height.from, height.to = 10, 30
           assert(height.from == 10 and height.to == 30)
           local width = UEDialog.UEDlgTweenWidth.New(Bag.control, "B")
           width.value, width.method = 77, Host.Easing.EaseIn
           assert(width.method == Host.Easing.EaseIn)
           local turn = UEDialog.UEDlgTweenRotation.New(Bag.control, "B")
           turn.from, turn.to = V(1, 2, 3), V(4, 5, 6)
           assert(turn.from.x == 1 and turn.to.x == 4)
           UEDialog.UEDlgTweenScale.New(Bag.control, "B").value = V(2, 2, 1)
           local fill = UEDialog.UEDlgTweenFillAmount.New(Bag.control, "B")
           fill.to = 0.25
           assert(fill.to == 0.25)
           local slider = UEDialog.UEDlgTweenUISlider.New(Bag.control, "B")
           slider.from, slider.to = 0.5, 0.75
           slider:SetStartToCurrentValue()
           assert(slider.to == 0.75)
           local curve = UEDialog.UEDlgTweenBezier.New(Bag.control, "B")
           curve.usePoint2 = false
           assert(not curve.usePoint2)
           local follow = UEDialog.UEDlgTweenTransform.New(Bag.control, "B")
           follow:SetFrom(a) follow:SetFrom(nil)
           assert(follow.from == a:GetTransform(false))
           assert(UEDialog.UEDlgTweenAlpha.New(Bag.control, "A").to == 1)
           slide = UEDialog.UEDlgTweenPosition.New(Bag.control, "B")
           slide.worldSpace = true
           slide:SetOnFinishedCallback(Done)
           slide:Play(false))");
    EXPECT_EQ(b->GetComponent<Widget>()->Width(), 77);
    EXPECT_EQ(b->LocalScale(), Vector3(2, 2, 1));
    EXPECT_TRUE(slide->worldSpace);
    // The direction changes as soon as Play(false) is called, before a frame has run. The 0.3 s
    // that follow cover the 0.1 s duration, and finishing a backward run reports Done just as a
    // forward one would.
    EXPECT_FALSE(slide->IsPlayingForward());
    RunSeconds(0.3f);
    EXPECT_EQ(TakeCalls({"Done"}), "Done");
    EXPECT_EQ(templateCalls, 0) << "the template's callback was replaced";
}

TEST_F(AnimationTest, ValueTweensDriveOnlyTheirOwnValue) {
    const Handle<TextureWidget> widget = a->GetComponent<TextureWidget>();
    // The tween is added by hand first because its field must be chosen before Begin. Begin then
    // works on this same component and keeps the chosen field, which is why the height of the
    // rectangle changes and not its x.
    const Handle<TweenUV> uv = a->OwnObject().AddComponent<TweenUV>();
    uv->UVTweenType = TweenUV::TweenUVType::Scale_Y;
    TweenUV::Begin(a->GetSceneObject(), 0.2f, 0.5f);
    // With a duration of 0 the tween reaches its end inside Begin and switches itself off, so no
    // frame is needed to see the result.
    EXPECT_FALSE(TweenFillAmount::Begin(a->GetSceneObject(), 0, 0.25f)->Enabled());
    TweenLightMoveColor::Begin(a->GetSceneObject(), 0.2f, Color::Black());
    RunSeconds(0.4f);
    EXPECT_EQ(widget->UvRect(), Rect(0, 0, 1, 0.5f));
    EXPECT_EQ(widget->fillAmount(), 0.25f);
    EXPECT_EQ(widget->lightColor(), Color::Black());
    // At the middle of a cubic curve the weights are 1/8, 3/8, 3/8 and 1/8. That gives x = 3/8 +
    // 1/8 = 0.5 and y = 3/8 + 3/8 = 0.75.
    EXPECT_EQ(Bezier::GetPoint({0, 0}, {0, 1}, {1, 1}, {1, 0}, 0.5f), Vector3(0.5f, 0.75f));

    using Field = TweenUV::TweenUVType;
    // Each field drives one number of the rectangle, in the order x, y, width, height, and must
    // leave the other three as they were.
    for (const auto& [field, rect] : {std::pair{Field::Offset_X, Rect(0.5f, 0, 1, 1)},
                                      {Field::Offset_Y, Rect(0, 0.5f, 1, 1)},
                                      {Field::Scale_X, Rect(0, 0, 0.5f, 1)},
                                      {Field::Scale_Y, Rect(0, 0, 1, 0.5f)}}) {
        // The rectangle goes back to the full texture before each field, or the number written by
        // the previous field would still show in the result.
        widget->UvRect(Rect(0, 0, 1, 1));
        uv->UVTweenType = field;
        TweenUV::Begin(a->GetSceneObject(), 0, 0.5f);
        EXPECT_EQ(widget->UvRect(), rect) << static_cast<int>(field);
    }

    // An easing curve that overshoots holds the value at its ends.
    widget->UvRect(Rect(0, 0, 1, 1));
    // The field is still Scale_Y from the last pass of the loop. The curve gives 1.5 at the
    // middle, so going from 1 to 0.5 would reach 1 - 1.5 × 0.5 = 0.25. The tween stops at its end,
    // 0.5, instead.
    uv->from = 1;
    uv->to = 0.5f;
    uv->curve = Curve({{0, 0}, {0.5f, 1.5f}, {1, 1}});
    uv->Sample(0.5f, false);
    EXPECT_EQ(widget->UvRect(), Rect(0, 0, 1, 0.5f));
    // The light still has black as its end from the Begin near the top of the test, so
    // overshooting from white must also give exactly black.
    const Handle<TweenLightMoveColor> light = a->GetComponent<TweenLightMoveColor>();
    light->from = Color::White();
    light->curve = uv->curve;
    light->Sample(0.5f, false);
    EXPECT_EQ(widget->lightColor(), Color::Black());

    // The moving light's angle and position are each their own.
    widget->lightProcess(0.25f);
    // The two values differ so that a tween reading the wrong one would be noticed. Begin takes
    // its start from the widget's present value: 0.75 for the angle and 0.25 for the process.
    widget->lightRotate(0.75f);
    EXPECT_EQ(TweenLightMoveRotate::Begin(a->GetSceneObject(), 1, 0, 0)->from, 0.75f);
    EXPECT_EQ(TweenLightMoveProcess::Begin(a->GetSceneObject(), 1, 0, 0)->from, 0.25f);
    TweenLightMoveRotate::Begin(a->GetSceneObject(), 0, 0.5f, 0);
    // No frame has run since the process tween was begun, so 0.25 is still in place. Running one
    // before this check would let that tween move it.
    EXPECT_EQ(std::pair(widget->lightProcess(), widget->lightRotate()), std::pair(0.25f, 0.5f));
    // A drawn texture's process is its draw call's own material's.
    RunFrames(1);
    // The widget has its own material only once it has been drawn, hence the frame before this.
    // The check ends the test on failure, since the lines below use the material.
    ASSERT_TRUE(widget->DynamicMaterial());
    TweenMoveConvexProcess::Begin(a->GetSceneObject(), 0, 0.5f, 0);
    EXPECT_EQ(widget->DynamicMaterial()->GetFloat("_Process"), 0.5f);
}

TEST_F(AnimationTest, ASpriteAnimationNamesTheSpriteItWasGivenAndOnceLeavesItAfterTheLastFrame) {
    // Two sprites are needed to tell them apart: the animation sits on one and is pointed at the
    // other. If it fell back to the sprite of its own object, the first would lose its idle name.
    const auto own = SceneObject::Create("Runner", a)->AddComponent<AtlasSprite>();
    const auto given = SceneObject::Create("Legs", own->GetTransform())->AddComponent<AtlasSprite>();
    for (const Handle<AtlasSprite>& sprite : {own, given}) {
        sprite->SetDimensions(20, 20);
        sprite->SpriteName("idle");
    }
    const auto runner = own->OwnObject().AddComponent<UIChangeSpriteAnim>();
    runner->_animSprite = given;
    runner->_style = UIFrameAnimationBase::Style::Once;
    // An interval of 0 makes the animation step on each frame, so two frames go through both
    // names.
    runner->_ainmDeltaTime = 0;
    runner->_animSpriteNames = {"run_0", "run_1"};
    std::string names = NamesShown(given, 2);
    // The name is changed from outside after the last step. An animation that kept writing its
    // final frame would put run_1 back within the next three frames.
    given->SpriteName("stand");
    RunFrames(3);
    names += given->SpriteName();
    EXPECT_EQ(names, "run_0 run_1 stand") << "after its last frame it shows nothing more";
    EXPECT_EQ(own->SpriteName(), "idle");
}

TEST_F(AnimationTest, BezierCurvesWeighTheirPointsAndHoldTheirEnds) {
    const Vector3 p0, p1(0, 1), p2(1, 1), p3(1, 0);
    // The quadratic form weighs its points 1/4, 1/2 and 1/4 at the middle: x = 0.5 + 0.5 = 1 and y
    // = 0.5 × 2 = 1.
    EXPECT_EQ(Bezier::GetPoint(p0, Vector3(1, 2), Vector3(2, 0), 0.5f), Vector3(1, 1));
    // At a quarter the cubic weights are 27/64, 27/64, 9/64 and 1/64. So x = 9/64 + 1/64 = 0.15625
    // and y = 27/64 + 9/64 = 0.5625. These fractions are exact in binary, which allows a plain
    // equality.
    EXPECT_EQ(Bezier::GetPoint(p0, p1, p2, p3, 0.25f), Vector3(0.15625f, 0.5625f));
    // A factor below 0 or above 1 gives the first or the last point exactly, and both forms must
    // agree. Without that limit the curve would run on past its ends.
    for (const auto& [t, end] : {std::pair(-0.2f, p0), std::pair(1.3f, p3)}) {
        EXPECT_EQ(Bezier::GetPoint(p0, p1, p3, t), end) << t;
        EXPECT_EQ(Bezier::GetPoint(p0, p1, p2, p3, t), end) << t;
    }
}

TEST_F(AnimationTest, ABezierTweenCurvesInItsOwnSpaceAndKeepsAnAnchoredWidgetsAnchors) {
    const Handle<SceneObject> dot = SceneObject::Create("Dot", a);
    const Handle<TweenBezier> curve = TweenBezier::Begin(dot, 1, Vector3(100, 0));
    // Sample sets the position for a given factor without waiting for a frame. Both control points
    // are still at the origin, so just the end counts: 100 × 1/8 = 12.5.
    curve->Sample(0.5f, false);
    EXPECT_EQ(dot->GetTransform()->LocalPosition(), Vector3(12.5f, 0)) << "cubic, through the origin twice";
    // With the second point off the curve is quadratic: x = 100 × 1/4 = 25 and y = 100 × 1/2 = 50.
    curve->usePoint2 = false;
    curve->point1 = Vector3(0, 100);
    curve->Sample(0.5f, false);
    EXPECT_EQ(dot->GetTransform()->LocalPosition(), Vector3(25, 50));

    // Retargeted with no time, it stops at the old end and keeps the new ends for its next play.
    curve->SetDurationAndTargetPosInPlaying(0, Vector3(0, 40));
    EXPECT_EQ(dot->GetTransform()->LocalPosition(), Vector3(100, 0));
    EXPECT_FALSE(curve->Enabled());
    EXPECT_EQ(std::pair(curve->from, curve->to), std::pair(Vector3(100, 0), Vector3(0, 40)));

    // The place is remembered in world space. A tween begun with the last argument true must take
    // its start from there, so sampling it at 0 may not move the dot. Mixing up local and world
    // space would show as a shift, because the dot lies under a box that is away from the origin.
    const Vector3 world = dot->GetTransform()->Position();
    const Handle<TweenBezier> far = TweenBezier::Begin(dot, 1, Vector3(5, 6), true);
    far->Sample(0, false);
    EXPECT_LT(Vector3::Distance(dot->GetTransform()->Position(), world), 0.01f);
    TweenBezier::Begin(dot, 0, Vector3(5, 6), true);
    EXPECT_LT(Vector3::Distance(dot->GetTransform()->Position(), Vector3(5, 6)), 0.01f);

    const auto anchored = SceneObject::Create("Tag", a)->AddComponent<Widget>();
    anchored->SetDimensions(20, 20);
    anchored->SetAnchor(a);
    // The frame lets the anchors take hold before the tween moves the widget. The second frame,
    // after the move, shows that the anchors do not pull it back: x and y are kept, while the
    // depth of 5 is not taken over.
    RunFrames(1);
    TweenBezier::Begin(anchored->GetSceneObject(), 0, Vector3(10, 20, 5), false);
    RunFrames(1);
    EXPECT_EQ(anchored->OwnTransform().LocalPosition(), Vector3(10, 20));
    // A widget without anchors takes the whole place, depth too.
    const auto loose = SceneObject::Create("Loose", a)->AddComponent<Widget>();
    TweenBezier::Begin(loose->GetSceneObject(), 0, Vector3(10, 20, 5), false);
    EXPECT_EQ(loose->OwnTransform().LocalPosition(), Vector3(10, 20, 5));
}

TEST_F(AnimationTest, AScaleTweenKeepsItsFitContentGridLaidOut) {
    // Three cells of 40 stacked in one column put the centres of the first and last 80 apart.
    // Measuring that distance shows whether the grid was laid out again after the middle cell
    // changed size.
    const Handle<Transform> grid = SceneObject::Create("Grid", b)->GetTransform();
    const Handle<DlgGridFitContent> fit = grid->OwnObject().AddComponent<DlgGridFitContent>();
    fit->arrangement = DlgGridBase::Arrangement::Vertical;
    fit->maxPerLine = 1;
    for (const char* name : {"0", "1", "2"})
        SceneObject::Create(name, grid)->AddComponent<Widget>()->SetDimensions(40, 40);
    RunFrames(2);
    const auto spread = [&] { return grid->GetChild(0)->LocalPosition().y - grid->GetChild(2)->LocalPosition().y; };
    EXPECT_EQ(spread(), 80);
    // The middle cell grows to twice its height, so the final distance is 20 + 80 + 20 = 120.
    // Half-way through, the distance has to lie strictly between 80 and 120, which shows that the
    // layout follows the growth and does not wait for its end.
    const Handle<TweenScaleForFitContent> grow = grid->GetChild(1)->OwnObject().AddComponent<TweenScaleForFitContent>();
    grow->to = Vector3(1, 2, 1);
    grow->duration = 0.2f;
    RunSeconds(0.1f);
    EXPECT_GT(spread(), 80) << "laid out while it grows";
    EXPECT_LT(spread(), 120);
    RunSeconds(0.3f);
    EXPECT_EQ(spread(), 120);

    // One that found no grid at its first sample does not look again.
    const Handle<TweenScaleForFitContent> late = SceneObject::Create("3", b)->AddComponent<TweenScaleForFitContent>();
    late->OwnObject().AddComponent<Widget>()->SetDimensions(40, 40);
    late->to = Vector3(1, 3, 1);
    late->duration = 0.2f;
    // This frame takes the first sample while the object is still outside the grid, so that the
    // failed search is the one remembered. Moving it under the grid before this frame would change
    // what is tested.
    RunFrames(1);
    late->OwnTransform().Parent(grid);
    const Vector3 placed = late->OwnTransform().LocalPosition();
    RunSeconds(0.4f);
    EXPECT_EQ(late->OwnTransform().LocalPosition(), placed) << "the grid was not asked to lay out again";
}

TEST_F(AnimationTest, AFinishSoundIsHeardWhenItsTweenEndsAndNotBefore) {
    // The file is stored in the UI audio folder while the tween names just the file, so the folder
    // is supplied by the code that plays it.
    AddContent("Audio/UI/chime.ogg", MixListener::ToneFile(1));
    // The scene needs a listener, as there would be nothing to hear the sound with otherwise, and
    // the test would fail for the wrong reason.
    SceneObject::Create("Ears")->AddComponent<AudioListener>();
    MixListener ears;
    const Handle<TweenFinishSound> chime = SceneObject::Create("Chime", a)->AddComponent<TweenFinishSound>();
    chime->soundName = "chime.ogg";
    chime->duration = 1;
    // The tween takes 1 s. Silence at 0.5 s rules out a sound at the start, and 1.1 s in total is
    // just past the end.
    RunSeconds(0.5f);
    EXPECT_EQ(ears.Hear().Total(), 0) << "not while it runs";
    RunSeconds(0.6f);
    EXPECT_GT(ears.Hear().Total(), 0);
}

TEST_F(AnimationTest, ValueTweensWithoutTheirComponentStartFromTheirStandInValue) {
    const Handle<SceneObject> bare = SceneObject::Create("Bare", a);
    EXPECT_EQ(TweenIntensity::Begin(bare, 1, 2, 0)->from, 5);
    EXPECT_EQ(TweenLightMoveProcess::Begin(bare, 1, 2, 0)->from, 5);
    EXPECT_EQ(TweenLightMoveRotate::Begin(bare, 1, 2, 0)->from, 5);
    EXPECT_EQ(TweenUV::Begin(bare, 1, 2, 0)->from, 0);
    EXPECT_EQ(TweenMoveConvexProcess::Begin(bare, 1, 2, 0)->from, 0);
    EXPECT_EQ(TweenLightMoveColor::Begin(bare, 1, Color::Black())->from, Color::White());
    // What was not found at the first use is not looked for again.
    bare->AddComponent<Widget>();
    // The widget now exists, yet the tween still gives 5, since the failed search is kept. A
    // component must therefore be present before its tween is first used.
    EXPECT_EQ(bare->GetComponent<TweenIntensity>()->value(), 5);
    // Lets the one-second tweens run past their ends on an object that lacks what they drive.
    RunSeconds(1.2f);

    // What a template leaves out.
    const Handle<SceneObject> fresh = SceneObject::Create("Fresh", a);
    const Handle<TweenLightMoveRotate> turn = fresh->AddComponent<TweenLightMoveRotate>();
    EXPECT_EQ(std::pair(turn->from, turn->to), std::pair(-0.5f, 0.5f));
    EXPECT_EQ(fresh->AddComponent<TweenUV>()->UVTweenType, TweenUV::TweenUVType::Offset_X);
    EXPECT_EQ(TweenMoveConvexProcess::Begin(fresh, 1, 2, 0.3f)->delay, 0.3f);
    // The slider is added and set before Begin, so the tween can read 0.25 from it as its start.
    fresh->AddComponent<Slider>()->Value(0.25f);
    EXPECT_EQ(TweenUISlider::Begin(fresh, 1, 1)->from, 0.25f);
    EXPECT_EQ(fresh->AddComponent<TweenFinishSound>()->soundName, "dlg_show_default");
}

TEST_F(AnimationTest, ATimedChangeMovesOnlyItsTargetInScaledTime) {
    Lua("a:StartChangePosition(V(10, 0, 0), V(30, 0, 0), true, b, 1, 0.5, false, Done)");
    // Real frames pass while the time scale is 0, and neither the change nor its delay may
    // advance. If the delay were counted in real time, the value one second later would be further
    // along than 20.
    Time::Scale(0);
    RunSeconds(2);
    EXPECT_EQ(b->LocalPosition().x, 0);
    Time::Scale(1);
    RunSeconds(1);
    // Of the one scaled second, 0.5 s is delay and 0.5 s is half of the run. The change goes
    // backward, from 30 to 10, so half-way is 20.
    EXPECT_NEAR(b->LocalPosition().x, 20, 1);
    RunSeconds(1);
    EXPECT_EQ(b->LocalPosition().x, 10);
    // The component sits on A but moves B, so A has to keep the x it got in the fixture.
    EXPECT_EQ(a->LocalPosition().x, 70);
    EXPECT_EQ(TakeCalls({"Done"}), "Done");

    // Aimed at another object once it has ended, it runs again, and the first object stays where it ended.
    const Handle<Transform> dot = SceneObject::Create("Dot", a)->GetTransform();
    // The third argument is false here, which makes the positions world positions, and the seventh
    // is true, so this run goes forward and ends at (10, 20).
    Lua(R"(a:StartChangePosition(V(0, 0, 0), V(10, 20, 0), false, UEDialog.UEDlgGameObject.New(Bag.control, "A/Dot"),
                                 0.2, 0, true, nil))");
    RunSeconds(0.4f);
    EXPECT_EQ(b->LocalPosition().x, 10);
    EXPECT_LT(Vector3::Distance(dot->Position(), Vector3(10, 20)), 0.01f);
    EXPECT_GT(Vector3::Distance(dot->LocalPosition(), Vector3(10, 20)), 1) << "a world position";
}

TEST_F(AnimationTest, ATimedChangeOnItselfWaitsOutItsDelayAndIsReusedWithNewSettings) {
    const Handle<Widget> look = b->GetComponent<Widget>();
    Lua("b:StartChangeAlpha(0, 1, b, 2, 0.5, true, Done)");
    EXPECT_EQ(look->Alpha(), 1) << "the start value of the defaults, which run in reverse";
    RunSeconds(0.4f);
    EXPECT_EQ(look->Alpha(), 1) << "its delay";
    // In total 1.5 s have passed: 0.5 s of delay and 1 s of the 2 s run, which gives 0.5. A
    // further 1.1 s goes just past the end at 2.5 s.
    RunSeconds(1.1f);
    EXPECT_NEAR(look->Alpha(), 0.5f, 0.05f);
    RunSeconds(1.1f);
    EXPECT_EQ(look->Alpha(), 1);
    EXPECT_EQ(TakeCalls({"Done"}), "Done");

    // The same component again: its former settings show at once, its new ones from the first tick after the delay.
    Lua("b:StartChangeAlpha(0.2, 0.8, b, 1, 0, true, Done)");
    EXPECT_EQ(look->Alpha(), 0);
    RunFrames(1);
    EXPECT_EQ(look->Alpha(), 0) << "the tick of a restart is time 0";
    RunSeconds(0.5f);
    // The same call in the middle of a run starts the time over. After 0.7 s the value is about
    // 0.2 + 0.6 × 0.7 = 0.62, or slightly less because the first tick counts as 0. Had the time
    // gone on, 1.2 s would already have given 0.8. The interrupted run reports nothing, so one
    // Done is left at the end.
    Lua("b:StartChangeAlpha(0.2, 0.8, b, 1, 0, true, Done)");
    RunSeconds(0.7f);
    EXPECT_NEAR(look->Alpha(), 0.6f, 0.03f) << "its time starts again";
    RunSeconds(0.4f);
    EXPECT_EQ(look->Alpha(), 0.8f);
    EXPECT_EQ(TakeCalls({"Done"}), "Done");

    const Handle<UIChangeAlpha> change = b->GetComponent<UIChangeAlpha>();
    // Once a change has finished, StartToChange does not make it run again. It takes Reset, used
    // further down, to do that.
    change->StartToChange();
    RunSeconds(0.3f);
    EXPECT_EQ(look->Alpha(), 0.8f) << "a finished change waits for a reset";
    // Without a target the change falls back to the object it sits on, which is B, so the same
    // widget keeps reacting. StopToEnd jumps straight to the new end, and with false it does so
    // without calling back.
    change->SetTarget(nullptr);
    change->to = 0.4f;
    change->StopToEnd(false);
    EXPECT_EQ(look->Alpha(), 0.4f);
    EXPECT_EQ(TakeCalls({"Done"}), "");
    change->ChangeTarget(2);
    EXPECT_EQ(look->Alpha(), 0.4f) << "its factor is held to its ends";

    // A reset runs a finished change again from its start, and a start restarts the time of a running one.
    change->SetTarget(b);
    change->from = 0;
    change->to = 1;
    // The length of 1 s and the forward direction are still those of the last script call, so half
    // a second after the reset the value is about 0.5.
    change->Reset();
    RunSeconds(0.5f);
    EXPECT_NEAR(look->Alpha(), 0.5f, 0.05f) << "its time starts again";
    // On a running change StartToChange sets the time back to 0: 0.7 s later the value is about
    // 0.7, where an uninterrupted run would have ended at 1.
    change->StartToChange();
    RunSeconds(0.7f);
    EXPECT_NEAR(look->Alpha(), 0.7f, 0.05f) << "started again half-way";
    RunSeconds(0.5f);
    EXPECT_EQ(look->Alpha(), 1);
    change->Reset();
    EXPECT_EQ(look->Alpha(), 0);
    RunSeconds(0.5f);
    EXPECT_NEAR(look->Alpha(), 0.5f, 0.05f) << "a finished change runs again from its start";
}

TEST_F(AnimationTest, AnAlphaChangeFadesTheWidgetOfItsCurrentTargetAndGivesABareOneAWidget) {
    const auto fade = SceneObject::Create("Bare", a)->AddComponent<UIChangeAlpha>();
    // Switched off, the change does nothing by itself, and ChangeTarget alone decides the value.
    fade->Enabled(false);
    fade->ChangeTarget(0.25f);
    // There was no widget on this object, so one was added to carry the alpha. The widget is
    // checked before use, as the next lines depend on it.
    const Handle<Widget> made = fade->GetComponent<Widget>();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Alpha(), 0.25f);
    // After the target changes, the widget has to be looked up again. One kept from the first call
    // would send the new value to the old object.
    fade->SetTarget(b);
    fade->ChangeTarget(0.5f);
    EXPECT_EQ(b->GetComponent<Widget>()->Alpha(), 0.5f);
    EXPECT_EQ(made->Alpha(), 0.25f);

    const auto move = SceneObject::Create("Mover", a)->AddComponent<UIChangePosition>();
    move->Enabled(false);
    move->SetTarget(SceneObject::Create("Gone", a)->GetTransform());
    UEMonoTools::Destroy(move->target->GetSceneObject());
    // Destroy takes effect at the end of a frame, so one has to pass before the target counts as
    // gone.
    RunFrames(1);
    move->ChangeTarget(0.5f);
    EXPECT_TRUE(log.Contains("target is null !"));

    // A position change is local unless told, and one made without a target is not made.
    const auto local = SceneObject::Create("Local", a)->AddComponent<UIChangePosition>();
    local->Enabled(false);
    local->to = Vector3(10, 0, 0);
    local->ChangeTarget(1);
    EXPECT_EQ(local->GetTransform()->LocalPosition(), Vector3(10, 0, 0));
    // With nil as target the script call makes no component at all, which differs from a placed
    // change, where a missing target means its own object.
    Lua("a:StartChangeAlpha(0, 1, nil, 1, 0, true, nil)");
    EXPECT_FALSE(a->GetComponent<UIChangeAlpha>());
    const auto still = SceneObject::Create("Still", a)->AddComponent<UIChangeScale>();
    still->Enabled(false);
    still->ChangeTarget(1);
    EXPECT_EQ(still->GetTransform()->LocalScale(), Vector3::One()) << "from one to one unless told";

    // A change whose target is gone does nothing.
    const auto lostFade = SceneObject::Create("LostFade", a)->AddComponent<UIChangeAlpha>();
    const auto lostScale = lostFade->OwnObject().AddComponent<UIChangeScale>();
    const auto lostSlide = lostFade->OwnObject().AddComponent<UIChangeSlider>();
    const auto lostCount = lostFade->OwnObject().AddComponent<UIChangeLabelNumber>();
    const Handle<SceneObject> gone = SceneObject::Create("GoneToo", a);
    // A list written in braces needs one element type, hence the conversion of each handle to the
    // base class.
    for (const Handle<UIChangeBase>& change : {Handle<UIChangeBase>(lostFade), Handle<UIChangeBase>(lostScale),
                                               Handle<UIChangeBase>(lostSlide), Handle<UIChangeBase>(lostCount)}) {
        change->Enabled(false);
        change->SetTarget(gone->GetTransform());
    }
    UEMonoTools::Destroy(gone);
    RunFrames(1);
    // Each kind looks for a different component on its target, so each needs its own check that a
    // target which is gone is noticed before it is used.
    EXPECT_NO_THROW(lostFade->ChangeTarget(0.5f));
    EXPECT_NO_THROW(lostScale->ChangeTarget(0.5f));
    EXPECT_NO_THROW(lostSlide->ChangeTarget(0.5f));
    EXPECT_NO_THROW(lostCount->ChangeTarget(0.5f));
}

TEST_F(AnimationTest, APlacedChangeRunsBackFromItsEndOnItsOwnObject) {
    // Just the end is set here, so the run shows the defaults: 2 s long, backward, on its own
    // object. It starts at 3, passes 2 after one second and ends at 1.
    const Handle<UIChangeScale> grow = a->OwnObject().AddComponent<UIChangeScale>();
    grow->to = Vector3(3, 1, 1);
    RunSeconds(1);
    EXPECT_NEAR(a->LocalScale().x, 2, 0.05f);
    RunSeconds(1.1f);
    EXPECT_EQ(a->LocalScale().x, 1);

    // It ends on the very tick at which its time is up.
    const Handle<UIChangeSlider> slide = b->OwnObject().AddComponent<UIChangeSlider>();
    const Handle<Slider> slider = b->OwnObject().AddComponent<Slider>();
    slide->changeDirection = UIChangeBase::ChangeDirection::Forward;
    slide->to = 0.5f;
    // The length is built by adding the tick time five times rather than multiplying, so that
    // rounding matches a clock that adds up ticks. A tiny difference could move the end to a sixth
    // tick.
    slide->totalTime = 0;
    for (int i = 0; i < 5; ++i)
        slide->totalTime += Time::Delta();
    int ended = 0;
    slide->callWhenFinished = [&] { ++ended; };
    RunFrames(2);
    // Two ticks of five give 0.5 × 2/5 = 0.2. Had just one tick counted, the value would be 0.1,
    // which this check refuses. The three ticks after it complete the five.
    EXPECT_GT(slider->Value(), 0.1f);
    RunFrames(3);
    EXPECT_EQ(std::pair(ended, slider->Value()), std::pair(1, 0.5f));
}

TEST_F(AnimationTest, ALabelCountsInWholeNumbers) {
    const auto label = SceneObject::Create("Gold", a)->AddComponent<Label>();
    const auto change = label->OwnObject().AddComponent<UIChangeLabelNumber>();
    change->numberFormat = "x{0} gold";
    change->toValue = 99;
    // Half of 99 is 49.5, of which the whole part, 49, is shown. The negative case gives -49.5 and
    // must show -49, where rounding down would give -50.
    change->ChangeTarget(0.5f);
    EXPECT_EQ(label->Text(), "x49 gold");
    EXPECT_EQ(change->GetCurrentNumber(), 49);
    change->toValue = -99;
    change->ChangeTarget(0.5f);
    EXPECT_EQ(label->Text(), "x-49 gold") << "toward zero";
    // With whole numbers off the fraction is kept: 5 × 0.25 = 1.25.
    change->isShowInt = false;
    change->toValue = 5;
    change->ChangeTarget(0.25f);
    EXPECT_EQ(label->Text(), "x1.25 gold");
    // The current number is read back from the label's text, not kept by the change. Text without
    // a number therefore gives 0, and so does an object without a label.
    label->Text("x gold");
    EXPECT_EQ(change->GetCurrentNumber(), 0);

    // Its defaults, and a change without a label.
    const auto plain =
        SceneObject::Create("Plain", a)->AddComponent<Label>()->OwnObject().AddComponent<UIChangeLabelNumber>();
    plain->ChangeTarget(1);
    EXPECT_EQ(plain->GetComponent<Label>()->Text(), "2531adf");
    EXPECT_EQ(SceneObject::Create("Bare", a)->AddComponent<UIChangeLabelNumber>()->GetCurrentNumber(), 0);
}

TEST_F(AnimationTest, FramesFollowTheStyleAndStandStillWithTime) {
    using Style = UIFrameAnimationBase::Style;
    // Each string is what seven steps show, one digit per step. With three frames, back and forth
    // does not repeat the frame at either end: 0121012. An empty list shows nothing and must not
    // fail.
    const std::tuple<Style, int, std::string> cases[] = {
        {Style::Once, 3, "0122222"},     {Style::Loop, 3, "0120120"}, {Style::PingPong, 3, "0121012"},
        {Style::PingPong, 2, "0101010"}, {Style::Loop, 0, ""},
    };
    for (const auto& [style, count, expected] : cases) {
        const auto animation = SceneObject::Create("Frames")->AddComponent<UIActiveUIAnim>();
        animation->_style = style;
        animation->_ainmDeltaTime = 0;
        for (int i = 0; i < count; ++i)
            animation->_animGameObjects.Add(SceneObject::Create(std::to_string(i), animation->GetTransform()));
        std::string shown;
        // Each step gives one frame of running time and two of frozen time. If frozen frames also
        // moved the animation on, digits would be skipped. Adding the name of each active frame
        // also reveals two frames being shown at once, as the string would grow too long.
        for (int step = 0; step < 7; ++step) {
            Time::Scale(1);
            RunFrames(1);
            Time::Scale(0);
            RunFrames(2);
            for (const Handle<SceneObject>& frame : animation->_animGameObjects)
                shown += frame->ActiveSelf() ? frame->Name() : "";
        }
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(AnimationTest, FramesStepOverAnObjectThatIsGone) {
    const auto animation = SceneObject::Create("Frames")->AddComponent<UIActiveUIAnim>();
    animation->_ainmDeltaTime = 0;
    for (const char* name : {"0", "1", "2"})
        animation->_animGameObjects.Add(SceneObject::Create(name, animation->GetTransform()));
    // The object is destroyed at once, but its entry stays in the list. The animation still spends
    // a step on the gap, so that step shows nothing and the rhythm of the other frames is kept.
    Objects::DestroyNow(animation->_animGameObjects[1]);
    std::string shown;
    for (int step = 0; step < 6; ++step) {
        RunFrames(1);
        // The handle is tested before its object is asked, since the middle entry no longer has
        // one.
        for (const Handle<SceneObject>& frame : animation->_animGameObjects)
            shown += frame && frame->ActiveSelf() ? frame->Name() : "";
        shown += ",";
    }
    EXPECT_EQ(shown, "0,,2,0,,2,");
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(AnimationTest, FramesStepOnceTheirIntervalIsStrictlyPastAndDropWhatIsBeyondIt) {
    const auto make = [] {
        const auto animation = SceneObject::Create("Frames")->AddComponent<UIActiveUIAnim>();
        for (const char* name : {"0", "1", "2"})
            animation->_animGameObjects.Add(SceneObject::Create(name, animation->GetTransform()));
        return animation;
    };
    // The ticks at which a frame is shown, and which.
    const auto steps = [](const Handle<UIActiveUIAnim>& animation, int ticks) {
        const auto showing = [&] {
            std::string active;
            for (const Handle<SceneObject>& frame : animation->_animGameObjects)
                active += frame->ActiveSelf() ? frame->Name() : "";
            return active;
        };
        std::string seen;
        std::string before = showing();
        for (int tick = 1; tick <= ticks; ++tick) {
            RunFrames(1);
            const std::string now = showing();
            if (now != before)
                seen += fmt::format("{}:{} ", tick, now);
            before = now;
        }
        return seen;
    };
    EXPECT_EQ(steps(make(), 110), "25:0 50:1 75:2 100:0 ") << "every half second, in a loop";

    // The interval is exactly four ticks, so the fourth does not yet step and the fifth does. The
    // extra tick is thrown away: the next step comes at 10. If it were carried over, that step
    // would come at 9.
    const auto exact = make();
    exact->_ainmDeltaTime = 0;
    for (int i = 0; i < 4; ++i)
        exact->_ainmDeltaTime += Time::Delta();
    EXPECT_EQ(steps(exact, 12), "5:0 10:1 ");

    const auto paused = make();
    paused->_ainmDeltaTime = 0;
    paused->_style = UIFrameAnimationBase::Style::PingPong;
    std::string shown = steps(paused, 4);
    // Stopping leaves frame 1 visible, so the two ticks after it list no change.
    paused->Stop();
    shown += "| " + steps(paused, 2) + "| ";
    paused->Play();
    shown += steps(paused, 2) + "| ";
    // Frame 1 was reached going forward, so carrying on would show 2. Showing 0 proves that
    // switching the animation off and on starts it over.
    paused->Enabled(false);
    paused->Enabled(true);
    shown += steps(paused, 1);
    EXPECT_EQ(shown, "1:0 2:1 3:2 4:1 | | 1:0 2:1 | 1:0 ") << "a stop keeps its frame, and a play starts forward";

    const auto idle = make();
    // This has to be set before the first frame, as the animation would otherwise start by itself.
    // Thirty ticks go past the 25 after which a first step would appear.
    idle->playAutomatically = false;
    EXPECT_EQ(steps(idle, 30), "");
}

TEST_F(AnimationTest, ASheetShowsItsCellsRowByRowAndASpriteOnlyWhileItIsSeen) {
    const auto renderer = SceneObject::Create("Sheet")->AddComponent<MeshRenderer>();
    // The renderer gets its material first, because the animation writes its texture offset and
    // scale there.
    renderer->SharedMaterial(New<Material>());
    const auto sheet = renderer->OwnObject().AddComponent<UIFrameAnimationUV>();
    sheet->_ainmDeltaTime = 0;
    List<Vector2> offsets;
    for (int tick = 0; tick < 8; ++tick) {
        RunFrames(1);
        offsets.Add(renderer->OwnMaterial()->GetTextureOffset("_MainTex"));
    }
    // The sheet has four columns and two rows, so a cell measures 0.25 by 0.5. For step 4 the
    // offset is x = 4 × 0.25 = 1 and y = -0.5. The x offset is not brought back to 0 at a new row,
    // and with a repeating texture a whole number more shows the same column.
    EXPECT_THAT(offsets, testing::ElementsAre(Vector2(0, 0), Vector2(0.25f, 0), Vector2(0.5f, 0), Vector2(0.75f, 0),
                                              Vector2(1, -0.5f), Vector2(1.25f, -0.5f), Vector2(1.5f, -0.5f),
                                              Vector2(1.75f, -0.5f)));
    EXPECT_EQ(renderer->OwnMaterial()->GetTextureScale("_MainTex"), Vector2(0.25f, 0.5f));
    SceneObject::Create("Bare")->AddComponent<UIFrameAnimationUV>();
    RunFrames(2);
    EXPECT_EQ(log.Count("Method Init() hasn't called !"), 2);

    const auto sprite = SceneObject::Create("Runner", a)->AddComponent<AtlasSprite>();
    sprite->SetDimensions(20, 20);
    // No sprite is assigned here, so the animation uses the one on its own object.
    const auto runner = sprite->OwnObject().AddComponent<UIChangeSpriteAnim>();
    runner->_ainmDeltaTime = 0;
    runner->_animSpriteNames = {"run_0", "run_1"};
    std::string names = NamesShown(sprite, 3);
    // At alpha 0 the sprite cannot be seen, and the step that would show run_1 leaves the name as
    // it is.
    sprite->Alpha(0);
    RunFrames(1);
    names += sprite->SpriteName();
    EXPECT_EQ(names, "run_0 run_1 run_0 run_0") << "not seen, it keeps its name";
    sprite->Alpha(1);
    // The number of frames was fixed at two when the animation started. Of the next two ticks one
    // lands on index 0 and shows stand, while the other lands on index 1, which the shorter list
    // lacks, and is logged.
    runner->_animSpriteNames = {"stand"};
    RunFrames(2);
    EXPECT_EQ(log.Count("ainmIndex == 1,1 : [stand]"), 1) << "without a reset it still counts two";
    EXPECT_EQ(sprite->SpriteName(), "stand");
    // Without its sprite or its renderer an animation steps and shows nothing.
    const auto spriteless = SceneObject::Create("Spriteless")->AddComponent<UIChangeSpriteAnim>();
    spriteless->_ainmDeltaTime = 0;
    spriteless->_animSpriteNames = {"run_0"};
    spriteless->Reset();
    // The runner still counts two frames for one name, so it is stopped to keep its complaint out
    // of the frames below. Earlier messages are in the log already, so the check is that nothing
    // is added to them, not that the log is empty.
    runner->Stop();
    Objects::DestroyNow(renderer);
    const std::string errors = log.Errors();
    RunFrames(2);
    EXPECT_EQ(log.Errors(), errors);
}

TEST_F(AnimationTest, ViewsShareOneCroppedTextureUntilTheLastIsReleased) {
    // Builds a view beside the given box. The two corner objects mark the area to show, and the
    // upper one lies at 1000, far above the screen, so that the area has to be cut.
    const auto addView = [this](const Handle<Transform>& box) {
        const auto setting = SceneObject::Create("View", box->Parent())->AddComponent<Dlg3DTextureViewSetting>();
        setting->texture = box->GetComponent<TextureWidget>();
        setting->bottomLeft = SceneObject::Create("Low", setting->GetTransform());
        setting->topRight = SceneObject::Create("High", setting->GetTransform());
        setting->topRight->OwnTransform().LocalPosition({320, 1000});
        return New<UEDlg3DTextureView>(bag, Handle<Component>(setting));
    };
    const Handle<Camera> camera = DlgRoot::Instance()->Camera3DTexture;
    // These settings belong to the class, not to one view, so they are made before the first view
    // exists. The refused format is logged and the texture keeps the usual one, as checked below.
    Lua(R"(local view = UEDialog.UEDlg3DTextureView
           view.SetTextureSizeScale(0.5) view.SetAntiAliasingLevel(2) view.SetDepthBuffer(16)
           view.SetTextureFormat(Host.TextureFormat.Alpha8))");
    EXPECT_EQ(log.Count("SetTextureFormat format not support :Alpha8"), 1);
    const auto first = addView(a);
    const auto second = addView(b);
    RunFrames(2);
    const Handle<TextureWidget> widget = b->GetComponent<TextureWidget>();
    // The box is 320 wide and the scale is 0.5, so the texture is 160 wide.
    EXPECT_EQ(widget->MainTexture()->Width(), 160);
    const auto shared = As<RenderTexture>(widget->MainTexture());
    EXPECT_EQ(std::tuple(shared->Samples(), shared->DepthBits(), shared->Format()),
              std::tuple(2, 16, TextureFormat::Rgba8));
    // The widget shows just its own part of the shared picture, given in fractions: from the
    // middle to three quarters across.
    EXPECT_NEAR(widget->fillAmountXMin(), 0.5f, 0.001);
    EXPECT_NEAR(widget->fillAmountXMax(), 0.75f, 0.001);
    EXPECT_NEAR(widget->fillAmountYMax() - widget->fillAmountYMin(), 0.5f, 0.001) << "cut at the screen's top";

    EXPECT_EQ(widget->CurrentShader()->ShaderName(), "Unlit/Transparent Colored 3D Texture");

    // The new scale takes effect when a view is told of a new screen size. One view is told, and
    // the widget of the other has the new texture too, since they share it. Sizes are rounded to
    // the nearest whole pixel, so 91.8 becomes 92.
    UEDlg3DTextureView::SetTextureSizeScale(0.51f);
    first->OnScreenSizeChanged();
    const Ref<RenderTexture> rounded = As<RenderTexture>(widget->MainTexture());
    EXPECT_EQ(std::pair(rounded->Width(), rounded->Height()), std::pair(163, 92)) << "163.2 by 91.8";
    // The pool hands back a texture of matching size, depth, format and sample count, so asking
    // with exactly the old values shows whether the old one was returned. It is released again so
    // that the test does not hold on to it.
    const Ref<RenderTexture> spare = RenderTexture::GetTemporary(160, 90, 16, TextureFormat::Rgba8, 2);
    EXPECT_EQ(spare, shared) << "the old one went back to the pool";
    RenderTexture::ReleaseTemporary(spare);

    // As class-wide settings these would stay in force for views made later. The values also have
    // to match the request at the end of the test.
    UEDlg3DTextureView::SetTextureSizeScale(1);
    UEDlg3DTextureView::SetAntiAliasingLevel(1);
    UEDlg3DTextureView::SetDepthBuffer(24);
    // The root's width is swapped and the old one kept for putting back. A narrower root makes the
    // box a larger share of the screen, so the texture grows from 320 to 640.
    const int designWidth = std::exchange(b->GetComponent<TextureWidget>()->Root()->manualWidth, 640);
    first->OnScreenSizeChanged();
    EXPECT_EQ(widget->MainTexture()->Width(), 640) << "measured against the root's width";
    b->GetComponent<TextureWidget>()->Root()->manualWidth = designWidth;
    first->OnScreenSizeChanged();
    EXPECT_EQ(widget->MainTexture()->Width(), 320);
    // The first release must leave the shared camera running for the other view. The texture is
    // remembered before the second release, as the widget no longer has it afterwards.
    first->TryRelease();
    EXPECT_TRUE(camera->IsActiveAndEnabled());
    EXPECT_FALSE(a->GetComponent<TextureWidget>()->MainTexture()) << "a released view shows nothing";
    const Ref<RenderTexture> last = As<RenderTexture>(widget->MainTexture());
    second->TryRelease();
    EXPECT_FALSE(camera->IsActiveAndEnabled());
    EXPECT_EQ(RenderTexture::GetTemporary(320, 180, 24), last) << "the last view gives the texture back";
}

TEST_F(AnimationTest, A3DObjectKeepsItsSizeOnTheScreen) {
    const auto controller = SceneObject::Create("Plate", bag->GetTransform(false))->AddComponent<UI3DController>();
    const Handle<Camera> eye = SceneObject::Create("Eye")->AddComponent<Camera>();
    controller->_targetCamera = eye;
    // The camera is at the origin, so the plate lies 100 ahead and gets scale 0.3, or 0.003 for
    // each unit. The sideways 40 does not count: depth is measured along the view direction, not
    // as a straight distance.
    controller->OwnTransform().Position({40, 0, 100});
    RunFrames(1);
    EXPECT_EQ(controller->OwnTransform().LocalScale(), Vector3::One() * 0.3f);

    // The factor of 2 turns 0.3 into 0.6. ForceUpdate applies it before the controller is switched
    // off.
    Lua(R"(plate = UEDialog.UEDlg3DController.New(Bag.control, "Plate")
           plate:SetScale(2) plate:ForceUpdate() plate:SetEnabled(false))");
    EXPECT_EQ(controller->OwnTransform().LocalScale(), Vector3::One() * 0.6f);
    controller->OwnTransform().Position({40, 0, 200});
    RunFrames(1);
    EXPECT_EQ(controller->OwnTransform().LocalScale(), Vector3::One() * 0.6f) << "switched off";

    const Quaternion rolled = Quaternion::Euler(0, 0, 30);
    eye->OwnTransform().Rotation(rolled);
    // ForceUpdate works on a controller that is switched off. The depth is now 200, so the scale
    // is 200 × 0.003 × 2 = 1.2, and the plate takes on the camera's roll.
    controller->ForceUpdate();
    EXPECT_LT(Quaternion::Angle(controller->OwnTransform().Rotation(), rolled), 0.01f);
    EXPECT_NEAR(controller->OwnTransform().LocalScale().x, 1.2f, 1e-5f);
    // With both options off, the camera and the plate are moved so that an update would show: the
    // rotation would return to none and the scale to 0.6.
    controller->_faceToCamera = controller->_keepScale = false;
    eye->OwnTransform().Rotation(Quaternion::Identity());
    controller->OwnTransform().Position({40, 0, 100});
    controller->ForceUpdate();
    EXPECT_LT(Quaternion::Angle(controller->OwnTransform().Rotation(), rolled), 0.01f) << "neither faces";
    EXPECT_NEAR(controller->OwnTransform().LocalScale().x, 1.2f, 1e-5f) << "nor scales";

    controller->_keepScale = true;
    // The camera moves back to -300 and the plate is at 100, so the depth is 400 and the scale
    // 2.4.
    eye->OwnTransform().Position({0, 0, -300});
    controller->ForceUpdate();
    EXPECT_NEAR(controller->OwnTransform().LocalScale().x, 2.4f, 1e-5f) << "the camera it was given";
    EXPECT_EQ(controller->_targetCamera, eye);
    // The plate is now 100 behind the camera. The depth keeps its sign, so the scale is negative:
    // -100 × 0.006 = -0.6.
    controller->OwnTransform().Position({40, 0, -400});
    controller->ForceUpdate();
    EXPECT_NEAR(controller->OwnTransform().LocalScale().x, -0.6f, 1e-5f) << "behind the camera";
}

TEST_F(AnimationTest, ScriptsPlayResetAndStopATweenPlayerAndRenameChangingSprites) {
    // The tween is off and shares group 2 with the player, so it moves just when the player starts
    // it.
    const auto slide = b->GetSceneObject()->AddComponent<PositionTween>();
    slide->to = Vector3(100, 0, 0);
    slide->tweenGroup = 2;
    slide->Enabled(false);
    const auto player = b->GetSceneObject()->AddComponent<TweenPlayer>();
    player->tweenGroup = 2;
    int templateCalls = 0;
    player->onFinished.Add([&] { ++templateCalls; });
    Lua(R"(player = UEDialog.UEDlgPlayTween.New(Bag.control, b)
           assert(not player.resetOnPlay)
           player.resetOnPlay = true
           player:SetOnFinishedCallback(Done)
           player:Play(true, false))");
    EXPECT_TRUE(player->resetOnPlay);
    RunSeconds(0.5f);
    EXPECT_NEAR(b->LocalPosition().x, 50, 10);
    // The second argument of Play forces a restart. With resetOnPlay off again it is this argument
    // alone that puts the box at 100, the start of a backward run, where it would otherwise turn
    // round near 50.
    Lua(R"(player.resetOnPlay = false player:Play(false, true)
           assert(not UEDialog.UEDlgPlayTween.New(Bag.control, "A").resetOnPlay))");
    RunFrames(1);
    EXPECT_GT(b->LocalPosition().x, 90) << "forced back to where the reverse begins";
    Lua("player:Stop()");
    // Neither run had time to reach its end, yet one Done is noted by the time the player has
    // stopped.
    EXPECT_EQ(TakeCalls({"Done"}), "Done");
    EXPECT_EQ(templateCalls, 0) << "the template's callback was replaced";
    // Reset goes to the beginning of a run, and its second argument says whether the first one
    // sets the direction. The tween last ran backward, so (true, false) keeps that and gives 100,
    // while (true, true) forces forward and gives 0, and (false, true) forces backward and gives
    // 100.
    for (const auto& [reset, x] :
         {std::pair("player:Reset(true, false)", 100), std::pair("player:Reset(true, true)", 0),
          std::pair("player:Reset(false, true)", 100)}) {
        Lua(reset);
        EXPECT_EQ(b->LocalPosition().x, x) << reset;
    }
    // Each play gathers the group's tweens afresh.
    const auto fade = b->GetSceneObject()->AddComponent<AlphaTween>();
    fade->from = 1;
    fade->to = 0;
    fade->tweenGroup = 2;
    fade->Enabled(false);
    Lua("player:Play(true, true)");
    RunSeconds(0.5f);
    EXPECT_GT(fade->Factor(), 0.3f);
    // The same call gave 100 above. The last play went forward, so the kept direction now leads to
    // 0.
    Lua("player:Reset(true, false)");
    EXPECT_EQ(b->LocalPosition().x, 0) << "the beginning of its forward run";

    const auto sprite = SceneObject::Create("Runner", a)->AddComponent<AtlasSprite>();
    const auto runner = sprite->OwnObject().AddComponent<UIChangeSpriteAnim>();
    runner->_ainmDeltaTime = 0;
    runner->_animSpriteNames = {"run_0", "run_1"};
    // The animation has to start with its two names before they are replaced. The script's Reset
    // then makes it count again, and without that the second frame would ask for a name that is
    // not there.
    RunFrames(1);
    Lua(R"(runner = UEDialog.UEDlgChangeSpriteAnim.New(Bag.control, "A/Runner")
           assert(#runner.animSpriteNames == 2)
           runner.animSpriteNames = {"stand"} runner:Reset()
           local none = UEDialog.UEDlgChangeSpriteAnim.New(Bag.control, "B")
           none.animSpriteNames = {"lost"} none:Reset()
           assert(none.animSpriteNames == nil))");
    EXPECT_EQ(runner->_animSpriteNames, List<std::string>{"stand"});
    RunFrames(2);
    EXPECT_EQ(sprite->SpriteName(), "stand");
    EXPECT_EQ(log.Count("ainmIndex =="), 0) << "the reset counts one frame";
}

} // namespace
