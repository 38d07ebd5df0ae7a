#include "host/asset/BuiltInStore.h"
#include "host/render/Environment.h"
#include "host/render/Light.h"
#include "host/render/PropertyBlock.h"
#include "host/render/SkinnedMeshRenderer.h"
#include "host/system/Application.h"
#include "host/system/Gui.h"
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
    Environment::current.ambientLight = Color::Black();
    SceneObject::Create("Sun")->AddComponent<Light>()->GetTransform()->Forward({1, 0, 1});
    const auto body = SceneObject::Create("Body")->AddComponent<SkinnedMeshRenderer>();
    body->mesh = Mesh::Quad();
    body->SharedMaterial(Paint(Color::White()));
    body->SharedMaterial()->SetFloat("_shadowFactor", 1);
    const auto hand = Place(Mesh::Quad(), Paint(Color::Red()), {-0.2f, 0, -0.4f}, 0.2f);
    const Color32 lit = PixelAt(Draw(), {0.2f, 0, 0});

    const auto shadow = body->OwnObject().AddComponent<ShadowMap>();
    shadow->SetRender({body, hand});
    shadow->SetCameraDir({1, 0, 1});
    const Picture shadowed = Draw();
    EXPECT_THAT(PixelAt(shadowed, {0.2f, 0, 0}), Shows(Color::Black()));
    EXPECT_EQ(PixelAt(shadowed, {0.2f, 0.3f, 0}), lit);

    const Ref<Material> own = body->SharedMaterial();
    Objects::Destroy(ShadowMap::Instance());
    EXPECT_EQ(PixelAt(Draw(), {0.2f, 0, 0}), lit);
    EXPECT_FALSE(own->IsKeywordEnabled("SHADOW_ON"));
    EXPECT_FALSE(ShadowMap::Instance() || SceneObject::Find("LightCamera"));
}

TEST_F(RenderBehaviourTest, BlobShadowsComeFromTheEnginesTemplateAndAreReused) {
    const auto shadows = UEShadowManager::GetInstance();
    PlaceFloor(Paint(Color::White()), 10)->GetTransform()->Position({0, -0.02f, 0});
    Look({0, 3, -3}, {});
    shadows->OnEnterScene(Vector3::Down(), true);
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(shadows->GetFreeShadowPlane()); }, 50));
    EXPECT_THAT(PixelAt(Draw(), {}), Shows(Color::Gray()));

    const Ref<ShadowPlaneData> plane = shadows->GetFreeShadowPlane();
    shadows->TickShadowPlanePool();
    EXPECT_THAT(PixelAt(Draw(), {}), Shows(Color::White()));
    EXPECT_EQ(shadows->GetFreeShadowPlane(), plane);
    EXPECT_THAT(PixelAt(Draw(), {}), Shows(Color::Gray())) << "a plane taken again stayed hidden";
    EXPECT_EQ(plane->plane->Name(), "shadowPlane");
}

TEST_F(RenderBehaviourTest, ReceiversInABoxAreCombined) {
    for (const float x : {1.0f, 2.0f, 50.0f}) {
        const auto receiver = Place(Mesh::Quad(), nullptr, {x, 0, 0})->OwnObject().AddComponent<UEShadowReceiver>();
        receiver->_mesh = Mesh::Quad();
        UEShadowReceiverMan::AddReceiver(receiver);
        UEShadowReceiverMan::AddReceiver(receiver);
    }
    const auto combined = New<Mesh>();
    UEShadowReceiverMan::CreateMeshForShadow({}, {10, 10, 10}, combined);
    EXPECT_EQ(combined->VertexCount(), 8);
    EXPECT_THAT(combined->LocalBounds().Max(), IsAt(2.5f, 0.5f, 0));
    EXPECT_FALSE(UEShadowReceiverMan::isShadowReceiverChanged);

    // A skinned mesh is authored with z up, and so is stood up: the quad lies flat.
    const auto skin = SceneObject::Create("Skin")->AddComponent<SkinnedMeshRenderer>();
    skin->mesh = Mesh::Quad();
    skin->GetTransform()->Position({3, 0, 0});
    const auto skinned = skin->OwnObject().AddComponent<UEShadowReceiver>();
    skinned->_mesh = Mesh::Quad();
    UEShadowReceiverMan::AddReceiver(skinned);
    UEShadowReceiverMan::CreateMeshForShadow({}, {10, 10, 10}, combined);
    EXPECT_EQ(combined->VertexCount(), 12);
    EXPECT_THAT(combined->LocalBounds().Max(), IsAt(3.5f, 0.5f, 0.5f));
    EXPECT_THAT(combined->LocalBounds().Min(), IsAt(0.5f, -0.5f, -0.5f));
}

TEST_F(RenderBehaviourTest, TemplatesSetCurvesQueuesAndTheFrameRate) {
    AddContent("Effect/Dark.template", R"({"from": "Assets/Resources/Effect/Program/Prefabs/ScreenDark.template",
        "changes": {"Quad": {"components": [
            {"class": "UEScreenDarkAnimAlpha", "Loop": true, "OverrideColor": true, "Color": [0, 1, 0, 1]},
            {"class": "UEScreenDarkAnimProcess"},
            {"class": "RenderQueueSet", "queue": 3100}, {"class": "PutOnCameraToLockFrame", "frameCount": 45}]}}})");
    const auto source = BuiltInStore::Load<Template>("Effect/Dark");
    const auto quad = source->Instantiate()->GetComponentInChildren<Renderer>();
    const Ref<Material> shared = quad->SharedMaterial();
    RunSeconds(1.5);

    EXPECT_NEAR(quad->Overrides()->GetColor("_TintColor").a, 0.5f, 0.01f);
    EXPECT_EQ(quad->Overrides()->GetColor("_TintColor").g, 1) << "the template's own colour was not kept";
    EXPECT_EQ(quad->Overrides()->GetFloat("_Process"), 1);
    EXPECT_EQ(quad->SharedMaterial()->RenderQueue(), 3100);
    EXPECT_NE(shared->RenderQueue(), 3100);
    EXPECT_EQ(Application::TargetFrameRate(), 45);
    EXPECT_EQ(Gui::Items()[0].text, "FPS:50.00");

    // Switched off and on again, the curves start over.
    quad->GetSceneObject()->SetActive(false);
    quad->GetSceneObject()->SetActive(true);
    RunFrames();
    EXPECT_GT(quad->Overrides()->GetColor("_TintColor").a, 0.9f);
    EXPECT_LT(quad->Overrides()->GetFloat("_Process"), 0.1f);
    EXPECT_EQ(log.Errors(), "");
}

} // namespace
