/*
 * Builds small scenes of quads, lights and shadow components, runs frames or draws, and checks the
 * result through pixels, draw calls, material state and the on-screen text. The shadow tests go
 * through state that outlives a single object: the newest shadow map, the blob plane pool and the
 * registry of receivers with its changed flag. Steps within a test therefore build on each other,
 * and a reference value such as a lit pixel or a shared material is taken before the component
 * that alters it is added. The later tests check what components do at start, when switched back
 * on and when called directly.
 */
#include "entity/UEActorEntity.h"
#include "host/asset/BuiltInStore.h"
#include "host/render/Environment.h"
#include "host/render/Graphics.h"
#include "host/render/Light.h"
#include "host/render/LineRenderer.h"
#include "host/render/PropertyBlock.h"
#include "host/render/RenderTexture.h"
#include "host/render/SkinnedMeshRenderer.h"
#include "host/render/Texture.h"
#include "host/system/Application.h"
#include "host/system/Gui.h"
#include "render/behaviours/MaterialAdjusters.h"
#include "render/behaviours/MaterialTextureArray.h"
#include "render/behaviours/PutOnCameraToLockFrame.h"
#include "render/shadow/ShadowMap.h"
#include "render/shadow/UEShadowManager.h"
#include "render/shadow/UEShadowReceiver.h"
#include "support/StageTest.h"

using namespace RUDavado;
using namespace Testing;

namespace {

using RenderBehaviourTest = StageTest;

TEST_F(RenderBehaviourTest, ACharacterShadowsItselfUntilItsShadowMapGoes) {
    // With no ambient light the sun is all that lights the body, so a point in shadow comes out
    // fully black.
    Environment::current.ambientLight = Color::Black();
    SceneObject::Create("Sun")->AddComponent<Light>()->GetTransform()->Forward({1, 0, 1});
    const auto body = SceneObject::Create("Body")->AddComponent<SkinnedMeshRenderer>();
    body->mesh = Mesh::Quad();
    body->SharedMaterial(Paint(Color::White()));
    body->SharedMaterial()->SetFloat("_shadowFactor", 1);
    // The sun shines along (1, 0, 1), so the hand's centre, moved 0.4 that way, lands on the body
    // at (0.2, 0, 0). At a size of 0.2 its shadow reaches 0.1 up and down, which leaves the point
    // at height 0.3 lit.
    const auto hand = Place(Mesh::Quad(), Paint(Color::Red()), {-0.2f, 0, -0.4f}, 0.2f);
    const Color32 lit = PixelAt(Draw(), {0.2f, 0, 0});

    // Held from before the component is added, because the body's renderer then gets copies and
    // this one would be out of reach.
    const Ref<Material> shared = body->SharedMaterial();
    const auto shadow = body->OwnObject().AddComponent<ShadowMap>();
    EXPECT_FALSE(shared->IsKeywordEnabled("SHADOW_ON")) << "the character's own copies take the shadow";
    EXPECT_TRUE(body->SharedMaterial()->IsKeywordEnabled("SHADOW_ON"));
    // A missing renderer in the list is passed over.
    shadow->SetRender({body, nullptr, hand});
    shadow->SetCameraDir({1, 0, 1});
    const Picture shadowed = Draw();
    EXPECT_THAT(PixelAt(shadowed, {0.2f, 0, 0}), Shows(Color::Black()));
    EXPECT_EQ(PixelAt(shadowed, {0.2f, 0.3f, 0}), lit);
    // Kept to the end of the test, where the same texture is expected back from the pool.
    const auto map = As<RenderTexture>(body->SharedMaterial()->GetTexture("_DepthMap"));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->Width(), 2048);
    EXPECT_EQ(map->Height(), 2048);
    EXPECT_EQ(map->DepthBits(), 16);
    // The map reaches one unit to each side of the light, along each of its axes.
    const Handle<Transform> light = shadow->ShadowLight();
    // Along the light's forward axis the hand lies at about -0.42 and the tested point at 0.14.
    // With the light at 0.5 they are at -0.92 and -0.36, within one unit; at 1.5 they are at -1.92
    // and -1.36, so the map misses them and the point is lit.
    const std::array axes{light->Right(), light->Up(), light->Forward()};
    for (int axis = 0; axis < 3; ++axis) {
        for (const auto& [shift, dark] : {std::pair(0.5f, true), {1.5f, false}, {-0.5f, true}, {-1.5f, false}}) {
            light->Position(axes[axis] * shift);
            const Color32 seen = PixelAt(Draw(), {0.2f, 0, 0});
            EXPECT_EQ(seen == lit, !dark) << axis << " " << shift;
        }
    }
    // Back to the middle, so that the following draws depend on the casters and no longer on the
    // map's reach.
    light->Position({});
    // Each pass starts from an empty map: a caster that is no longer drawn leaves no shadow.
    shadow->SetRender({body});
    EXPECT_EQ(PixelAt(Draw(), {0.2f, 0, 0}), lit);
    // The hand casts again, so that the lit pixel after the map is destroyed comes from its going
    // and not from a missing caster.
    shadow->SetRender({body, hand});

    // The copy that carries the keyword and the depth map; the test holds it to see both taken off
    // again.
    const Ref<Material> own = body->SharedMaterial();
    Objects::Destroy(ShadowMap::Instance());
    EXPECT_EQ(PixelAt(Draw(), {0.2f, 0, 0}), lit);
    EXPECT_FALSE(own->IsKeywordEnabled("SHADOW_ON") || own->GetTexture("_DepthMap"));
    EXPECT_FALSE(ShadowMap::Instance() || SceneObject::Find("LightCamera"));
    // Its depth map went back to the pool.
    const Ref<RenderTexture> lent = RenderTexture::GetTemporary(2048, 2048, 16, TextureFormat::Depth);
    // The pool is asked for the same size, depth and format as the map had. As the test still
    // holds the map, an equal reference means the very same texture.
    EXPECT_EQ(lent, map);
    RenderTexture::ReleaseTemporary(lent);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(RenderBehaviourTest, TheNewestShadowMapIsTheInstanceAndDrawsEverySubMeshOfItsCasters) {
    const auto body = SceneObject::Create("Body")->AddComponent<SkinnedMeshRenderer>();
    body->mesh = Mesh::Quad();
    body->SharedMaterial(Paint(Color::White()));
    const auto first = body->OwnObject().AddComponent<ShadowMap>();
    const auto other = SceneObject::Create("Other")->AddComponent<SkinnedMeshRenderer>();
    other->mesh = Mesh::Quad();
    // An empty slot is passed over.
    other->materials = {nullptr, Paint(Color::White())};
    const auto second = other->OwnObject().AddComponent<ShadowMap>();
    EXPECT_EQ(ShadowMap::Instance(), second);
    EXPECT_TRUE(other->materials[1]->IsKeywordEnabled("SHADOW_ON"));
    EXPECT_EQ(log.Errors(), "");
    Objects::DestroyNow(first);
    EXPECT_EQ(ShadowMap::Instance(), second) << "an older map took the newest with it";

    // Three pieces, each a sub-mesh of its own with its own material.
    const auto caster = Place(New<Mesh>(), Paint(Color::Red()), {0, 0, 20});
    // The last argument keeps the pieces apart as sub-meshes; merged into one, they would not give
    // the three draws counted below.
    caster->mesh->Combine({{Mesh::Quad(), 0, Matrix4x4::Identity()},
                           {Mesh::Quad(), 0, Matrix4x4::Identity()},
                           {Mesh::Quad(), 0, Matrix4x4::Identity()}},
                          false);
    caster->materials = {caster->SharedMaterial(), caster->SharedMaterial(), caster->SharedMaterial()};
    Draw();
    // The caster already stands in the scene here, so whatever the camera draws of it is in both
    // counts. The difference is the map's own pass, one call for each sub-mesh.
    const int without = Graphics::DrawCallCount();
    second->SetRender({caster});
    Draw();
    EXPECT_EQ(Graphics::DrawCallCount() - without, 3);

    // On an object that is drawn but has no skinned renderer, a map draws nothing.
    Objects::DestroyNow(second);
    const auto plain = Place(Mesh::Quad(), Paint(Color::White()))->OwnObject().AddComponent<ShadowMap>();
    Draw();
    const int bare = Graphics::DrawCallCount();
    plain->SetRender({caster});
    Draw();
    EXPECT_EQ(Graphics::DrawCallCount(), bare);
}

TEST_F(RenderBehaviourTest, BlobShadowsComeFromTheEnginesTemplateAndAreReused) {
    const auto shadows = UEShadowManager::GetInstance();
    PlaceFloor(Paint(Color::White()), 10)->GetTransform()->Position({0, -0.02f, 0});
    Look({0, 3, -3}, {});
    shadows->OnEnterScene(Vector3::Down(), true);
    // No plane is handed out until the template has loaded, hence the polling. The call that
    // succeeds has also taken a plane, which is the one the next draw shows.
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(shadows->GetFreeShadowPlane()); }, 50));
    EXPECT_THAT(PixelAt(Draw(), {}), Shows(Color::Gray()));

    const Ref<ShadowPlaneData> plane = shadows->GetFreeShadowPlane();
    // The tick hides planes that have no caster and makes them free to be taken again.
    shadows->TickShadowPlanePool();
    EXPECT_THAT(PixelAt(Draw(), {}), Shows(Color::White()));
    EXPECT_EQ(shadows->GetFreeShadowPlane(), plane);
    EXPECT_THAT(PixelAt(Draw(), {}), Shows(Color::Gray())) << "a plane taken again stayed hidden";
    EXPECT_EQ(plane->plane->Name(), "shadowPlane");

    // A plane with a caster lies just above it.
    const auto walker = New<UEActorEntity>();
    walker->Position({1, 0.5f, 2});
    plane->shadowCaster = walker;
    shadows->TickShadowPlanePool();
    // The plane lies 0.02 above its caster: 0.5 becomes 0.52. The tolerance allows for float
    // rounding.
    EXPECT_LT(Vector3::Distance(plane->plane->GetTransform()->Position(), {1, 0.52f, 2}), 1e-4f);
    plane->shadowCaster.Reset();

    // Of the planes that their casters have left, thirty are kept, hidden, and the rest go.
    List<Ref<UEActorEntity>> casters;
    List<Ref<ShadowPlaneData>> taken;
    for (int each = 0; each < 32; ++each) {
        taken.Add(shadows->GetFreeShadowPlane());
        ASSERT_TRUE(taken.back());
        casters.Add(New<UEActorEntity>());
        taken.back()->shadowCaster = casters.back();
    }
    // Dropping the test's references is how the casters leave; the planes' own fields are not
    // touched. The tick then finds 32 planes without a caster, keeps 30 and destroys two.
    casters.Clear();
    shadows->TickShadowPlanePool();
    int kept = 0;
    for (const Ref<ShadowPlaneData>& entry : taken)
        kept += entry->plane && !entry->plane->ActiveSelf();
    EXPECT_EQ(kept, 30);
    EXPECT_FALSE(taken[0]->plane || taken[1]->plane) << "the first taken are walked last";
}

TEST_F(RenderBehaviourTest, ReceiversInABoxAreCombined) {
    // The box's size is its full size: of one 5.5 wide, the second lies inside and the last outside.
    List<Handle<UEShadowReceiver>> receivers;
    // The quads are one unit wide, so they span 0.5 to 1.5, 1.5 to 2.5 and 5.5 to 6.5 along x.
    for (const float x : {1.0f, 2.0f, 6.0f}) {
        const auto receiver = Place(Mesh::Quad(), nullptr, {x, 0, 0})->OwnObject().AddComponent<UEShadowReceiver>();
        receiver->_mesh = Mesh::Quad();
        // The flag is static and may still be set from earlier use, so the first round does not
        // check it.
        EXPECT_FALSE(UEShadowReceiverMan::isShadowReceiverChanged && x > 1) << "the query before did not clear it";
        UEShadowReceiverMan::AddReceiver(receiver);
        EXPECT_TRUE(UEShadowReceiverMan::isShadowReceiverChanged);
        // Adding the same receiver twice must not register it twice; the vertex count below would
        // show it.
        UEShadowReceiverMan::AddReceiver(receiver);
        receivers.Add(receiver);
        // Called for its side effect: a query clears the changed flag, ready for the next round's
        // check.
        UEShadowReceiverMan::GetShadowReceiverMesh({});
    }
    const auto combined = New<Mesh>();
    // The box reaches 2.75 to each side of the origin. Were 5.5 taken as the half size, it would
    // touch the third quad, which begins there.
    UEShadowReceiverMan::CreateMeshForShadow({}, {5.5f, 5.5f, 5.5f}, combined);
    // Two quads of four vertices each.
    EXPECT_EQ(combined->VertexCount(), 8);
    EXPECT_THAT(combined->LocalBounds().Max(), IsAt(2.5f, 0.5f, 0));
    EXPECT_FALSE(UEShadowReceiverMan::isShadowReceiverChanged);
    // Visibility is known once a camera has drawn the scene.
    Draw();
    EXPECT_TRUE(receivers[0]->IsRendererVisible());
    EXPECT_FALSE(receivers[2]->IsRendererVisible()) << "off the screen";

    // Only a change to the registry counts.
    const auto stranger = SceneObject::Create("Stranger")->AddComponent<UEShadowReceiver>();
    UEShadowReceiverMan::RemoveReceiver(stranger);
    EXPECT_FALSE(UEShadowReceiverMan::isShadowReceiverChanged);
    UEShadowReceiverMan::RemoveReceiver(receivers[2]);
    EXPECT_TRUE(UEShadowReceiverMan::isShadowReceiverChanged);

    // A skinned mesh is authored with z up, and so is stood up: what lies above its middle comes to lie in front.
    const auto skin = SceneObject::Create("Skin")->AddComponent<SkinnedMeshRenderer>();
    skin->mesh = Mesh::Quad();
    skin->GetTransform()->Position({3, 0, 0});
    const auto skinned = skin->OwnObject().AddComponent<UEShadowReceiver>();
    skinned->_mesh = New<Mesh>();
    // The quad is raised by one, so it spans 0.5 to 1.5 in height. Stood up, that height turns
    // into -0.5 to -1.5 along z, which is where the lower bound below comes from.
    skinned->_mesh->Combine({{Mesh::Quad(), 0, Matrix4x4::Translate({0, 1, 0})}});
    UEShadowReceiverMan::AddReceiver(skinned);
    UEShadowReceiverMan::CreateMeshForShadow({}, {10, 10, 10}, combined);
    // Four vertices each from the receivers at 1 and 2 and from the skinned one; the receiver at 6
    // has been removed.
    EXPECT_EQ(combined->VertexCount(), 12);
    EXPECT_THAT(combined->LocalBounds().Max(), IsAt(3.5f, 0.5f, 0));
    EXPECT_THAT(combined->LocalBounds().Min(), IsAt(0.5f, -0.5f, -1.5f));

    // A receiver is in the box as soon as its bounds touch it, and takes its own mesh renderer before another.
    const auto touching = SceneObject::Create("Touching");
    // Its quad spans 4.8 to 5.8, so the centre is outside a box that ends at 5 but the bounds
    // still touch it.
    touching->GetTransform()->Position({5.3f, 0, 0});
    // Added before the mesh renderer and placed far off, so that judging by the first renderer
    // found would leave this receiver out.
    touching->AddComponent<LineRenderer>()->positions = {{100, 0, 0}, {101, 0, 0}};
    touching->AddComponent<MeshRenderer>()->mesh = Mesh::Quad();
    const auto lined = touching->AddComponent<UEShadowReceiver>();
    UEShadowReceiverMan::AddReceiver(lined);

    // One destroyed without leaving is reported at each query, and passed over.
    Objects::DestroyNow(receivers[1]->GetSceneObject());
    // The three are the receiver at 1, the skinned one and the touching one; the destroyed one
    // adds an error to the log instead.
    EXPECT_EQ(UEShadowReceiverMan::GetShadowReceiverMesh({{}, {10, 10, 10}}).Count(), 3);
    EXPECT_THAT(log.Errors(), testing::HasSubstr("shadow receiver is null!"));
}

TEST_F(RenderBehaviourTest, TemplatesSetCurvesQueuesAndTheFrameRate) {
    AddContent("Effect/Dark.template", R"({"from": "Assets/Resources/Effect/Program/Prefabs/ScreenDark.template",
        "changes": {"Quad": {"components": [
            {"class": "UEScreenDarkAnimAlpha", "Loop": true, "OverrideColor": true, "Color": [0, 1, 0, 1]},
            {"class": "UEScreenDarkAnimProcess"},
            {"class": "RenderQueueSet", "queue": 3100}, {"class": "PutOnCameraToLockFrame", "frameCount": 45}]}}})");
    const auto source = BuiltInStore::Load<Template>("Effect/Dark");
    const auto quad = source->Instantiate()->GetComponentInChildren<Renderer>();
    // Taken before any frame runs, as the queue is set at start on a copy and this material must
    // keep its own.
    const Ref<Material> shared = quad->SharedMaterial();
    // The rate is measured each half second, and shown in yellow.
    RunSeconds(0.6);
    ASSERT_FALSE(Gui::Items().empty());
    // A rate of 50 means that the test's frames are 0.02 seconds apart.
    EXPECT_EQ(Gui::Items()[0].text, "FPS:50.00");
    EXPECT_EQ(Gui::Items()[0].color, Color::Yellow());
    EXPECT_EQ(Gui::Items()[0].rect, Rect(0, 300, 300, 50));
    RunSeconds(0.9);

    EXPECT_NEAR(quad->Overrides()->GetColor("_TintColor").a, 0.5f, 0.01f);
    EXPECT_EQ(quad->Overrides()->GetColor("_TintColor").g, 1) << "the template's own colour was not kept";
    EXPECT_EQ(quad->Overrides()->GetFloat("_Process"), 1);
    EXPECT_EQ(quad->SharedMaterial()->RenderQueue(), 3100);
    EXPECT_NE(shared->RenderQueue(), 3100);
    // The target changes to 45 while the measured rate stays at 50, since the test's clock sets
    // the pace of the frames.
    EXPECT_EQ(Application::TargetFrameRate(), 45);
    EXPECT_EQ(Gui::Items()[0].text, "FPS:50.00");

    // Switched off and on again, the curves start over.
    quad->GetSceneObject()->SetActive(false);
    quad->GetSceneObject()->SetActive(true);
    RunFrames();
    // Had the curves gone on from where they stopped, alpha would be near 0.5 and the process
    // still at 1.
    EXPECT_GT(quad->Overrides()->GetColor("_TintColor").a, 0.9f);
    EXPECT_LT(quad->Overrides()->GetFloat("_Process"), 0.1f);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(RenderBehaviourTest, TheFrameRateIsTheFramesOverTheRealTimeSinceTheFigureBefore) {
    const auto counter = SceneObject::Create("Counter")->AddComponent<PutOnCameraToLockFrame>();
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    const auto shown = [] { return Gui::Items().empty() ? std::string() : Gui::Items()[0].text; };
    Time::UseSteppedClock(0.25);
    // A long frame is measured whatever came before; the next figure counts from it.
    Time::Advance(1);
    // More than half a second has passed, so this frame gives a figure and starts the next count.
    RunFrames();
    const std::string first = shown();
    // This advance and the frame's own step make exactly 0.5 seconds, which is not yet past the
    // interval. The frame after brings it to 0.75, and two frames over 0.75 seconds give 2.67.
    Time::Advance(0.25);
    RunFrames();
    EXPECT_EQ(shown(), first) << "measured at the interval's very end";
    RunFrames();
    EXPECT_EQ(shown(), "FPS:2.67");
}

TEST_F(RenderBehaviourTest, SmallBehavioursAdjustTheMaterialsTheyAreGiven) {
    // Queues: of the children's own copies, with the children found once; at start only when asked.
    const auto parent = SceneObject::Create("Parent");
    const auto child = Place(Mesh::Quad(), Paint(Color::Red()));
    child->GetTransform()->Parent(parent->GetTransform());
    const Ref<Material> shared = child->SharedMaterial();
    const auto queues = parent->AddComponent<RenderQueueSet>();
    // With this off, running frames leaves the queues alone until ResetQueue is called.
    queues->ResetOnStart = false;
    queues->setChild = true;
    queues->queue = 3200;
    const auto asleep = Place(Mesh::Quad(), Paint(Color::Red()));
    asleep->GetTransform()->Parent(parent->GetTransform());
    asleep->GetSceneObject()->SetActive(false);
    RunFrames();
    EXPECT_NE(child->SharedMaterial()->RenderQueue(), 3200);
    queues->ResetQueue();
    EXPECT_EQ(child->SharedMaterial()->RenderQueue(), 3200);
    EXPECT_NE(asleep->SharedMaterial()->RenderQueue(), 3200) << "an inactive child";
    EXPECT_NE(shared->RenderQueue(), 3200);
    const auto late = Place(Mesh::Quad(), Paint(Color::Red()));
    late->GetTransform()->Parent(parent->GetTransform());
    // The second call works on the children found by the first, so one added in between keeps its
    // queue.
    queues->ResetQueue();
    EXPECT_NE(late->SharedMaterial()->RenderQueue(), 3200);
    // By default: at start, the object's own renderer alone, into the opaque queue.
    const auto holder = Place(Mesh::Quad(), Paint(Color::Red()));
    const auto held = Place(Mesh::Quad(), Paint(Color::Red()));
    held->GetTransform()->Parent(holder->GetTransform());
    // Both start from the same queue, so the change to 2000 can be told from a child left alone.
    for (const auto& renderer : {holder, held})
        renderer->SharedMaterial()->RenderQueue(3000);
    holder->OwnObject().AddComponent<RenderQueueSet>();
    RunFrames();
    EXPECT_EQ(holder->SharedMaterial()->RenderQueue(), 2000);
    EXPECT_EQ(held->SharedMaterial()->RenderQueue(), 3000);
    // Without a renderer, or for a slot without a material, nothing happens.
    SceneObject::Create("Bare")->AddComponent<RenderQueueSet>()->ResetQueue();
    const Ref<Material> slotted = Paint(Color::Red());
    RenderQueueSet::SetRenderQueue({nullptr, slotted}, 2450);
    EXPECT_EQ(slotted->RenderQueue(), 2450);

    // Mip biases of main textures; a material without one is passed over.
    const Ref<Material> textured = Paint(Color::Red());
    const Ref<Material> bare = New<Material>(textured->CurrentShader());
    const auto biases = SceneObject::Create("Bias")->AddComponent<TextureMipmapbiasChange>();
    textured->MainTexture()->mipBias = 1;
    biases->data = {{bare, 2}, {textured, -1.5f}, {nullptr, 3}};
    // The data was filled in after the component was added, so the test calls this itself to have
    // it applied.
    biases->OnAwake();
    EXPECT_EQ(textured->MainTexture()->mipBias, -1.5f);
    EXPECT_FALSE(bare->MainTexture());

    const Ref<Material> bumpy = Paint(Color::Red());
    bumpy->SetTexture("_Normal", textured->MainTexture());
    const auto flat = SceneObject::Create("Flat")->AddComponent<RemoveNormalMap>();
    flat->NormalMat = {bumpy, nullptr};
    flat->RemoveNormalMapFromMat();
    EXPECT_FALSE(bumpy->GetTexture("_Normal"));

    bumpy->SetTexture("_ShadowTex", textured->MainTexture());
    const auto receivers = SceneObject::Create("Receivers")->AddComponent<UEShadowReceiverMaterial>();
    // The list is set after the component is added and is picked up when frames run.
    receivers->_matList = {bumpy};
    RunFrames();
    EXPECT_EQ(UEShadowManager::GetInstance()->GetShadowReceiverMaterials(), List<Ref<Material>>{bumpy});
    EXPECT_TRUE(bumpy->GetTexture("_ShadowTex"));
    // Outside play, as in the editor, the listed materials lose their shadow texture instead.
    Application::SetPlaying(false);
    const auto editing = SceneObject::Create("Editing")->AddComponent<UEShadowReceiverMaterial>();
    editing->_matList = {bumpy, nullptr};
    RunFrames();
    // Restored before the checks, so that a failure among them cannot leave the application out of
    // play.
    Application::SetPlaying(true);
    EXPECT_FALSE(bumpy->GetTexture("_ShadowTex"));
    // The manager still has the list from before; had the second component handed over its own,
    // there would be an empty entry too.
    EXPECT_EQ(UEShadowManager::GetInstance()->GetShadowReceiverMaterials(), List<Ref<Material>>{bumpy});

    const auto entry = New<MaterialTextureArray>();
    entry->MaterialName = "Hero";
    EXPECT_FALSE(entry->Loaded);
    EXPECT_TRUE(entry->IsMaterial("Hero"));
    // The name must match as a whole and in case: neither another case nor a longer name that
    // begins the same will do.
    EXPECT_FALSE(entry->IsMaterial("hero") || entry->IsMaterial("Hero_Body"));
}

} // namespace
