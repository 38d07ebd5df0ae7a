#pragma once

#include "core/Prelude.h"
#include "host/math/Matrix4x4.h"
#include "host/object/Behaviour.h"
#include "host/render/RenderHooks.h"

namespace Host {
class CommandBuffer;
class Material;
class Renderer;
class SkinnedMeshRenderer;
} // namespace Host

namespace RUDavado {

/// Lets one character shadow itself. It sits beside the character's skinned renderer, and before each camera draws
/// that, renders a depth map of the box from -1 to 1 around `ShadowLight` for the materials' "SHADOW_ON" variant.
class ShadowMap : public Behaviour, public WillRenderListener {
public:
    /// The one created last, while it exists.
    static Handle<ShadowMap> Instance() { return instance; }

    /// For the owner to place, also while the object is still inactive. It goes with the behaviour.
    Handle<Transform> ShadowLight();
    /// What is drawn into the depth map.
    void SetRender(const List<Handle<Renderer>>& casters) { renderers = casters; }
    /// `dir` is where the light travels.
    void SetCameraDir(const Vector3& dir);

    void OnWillRender(Camera& camera) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Handle<ShadowMap> instance;

    Handle<Transform> mShadowLight;
    List<Ref<Material>> mMats;
    Matrix4x4 projectionMatrix;
    Ref<CommandBuffer> commandBuffer;
    Ref<RenderTexture> renderTexture;
    Handle<SkinnedMeshRenderer> mRender;
    Ref<Material> mMat;
    List<Handle<Renderer>> renderers;
};

} // namespace RUDavado
