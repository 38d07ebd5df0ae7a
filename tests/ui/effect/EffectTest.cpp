/*
 * Tests UI effects from the request to their end, in a running dialog. A request loads a template,
 * puts an instance under a control and calls back with a UIEffect; ending that effect returns the
 * instance to the manager's pool or destroys it. UIEffectNode ties an instance to its panel's
 * queue, clipping and alpha, while the tweens start and end effects by the way they play. Many
 * tests go through Play, which spends frames, so the clock, the pool and the loaded template are
 * states that the later lines of a test build on.
 */
#include "core/UEMonoTools.h"
#include "files/CommonUtility.h"
#include "host/math/Quaternion.h"
#include "host/object/Scene.h"
#include "host/object/Time.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshRenderer.h"
#include "host/render/Shader.h"
#include "host/skeletal/Armature.h"
#include "host/toolkit/layout/WidgetBounds.h"
#include "host/toolkit/panel/Panel.h"
#include "host/toolkit/widget/Widget.h"
#include "support/DialogTest.h"
#include "ui/control/UEDlgGameObject.h"
#include "ui/effect/UIEffect.h"
#include "ui/effect/UIEffectNode.h"
#include "ui/effect/UIEffectSetting.h"
#include "ui/effect/UIResPool.h"
#include "ui/effect/tween/EffectTweens.h"

using namespace UEDialog;
using namespace Testing;

namespace {

constexpr char kGlow[] = "Glow.template";
/// Ends by itself after 1 s.
constexpr char kBurst[] = "Burst.template";

/// "Glow" is a green square of 400 units, "Burst" ends by itself after 1 s. The dialog "Bag" has the red boxes A and B.
class EffectTest : public DialogTest {
protected:
    EffectTest() {
        AddContent("Effect/UI/Prefabs/Glow.template", R"({"name": "Glow", "children": [
            {"name": "Square", "scale": [400, 400, 1], "components": [{"class": "MeshRenderer"}]}]})");
        AddContent("Effect/UI/Prefabs/Burst.template", R"({"name": "Burst",
            "components": [{"class": "UIEffectSetting", "AutoDestroy": true, "Time": 1}]})");
        AddDialog("Bag", R"("UseCache": true)",
                  Box("A", "[1, 0, 0, 1]") + "," + Box("B", "[1, 0, 0, 1]", 50, {400, 0}));
        bag = Open("Bag");
        a = bag->Find("A", false)->GetSceneObject();
        b = bag->Find("B", false)->GetSceneObject();
        // The script globals a and b wrap the same two controls as the handles, so a test can ask
        // from Lua and look from C++.
        Lua(R"(a = UEDialog.UEDlgGameObject.New(Bag.control, "A") b = UEDialog.UEDlgGameObject.New(Bag.control, "B"))");
    }

    // Gives the loaded template a mesh and a green material, which its content leaves out. It
    // changes the template itself, so it has to run before the instances that are to be seen are
    // made. The template stays in glow so that tests can add further parts to its root.
    void PaintGlow() {
        glow = As<Template>(CommonUtility::GetAsset("Assets&Resources&Effect&UI&Prefabs&Glow.template"));
        const auto renderer = glow->Root()->GetComponentInChildren<MeshRenderer>(true);
        renderer->mesh = Mesh::Quad();
        renderer->SharedMaterial(New<Material>(Shader::Find(Shader::kParticleBlended)));
        renderer->SharedMaterial()->MainColor(Color::Green());
    }

    // Requests the effect and returns what the callback was given, or null if it was not called
    // within three frames. The callback writes to a local variable, so it has to come before this
    // returns. The three frames also pass for an effect that ends by its own time.
    Ref<UIEffect> Play(const Handle<SceneObject>& object) {
        Ref<UIEffect> made;
        Ui()->AddEffect(kGlow, object, [&](const Ref<UIEffect>& effect) { made = effect; });
        RunFrames(3);
        return made;
    }

    // Skips switched-off objects, so it gives null for a hidden effect and for one that went back
    // to the pool. A test that needs such an instance later keeps a handle from before.
    static Handle<UIEffectSetting> InstanceOn(const Handle<SceneObject>& object) {
        return object->GetComponentInChildren<UIEffectSetting>();
    }
    // Counts switched-off instances too, so the idle ones in the pool are included.
    static int InstanceCount() { return Objects::FindComponents<UIEffectSetting>(true).Count(); }

    Ref<Template> glow;
    Ref<UEDlgPanel> bag;
    Handle<SceneObject> a;
    Handle<SceneObject> b;
};

// The control b asks first, so its callback comes first, although both requests wait for the same
// asset. A pending request blocks just the same control: b's did not stand in a's way, but a
// second one for a is refused.
TEST_F(EffectTest, RequestsMadeBeforeTheLoadAppearInOrder) {
    Lua(R"(local function Added(effect) Note("Added", effect.Param, effect:IsLoadSuccess()) end
           assert(b:AddEffect("Glow.template", Added, "first") and a:AddEffect("Glow.template", Added, "second")))");
    EXPECT_FALSE(Ui()->AddEffect(kGlow, a, nullptr)) << "it is still loading for that object";
    RunFrames(3);
    EXPECT_EQ(TakeCalls({"Added"}), "Added(first,true) Added(second,true)");
    EXPECT_TRUE(InstanceOn(a) && InstanceOn(b));
}

// The switched-off effect is refused with false, while the missing one is accepted, because its
// absence shows only when the load is tried. Both still call back with an effect that has its
// control but no instance, and ending it clears Bind and Param.
TEST_F(EffectTest, ASwitchedOffOrMissingEffectCallsBackUncreated) {
    Lua(R"(function Added(effect)
               Note("Added", effect:IsLoadSuccess(), effect.Bind ~= nil)
               effect:Destory()
               Note("Destroyed", effect.Bind == nil and effect.Param == nil)
           end
           ui:SetEffectList({"BigGlow.template", "Glow.template"})
           ui:SetIsLoadEffects({false, true})
           assert(not a:AddEffect("Glow.template", Added))
           assert(a:AddEffect("Missing.template", Added)))");
    RunFrames(3);
    EXPECT_EQ(TakeCalls({"Added", "Destroyed"}), "Added(false,true) Destroyed(true) Added(false,true) Destroyed(true)")
        << "an uncreated effect lets go of its control and parameter too";
    EXPECT_EQ(InstanceCount(), 0);
}

TEST_F(EffectTest, AFullPathStandsAsItIsAndAnEmptyNameIsRefused) {
    List<std::string> calls;
    const auto note = [&](const Ref<UIEffect>& effect) {
        calls.Add(effect ? (effect->IsLoadSuccess() ? "made" : "uncreated") : "none");
    };
    EXPECT_FALSE(Ui()->AddEffect("", a, note));
    // A pass while the request waits drops nothing that it waits for.
    EXPECT_TRUE(Ui()->AddEffect("Assets&Resources&Effect&UI&Prefabs&Glow.template", a, note));
    Ui()->ClearTimeoutEffect();
    // An entry beyond the flags switches nothing off.
    Lua(R"(ui:SetEffectList({"Other.template", "Glow.template"}) ui:SetIsLoadEffects({false}))");
    EXPECT_FALSE(Ui()->AddEffect("", a, note)) << "an empty name is in no entry";
    EXPECT_TRUE(Ui()->AddEffect(kGlow, b, note));
    RunFrames(3);
    // The second refusal was requested after the full path but stands before it in the list, since
    // a refusal calls back without waiting for the load. An empty name gives a null effect, not an
    // uncreated one.
    EXPECT_EQ(calls, List<std::string>({"none", "none", "made", "made"}));
}

TEST_F(EffectTest, ScriptsSeeTheMadeEffectAndCanHideIt) {
    Lua(R"(assert(a:AddEffect("Glow.template", function(effect) made = effect end)))");
    RunFrames(3);
    // Taken while the effect is shown, since InstanceOn no longer finds it after
    // SetVisible(false).
    const Handle<UIEffectSetting> instance = InstanceOn(a);
    ASSERT_TRUE(instance);
    Lua(R"(assert(made:IsLoadSuccess() and made.Name == "Assets&Resources&Effect&UI&Prefabs&Glow.template")
           assert(made.AutoDestory == false and made:GetSkeletal2DAimation() == nil, "a plain template")
           made:SetVisible(false))");
    EXPECT_FALSE(instance->OwnObject().ActiveSelf());
    Lua("made:SetVisible(true)");
    EXPECT_TRUE(instance->OwnObject().ActiveInHierarchy());
    Lua(R"(made:Destory() assert(not made:IsLoadSuccess() and made.Bind == nil) made:SetVisible(true))");
    EXPECT_FALSE(instance->OwnObject().ActiveSelf()) << "it went back to the pool, and the ended effect has no say";
}

TEST_F(EffectTest, IsDrawnBetweenItsPanelAndTheNextAndCutAtASoftEdge) {
    PaintGlow();
    const Handle<Panel> panel = bag->GetComponent<Panel>(false);
    panel->Clipping(Panel::ClipMode::SoftClip);
    // The region is given by its centre and size, so it spans x from -150 to 150. The square
    // reaches to 200, so the point at x = 180 is inside the square but must be cut, while (0, 180)
    // lies within both.
    panel->BaseClipRegion({0, 0, 300, 600});
    const Handle<SceneObject> holder = SceneObject::Create("Holder", a->GetTransform());
    const Handle<UIEffectNode> node = holder->AddComponent<UIEffectNode>();
    node->clipInUIPanel = node->asUIPanel = true;
    AddDialog("Tip", "", Box("Box", "[0, 0, 1, 1]", 40, {0, 60}));
    // Added to the template before the first instance is made, so that the instance comes with a
    // switched-off part that has a material to clip.
    const Handle<SceneObject> dim = SceneObject::Create("Dim", glow->Root()->GetTransform());
    dim->SetActive(false);
    const auto hidden = dim->AddComponent<MeshRenderer>();
    hidden->mesh = Mesh::Quad();
    hidden->SharedMaterial(New<Material>(Shader::Find(Shader::kParticleBlended)));
    const Ref<UIEffect> effect = Play(holder);
    Open("Tip");
    RunFrames(3);

    // Green at the centre shows the effect above its own panel's red box. Blue at (0, 60) shows
    // the panel opened later above the effect, and green at (0, 180) that the effect is still
    // drawn beside that box.
    EXPECT_THAT(PixelAt(0, 0), Shows(Color::Green()));
    EXPECT_THAT(PixelAt(0, 60), Shows(Color::Blue()));
    EXPECT_THAT(PixelAt(0, 180), Shows(Color::Green()));
    EXPECT_THAT(PixelAt(180, 0), Not(Shows(Color::Green())));
    const Ref<Material> clipped = InstanceOn(holder)->GetComponentInChildren<MeshRenderer>()->SharedMaterial();
    EXPECT_TRUE(InstanceOn(holder)
                    ->OwnTransform()
                    .Find("Dim")
                    ->GetComponent<MeshRenderer>()
                    ->SharedMaterial()
                    ->IsKeywordEnabled("CLIP_AREA"))
        << "a hidden part is clipped too";
    const float left = clipped->GetVector("_ClipArea").x;
    panel->BaseClipRegion({50, 0, 300, 600});
    RunFrames(1);
    EXPECT_GT(clipped->GetVector("_ClipArea").x, left) << "the clip area follows the panel";

    effect->Destory();
    // The region now spans x from -100 to 200, and b lies at x = 400. Green there shows that the
    // instance no longer carries the clip of its former node.
    Play(b);
    EXPECT_THAT(PixelAt(400, 0), Shows(Color::Green())) << "its next use is not clipped";
}

TEST_F(EffectTest, ShowsWhileItsWidgetIsSeenAndFollowsItsPanelsQueue) {
    PaintGlow();
    const Handle<SceneObject> holder = SceneObject::Create("Holder", a->GetTransform());
    holder->AddComponent<UIEffectNode>()->showHideByAlpha = true;
    RunFrames(1);
    Play(holder);
    // The object is kept because InstanceOn finds nothing while the alpha hides it.
    const Handle<SceneObject> instance = InstanceOn(holder)->GetSceneObject();
    const auto queue = [&] {
        return instance->GetComponentInChildren<MeshRenderer>()->SharedMaterial()->RenderQueue();
    };
    const Handle<Panel> panel = bag->GetComponent<Panel>(false);
    EXPECT_EQ(queue(), panel->startingRenderQueue + 1);
    const Handle<UIEffectNode> node = holder->GetComponent<UIEffectNode>();
    // The painted effect has a single material, so the node's lowest and highest queue are the
    // same number.
    EXPECT_EQ(std::pair(node->minRenderQueue, node->maxRenderQueue), std::pair(queue(), queue()));
    EXPECT_NE(glow->Root()->GetComponentInChildren<MeshRenderer>(true)->SharedMaterial()->RenderQueue(), queue())
        << "the instance numbers a copy of the template's material";
    // A second control's effect of a loaded template has its queue before the next frame.
    const Handle<SceneObject> other = SceneObject::Create("Other", b->GetTransform());
    other->AddComponent<UIEffectNode>();
    Ui()->AddEffect(kGlow, other, nullptr);
    ASSERT_TRUE(InstanceOn(other));
    EXPECT_EQ(InstanceOn(other)->GetComponentInChildren<MeshRenderer>()->SharedMaterial()->RenderQueue(),
              panel->startingRenderQueue + 1);

    // The node sits on the holder and switches off the instance below it, not its own object, so
    // it can show the instance again when the alpha rises.
    const Handle<Widget> look = a->GetComponent<Widget>();
    look->Alpha(0.1f);
    RunFrames(1);
    EXPECT_FALSE(instance->ActiveSelf()) << "only an alpha above the threshold shows it";
    look->Alpha(1);
    RunFrames(1);
    EXPECT_TRUE(instance->ActiveSelf());

    // A script asks for the packing at once; the frame's own pass then follows the queue that the toolkit gives back.
    panel->startingRenderQueue = 3200;
    // No frame runs before the check, so 3200 + 1 has to be in place as soon as the script's call
    // returns.
    Lua(R"(UEDialog.UEDlgEffectNode.New(Bag.control, "A/Holder"):ResetRenderQueue())");
    EXPECT_EQ(queue(), 3201);
    RunFrames(2);
    EXPECT_EQ(queue(), panel->startingRenderQueue + 1);
    EXPECT_NE(panel->startingRenderQueue, 3200);
}

TEST_F(EffectTest, ANodesOwnPanelSitsADepthAboveItsPanelAndStartsAtTheEffectsTopQueue) {
    PaintGlow();
    // A second material with queue 3100 gives the effect two places in the packing, so that its
    // highest queue differs from its start.
    const auto spark = SceneObject::Create("Spark", glow->Root()->GetTransform())->AddComponent<MeshRenderer>();
    spark->mesh = Mesh::Quad();
    spark->SharedMaterial(New<Material>(Shader::Find(Shader::kParticleBlended)));
    spark->SharedMaterial()->RenderQueue(3100);
    const Handle<SceneObject> holder = SceneObject::Create("Holder", a->GetTransform());
    const Handle<UIEffectNode> node = holder->AddComponent<UIEffectNode>();
    node->asUIPanel = node->fixedRenderQueue = node->clipInUIPanel = true;
    // With a fixed queue the node starts this far above its panel. If the panel starts at 3000,
    // for example, the two materials get 3005 and 3006, and the node's own panel starts at 3006,
    // the effect's highest queue.
    node->DepthPanelDiff = 5;
    RunFrames(1);
    // The first effect is ended at once and another follows, so that a widget made per effect
    // would be counted twice below.
    Play(holder)->Destory();
    Play(holder);

    const Handle<Panel> panel = bag->GetComponent<Panel>(false);
    const Handle<Panel> own = holder->GetComponent<Panel>();
    ASSERT_TRUE(own);
    EXPECT_EQ(node->GetStartRenderQueue(), panel->startingRenderQueue + 5);
    EXPECT_EQ(std::pair(node->minRenderQueue, node->maxRenderQueue),
              std::pair(node->GetStartRenderQueue(), node->GetStartRenderQueue() + 1));
    EXPECT_EQ(std::tuple(own->Depth(), own->startingRenderQueue, own->queueMode),
              std::tuple(panel->Depth() + 1, node->maxRenderQueue, Panel::QueueMode::Explicit));
    EXPECT_EQ(panel->queueMode, Panel::QueueMode::StartAt);
    int widgets = 0;
    for (int i = 0; i < holder->GetTransform()->ChildCount(); ++i) {
        const Handle<Transform> child = holder->GetTransform()->GetChild(i);
        if (child->Name() == "_InvisibleWidget") {
            ++widgets;
            EXPECT_TRUE(WidgetBounds::IsMarked(child->GetSceneObject(), ContentIgnore::Self));
        }
    }
    EXPECT_EQ(widgets, 1) << "however many effects came";
    // The bag's panel does not clip softly, so nothing is clipped.
    EXPECT_FALSE(
        InstanceOn(holder)->GetComponentInChildren<MeshRenderer>()->SharedMaterial()->IsKeywordEnabled("CLIP_AREA"));
}

// The node holds one effect, the last that came. With first and second playing, the call ends
// second and leaves first alone. Then third is held, and first ending must not clear that hold, or
// the next call would miss third. The last part shows that the search below a also reaches a node
// on a switched-off object.
TEST_F(EffectTest, ANodeEndsTheLatestOfItsEffectsAlsoWhileHidden) {
    const Handle<SceneObject> holder = SceneObject::Create("Holder", a->GetTransform());
    holder->AddComponent<UIEffectNode>();
    RunFrames(1);
    const Ref<UIEffect> first = Play(holder);
    const Ref<UIEffect> second = Play(holder);
    UIEffectNode::EndEffectsBelow(a);
    EXPECT_TRUE(first->IsLoadSuccess()) << "the second took the node over";
    EXPECT_FALSE(second->IsLoadSuccess());

    // The former one ending by itself leaves the node to the latest.
    const Ref<UIEffect> third = Play(holder);
    first->Destory();
    UIEffectNode::EndEffectsBelow(a);
    EXPECT_FALSE(third->IsLoadSuccess());

    const Ref<UIEffect> fourth = Play(holder);
    holder->SetActive(false);
    UIEffectNode::EndEffectsBelow(a);
    EXPECT_FALSE(fourth->IsLoadSuccess());
}

// The instance passes from a to b through the pool. Neither a second Destory on the ended effect
// nor the destruction of a may reach it, since it now belongs to the second effect.
TEST_F(EffectTest, AReusedInstanceOutlivesItsFormerControlAndGoesWithAForcedPass) {
    const Ref<UIEffect> first = Play(a);
    const Handle<UIEffectSetting> instance = InstanceOn(a);
    first->Destory();
    const Ref<UIEffect> second = Play(b);
    ASSERT_EQ(InstanceOn(b), instance);
    first->Destory();
    Objects::DestroyNow(a);
    EXPECT_TRUE(second->IsLoadSuccess());
    EXPECT_EQ(InstanceOn(b), instance);

    // The dialog uses the cache, so closing it sends the effect's instance back under the pool's
    // parent. The timeout pass spares an instance that has just become idle, while the forced pass
    // takes it whatever its idle time.
    Ui()->CloseDialog("Bag", true);
    RunFrames(2);
    EXPECT_EQ(instance->OwnTransform().Parent()->GetSceneObject(), DlgRoot::Instance()->GetEffectPoolParent());
    Ui()->ClearTimeoutEffect();
    RunFrames(1);
    EXPECT_TRUE(instance) << "it has not been idle for long";
    Ui()->ClearEffectPool();
    RunFrames(1);
    EXPECT_FALSE(instance);
}

TEST_F(EffectTest, IdleInstancesGoTenAPassOnceTheirTimeIsStrictlyPast) {
    List<Ref<UIEffect>> made;
    // Loads the asset and leaves one idle instance. The requests below use that one again and make
    // 24 more, so the counts start from 25 and not from 26.
    Play(a)->Destory();
    for (int i = 0; i < 25; ++i)
        Ui()->AddEffect(kGlow, a, [&](const Ref<UIEffect>& effect) { made.Add(effect); });
    ASSERT_EQ(made.Count(), 25) << "the asset is loaded, so each request is made at once";
    for (const Ref<UIEffect>& effect : made)
        effect->Destory();
    List<int> left;
    // In the first pass the instances have been idle for 599.9 s and stay; the next 0.2 s take
    // them past the limit. From there a pass removes at most ten, which gives 15, 5 and 0, and the
    // last pass finds the pool empty and changes nothing. The frame after each pass lets the
    // destruction happen before the count.
    for (const double wait : {599.9, 0.2, 0.0, 0.0, 0.0}) {
        Time::Advance(wait);
        Ui()->ClearTimeoutEffect();
        RunFrames(1);
        left.Add(InstanceCount());
    }
    EXPECT_THAT(left, testing::ElementsAre(25, 15, 5, 0, 0));
}

TEST_F(EffectTest, AnInstanceIdlesFromWhenItWasGivenBackAndGoesWithTheManager) {
    // Moves the clock beyond the idle limit before the effect exists, so an idle time counted from
    // zero would remove the instance in the first pass.
    Time::Advance(700);
    const Ref<UIEffect> effect = Play(a);
    const Handle<UIEffectSetting> instance = InstanceOn(a);
    effect->Destory();
    Ui()->ClearTimeoutEffect();
    RunFrames(1);
    EXPECT_TRUE(instance) << "given back just now";
    Ui()->Release();
    RunFrames(1);
    EXPECT_FALSE(instance);
}

TEST_F(EffectTest, EachInstanceIsReleasedTheWayItWasMade) {
    const Ref<UIEffect> pooled = Play(a);
    // The pool is switched over between the steps, so that each effect ends under the setting
    // opposite to the one it was made with. The pooled one goes back although the pool is off by
    // then, and the unpooled one is destroyed although it is on. That leaves one instance.
    Ui()->UseEffectPool(false);
    const Ref<UIEffect> unpooled = Play(b);
    const Handle<UIEffectSetting> kept = InstanceOn(a);
    pooled->Destory();
    Ui()->UseEffectPool(true);
    unpooled->Destory();
    RunFrames(1);
    EXPECT_TRUE(kept);
    EXPECT_EQ(InstanceCount(), 1);
}

TEST_F(EffectTest, EffectsShareTheirControlsHangNodeAndKeepTheTemplatesLayerWhenAsked) {
    Play(a);
    Play(a);
    int nodes = 0;
    for (int i = 0; i < a->GetTransform()->ChildCount(); ++i)
        nodes += a->GetTransform()->GetChild(i)->Name() == UIEffect::EFFECT_HANG_NODE_NAME;
    EXPECT_EQ(nodes, 1);
    EXPECT_FALSE(a->GetComponent<UIEffectNode>()->UseDepth) << "a node made for an effect leaves the queues alone";

    // The check below proves something only if the control's layer differs from the template's,
    // which is 0. The last argument, false, keeps the instance on layer 0 instead of giving it the
    // control's layer.
    ASSERT_NE(b->Layer(), 0);
    Ui()->AddEffect(kGlow, New<UEDlgGameObject>(nullptr, b), nullptr, nullptr, false);
    // No frames are needed here, because the template was loaded by the first Play and the
    // instance is made within the call.
    ASSERT_TRUE(InstanceOn(b));
    EXPECT_EQ(InstanceOn(b)->OwnObject().Layer(), 0);
}

TEST_F(EffectTest, EndsByItselfWhenItsTimeIsUp) {
    const Ref<UIEffect> effect = Play(a);
    // The flag is set on the live instance, whose default time then has to run out between the two
    // checks, at 0.8 and 1.2 s from here.
    InstanceOn(a)->AutoDestroy = true;
    RunSeconds(0.8f);
    EXPECT_TRUE(effect->IsLoadSuccess());
    RunSeconds(0.4f);
    EXPECT_FALSE(effect->IsLoadSuccess());
    EXPECT_FALSE(InstanceOn(a));

    // It ends on the frame that reaches its time, not one later.
    const Ref<UIEffect> brief = Play(b);
    // The pooled instance of the first effect is used again with AutoDestroy still set, so just
    // its time is changed, to the length of one frame. Reset comes after the change, so that the
    // one frame below is measured with the new time.
    InstanceOn(b)->Time = static_cast<float>(kFrameSeconds);
    InstanceOn(b)->Reset();
    RunFrames(1);
    EXPECT_FALSE(brief->IsLoadSuccess());
}

TEST_F(EffectTest, RenderQueuesArePackedInTheirOrder) {
    const Handle<SceneObject> object = SceneObject::Create("Layers");
    List<Ref<Material>> materials;
    for (const int queue : {3200, 3100, 3000, 3100}) {
        const auto renderer = SceneObject::Create("Layer", object->GetTransform())->AddComponent<MeshRenderer>();
        renderer->SharedMaterial(New<Material>());
        materials.Add(renderer->OwnMaterial());
        materials.back()->RenderQueue(queue);
        // A part that is switched off now may show later.
        renderer->OwnObject().SetActive(queue != 3000);
    }
    const auto setting = object->AddComponent<UIEffectSetting>();
    // ResetQueue takes in the queues that the materials have now, so it comes before
    // SetRenderQueue, which gives the number that the lowest of them gets.
    setting->ResetQueue(true);
    setting->SetRenderQueue(3006);
    List<int> queues;
    for (const Ref<Material>& material : materials)
        queues.Add(material->RenderQueue());
    // Equal queues share one number and the order between them stays: 3000 becomes 3006, both 3100
    // become 3007 and 3200 becomes 3008. The list follows the order in which the parts were made,
    // so it is not sorted.
    EXPECT_THAT(queues, testing::ElementsAre(3008, 3007, 3006, 3007));

    // The parts of a skeletal effect share their materials, and a shared one takes one place.
    const Handle<SceneObject> figure = SceneObject::Create("Figure");
    figure->AddComponent<Armature>();
    const auto shared = New<Material>();
    const auto single = New<Material>();
    shared->RenderQueue(3000);
    single->RenderQueue(3100);
    for (const Ref<Material>& material : {shared, shared, single})
        SceneObject::Create("Bone", figure->GetTransform())->AddComponent<MeshRenderer>()->SharedMaterial(material);
    const auto bones = figure->AddComponent<UIEffectSetting>();
    bones->ResetQueue(true);
    bones->SetRenderQueue(3006);
    // Three renderers use two materials, so two numbers are given out: 3006 for the shared one
    // with its two bones, and the next, 3007, for the single one.
    EXPECT_EQ(std::pair(shared->RenderQueue(), single->RenderQueue()), std::pair(3006, 3007));
}

TEST_F(EffectTest, ASkeletalEffectOrdersItsSharedMaterialsAndLeavesThemAlive) {
    const Handle<SceneObject> object = SceneObject::Create("Bones");
    const Handle<Armature> armature = object->AddComponent<Armature>();
    const Ref<Material> shared = New<Material>();
    shared->RenderQueue(3100);
    armature->SharedMaterial(shared);
    const auto setting = object->AddComponent<UIEffectSetting>();
    ASSERT_TRUE(setting->ResetQueue(true));
    setting->SetRenderQueue(3020);
    EXPECT_EQ(shared->RenderQueue(), 3020);
    // The material was handed to the armature from outside, and the setting renumbered it without
    // making a copy. So the setting must not take it along when it is destroyed.
    Objects::DestroyNow(setting);
    EXPECT_TRUE(shared);
}

/// Counts how often it woke.
struct Waker : Behaviour {
    int woken = 0;
    void Awake() override { ++woken; }
};

// The control is still switched off at the end, yet its component woke exactly once. So a request
// readies the control's components and leaves its active state as it was.
TEST_F(EffectTest, AHiddenControlsComponentsWakeForItsEffect) {
    const Handle<SceneObject> hidden = SceneObject::Create("Hidden", bag->GetTransform(false));
    hidden->SetActive(false);
    const Handle<Waker> waker = hidden->AddComponent<Waker>();
    Ref<UIEffect> made;
    Ui()->AddEffect(kGlow, hidden, [&](const Ref<UIEffect>& effect) { made = effect; });
    RunFrames(3);
    ASSERT_TRUE(made && made->IsLoadSuccess());
    EXPECT_EQ(waker->woken, 1);
    EXPECT_FALSE(hidden->ActiveSelf());
}

TEST_F(EffectTest, AFixedQueueCountsEveryPlaceButMovesOnlyTransparentMaterials) {
    const Handle<SceneObject> object = SceneObject::Create("Layers");
    object->AddComponent<MeshRenderer>()->SharedMaterial(New<Material>());
    List<Handle<MeshRenderer>> renderers{object->GetComponent<MeshRenderer>()};
    for (const int queue : {3000, 2450, 3000}) {
        const auto renderer = SceneObject::Create("Layer", object->GetTransform())->AddComponent<MeshRenderer>();
        renderer->SharedMaterial(New<Material>());
        renderer->SharedMaterial()->RenderQueue(queue);
        renderers.Add(renderer);
    }
    renderers[0]->SharedMaterial()->RenderQueue(3100);
    const auto off = SceneObject::Create("Off", object->GetTransform());
    off->AddComponent<MeshRenderer>()->SharedMaterial(New<Material>());
    off->GetComponent<MeshRenderer>()->SharedMaterial()->RenderQueue(3300);
    off->SetActive(false);
    // Nothing calls ResetQueue on this one before the first checks: with ResetOnStart left at its
    // default it numbers the renderers by itself during the next frame.
    const auto fixed = object->AddComponent<UIEffectRenderQueue>();
    fixed->includeChildren = true;
    // One that waits to be asked leaves its renderer alone.
    const Handle<SceneObject> waiting = SceneObject::Create("Waiting");
    waiting->AddComponent<MeshRenderer>()->SharedMaterial(New<Material>());
    waiting->GetComponent<MeshRenderer>()->SharedMaterial()->RenderQueue(3100);
    waiting->AddComponent<UIEffectRenderQueue>()->ResetOnStart = false;
    RunFrames(1);
    EXPECT_EQ(off->GetComponent<MeshRenderer>()->SharedMaterial()->RenderQueue(), 3300) << "an inactive child";
    EXPECT_EQ(waiting->GetComponent<MeshRenderer>()->SharedMaterial()->RenderQueue(), 3100);
    List<int> queues;
    for (const Handle<MeshRenderer>& renderer : renderers)
        queues.Add(renderer->SharedMaterial()->RenderQueue());
    // Sorted by queue, the places are 2450, 3000, 3000 and 3100, counted from 2000. The material
    // at 2450 uses up the first place, 2000, but keeps its queue; the two at 3000 get 2001 and
    // 2002, and the one at 3100 gets 2003. Unlike in UIEffectSetting, equal queues do not share a
    // number here.
    EXPECT_THAT(queues, testing::ElementsAre(2003, 2001, 2450, 2002));

    fixed->includeChildren = false;
    fixed->queue = 3500;
    // The first pass moved this material to 2003, below even the 2450 that was left alone as not
    // transparent. It is put back to 3100 so that the next call moves it again.
    renderers[0]->SharedMaterial()->RenderQueue(3100);
    EXPECT_TRUE(fixed->ResetQueue(false));
    EXPECT_EQ(renderers[0]->SharedMaterial()->RenderQueue(), 3500) << "without children only its own renderer";
    EXPECT_EQ(renderers[1]->SharedMaterial()->RenderQueue(), 2001);
}

TEST_F(EffectTest, TweensPlayAndEndEffects) {
    const auto finish = a->AddComponent<TweenFinishEffect>();
    const auto loop = b->AddComponent<TweenLoopEffect>();
    finish->effectPath = loop->effectPath = kGlow;
    // The loop is looked at after 1.3, 1.8, 2.5 and 3.8 s and is off, on, off and on. That fits a
    // round of 2 s, the sum of both times, with the effect seen in the last 0.5 s: from 1.5 to 2 s
    // and again from 3.5 to 4 s.
    loop->effectStartTime = 0.5f;
    loop->effectShowTime = 1.5f;
    RunSeconds(1.3f);
    EXPECT_TRUE(InstanceOn(a));
    EXPECT_FALSE(InstanceOn(b));

    finish->PlayReverse();
    RunSeconds(0.5f);
    EXPECT_TRUE(InstanceOn(a) && InstanceOn(b)) << "a reverse play ends the effect when it finishes";
    RunSeconds(0.7f);
    EXPECT_FALSE(InstanceOn(a) || InstanceOn(b));
    RunSeconds(1.3f);
    EXPECT_TRUE(InstanceOn(b)) << "late in its next round";
    EXPECT_EQ(log.Count("TweenLoopEffect cannot play AutoDestory Effect!"), 0);
}

TEST_F(EffectTest, AForwardRestartEndsTheFinishEffectUnlessItEndsByItself) {
    const auto finish = a->AddComponent<TweenFinishEffect>();
    finish->duration = 0.2f;
    for (const char* path : {kGlow, kBurst}) {
        SCOPED_TRACE(path);
        finish->effectPath = path;
        finish->ResetToBeginning();
        finish->PlayForward();
        // Twice the duration, so the forward play has finished and shown its effect, while the
        // burst still has more than half of its 1 s left.
        RunSeconds(0.4f);
        const Handle<UIEffectSetting> first = InstanceOn(a);
        ASSERT_TRUE(first);
        finish->ResetToBeginning();
        // This compares addresses, not text, which works because the loop takes its pointers from
        // the same two arrays. No frame has run since the restart, so the glow has to be gone at
        // once.
        EXPECT_EQ(static_cast<bool>(InstanceOn(a)), path == kBurst);
        // Ends what the restart left over, so that no effect is carried from one turn of the loop
        // into the next.
        if (const Handle<UIEffectSetting> left = InstanceOn(a))
            left->DestroyEffect();
    }
}

// TweenFinishEffect shows its effect at the end of a forward play; this one does so at the end of
// a reverse play. The direction also decides what switching it off does, so the test switches it
// off once in each direction.
TEST_F(EffectTest, TheFinishDestroyTweenPlaysOnAReverseFinishAndEndsWhenSwitchedOffForward) {
    const auto finish = a->AddComponent<TweenFinishDestroyEffect>();
    finish->effectPath = kGlow;
    finish->duration = 0.2f;
    RunSeconds(0.4f);
    EXPECT_FALSE(InstanceOn(a)) << "a forward play ends effects";
    finish->PlayReverse();
    RunSeconds(0.4f);
    ASSERT_TRUE(InstanceOn(a));
    finish->Enabled(false);
    EXPECT_TRUE(InstanceOn(a)) << "switched off in reverse";
    finish->Enabled(true);
    finish->PlayForward();
    // Two frames are less than the 0.2 s of the play, so the tween is switched off in the middle
    // of it.
    RunFrames(2);
    EXPECT_TRUE(InstanceOn(a)) << "until the forward play finishes";
    finish->Enabled(false);
    EXPECT_FALSE(InstanceOn(a)) << "switched off forward";
}

TEST_F(EffectTest, ALoopTweenWarnsOfAnEffectThatEndsByItselfAndStillShowsItEachRound) {
    const auto loop = b->AddComponent<TweenLoopEffect>();
    loop->effectPath = kBurst;
    loop->effectStartTime = loop->effectShowTime = 0.5f;
    std::string shown;
    // Shifts the samples away from the moments of change: they fall at 0.75, 1.25, 1.75 s and so
    // on, while the effect switches at whole and half seconds.
    RunSeconds(0.25f);
    for (int step = 0; step < 8; ++step) {
        RunSeconds(0.5f);
        shown += InstanceOn(b) ? "+" : "-";
    }
    // A round lasts 1 s and shows the effect for half of it, so it is seen at 0.75 and 1.75 s.
    // Those two showings use up its time of 1 s, and the later samples find nothing. The warning
    // still comes once, not once a round.
    EXPECT_EQ(shown, "+-+-----") << "its time runs only while it is shown";
    EXPECT_EQ(log.Count("TweenLoopEffect cannot play AutoDestory Effect!"), 1);
}

TEST_F(EffectTest, APoolHandsOutItsOldestFreeCloneAtTheSourcesPose) {
    Transform& source = a->OwnTransform();
    source.LocalPosition({30, 40});
    source.LocalScale({2, 2, 1});
    source.LocalRotation(Quaternion::Euler(0, 0, 30));
    // Home lies below b and is turned along with it. A clone given the source's local turn of 30
    // degrees would stand at 40 in the world, so the check for 30 tells the two apart.
    b->OwnTransform().LocalRotation(Quaternion::Euler(0, 0, 10)); // so that local and world turns differ
    const Handle<SceneObject> home = SceneObject::Create("Home", b->GetTransform());
    const Ref<UIResPool> pool = New<UIResPool>(home, a);
    const Handle<SceneObject> first = pool->GetRes();
    const Handle<SceneObject> second = pool->GetRes();
    EXPECT_EQ(second->OwnTransform().Parent(), home->GetTransform()) << "made under the pool's parent";
    // The first clone gets another parent, scale and turn, so that the checks after the next
    // GetRes show the pose being set anew on reuse and not just on creation.
    first->OwnTransform().SetParent(b->GetTransform());
    first->OwnTransform().LocalScale({5, 5, 5});
    first->OwnTransform().LocalRotation(Quaternion::Identity());
    second->SetActive(false);
    pool->ReleaseRes(first, false);
    EXPECT_EQ(first->OwnTransform().Parent(), b->GetTransform()) << "left where its user put it";
    EXPECT_TRUE(pool->IsAnyResNotInUse());

    EXPECT_EQ(pool->GetRes(), first);
    EXPECT_LT(Vector3::Distance(first->OwnTransform().Position(), source.Position()), 0.01f);
    EXPECT_EQ(first->OwnTransform().LocalScale(), Vector3(2, 2, 1));
    EXPECT_NEAR(first->OwnTransform().Rotation().EulerAngles().z, 30, 0.01f) << "turned as the source, in the world";
    EXPECT_TRUE(UIResPool::IsResInUse(second)) << "switched off by hand, it is still in use";
    // The second clone is still in use and the first was just taken again, so the pool has to make
    // a third.
    EXPECT_NE(pool->GetRes(), second);
    EXPECT_EQ(pool->GetResNum(), 3);
    // The flag decides where a freed clone stays: true puts it back under the pool's parent, where
    // false left it under b.
    pool->ReleaseRes(first, true);
    EXPECT_EQ(first->OwnTransform().Parent(), home->GetTransform());
}

TEST_F(EffectTest, APoolFreesItsClonesInPlaceAndDestroysThemOnlyWhenAsked) {
    const Ref<UIResPool> pool = New<UIResPool>(nullptr, a);
    const Handle<SceneObject> clones[] = {pool->GetRes(), pool->GetRes(), pool->GetRes()};
    pool->ReleaseAllRes(true);
    // Freeing switches a clone off and marks it by its tag, which is what tells a free clone from
    // one that was merely switched off. The clones stay in the list, so the count is still 3.
    for (const Handle<SceneObject>& clone : clones) {
        EXPECT_FALSE(clone->ActiveSelf());
        EXPECT_EQ(clone->Tag(), UIResPool::NOT_IN_USE_MARK);
    }
    EXPECT_EQ(pool->GetResNum(), 3);
    EXPECT_FALSE(pool->IsAnyResInUse());

    // These two calls take the oldest free clones, 0 and 1, and leave clone 2 free.
    pool->GetRes();
    pool->GetRes();
    // DestroyRes also takes the clone out of the list, so two entries remain, both in use.
    // Destroying a clone without the pool, as below, leaves its entry in place, so the number
    // stays at 2.
    pool->DestroyRes(clones[2]);
    RunFrames(1);
    EXPECT_FALSE(clones[2]) << "destroyed at the end of the frame";
    EXPECT_EQ(pool->GetResNum(), 2);
    EXPECT_FALSE(pool->IsAnyResNotInUse());
    UEMonoTools::Destroy(clones[1]);
    RunFrames(1);
    EXPECT_TRUE(pool->IsAnyResNotInUse()) << "a clone that is gone counts as free";

    pool->ReleasePool();
    RunFrames(1);
    EXPECT_FALSE(clones[0]);
    EXPECT_EQ(pool->GetResNum(), 2) << "the list is left as it was";
}

// The released copy has to come back with the same ID. Marking the second as content to ignore is
// not the pool's mark for a free copy, so the next request must not hand it out while it is in
// use. Releasing them all then hides it.
TEST_F(EffectTest, AControlLendsCopiesOfItselfAndReusesThem) {
    Lua(R"(local first, second = a:GetResFromPool(), a:GetResFromPool()
           local id = first:GetGameObjectInstanceID()
           first:ReleaseRes()
           assert(a:GetResFromPool():GetGameObjectInstanceID() == id)
           second:MarkAsContentIgnore(Host.ContentIgnore.All)
           assert(a:GetResFromPool():GetGameObjectInstanceID() ~= second:GetGameObjectInstanceID())
           a:ReleaseAllRes()
           assert(not a:IsAnyResInUse() and not second:IsShowInHierarchy(false)))");
}

} // namespace
