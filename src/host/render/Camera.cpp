/*
 * Keeps the list of enabled cameras, renders them by depth, and converts points between world,
 * viewport and screen. View, projection and aspect are computed from the camera's settings unless
 * a script has overridden them. The conversions share one cached Spaces, which CurrentSpaces
 * rebuilds when an input has changed. In view space the camera looks along negative z, while the z
 * of viewport and screen points is the distance ahead of it.
 */
#include "host/render/Camera.h"

#include "host/object/Log.h"
#include "host/object/SceneObject.h"
#include "host/render/CameraPass.h"
#include "host/render/RenderTexture.h"
#include "host/render/gpu/ViewUniforms.h"

#include <bit>

namespace Host {

namespace {

/// In the order enabled.
List<Camera*> running;
// Set for the length of a Render and null outside one. A nested Render of another camera puts the
// outer one back when it ends.
Camera* current = nullptr;

/// An insertion sort: it is stable, and needs no memory.
void SortByDepth(List<Handle<Camera>>& cameras) {
    cameras.assign(running.begin(), running.end());
    const auto shallower = [](const Handle<Camera>& a, const Handle<Camera>& b) { return a->depth < b->depth; };
    // The part before `next` is sorted already. upper_bound finds the place after cameras of equal
    // depth, so those keep the order in which they were enabled.
    for (auto next = cameras.begin(); next != cameras.end(); ++next)
        std::rotate(std::upper_bound(cameras.begin(), next, *next, shallower), next, next + 1);
}

/// Gives a variable a value for the length of a scope.
template <class T>
class ScopedValue {
public:
    ScopedValue(T& variable, T value) : mVariable(variable), mPrevious(std::exchange(variable, value)) {}
    // Runs on an exception too, so a failed pass leaves neither the flag nor the current camera
    // set.
    ~ScopedValue() { mVariable = mPrevious; }

private:
    T& mVariable;
    T mPrevious;
};

/// Two view-space points that show at a viewport position: one on the near plane, one further on. `unproject` is the
/// inverse of the projection.
std::pair<Vector3, Vector3> ViewLine(const Matrix4x4& unproject, const Vector3& point) {
    // Viewport 0 to 1 becomes clip -1 to 1, so (0.5, 0.5) is the centre, (0, 0). Clip z -1 is the
    // near plane, and 0 lies between near and far.
    const Vector3 clip(point.x * 2 - 1, point.y * 2 - 1, 0);
    return {unproject.MultiplyPoint(clip.WithZ(-1)), unproject.MultiplyPoint(clip)};
}

} // namespace

Handle<Camera> Camera::Main() {
    // Goes by the order enabled, not by depth: the first camera with the tag wins.
    for (Camera* camera : running) {
        if (camera->OwnObject().Tag() == "MainCamera")
            return camera;
    }
    return nullptr;
}

Handle<Camera> Camera::Current() {
    return current;
}

List<Handle<Camera>> Camera::All() {
    List<Handle<Camera>> cameras;
    SortByDepth(cameras);
    return cameras;
}

void Camera::RenderAll() {
    static List<Handle<Camera>> spare;
    // Takes the spare list out while it is in use, so a RenderAll called from within a camera's
    // render does not touch the list being walked here.
    List<Handle<Camera>> cameras = std::move(spare);
    SortByDepth(cameras);
    for (const Handle<Camera>& camera : cameras) {
        // Checked just before each render, since an earlier camera's render may have disabled or
        // destroyed this one.
        if (camera && camera->IsActiveAndEnabled())
            Log::Guard("Camera.Render", [&] { camera->Render(); });
    }
    cameras.Clear();
    spare = std::move(cameras);
}

void Camera::OnEnable() {
    running.Add(this);
}

void Camera::OnDisable() {
    // `running` holds plain pointers, so a camera has to leave it before it is destroyed.
    running.Remove(this);
    // A camera that is not running keeps nothing of its last pass: other passes may use the room.
    CameraPass::GiveBackLists(*this);
}

float Camera::Aspect() const {
    if (mAspect)
        return *mAspect;
    const Rect pixels = PixelRect();
    // An empty rectangle gives 1, which keeps the division and the projection finite.
    return pixels.width > 0 && pixels.height > 0 ? pixels.width / pixels.height : 1;
}

void Camera::Aspect(float aspect) {
    Override(mAspect, aspect);
}

void Camera::ResetAspect() {
    Override(mAspect, std::nullopt);
}

Rect Camera::PixelRect() const {
    const PixelArea target = PixelArea::Of(targetTexture.Get());
    // Edges are rounded, not sizes, so neighbouring viewports meet without a gap: at 1001 pixels a
    // split at 0.5 puts both edges at 501, for widths of 501 and 500. Shares outside 0 to 1 are
    // clamped.
    const auto toPixels = [](float share, int size) {
        return share > 0 ? std::round(std::min(share, 1.0f) * size) : 0;
    };
    return Rect::FromMinMax(toPixels(viewport.XMin(), target.width), toPixels(viewport.YMin(), target.height),
                            toPixels(viewport.XMax(), target.width), toPixels(viewport.YMax(), target.height));
}

Matrix4x4 Camera::ViewMatrix() const {
    return mView ? *mView : ViewFrom(OwnTransform());
}

void Camera::ViewMatrix(const Matrix4x4& view) {
    Override(mView, view);
}

void Camera::ResetViewMatrix() {
    Override(mView, std::nullopt);
}

Matrix4x4 Camera::ViewFrom(const Transform& eye) {
    // Applied from right to left: move the eye to the origin, undo its rotation, flip z. For an
    // unrotated eye at z 5, a point at z 8 comes to 3 and then -3. The transform's scale plays no
    // part.
    return Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::Rotate(Quaternion::Inverse(eye.Rotation())) *
           Matrix4x4::Translate(-eye.Position());
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (mProjection)
        return *mProjection;
    if (!orthographic)
        return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClip, farClip);
    // `orthographicSize` is half the height: 5 with an aspect of 2 shows an area 20 wide and 10
    // high.
    const float halfWidth = orthographicSize * Aspect();
    return Matrix4x4::Ortho(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClip, farClip);
}

void Camera::ProjectionMatrix(const Matrix4x4& projection) {
    Override(mProjection, projection);
}

void Camera::ResetProjectionMatrix() {
    Override(mProjection, std::nullopt);
}

const Matrix4x4& Camera::Spaces::ToWorld() {
    // Inverted on first use and then kept. A rebuilt Spaces starts without it, so it cannot
    // outlive the view it came from.
    if (!toWorld)
        toWorld = view.Inverse();
    return *toWorld;
}

const Matrix4x4& Camera::Spaces::Unproject() {
    if (!unproject)
        unproject = projection.Inverse();
    return *unproject;
}

const Camera::Spaces::Seen& Camera::Spaces::ForPass() {
    if (!seen) {
        const Matrix4x4 worldToClip = projection * view;
        seen = Seen{worldToClip, Frustum(worldToClip), ViewUniforms::EyeOf(ToWorld(), projection),
                    ViewUniforms::ClipPlanesOf(Unproject())};
    }
    return *seen;
}

Camera::Spaces& Camera::CurrentSpaces() const {
    const PixelArea target = PixelArea::Of(targetTexture.Get());
    // Comparing bits lets not-a-number equal itself, which would otherwise force a rebuild at each
    // call.
    const auto bits = [](float value) { return std::bit_cast<uint32_t>(value); };
    // Whatever PixelRect, ViewMatrix and ProjectionMatrix read must be covered here, or
    // conversions go on using old matrices. Overridden values are not listed themselves, so
    // `mMatricesSet` has to change whenever one is set or reset. With a view override the
    // transform's pose does not matter and counts as 0.
    const std::array<uint32_t, Spaces::kInputs> inputs = {
        mView ? 0 : OwnTransform().PoseVersion(),
        mMatricesSet,
        static_cast<uint32_t>(target.width),
        static_cast<uint32_t>(target.height),
        bits(viewport.x),
        bits(viewport.y),
        bits(viewport.width),
        bits(viewport.height),
        bits(fieldOfView),
        bits(orthographicSize),
        bits(nearClip),
        bits(farClip),
        orthographic,
    };
    // Even const queries may write here, and a rebuild overwrites the Spaces that earlier callers
    // hold by reference.
    if (!mSpaces || mSpaces->inputs != inputs)
        mSpaces = Spaces{inputs, PixelRect(), ViewMatrix(), ProjectionMatrix()};
    return *mSpaces;
}

Vector3 Camera::Spaces::WorldToViewport(const Vector3& point) const {
    const Vector3 seen = view.MultiplyPoint3x4(point);
    const Vector4 clip = projection * Vector4(seen, 1);
    // In a perspective view this is a point level with the eye, which has no place in the
    // viewport. A point behind the camera still gets a position, but with a negative z.
    if (clip.w == 0)
        return {0, 0, -seen.z};
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, -seen.z};
}

Vector3 Camera::Spaces::ViewportToWorld(const Vector3& point) {
    const auto [first, second] = ViewLine(Unproject(), point);
    // Finds how far along the line the wanted depth lies. With view z -0.3 and -0.6, a distance of
    // 3 gives (-3 + 0.3) / (-0.6 + 0.3) = 9, hence the unclamped interpolation.
    const Vector3 seen = Vector3::LerpUnclamped(first, second, (-point.z - first.z) / (second.z - first.z));
    return ToWorld().MultiplyPoint3x4(seen);
}

Vector3 Camera::Spaces::ScreenToViewport(const Vector3& point) const {
    // The lower limit of 1 prevents division by zero for an empty rectangle. With x 100 and width
    // 200, pixel 150 gives 0.25.
    return {(point.x - pixels.x) / std::max(pixels.width, 1.0f), (point.y - pixels.y) / std::max(pixels.height, 1.0f),
            point.z};
}

Vector3 Camera::Spaces::ViewportToScreen(const Vector3& point) const {
    return {pixels.x + point.x * pixels.width, pixels.y + point.y * pixels.height, point.z};
}

Ray Camera::Spaces::ViewportToRay(const Vector3& point) {
    const auto [first, second] = ViewLine(Unproject(), point);
    const Matrix4x4& toWorldMatrix = ToWorld();
    // The ray starts on the near plane, not at the eye. The direction goes through MultiplyVector
    // so that the camera's position is not added to it.
    return {toWorldMatrix.MultiplyPoint3x4(first), toWorldMatrix.MultiplyVector(second - first)};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& point) const {
    return CurrentSpaces().WorldToViewport(point);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& point) const {
    const Spaces& spaces = CurrentSpaces();
    return spaces.ViewportToScreen(spaces.WorldToViewport(point));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& point) const {
    return CurrentSpaces().ViewportToWorld(point);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& point) const {
    Spaces& spaces = CurrentSpaces();
    return spaces.ViewportToWorld(spaces.ScreenToViewport(point));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& point) const {
    return CurrentSpaces().ScreenToViewport(point);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& point) const {
    return CurrentSpaces().ViewportToScreen(point);
}

Ray Camera::ViewportPointToRay(const Vector3& point) const {
    return CurrentSpaces().ViewportToRay(point);
}

Ray Camera::ScreenPointToRay(const Vector3& point) const {
    Spaces& spaces = CurrentSpaces();
    return spaces.ViewportToRay(spaces.ScreenToViewport(point));
}

void Camera::SetTargetBuffers(const Ref<RenderTexture>& color, const Ref<RenderTexture>& depthTexture) {
    // The buffers leave `targetTexture` alone, and PixelRect and the default aspect still follow
    // that texture.
    mColorBuffer = color;
    mDepthBuffer = depthTexture;
}

void Camera::ClearTargetBuffers() {
    SetTargetBuffers(nullptr, nullptr);
}

void Camera::Render() {
    // A camera asked to render from within its own pass does nothing, which ends the recursion;
    // another camera may still render there.
    if (mRendering)
        return;
    const ScopedValue rendering(mRendering, true);
    const ScopedValue asCurrent(current, this);
    CameraPass(*this).Run();
}

} // namespace Host
