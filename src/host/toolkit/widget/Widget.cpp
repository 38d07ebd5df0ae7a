/*
 * Keeps the size, tint, material and panel membership of a widget and turns changes to them into
 * geometry in panel space. Setters mostly just mark the widget changed; Refresh then rebuilds what
 * is stale and returns how much work its panel has to do. A widget whose place in the hierarchy
 * changes waits in the Newcomers list until HouseNewcomers lets it join the nearest panel. Joining
 * marks geometry and matrix stale, so the next Refresh builds both anew. Gray, highlight and
 * lowlight are shown by replacing the tint with a marker colour, while the plain tint is kept
 * aside.
 */
#include "host/toolkit/widget/Widget.h"

#include "host/object/SceneObject.h"
#include "host/object/Transform.h"
#include "host/physics/BoxCollider.h"
#include "host/render/Material.h"
#include "host/render/Shader.h"
#include "host/render/Texture.h"
#include "host/toolkit/LiveList.h"
#include "host/toolkit/layout/WidgetBounds.h"
#include "host/toolkit/panel/DrawBatch.h"
#include "host/toolkit/panel/Panel.h"
#include "host/toolkit/panel/UIShaderFinder.h"

#include <cstring>

namespace Host {
namespace {

// The comparisons are strict, so an alpha of exactly this value is hidden. One step of an 8-bit
// alpha, 1/255 or about 0.004, still shows.
constexpr float kLeastVisibleAlpha = 0.001f;
// These near-black colours are signals, not tints. They are recognised by exact equality of red,
// green and blue, so arithmetic on them must be avoided; alpha stays free to vary.
constexpr Color kHighlightMarker = Color32(1, 1, 1).ToColor();
constexpr Color kGrayMarker = Color32(2, 2, 2).ToColor();
constexpr Color kLowlightMarker = Color32(3, 3, 3).ToColor();

bool SameHue(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

/// Enabled widgets that have yet to look for their panel.
LiveList<Widget>& Newcomers() {
    return LiveList<Widget>::Instance();
}

} // namespace

// Reading may settle a stale size first. The clamp here is just 0 to kLargestSize; the widget's
// own minimum is applied in SetDimensions.
int Widget::Width() const {
    if (mSizeStale)
        RefreshSize();
    return Math::Clamp(mWidth, 0, kLargestSize);
}

void Widget::Width(int width) {
    SetDimensions(width, mHeight);
}

int Widget::Height() const {
    if (mSizeStale)
        RefreshSize();
    return Math::Clamp(mHeight, 0, kLargestSize);
}

void Widget::Height(int height) {
    SetDimensions(mWidth, height);
}

// Clamping comes before the comparison, so asking for 10 when the size is already at a minimum of
// 22 changes nothing. OnResized runs last, when both new dimensions can be read.
void Widget::SetDimensions(int width, int height) {
    width = Math::Clamp(width, minWidth(), kLargestSize);
    height = Math::Clamp(height, minHeight(), kLargestSize);
    if (width == mWidth && height == mHeight)
        return;
    mWidth = width;
    mHeight = height;
    MarkAsChanged();
    OnResized();
}

Vector2 Widget::LocalSize() const {
    return {static_cast<float>(Width()), static_cast<float>(Height())};
}

// The size stays the same, but the rectangle moves around the origin, so a collider has to follow
// as it does after a resize.
void Widget::Pivot(WidgetPivot pivot) {
    if (std::exchange(mPivot, pivot) == pivot)
        return;
    MarkAsChanged();
    OnResized();
}

// Depth affects the order within the panel and not the vertices, so no rebuild is asked for.
void Widget::Depth(int depth) {
    if (std::exchange(mDepth, depth) != depth && mPanel)
        mPanel->MarkOrderChanged();
}

// The origin lies at the pivot: a size of 100 by 40 with a pivot offset of (0.5, 0.5) starts at
// (-50, -20).
Rect Widget::LocalRect() const {
    const Vector2 size = LocalSize();
    return {-Vector2::Scale(PivotOffset(mPivot), size), size};
}

// The rectangle is in the parent's units, so the size is divided by the scale: 200 wide at scale 2
// stores 100. Scale is taken without its sign, since a mirrored widget has a positive size too,
// and a zero scale skips the division. The sum in the first test is not finite if any of the four
// values is NaN or infinite, and the call is then ignored.
void Widget::SetRect(float x, float y, float width, float height) {
    if (!std::isfinite(x + y + width + height))
        return;
    Transform& transform = OwnTransform();
    const Vector2 scale = Vector2::Abs(transform.LocalScale().XY());
    SetDimensions(Math::RoundToInt(scale.x > 0 ? width / scale.x : width),
                  Math::RoundToInt(scale.y > 0 ? height / scale.y : height));
    // Halves of a unit are kept, so that the edges of an odd size with a centre pivot stay on whole units.
    const Vector2 position = (Vector2(x, y) + Vector2::Scale(PivotOffset(mPivot), {width, height})) * 2;
    // Rounding the doubled value and halving it keeps halves: 50.5 becomes 101 and returns as
    // 50.5, while 50.8 becomes 101.6, then 102, and ends as 51.
    transform.LocalPosition({Math::Round(position.x) / 2, Math::Round(position.y) / 2, transform.LocalPosition().z});
}

// Works in the parent's units, as SetRect expects, so the local size is multiplied by the scale
// here and divided by it again there. A widget 100 wide with just its right edge anchored at 300
// gets x = 300 - 100 = 200.
void Widget::ApplyAnchors() {
    const Transform& transform = OwnTransform();
    const Vector2 size = Vector2::Scale(LocalSize(), Vector2::Abs(transform.LocalScale().XY()));
    const Rect current(transform.LocalPosition().XY() - Vector2::Scale(PivotOffset(mPivot), size), size);
    Rect edges = AnchoredEdges(current, transform.ParentPointer());
    // With only one edge of an axis anchored, the widget follows it and keeps its size.
    if (!leftAnchor.target || !rightAnchor.target)
        edges = {rightAnchor.target ? edges.XMax() - size.x : edges.x, edges.y, size.x, edges.height};
    if (!bottomAnchor.target || !topAnchor.target)
        edges = {edges.x, topAnchor.target ? edges.YMax() - size.y : edges.y, edges.width, size.y};
    SetRect(edges.x, edges.y, edges.width, edges.height);
}

// The scale keeps its sign, so a mirrored widget stays mirrored: -2 becomes -1.
void Widget::MakePixelPerfect() {
    Transform& transform = OwnTransform();
    const Vector3 position = transform.LocalPosition();
    transform.LocalPosition({Math::Round(position.x), Math::Round(position.y), Math::Round(position.z)});
    transform.LocalScale({Math::Sign(transform.LocalScale().x), Math::Sign(transform.LocalScale().y), 1});
}

// The centre comes from LocalRect because the rectangle is centred on the origin only with a
// centre pivot.
void Widget::ResizeCollider() {
    if (const Handle<BoxCollider> collider = GetComponent<BoxCollider>()) {
        const Rect rect = LocalRect();
        collider->center = Vector3(rect.Center());
        collider->size = Vector3(rect.Size());
    }
}

void Widget::OnResized() {
    if (autoResizeCollider)
        ResizeCollider();
}

// A marker of an active state must not become the base, or leaving the state would restore the
// marker. Another colour does become the base and shows at once, even while a state is on.
void Widget::Tint(const Color& color) {
    if (!ShowsMarkerOfState(color))
        mStateBase = color;
    ApplyTint(color);
}

// mChanged is not needed here: Refresh compares FinalAlpha with the alpha last drawn and rebuilds
// on a difference.
void Widget::Alpha(float alpha) {
    if (mColor.a == alpha)
        return;
    mColor.a = alpha;
    InvalidateAlphas();
}

void Widget::Intensity(float intensity) {
    if (std::exchange(mIntensity, intensity) != intensity)
        mChanged = true;
}

// The colour is captured on the first call and then stays fixed. ApplyTint calls this before it
// changes anything, so the value is the one from before the first new tint.
Color Widget::StartingColor() {
    if (!mStartingColor)
        mStartingColor = mColor;
    return *mStartingColor;
}

void Widget::ApplyTint(const Color& color) {
    if (mColor.Equals(color))
        return;
    StartingColor();
    // Alpha must run while mColor still holds the old value. After the assignment it would see no
    // difference and skip InvalidateAlphas.
    Alpha(color.a);
    mColor = color;
    mChanged = true;
}

Color Widget::GrayMarker() const {
    return kGrayMarker;
}

Color Widget::HighlightMarker() const {
    return kHighlightMarker;
}

bool Widget::IsShaderMarker(const Color& color) {
    return SameHue(color, kGrayMarker) || SameHue(color, kHighlightMarker) || SameHue(color, kLowlightMarker);
}

// Scaling a marker would destroy its meaning: half of the gray marker's 2/255 is 1/255, which is
// the highlight marker. A marker therefore takes just the alpha of the factor.
Color Widget::Modulate(const Color& color, const Color& factor) {
    return IsShaderMarker(color) ? color.WithAlpha(color.a * factor.a) : color * factor;
}

// The flag is tested along with the hue, so a plain tint that happens to equal a marker counts as
// plain while that state is off.
bool Widget::ShowsMarkerOfState(const Color& color) const {
    return (mGray && SameHue(color, GrayMarker())) || (mHighlight && SameHue(color, HighlightMarker())) ||
           (mLowlight && SameHue(color, kLowlightMarker));
}

Color Widget::PlainTint() const {
    return ShowsMarkerOfState(mColor) ? mStateBase : mColor;
}

// The plain tint is read before the flag is set, so it is judged by the states that were on
// already. With a red tint, gray and then highlight both keep red as the base; leaving highlight
// shows gray again, and leaving gray shows red.
void Widget::EnterState(bool& flag, const Color& marker) {
    mStateBase = PlainTint();
    flag = true;
    ApplyTint(marker.WithAlpha(mColor.a));
}

// The caller has cleared its own flag by now, so a state found here is another one that is still
// on. Gray takes precedence over highlight.
void Widget::RestoreTint(const Color& plain) {
    if (mGray)
        ApplyTint(GrayMarker().WithAlpha(mColor.a));
    else if (mHighlight)
        ApplyTint(HighlightMarker().WithAlpha(mColor.a));
    else
        ApplyTint(plain);
}

void Widget::SetGray(bool gray) {
    if (gray)
        EnterState(mGray, GrayMarker());
    else if (std::exchange(mGray, false))
        RestoreTint(mStateBase);
}

void Widget::SetHighlight(bool highlight) {
    if (highlight)
        EnterState(mHighlight, HighlightMarker());
    else if (std::exchange(mHighlight, false))
        RestoreTint(mStateBase);
}

// Lowlight returns to the tint it found when last entered. Gray and highlight return to
// mStateBase, which Tint updates in the meantime.
void Widget::SetLowlight(bool lowlight) {
    if (lowlight) {
        mLowlightBase = PlainTint();
        EnterState(mLowlight, kLowlightMarker);
    } else if (std::exchange(mLowlight, false)) {
        RestoreTint(mLowlightBase);
    }
}

// A material set on the widget hides the picture's own; setting null brings the latter back.
Ref<Material> Widget::CurrentMaterial() const {
    return mMaterial ? mMaterial : PictureMaterial();
}

void Widget::CurrentMaterial(const Ref<Material>& material) {
    mMaterial = material;
    MarkAsChanged();
}

// The widget's own shader comes first, then the material's, then the default found by name.
Ref<Shader> Widget::CurrentShader() const {
    if (mShader)
        return mShader;
    const Ref<Material> material = CurrentMaterial();
    return material && material->CurrentShader() ? material->CurrentShader()
                                                 : UIShaderFinder::Find(DefaultShaderName());
}

void Widget::CurrentShader(const Ref<Shader>& shader) {
    mShader = shader;
    MarkAsChanged();
}

Ref<Texture> Widget::MainTexture() const {
    const Ref<Material> material = CurrentMaterial();
    return material ? material->MainTexture() : nullptr;
}

void Widget::DrawRegion(const Vector4& region) {
    if (!std::exchange(mDrawRegion, region).Equals(region))
        mChanged = true;
}

Vector4 Widget::DrawingArea() const {
    return PaddedArea({});
}

Vector4 Widget::PaddedArea(const Vector4& padding) const {
    const Rect rect = LocalRect();
    const Vector2 low = rect.Min() + padding.XY();
    const Vector2 high = rect.Max() - Vector2(padding.z, padding.w);
    // A partly drawn nine-slice shrinks in its middle only, so that its ends keep their shape.
    const Vector2 fixed(mDrawRegion.z - mDrawRegion.x < 1 ? static_cast<float>(minWidth()) : 0,
                        mDrawRegion.w - mDrawRegion.y < 1 ? static_cast<float>(minHeight()) : 0);
    // With a width of 100 from 0, a minimum of 20 and a region from 0 to 0.5, the right edge is
    // Lerp(20, 100, 0.5) = 60: the ends keep 20 and the middle shows 40 of its 80. At a region end
    // of 0 the 20 of the ends remain.
    return {Math::Lerp(low.x, high.x - fixed.x, mDrawRegion.x), Math::Lerp(low.y, high.y - fixed.y, mDrawRegion.y),
            Math::Lerp(low.x + fixed.x, high.x, mDrawRegion.z), Math::Lerp(low.y + fixed.y, high.y, mDrawRegion.w)};
}

// The comparison is with the exact type, so any derived class counts as having a picture.
bool Widget::HasPicture() const {
    return typeid(*this) != typeid(Widget);
}

// mInView holds the result of the last Refresh, so a view that has moved since is not yet
// reflected.
bool Widget::IsVisible() const {
    return IsActiveAndEnabled() && mInView && FinalAlpha() > kLeastVisibleAlpha;
}

// Looks up the hierarchy while the widget has not joined a panel, without joining it.
Handle<Panel> Widget::OwnPanel() const {
    return mPanel ? mPanel : GetComponentInParent<Panel>(true);
}

Ref<Material> Widget::DynamicMaterial() const {
    return mBatch ? mBatch->DynamicMaterial() : nullptr;
}

void Widget::MarkAsChanged() {
    mChanged = true;
}

float Widget::PixelDensity() const {
    return mPanel ? mPanel->PixelDensity() : 1;
}

void Widget::ReapplyMaterial() {
    if (mBatch)
        mBatch->ReapplyMaterial();
}

// Brings geometry, matrix and bounds up to date and reports the strongest change. A moved view
// gets past the early return even if the widget is unchanged, because MayShow has to be asked
// again.
Widget::Change Widget::Refresh(const Panel& panel, bool viewMoved) {
    const float alpha = FinalAlpha();
    const uint32_t poseVersion = OwnTransform().PoseVersion();
    if (!mChanged && !mMatrixStale && !viewMoved && alpha == mDrawnAlpha && poseVersion == mPoseVersion)
        return Change::None;

    // Starting comes before the rebuild because a start can replace the material, as it does in
    // UIBasicSprite, and the draw key below reads it.
    EnsureStarted();
    // RefreshMatrix reads mChanged, so it must run before the flag is cleared. It also comes
    // before Rebuild, whose OnChange uses the new matrix.
    const Motion motion = RefreshMatrix(panel);
    const bool moved = motion != Motion::None;
    const bool opaqueEnough = alpha > kLeastVisibleAlpha;
    // The final alpha can change without a call on this widget, so the difference is detected here
    // and forces a rebuild.
    mChanged |= std::exchange(mDrawnAlpha, alpha) != alpha;
    const bool rebuilt = std::exchange(mChanged, false);
    bool regroup = false;
    if (rebuilt) {
        // A widget that is too transparent keeps empty geometry. That gives it an empty draw key
        // and makes it count as not drawn below.
        mGeometry.Clear();
        if (opaqueEnough)
            Rebuild();
        const DrawKey key =
            mGeometry.verts.empty() ? DrawKey() : DrawKey{CurrentMaterial(), MainTexture(), CurrentShader()};
        regroup = std::exchange(mDrawKey, key) != key;
    }
    // A pure move skips this loop, since panelVerts leave out the translation and stay valid.
    if (rebuilt || motion == Motion::Turned) {
        // With the matrix in a local that no store into the list can change, and the list sized once, the loop keeps
        // the matrix in registers. The batch adds the place: the same sums, in the same order, as a whole product.
        const Matrix4x4 toPanel = mLocalToPanel;
        const Vector3* const verts = mGeometry.verts.data();
        const size_t count = mGeometry.verts.size();
        mGeometry.panelVerts.resize(count);
        Vector3* const panelVerts = mGeometry.panelVerts.data();
        // The bounds start at the first vertex, because starting at zero would wrongly include the
        // origin. Without vertices both ends are zero.
        Vector3 low = count > 0 ? toPanel.MultiplyVector(verts[0]) : Vector3();
        Vector3 high = low;
        for (size_t i = 0; i < count; ++i) {
            panelVerts[i] = toPanel.MultiplyVector(verts[i]);
            low = Vector3::Min(low, panelVerts[i]);
            high = Vector3::Max(high, panelVerts[i]);
        }
        mTurnedLow = low;
        mTurnedHigh = high;
    }
    // These bounds include the translation, so a pure move changes them as well, and a rebuild may
    // follow a new size.
    if (rebuilt || moved)
        mPanelBounds = EnclosingRect(TransformCorners(mLocalToPanel, LocalCorners()));

    mInView = panel.MayShow(mPanelBounds);
    const bool drawn = mInView && !mGeometry.verts.empty();
    // Appearing and disappearing both change the grouping, whatever else happened. A new draw key
    // matters just for a drawn widget; a hidden one reports Grouping when it appears.
    if (std::exchange(mDrawn, drawn) != drawn || (drawn && regroup))
        return Change::Grouping;
    if (!drawn)
        return Change::None;
    return rebuilt ? Change::Vertices : moved ? Change::Positions : Change::None;
}

// The stale flag is exchanged first in the condition so that it is cleared whatever the other
// tests say. An equal matrix still yields None, even when the pose version has moved on.
Widget::Motion Widget::RefreshMatrix(const Panel& panel) {
    const uint32_t poseVersion = OwnTransform().PoseVersion();
    if (!std::exchange(mMatrixStale, false) && poseVersion == mPoseVersion && !mChanged)
        return Motion::None;
    mPoseVersion = poseVersion;
    Matrix4x4 matrix = WidgetBounds::Between(OwnTransform(), &panel.OwnTransform());
    if (SnapsToPixels() && panel.IsOnPixelGrid()) {
        // Just the translation is snapped: at a density of 2, 10.3 becomes 20.6, then 21, and ends
        // as 10.5.
        const float density = panel.PixelDensity();
        matrix.m03 = Math::Round(matrix.m03 * density) / density;
        matrix.m13 = Math::Round(matrix.m13 * density) / density;
    }
    if (matrix == mLocalToPanel)
        return Motion::None;
    // The first three columns, bit for bit: they alone make `panelVerts`.
    const bool sameAxes = std::memcmp(matrix.Data(), mLocalToPanel.Data(), 12 * sizeof(float)) == 0;
    // The matrix is stored before the call because overrides read it through LocalToPanel.
    mLocalToPanel = matrix;
    OnLocalToPanelChange();
    return sameAxes ? Motion::Moved : Motion::Turned;
}

void Widget::Rebuild() {
    OnFill(mGeometry);
    // Filling may have settled the size, which needs no second rebuild.
    mChanged = false;
    // This runs after the flag is cleared, so a change marked inside OnChange survives until the
    // next Refresh.
    if (!mGeometry.verts.empty())
        OnChange();
}

// Leaves the list in either case, also when the panel is the same or there is none. The old panel
// is left before mPanel is replaced, since LeavePanel needs it to take the widget out.
void Widget::JoinPanel() {
    Newcomers().Remove(this);
    const Handle<Panel> panel = GetComponentInParent<Panel>(true);
    if (panel == mPanel)
        return;
    LeavePanel();
    mPanel = panel;
    mChanged = mMatrixStale = true;
    if (panel)
        panel->AddWidget(*this);
}

// Clearing mDrawn makes the next Refresh that draws the widget report Grouping. mInView returns to
// true so that the old panel's view no longer affects IsVisible.
void Widget::LeavePanel() {
    if (mPanel)
        mPanel->RemoveWidget(*this);
    mPanel = nullptr;
    mBatch = nullptr;
    mDrawn = false;
    mInView = true;
    mDrawKey = {};
}

// JoinPanel removes the widget from the list during this walk, so ForEach has to tolerate removal.
void Widget::HouseNewcomers() {
    if (Newcomers().Count() > 0)
        Newcomers().ForEach([](Widget& widget) { widget.JoinPanel(); });
}

// Fits the collider to the initial size, which may never have gone through SetDimensions.
void Widget::OnStart() {
    OnResized();
}

// The panel is looked up later, in HouseNewcomers, so several moves before then lead to one
// search.
void Widget::OnHierarchyChanged() {
    LayoutRect::OnHierarchyChanged();
    Newcomers().Add(this);
}

// Leaving the list as well keeps a disabled widget from being put back into a panel by
// HouseNewcomers.
void Widget::OnDisable() {
    LayoutRect::OnDisable();
    Newcomers().Remove(this);
    LeavePanel();
}

void Widget::OnDestroy() {
    LayoutRect::OnDestroy();
    CachedGeometries::PushToCachedGeometries(mGeometry);
}

} // namespace Host
