#pragma once

#include "core/Prelude.h"
#include "host/math/Matrix4x4.h"
#include "host/object/Behaviour.h"
#include "host/render/RenderHooks.h"

namespace Host {
class Material;
}

namespace RUDavado {

/// Makes a water surface a mirror. Before a camera draws the object, it renders the main camera's view mirrored in
/// the object's xz plane, and gives it to the renderer's material as "_ReflectionTex".
class UEReflectionObj : public Behaviour, public WillRenderListener {
public:
    UE_SAVED int m_TextureSize = 256;
    /// How far above the surface the mirror lies.
    UE_SAVED float m_ClipPlaneOffset = 0.07f;
    /// Water (layer 4), scene effects and 3D text never show.
    UE_SAVED int m_ReflectLayers = -1;
    /// The reflection camera keeps the place and view that it is given.
    UE_SAVED bool m_CustomCamera = false;
    UE_SAVED bool m_ReflectSkybox = true;

    /// `plane` is a unit normal and the negated distance from the origin.
    static void CalculateReflectionMatrix(Matrix4x4& reflectionMat, const Vector4& plane);

    void OnWillRender(Camera& camera) override;

protected:
    void OnDisable() override;

private:
    bool FindHardwareWaterSupport();
    /// Answers the viewing camera's reflection camera.
    Handle<Camera> CreateWaterObjects(const Handle<Camera>& viewer);
    void UpdateCameraModes(const Camera& src, Camera& dest) const;
    void Mirror(const Camera& viewer, Camera& mirror) const;

    /// While any reflection is being rendered, surfaces get no new one.
    static inline bool s_InsideWater = false;

    OrderedMap<Handle<Camera>, Handle<Camera>> m_ReflectionCameras;
    Ref<RenderTexture> m_ReflectionTexture;
    int m_OldReflectionTextureSize = 0;
    Ref<Material> _new_mat;
    /// What `_new_mat` is a copy of.
    Ref<Material> mSharedMaterial;
};

} // namespace RUDavado
