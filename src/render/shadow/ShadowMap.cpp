/*
 * Renders a depth map of the listed casters from a light's point of view and hands it, with the
 * matrix that leads into it, to the character's materials. Awake sets up the materials, the map
 * and the command buffer; OnWillRender then redraws the map from the light's current transform
 * each time, so moving or turning the light needs no further call. OnDestroy undoes the material
 * changes and gives up what was made.
 */
#include "render/shadow/ShadowMap.h"

#include "client/UEMacroConf.h"
#include "core/UEGameObjectUtil.h"
#include "host/object/Scene.h"
#include "host/render/CommandBuffer.h"
#include "host/render/Material.h"
#include "host/render/RenderTexture.h"
#include "host/render/Shader.h"
#include "host/render/SkinnedMeshRenderer.h"
#include "render/shadow/UEShadowManager.h"

namespace RUDavado {
namespace {

constexpr const char* kKeyword = "SHADOW_ON";
constexpr const char* kDepthMapProperty = "_DepthMap";
constexpr const char* kCaptureShader = "Assets&Resources&Shader&FallBack&DepthCapture.shader";
constexpr int kMapSize = 2048;
constexpr int kDepthBits = 16;

} // namespace

void ShadowMap::Awake() {
    instance = this;
    ShadowLight();
    mRender = GetComponent<SkinnedMeshRenderer>();
    if (mRender)
        mMats = mRender->OwnMaterials();
    mMats.RemoveAll([](const Ref<Material>& material) { return !material; });
    for (const Ref<Material>& material : mMats)
        material->EnableKeyword(kKeyword);

    renderTexture = RenderTexture::GetTemporary(kMapSize, kMapSize, kDepthBits, TextureFormat::Depth);
    commandBuffer = New<CommandBuffer>("ShadowMap");
    // The light looks along +z and a projection along -z: near and far are swapped to make up for it.
    projectionMatrix = Matrix4x4::Ortho(-1, 1, -1, 1, 1, -1);
    mMat = New<Material>(UEMacroConf::GetShader(kCaptureShader));
}

Handle<Transform> ShadowMap::ShadowLight() {
    // Made on demand because the owner may ask for the light before Awake has run; Awake then
    // finds it and keeps it.
    if (!mShadowLight)
        mShadowLight = UEGameObjectUtil::NewGameObject("LightCamera")->GetTransform();
    return mShadowLight;
}

void ShadowMap::SetCameraDir(const Vector3& dir) {
    // Without a light the direction is dropped, not remembered, so ShadowLight has to be called
    // first.
    if (mShadowLight && mShadowLight->Forward() != dir)
        mShadowLight->Forward(dir);
}

void ShadowMap::OnWillRender(Camera& camera) {
    // The texture stands for the command buffer as well: Awake makes both and OnDestroy drops
    // both.
    if (!mRender || !mShadowLight || !renderTexture)
        return;
    const Matrix4x4 view = mShadowLight->WorldToLocalMatrix();
    commandBuffer->Clear();
    commandBuffer->SetRenderTarget(renderTexture);
    commandBuffer->SetViewMatrix(view);
    commandBuffer->SetProjectionMatrix(projectionMatrix);
    commandBuffer->ClearRenderTarget(true, true, Color::Black());
    for (const Handle<Renderer>& renderer : renderers) {
        // The handle is tested in the loop condition, so a renderer that has since been destroyed
        // is passed over. One draw is recorded for each material slot.
        for (int subMesh = 0; renderer && subMesh < renderer->materials.Count(); ++subMesh)
            commandBuffer->DrawRenderer(renderer, mMat, subMesh);
    }
    commandBuffer->Execute();

    // Read from right to left: world to light space, then the projection, then the bias. It must
    // use the same view and projection as the draw above, or the lookups would miss the depths
    // stored there.
    const Matrix4x4 worldToMap = UEShadowManager::GetInstance()->BiasMatrix * projectionMatrix * view;
    for (const Ref<Material>& material : mMats) {
        if (material) {
            material->SetMatrix("_ViewProjectionMat", worldToMap);
            material->SetTexture(kDepthMapProperty, renderTexture);
        }
    }
}

void ShadowMap::OnDestroy() {
    for (const Ref<Material>& material : std::exchange(mMats, {})) {
        if (material) {
            material->DisableKeyword(kKeyword);
            material->SetTexture(kDepthMapProperty, nullptr);
        }
    }
    commandBuffer.Reset();
    RenderTexture::ReleaseTemporary(std::exchange(renderTexture, {}));
    UEGameObjectUtil::Destroy(std::exchange(mMat, {}));
    if (mShadowLight)
        UEGameObjectUtil::Destroy(mShadowLight->GetSceneObject());
    // A later ShadowMap may have taken over the static handle, and must keep it when this one
    // goes.
    if (instance.Get() == this)
        instance.Reset();
}

} // namespace RUDavado
