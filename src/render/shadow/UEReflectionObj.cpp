/*
 * Draws the viewing camera's picture, mirrored in the surface's plane, into a texture for the
 * water material. OnWillRender runs the steps in order: it secures a material of the renderer's
 * own, finds or makes the texture and the mirror camera, copies the viewer's settings, sets the
 * mirrored view, limits the drawing to the part of the screen the surface covers, and renders.
 * Textures, cameras and the material copy are kept between draws until OnDisable gives them up. A
 * static flag, shared by all surfaces, keeps reflections from nesting.
 */
#include "render/shadow/UEReflectionObj.h"

#include "client/RUDavadoRoot.h"
#include "core/UEGameObjectUtil.h"
#include "host/object/Scene.h"
#include "host/render/Camera.h"
#include "host/render/Graphics.h"
#include "host/render/Material.h"
#include "host/render/RenderTexture.h"
#include "host/render/Renderer.h"
#include "render/UERenderLayerDef.h"
#include "render/camera/UECamera.h"

namespace RUDavado {
namespace {

constexpr int kWaterLayer = 4;
constexpr int kNeverReflected = LayerMaskOf(kWaterLayer, UERenderLayerDef::RL_SCN_EFFECT, UERenderLayerDef::RL_3DTEXT);
constexpr int kDepthBits = 16;

Handle<Camera> ViewingCamera() {
    // The running game's own camera comes first; without the game or that camera the main camera
    // is used, which may be absent too.
    const Ref<UECamera> owner = RUDavadoRoot::IsRunning() ? RUDavadoRoot::UECamera() : nullptr;
    return owner ? owner->GetCameraIncludeSeq() : Camera::Main();
}

/// The state in which a mirrored view is drawn, put back however the drawing ends.
class MirroredDrawing {
public:
    explicit MirroredDrawing(bool& inside) : mInside(inside) {
        mInside = true;
        // Mirroring reverses the winding of triangles, so front faces would be culled as back
        // faces. The earlier state is captured by the member initialiser before this body runs,
        // and is flipped, not just set, so an already inverted state works too.
        Graphics::InvertCulling(!mWasInverted);
    }
    ~MirroredDrawing() {
        Graphics::InvertCulling(mWasInverted);
        mInside = false;
    }

private:
    bool& mInside;
    const bool mWasInverted = Graphics::InvertCulling();
};

/// Points in the viewer's space.
struct Outline {
    // A box has 8 corners and 12 edges.
    std::array<Vector3, 20> points;
    int count = 0;

    void Add(const Vector3& point) { points[count++] = point; }
    std::span<const Vector3> All() const { return {points.data(), static_cast<size_t>(count)}; }
};

/// The corners of `box` that lie ahead of the viewer's near plane, and where the edges cross it: only what lies
/// ahead of that plane is drawn.
Outline SeenOutline(const Camera& viewer, const Bounds& box) {
    const Matrix4x4 view = viewer.ViewMatrix();
    std::array<Vector3, 8> corners;
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of the index choose the side on x, y and z: corner 5 is binary 101 and
        // gives (1, -1, 1).
        const Vector3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        corners[corner] = view.MultiplyPoint3x4(box.center + Vector3::Scale(sign, box.extents));
    }
    // The view looks along -z.
    const auto ahead = [&](const Vector3& point) { return -point.z - viewer.nearClip; };
    Outline outline;
    for (int corner = 0; corner < 8; ++corner) {
        if (ahead(corners[corner]) >= 0)
            outline.Add(corners[corner]);
        for (const int axis : {1, 2, 4}) {
            const int other = corner | axis;
            const float from = ahead(corners[corner]);
            const float to = ahead(corners[other]);
            // Setting a bit that is already set gives the same corner, so each edge is handled
            // once, from its lower end. The signs differ, so the divisor cannot be zero: with from
            // = 3 and to = -1 the crossing lies at 3 / 4 = 0.75 of the way.
            if (other != corner && (from < 0) != (to < 0))
                outline.Add(Vector3::LerpUnclamped(corners[corner], corners[other], from / (from - to)));
        }
    }
    return outline;
}

/// Where the surface shows in the viewer's picture, widened by `margin`, in viewport units: only that part of the
/// reflection is ever looked at. Empty where the viewer's picture is not the whole target.
std::optional<Rect> SeenArea(const Camera& viewer, const Bounds& surface, float margin) {
    if (viewer.viewport != Rect(0, 0, 1, 1))
        return std::nullopt;
    const Matrix4x4 projection = viewer.ProjectionMatrix();
    Vector2 low(1, 1);
    Vector2 high(0, 0);
    const Outline outline = SeenOutline(viewer, surface);
    for (const Vector3& point : outline.All()) {
        const Vector4 clip = projection * Vector4(point, 1);
        // The division by w gives -1 to 1, and the rest turns that into 0 to 1: x = 2 with w = 4
        // becomes 0.5, then 0.75. In a perspective view, points behind the viewer would have a
        // negative w and land on the wrong side, which is why SeenOutline cuts them off first.
        const Vector2 seen = Vector2(clip.x, clip.y) / clip.w * 0.5f + Vector2::One() * 0.5f;
        low = Vector2::Min(low, seen);
        high = Vector2::Max(high, seen);
    }
    low = Vector2::Max(low - Vector2::One() * margin, Vector2::Zero());
    high = Vector2::Min(high + Vector2::One() * margin, Vector2::One());
    // With no point ahead, low and high keep their crossed starting values: a margin of 0.1 leaves
    // low at 0.9 and high at 0.1. Raising high to low then gives an area of zero size instead of a
    // negative one.
    return Rect::FromMinMax(low.x, low.y, std::max(low.x, high.x), std::max(low.y, high.y));
}

} // namespace

void UEReflectionObj::OnWillRender(Camera& camera) {
    const Handle<Camera> viewer = ViewingCamera();
    // Rendering the mirror can bring this hook up again for this or another surface, and the flag
    // ends that at once.
    if (s_InsideWater || !viewer || !FindHardwareWaterSupport())
        return;
    const Handle<Camera> mirror = CreateWaterObjects(viewer);
    UpdateCameraModes(*viewer, *mirror);
    if (!m_CustomCamera)
        Mirror(*viewer, *mirror);
    mirror->cullingMask = m_ReflectLayers & ~kNeverReflected;
    mirror->targetTexture = m_ReflectionTexture;
    // The water samples the reflection where it lies on the screen, shifted by its ripples, and filtered.
    const float margin = std::abs(_new_mat->GetVector("_Ripples").x) + 1.0f / m_TextureSize;
    mirror->CullingArea(m_CustomCamera ? std::nullopt
                                       : SeenArea(*viewer, GetComponent<Renderer>()->WorldBounds(), margin));

    // The surface may be in its own reflection, and must not read the texture that is being drawn.
    _new_mat->SetTexture("_ReflectionTex", nullptr);
    const MirroredDrawing mirrored(s_InsideWater);
    mirror->Render();
    if (_new_mat)
        _new_mat->SetTexture("_ReflectionTex", m_ReflectionTexture);
}

// Asks nothing of the hardware: it answers whether there is an enabled renderer with a material,
// and keeps `_new_mat` in step with it.
bool UEReflectionObj::FindHardwareWaterSupport() {
    const Handle<Renderer> surface = GetComponent<Renderer>();
    if (!surface || !surface->Enabled() || !surface->SharedMaterial())
        return false;
    // True on first use and after another material was assigned to the renderer. The shared
    // material is noted before OwnMaterial is called, since OnDisable has to put it back.
    if (surface->SharedMaterial() != _new_mat) {
        mSharedMaterial = surface->SharedMaterial();
        _new_mat = surface->OwnMaterial();
    }
    return true;
}

Handle<Camera> UEReflectionObj::CreateWaterObjects(const Handle<Camera>& viewer) {
    const std::string id = std::to_string(InstanceId());
    // A changed size takes effect at the next draw. The mirror cameras need no care here, as
    // OnWillRender assigns the texture before each rendering.
    if (!m_ReflectionTexture || m_OldReflectionTextureSize != m_TextureSize) {
        UEGameObjectUtil::Destroy(m_ReflectionTexture);
        const TextureFormat format = RUDavadoRoot::IsIosLowMemoryIphone() ? TextureFormat::Rgba4 : TextureFormat::Rgba8;
        m_ReflectionTexture = New<RenderTexture>(m_TextureSize, m_TextureSize, kDepthBits, format);
        m_ReflectionTexture->Name("__WaterReflection" + id);
        m_ReflectionTexture->wrap = TextureWrap::Clamp;
        m_OldReflectionTextureSize = m_TextureSize;
    }

    // A reference into the map, so the assignment below fills the entry itself. There is one
    // mirror for each viewing camera, and one that was destroyed is made anew.
    Handle<Camera>& mirror = m_ReflectionCameras[viewer];
    if (!mirror) {
        const auto object =
            SceneObject::Create("Water Refl Camera id" + id + " for " + std::to_string(viewer->InstanceId()));
        object->OwnTransform().Position(OwnTransform().Position());
        object->OwnTransform().Rotation(OwnTransform().Rotation());
        mirror = object->AddComponent<Camera>();
        // Disabled so that it draws only when OnWillRender calls Render, not by itself in every
        // frame.
        mirror->Enabled(false);
        mirror->occlusionCulling = true;
    }
    return mirror;
}

void UEReflectionObj::UpdateCameraModes(const Camera& src, Camera& dest) const {
    dest.clearMode = m_ReflectSkybox ? src.clearMode : ClearMode::Color;
    dest.backgroundColor = src.backgroundColor;
    dest.farClip = src.farClip;
    dest.nearClip = src.nearClip;
    dest.orthographic = src.orthographic;
    dest.fieldOfView = src.fieldOfView;
    // The texture is square but is looked up by screen position, so the picture must have the
    // viewer's proportions, not the texture's.
    dest.Aspect(src.Aspect());
    dest.orthographicSize = src.orthographicSize;
}

void UEReflectionObj::Mirror(const Camera& viewer, Camera& mirror) const {
    const Vector3 normal = OwnTransform().Up();
    Matrix4x4 reflection;
    // A level surface at height 2 with the offset 0.07 gives the plane (0, 1, 0, -2.07), which is
    // a mirror at height 2.07.
    CalculateReflectionMatrix(reflection,
                              Vector4(normal, -Vector3::Dot(normal, OwnTransform().Position()) - m_ClipPlaneOffset));
    // The reflection applies first, in world space, and the viewer's unchanged view after it.
    mirror.ViewMatrix(viewer.ViewMatrix() * reflection);

    const Vector3 angles = viewer.OwnTransform().EulerAngles();
    mirror.OwnTransform().Position(reflection.MultiplyPoint3x4(viewer.OwnTransform().Position()));
    mirror.OwnTransform().EulerAngles(angles.WithX(-angles.x));
}

void UEReflectionObj::CalculateReflectionMatrix(Matrix4x4& reflectionMat, const Vector4& plane) {
    reflectionMat = Matrix4x4::Identity();
    // For the plane (0, 1, 0, -2.07), row 1 becomes (0, -1, 0, 4.14), so a point at height 5 goes
    // to -0.86: 2.93 below the mirror instead of 2.93 above it.
    for (int row = 0; row < 3; ++row)
        reflectionMat.SetRow(row, reflectionMat.GetRow(row) - plane * (2 * plane[row]));
}

// What is given up here is made again by the next OnWillRender, because the emptied members fail
// the checks in FindHardwareWaterSupport and CreateWaterObjects.
void UEReflectionObj::OnDisable() {
    UEGameObjectUtil::Destroy(std::exchange(m_ReflectionTexture, {}));

    const Ref<Material> own = std::exchange(_new_mat, {});
    const Ref<Material> shared = std::exchange(mSharedMaterial, {});
    // A material that was the renderer's own already is not this behaviour's to destroy.
    if (own && own != shared) {
        const Handle<Renderer> surface = GetComponent<Renderer>();
        // The shared material goes back only if the renderer still shows the copy; one assigned in
        // the meantime stays.
        if (surface && surface->SharedMaterial() == own)
            surface->SharedMaterial(shared);
        UEGameObjectUtil::Destroy(own);
    }

    for (const Handle<Camera>& mirror : m_ReflectionCameras.Values()) {
        if (mirror) {
            mirror->targetTexture.Reset();
            UEGameObjectUtil::Destroy(mirror->GetSceneObject());
        }
    }
    m_ReflectionCameras.Clear();
}

} // namespace RUDavado
