/*
 * Renders the sky through a second camera into a reduced texture, and publishes it with a fade
 * range and keyword as global shader state. A change of type drives this: Sky builds the camera
 * and texture, while the other types tear them down and clear the texture and keywords. While Sky
 * is set, Update has to run regularly so that both cameras share one lens. The range is separate
 * state, which a type change leaves as it was.
 */
#include "render/camera/UECameraCullBlend.h"

#include "client/RUDavadoRoot.h"
#include "core/UEGameObjectUtil.h"
#include "host/object/Scene.h"
#include "host/render/Camera.h"
#include "host/render/PropertyBlock.h"
#include "host/render/RenderTexture.h"
#include "host/render/Shader.h"
#include "render/camera/UECamera.h"

namespace RUDavado {
namespace {

constexpr const char* kBlendKeyword = "CULL_BLEND_ON";
constexpr const char* kLightKeyword = "CULL_LIGHT_ON";
constexpr const char* kSkyProperty = "_skyTex";
constexpr int kSkyDivisor = 2;
constexpr int kLowMemorySkyDivisor = 16;
constexpr float kBlendingFarMetres = 100;

} // namespace

Ref<UECameraCullBlend> UECameraCullBlend::instance;

Ref<UECameraCullBlend> UECameraCullBlend::GetInstance() {
    if (!instance)
        instance = New<UECameraCullBlend>();
    return instance;
}

void UECameraCullBlend::SetCullBlendRange(float near, float far) {
    Near = near;
    Far = far;
    // The third number is the reciprocal of the span, so near and far must differ. A range of 50
    // to 100 gives 0.02, and a distance of 75 then maps to (75 - 50) * 0.02 = 0.5.
    Shader::Globals()->SetVector("_cullBlendRange", {Near, Far, 1 / (Far - Near), 0});
}

void UECameraCullBlend::SetCullType(CullBlendType type) {
    // The new type is stored before the work starts, because the Update call inside BuildSky
    // returns early unless the type is already Sky.
    if (std::exchange(mCullBlendType, type) == type)
        return;
    if (type == CullBlendType::Sky)
        BuildSky();
    else
        DropSky();
}

void UECameraCullBlend::BuildSky() {
    const Ref<UECamera> owner = RUDavadoRoot::IsRunning() ? RUDavadoRoot::UECamera() : nullptr;
    if (!owner || !owner->Camera())
        return;
    mainCam = owner->Camera();
    // The texture has to exist before the sky camera takes it as its target.
    createSkyRenderTexture(mainCam);
    if (!skyBoxCam) {
        skyBoxCam = SceneObject::Create("skyCam", mainCam->GetTransform())->AddComponent<Camera>();
        skyBoxCam->clearMode = ClearMode::Sky;
        // With no layer in its mask the camera draws no geometry, just the sky it clears to.
        skyBoxCam->cullingMask = 0;
        skyBoxCam->targetTexture = skyTexture;
        // Drawing just before the main camera sees the lens where this frame's scripts have left it.
        skyBoxCam->depth = mainCam->depth - 1;
    }
    Update();
    Shader::Globals()->SetTexture(kSkyProperty, skyTexture);
    Shader::SetGlobalKeyword(kLightKeyword, false);
    Shader::SetGlobalKeyword(kBlendKeyword, true);
}

void UECameraCullBlend::DropSky() {
    // The camera goes before the texture it draws into.
    if (const Handle<Camera> camera = std::exchange(skyBoxCam, {})) {
        camera->Enabled(false);
        UEGameObjectUtil::Destroy(camera->GetSceneObject());
    }
    UEGameObjectUtil::Destroy(std::exchange(skyTexture, {}));
    mainCam.Reset();
    Shader::Globals()->SetTexture(kSkyProperty, nullptr);
    Shader::SetGlobalKeyword(kBlendKeyword, false);
    Shader::SetGlobalKeyword(kLightKeyword, false);
}

void UECameraCullBlend::createSkyRenderTexture(const Handle<Camera>& mainCamera) {
    if (skyTexture)
        return;
    // Integer division sizes the picture: a 1920 by 1080 view gives 960 by 540, or 120 by 67 with
    // the low-memory divisor.
    const int divisor = RUDavadoRoot::IsLowMemoryIphone() ? kLowMemorySkyDivisor : kSkyDivisor;
    skyTexture = New<RenderTexture>(mainCamera->PixelWidth() / divisor, mainCamera->PixelHeight() / divisor);
    skyTexture->Name("SkyTex");
    skyTexture->wrap = TextureWrap::Clamp;
}

float UECameraCullBlend::GetFarClipPlane() const {
    // This is a fixed distance, independent of the range given to SetCullBlendRange.
    return mCullBlendType == CullBlendType::None ? 0 : kBlendingFarMetres;
}

void UECameraCullBlend::Update() {
    if (mCullBlendType != CullBlendType::Sky || !skyBoxCam || !mainCam)
        return;
    skyBoxCam->fieldOfView = mainCam->fieldOfView;
    skyBoxCam->backgroundColor = mainCam->backgroundColor;
    skyBoxCam->Aspect(mainCam->Aspect());
}

void UECameraCullBlend::OnSkyChange() {}

void UECameraCullBlend::Destroy() {
    // The singleton itself stays, so a later change to Sky builds everything again.
    SetCullType(CullBlendType::None);
}

} // namespace RUDavado
