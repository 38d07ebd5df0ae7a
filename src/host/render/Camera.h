#pragma once

#include "host/math/Color.h"
#include "host/math/Matrix4x4.h"
#include "host/math/Ray.h"
#include "host/math/Rect.h"
#include "host/object/Component.h"
#include "host/render/Frustum.h"

#include <array>
#include <memory>
#include <optional>
#include <type_traits>

namespace Host {

class RenderTexture;

enum class ClearMode {
    /// The sky material, or the background colour where there is none.
    Sky = 1,
    Color = 2,
    Depth = 3,
    Nothing = 4,
};

/// Draws what lies ahead of its object, every frame while it is active and enabled. The object's scale is ignored.
/// Screen points are pixels and viewport points run from 0 to 1, both from the bottom left; their z is the distance
/// ahead of the camera.
class UE_SCRIPT Camera : public Component {
public:
    /// Cameras of lower depth draw first.
    UE_SAVED float depth = 0;
    UE_SAVED ClearMode clearMode = ClearMode::Sky;
    UE_SAVED Color backgroundColor{0.2f, 0.3f, 0.45f, 0};
    /// Bit i shows layer i.
    UE_SAVED int cullingMask = -1;
    /// By layer, how far ahead objects are still drawn. 0, or no entry, means the far plane.
    UE_SAVED List<float> layerCullDistances;
    /// Vertical, in degrees.
    UE_SAVED float fieldOfView = 60;
    UE_SAVED bool orthographic = false;
    /// Half the height of an orthographic view.
    UE_SAVED float orthographicSize = 5;
    UE_SAVED float nearClip = 0.3f;
    UE_SAVED float farClip = 1000;
    /// The share of the target that it draws into.
    UE_SAVED Rect viewport{0, 0, 1, 1};
    /// Null is the screen.
    UE_SAVED Ref<RenderTexture> targetTexture;
    /// Whether `Graphics::AntiAliasing` applies to it.
    UE_SAVED bool allowMultisampling = true;
    /// Whether its image filters get colours above 1.
    UE_SAVED bool allowHdr = false;
    /// Kept for those who set them: levels have neither occlusion data nor flares.
    UE_SAVED bool occlusionCulling = true;
    UE_SAVED bool lensFlares = true;

    /// The first running camera whose object is tagged "MainCamera".
    UE_PROPERTY static Handle<Camera> Main();
    /// The camera that is rendering, or null.
    UE_PROPERTY static Handle<Camera> Current();
    /// Those that are active and enabled, in drawing order.
    static List<Handle<Camera>> All();

    /// Width over height; the target's until it is set.
    UE_PROPERTY float Aspect() const;
    UE_PROPERTY void Aspect(float aspect);
    void ResetAspect();
    UE_PROPERTY Rect PixelRect() const;
    UE_PROPERTY int PixelWidth() const { return static_cast<int>(PixelRect().width); }
    UE_PROPERTY int PixelHeight() const { return static_cast<int>(PixelRect().height); }

    /// From the world into a space that looks along -z. Follows the object until it is set.
    UE_PROPERTY Matrix4x4 ViewMatrix() const;
    UE_PROPERTY void ViewMatrix(const Matrix4x4& view);
    void ResetViewMatrix();
    UE_HIDDEN static Matrix4x4 ViewFrom(const Transform& eye);
    UE_PROPERTY Matrix4x4 ProjectionMatrix() const;
    UE_PROPERTY void ProjectionMatrix(const Matrix4x4& projection);
    void ResetProjectionMatrix();

    /// For a camera of whose picture only this part, in viewport units, is ever seen: what lies wholly outside it is
    /// not drawn. Lights are still chosen by the whole view. Empty, the default, is all of it.
    UE_HIDDEN void CullingArea(const std::optional<Rect>& area) { mCullingArea = area; }
    UE_HIDDEN const std::optional<Rect>& CullingArea() const { return mCullingArea; }

    Vector3 WorldToViewportPoint(const Vector3& point) const;
    Vector3 WorldToScreenPoint(const Vector3& point) const;
    Vector3 ViewportToWorldPoint(const Vector3& point) const;
    Vector3 ScreenToWorldPoint(const Vector3& point) const;
    Vector3 ScreenToViewportPoint(const Vector3& point) const;
    Vector3 ViewportToScreenPoint(const Vector3& point) const;
    /// Rays start on the near plane.
    Ray ViewportPointToRay(const Vector3& point) const;
    Ray ScreenPointToRay(const Vector3& point) const;

    /// Until they are cleared, the scene is drawn into `color` and `depthTexture`, two textures of one size. Image
    /// filters then get `color` as their source and still write the usual target; without filters nothing reaches it.
    void SetTargetBuffers(const Ref<RenderTexture>& color, const Ref<RenderTexture>& depthTexture);
    void ClearTargetBuffers();
    UE_HIDDEN const Ref<RenderTexture>& ColorBuffer() const { return mColorBuffer; }
    UE_HIDDEN const Ref<RenderTexture>& DepthBuffer() const { return mDepthBuffer; }

    /// Draws now, enabled or not, also from within another camera's hooks. From within its own it does nothing.
    void Render();

    /// Draws every running camera, for `Graphics::RenderFrame`.
    UE_HIDDEN static void RenderAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraPass;

    /// Whether its last culling found some renderer in view that may have a listener.
    bool mMayListenInViewLastTime = false;
    /// `SceneObject::LayerOrComponentChanges()` when its object was last found to have no image filter, or
    /// `kNoCount`.
    static constexpr uint64_t kNoCount = ~uint64_t{0};
    uint64_t mWithoutFiltersAt = kNoCount;
    /// What its last pass culled and gathered, and what from, for its next pass. Only `CameraPass` knows what it holds.
    struct KeptPass;
    std::shared_ptr<KeptPass> mKeptPass;

    /// What the conversions between spaces use. Names over a crowd ask for hundreds of conversions a frame, so the
    /// matrices are kept, and made again only when something that they are made from differs, bit for bit: the
    /// answers are those of making them on every call.
    struct Spaces {
        static constexpr int kInputs = 13;

        std::array<uint32_t, kInputs> inputs{};
        Rect pixels;
        Matrix4x4 view;
        Matrix4x4 projection;
        /// Their inverses, made when first needed.
        std::optional<Matrix4x4> toWorld;
        std::optional<Matrix4x4> unproject;

        /// What a pass takes of the view besides the matrices, made when first needed.
        struct Seen {
            Matrix4x4 worldToClip;
            Frustum frustum;
            /// As in the view block of shaders.
            Vector4 eye;
            Vector4 clipPlanes;
        };
        std::optional<Seen> seen;

        const Matrix4x4& ToWorld();
        const Matrix4x4& Unproject();
        const Seen& ForPass();

        Vector3 WorldToViewport(const Vector3& point) const;
        Vector3 ViewportToWorld(const Vector3& point);
        Vector3 ScreenToViewport(const Vector3& point) const;
        Vector3 ViewportToScreen(const Vector3& point) const;
        Ray ViewportToRay(const Vector3& point);
    };

    Spaces& CurrentSpaces() const;

    /// Sets or clears a value that overrides what the camera would work out, and counts it for `Spaces`.
    template <class T>
    void Override(std::optional<T>& slot, std::optional<std::type_identity_t<T>> value) {
        slot = std::move(value);
        ++mMatricesSet;
    }

    std::optional<float> mAspect;
    std::optional<Matrix4x4> mView;
    std::optional<Matrix4x4> mProjection;
    std::optional<Rect> mCullingArea;
    Ref<RenderTexture> mColorBuffer;
    Ref<RenderTexture> mDepthBuffer;
    bool mRendering = false;
    /// Counts the setters of the matrices and the aspect, for `Spaces`.
    uint32_t mMatricesSet = 0;
    mutable std::optional<Spaces> mSpaces;
};

} // namespace Host
