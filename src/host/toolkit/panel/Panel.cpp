/*
 * Runs the late tick of the enabled panels, from changed widgets to draw calls. LateUpdateAll goes
 * through one shared list, sorted by depth, in two passes: RefreshWidgets has widgets report their
 * changes, which mark batches or ask for regrouping, and UpdateBatches then regroups and brings
 * meshes, clip areas and render queues up to date. The clip region is kept in the panel's own
 * space as a base plus an offset; scrolling, anchoring, culling and the point test all read it
 * through LocalRect.
 */
#include "host/toolkit/panel/Panel.h"

#include "host/object/Log.h"
#include "host/object/SceneObject.h"
#include "host/object/Transform.h"
#include "host/render/Texture.h"
#include "host/system/Screen.h"
#include "host/toolkit/layout/RootScaler.h"
#include "host/toolkit/layout/WidgetBounds.h"
#include "host/toolkit/panel/DrawBatch.h"
#include "host/toolkit/scroll/PositionSpring.h"
#include "host/toolkit/scroll/ScrollMath.h"
#include "host/toolkit/text/Font.h"
#include "host/toolkit/widget/Widget.h"

namespace Host {
namespace {

constexpr int kFirstQueue = 3000;
constexpr float kConstrainStrength = 13;
/// Outlines and shadows may reach this far beyond a widget's rectangle.
constexpr float kCullingMargin = 8;
/// A glyph sheet that grows makes labels rebuild, which may make it grow again.
constexpr int kMostRefreshRounds = 5;

/// The enabled panels, in drawing order once sorted.
struct PanelOrder {
    List<Panel*> panels;
    bool sorted = true;
};

// Never freed, so that a panel disabled while statics are being destroyed still finds the list.
PanelOrder& Order() {
    static PanelOrder* const order = new PanelOrder;
    return *order;
}

} // namespace

Panel::Panel() = default;
Panel::~Panel() = default;

void Panel::Depth(int depth) {
    if (std::exchange(mDepth, depth) != depth)
        Order().sorted = false;
}

void Panel::Alpha(float alpha) {
    // Clamped before the comparison: setting 1.5 on a panel that is at 1 invalidates nothing.
    alpha = Math::Clamp01(alpha);
    if (std::exchange(mAlpha, alpha) != alpha)
        InvalidateAlphas();
}

void Panel::BaseClipRegion(const Vector4& region) {
    // One NaN or infinite component makes the sum of squares so too, hence a single test covers
    // all four. A bad region is dropped and the old one stays.
    if (std::isfinite(region.SqrMagnitude()))
        mClipRegion = region;
}

void Panel::ClipOffset(const Vector2& offset) {
    if (offset.Equals(mClipOffset) || !std::isfinite(offset.SqrMagnitude()))
        return;
    mClipOffset = offset;
    if (!std::exchange(skipNextClipMoved, false))
        onClipMoved();
}

// The move is measured in the parent's space, the clip offset in the panel's own, so rotation and
// scale are undone first. At scale 2 without rotation, a move of 10 along x lowers the offset by
// 5.
void Panel::ScrollTo(const Vector3& localPosition) {
    Transform& transform = OwnTransform();
    const Matrix4x4 toParent = Matrix4x4::TRS({}, transform.LocalRotation(), transform.LocalScale());
    const Vector3 moved = toParent.Inverse().MultiplyVector(localPosition - transform.LocalPosition());
    transform.LocalPosition(localPosition);
    // Last, because onClipMoved may run in here and should find the new position in place.
    ClipOffset(mClipOffset - moved.XY());
}

Vector4 Panel::FinalClipRegion() const {
    const Rect rect = LocalRect();
    return {rect.Center().x, rect.Center().y, rect.width, rect.height};
}

Rect Panel::LocalRect() const {
    if (mClipping != ClipMode::None) {
        const Vector2 size(mClipRegion.z, mClipRegion.w);
        // The region stores its centre, a Rect its corner. Region (0, 0, 300, 200) with offset (0,
        // -50) spans -150..150 across and -150..50 upwards.
        return {mClipRegion.XY() + mClipOffset - size / 2, size};
    }
    const Handle<RootScaler> root = Root();
    const Vector2 size =
        root ? root->ActiveSize() : Vector2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    return {size / -2, size};
}

Rect Panel::ContentRect() const {
    const Rect rect = LocalRect();
    if (!softBorderPadding || mClipping != ClipMode::SoftClip)
        return rect;
    // The soft edge comes off both sides: a width of 300 with a softness of 4 leaves 292.
    return {rect.Position() + mClipSoftness, rect.Size() - mClipSoftness * 2};
}

const Panel* Panel::ParentPanel() const {
    for (const LayoutRect* rect = ParentRect(); rect; rect = rect->ParentRect()) {
        if (const auto* panel = dynamic_cast<const Panel*>(rect))
            return panel;
    }
    return nullptr;
}

bool Panel::ShowsPoint(const Vector3& worldPoint) const {
    // Each region is tested in the space of its own panel, as the panels may be moved, turned or
    // scaled against each other.
    for (const Panel* panel = this; panel; panel = panel->ParentPanel()) {
        if (panel->Clips() &&
            !panel->LocalRect().Contains(panel->OwnTransform().InverseTransformPoint(worldPoint).XY()))
            return false;
    }
    return true;
}

bool Panel::ConstrainTargetToBounds(const Handle<Transform>& target, bool immediate) {
    const Bounds content = WidgetBounds::OfContent(GetTransform(), target);
    const Rect area = ContentRect();
    const Vector3 offset =
        ScrollMath::ConstrainOffset(content, {Vector3(area.Center()), Vector3(area.Size())}).WithZ(0);
    if (offset == Vector3::Zero())
        return false;
    // The offset is in this panel's space, the local position in that of the target's parent. Only
    // the vector is converted, so the distance between the two origins plays no part.
    const Vector3 goal =
        target->LocalPosition() + WidgetBounds::Between(OwnTransform(), target->ParentPointer()).MultiplyVector(offset);
    if (immediate) {
        target->LocalPosition(goal);
        // A spring still running would pull the target away again on its next tick.
        PositionSpring::Cancel(target->GetSceneObject());
    } else {
        PositionSpring::Begin(target->GetSceneObject(), goal, kConstrainStrength)->ignoreTimeScale = true;
    }
    return true;
}

void Panel::ApplyAnchors() {
    if (mClipping == ClipMode::None)
        return;
    const Rect edges = AnchoredEdges(LocalRect(), &OwnTransform());
    // The edges describe the region as shown, so the offset is taken out to get the base.
    const Vector2 center = edges.Center() - mClipOffset;
    // Centres are rounded to halves and sizes to whole units, so an odd size can have whole edges:
    // 101 wide around 10.5 runs from -40 to 61. A size never falls below 2.
    const Vector4 region(Math::Round(center.x * 2) / 2, Math::Round(center.y * 2) / 2,
                         Math::Max(Math::Round(edges.width), 2), Math::Max(Math::Round(edges.height), 2));
    BaseClipRegion(region);
}

void Panel::AddWidget(Widget& widget) {
    mWidgets.Add(&widget);
    ++mWidgetSetVersion;
    MarkOrderChanged();
}

void Panel::RemoveWidget(Widget& widget) {
    mWidgets.Remove(&widget);
    ++mWidgetSetVersion;
    // Taking one out leaves the others in order, so this asks for no sort.
    mRegroupNeeded = true;
    // The batch holds a plain pointer and regrouping waits for the next late tick, by when the
    // widget may be gone.
    if (widget.mBatch)
        widget.mBatch->Remove(widget);
}

void Panel::LateUpdateAll() {
    Widget::HouseNewcomers();
    PanelOrder& order = Order();
    // A stable sort, so panels of equal depth keep their places relative to each other.
    if (!std::exchange(order.sorted, true))
        std::ranges::stable_sort(order.panels, {}, [](const Panel* panel) { return panel->mDepth; });

    for (int round = 0; round < kMostRefreshRounds; ++round) {
        const uint32_t sheetVersion = Font::SheetVersion();
        for (int i = 0; i < order.panels.Count(); ++i) {
            if (Panel* panel = order.panels[i]; panel->updates)
                Log::Guard("Panel", [&] { panel->RefreshWidgets(); });
        }
        if (Font::SheetVersion() == sheetVersion)
            break;
    }
    // A pass of its own, after the rounds: a glyph sheet that grows for one panel can change the
    // labels of another that was already refreshed. The counter is handed from panel to panel.
    int nextQueue = kFirstQueue;
    for (int i = 0; i < order.panels.Count(); ++i)
        Log::Guard("Panel", [&] { order.panels[i]->UpdateBatches(nextQueue); });
}

void Panel::RefreshWidgets() {
    EnsureStarted();
    // The adjustment is in units per pixel: 0.5 gives a density of 2 pixels per unit.
    const float density = IsOnPixelGrid() ? 1 / mRoot->PixelSizeAdjustment() : 1;
    if (std::exchange(mPixelDensity, density) != density) {
        for (Widget* widget : mWidgets)
            widget->mChanged |= widget->SnapsToPixels();
    }
    const Vector2 margin = Vector2::One() * kCullingMargin;
    // Grown on each side, so 300 by 200 becomes 316 by 216. Without clipping the rectangle stays
    // empty, and MayShow answers before reading it.
    const Rect view = Clips() ? Rect(LocalRect().Position() - margin, LocalRect().Size() + margin * 2) : Rect();
    const bool viewMoved = std::exchange(mCullingRect, view) != view;

    for (int i = 0; i < mWidgets.Count(); ++i) {
        Widget& widget = *mWidgets[i];
        const Widget::Change change = widget.Refresh(*this, viewMoved);
        if (change == Widget::Change::Grouping)
            mRegroupNeeded = true;
        // Moved vertices alone take the lighter path. Any other change, grouping included, marks
        // the whole mesh, and a widget that is not drawn has no batch to mark.
        if (change == Widget::Change::Positions && widget.mBatch)
            widget.mBatch->MarkPositionsChanged();
        else if (change != Widget::Change::None && widget.mBatch)
            widget.mBatch->MarkVerticesChanged();
    }
}

// Deals the drawn widgets, in drawing order, out to batches taken from the pool in turn. The pool
// holds pointers, so it can grow without moving a batch that a widget already refers to.
void Panel::Regroup() {
    if (std::exchange(mSortNeeded, false)) {
        // At one depth, pictures go below text, and widgets that can share a call stay together.
        std::ranges::stable_sort(mWidgets, {}, [](const Widget* widget) {
            const Ref<Texture>& texture = widget->mDrawKey.texture;
            return std::tuple(widget->mDepth, widget->SnapsToPixels(), texture ? texture->InstanceId() : 0);
        });
    }
    const int oldCount = std::exchange(mBatchCount, 0);
    DrawBatch* batch = nullptr;
    for (Widget* widget : mWidgets) {
        widget->mBatch = nullptr;
        if (!widget->mDrawn)
            continue;
        // Only neighbours share a batch, as joining across others would change the drawing order:
        // keys A, A, B, A make three batches.
        if (!batch || batch->Key() != widget->mDrawKey) {
            if (mBatchCount == mBatches.Count())
                mBatches.Add(std::make_unique<DrawBatch>());
            batch = mBatches[mBatchCount++].get();
            batch->Begin(widget->mDrawKey);
        }
        batch->Add(*widget);
        widget->mBatch = batch;
    }
    // Batches that were in use before and are not now: going from 5 to 3 hides numbers 3 and 4.
    // Those beyond were hidden earlier.
    for (int i = mBatchCount; i < oldCount; ++i)
        mBatches[i]->Hide();
}

void Panel::UpdateBatches(int& nextQueue) {
    // `updates` is tested first, so a panel that is switched off keeps its request until it is on
    // again.
    if (updates && std::exchange(mRegroupNeeded, false))
        Regroup();
    if (queueMode == QueueMode::Automatic)
        startingRenderQueue = nextQueue;
    const int queueStep = queueMode == QueueMode::Explicit ? 0 : 1;
    // Starting at 3100 with 4 batches, the next automatic panel gets 3104, or 3101 in the explicit
    // mode, where all four share one queue. The maximum keeps a low fixed start from pulling later
    // panels back.
    nextQueue = Math::Max(nextQueue, startingRenderQueue + (queueStep == 0 ? 1 : mBatchCount));
    if (mBatchCount == 0)
        return;

    const ClipState clip = CurrentClipState();
    Matrix4x4 toWorld = OwnTransform().LocalToWorldMatrix();
    // Only the translation is replaced; rotation and scale stay as they are.
    toWorld.SetColumn(3, Vector4(SnappedPosition(), 1));
    for (int i = 0; i < mBatchCount; ++i)
        mBatches[i]->Update(toWorld, OwnObject().Layer(), clip, startingRenderQueue + i * queueStep, i);
}

ClipState Panel::CurrentClipState() const {
    ClipState state;
    for (const Panel* panel = this; panel && state.count < ClipState::kMostAreas; panel = panel->ParentPanel()) {
        if (!panel->Clips())
            continue;
        const Rect rect = panel->LocalRect();
        // The lower limit keeps an empty region from dividing by zero below.
        const Vector2 half = Vector2::Max(rect.Size() / 2, Vector2::One() * 0.001f);
        // Read from right to left: into the clipping panel's space, then relative to the region's
        // centre, then divided by half its size. With a centre of 50 and a width of 100, x = 100
        // becomes 1.
        const Matrix4x4 toClip = Matrix4x4::Scale({1 / half.x, 1 / half.y, 1}) *
                                 Matrix4x4::Translate(Vector3(-rect.Center())) *
                                 WidgetBounds::Between(OwnTransform(), &panel->OwnTransform());
        const bool soft = panel->mClipping == ClipMode::SoftClip;
        // A region without a soft edge gets a tiny fade instead of zero, which makes its edge
        // practically hard. Half a width of 150 with a softness of 4 gives a sharpness of 37.5.
        const Vector2 fade = Vector2::Max(soft ? panel->mClipSoftness : Vector2(), Vector2::One() * 0.001f);
        state.areas[state.count++] = {toClip.GetRow(0), toClip.GetRow(1), {half.x / fade.x, half.y / fade.y}};
        if (!soft && panel->mClipTexture && !state.mask) {
            state.mask = panel->mClipTexture;
            // A mask goes with the first area, so its own area changes places with that one.
            // Further masks up the tree are ignored, though their rectangles still clip.
            std::swap(state.areas[0], state.areas[state.count - 1]);
        }
    }
    return state;
}

Vector3 Panel::SnappedPosition() const {
    if (!IsOnPixelGrid())
        return OwnTransform().Position();
    const Transform& root = mRoot->OwnTransform();
    const Vector3 inRoot = WidgetBounds::Between(OwnTransform(), &root).Position();
    // The root sits at the screen's centre, which lies in the middle of a pixel when the size is odd.
    const auto snap = [this](float units, int screenSize) {
        const float half = screenSize % 2 == 0 ? 0 : 0.5f;
        // At density 1, a position of 3.2 becomes 3 on an even screen and 3.5 on an odd one.
        return (Math::Round(units * mPixelDensity + half) - half) / mPixelDensity;
    };
    return root.TransformPoint({snap(inRoot.x, Screen::Width()), snap(inRoot.y, Screen::Height()), inRoot.z});
}

void Panel::ReleaseBatches() {
    for (Widget* widget : mWidgets)
        widget->mBatch = nullptr;
    for (int i = 0; i < mBatchCount; ++i)
        mBatches[i]->Hide();
    mBatchCount = 0;
    // The batches stay in the pool, and this has them filled again once the panel is enabled.
    mRegroupNeeded = true;
}

void Panel::OnHierarchyChanged() {
    LayoutRect::OnHierarchyChanged();
    mRoot = Root();
}

void Panel::OnEnable() {
    LayoutRect::OnEnable();
    Order().panels.Add(this);
    Order().sorted = false;
}

void Panel::OnDisable() {
    LayoutRect::OnDisable();
    Order().panels.Remove(this);
    ReleaseBatches();
}

void Panel::OnDestroy() {
    // Relies on LeavePanel to take the widget off the list. It must come before the batches go,
    // since RemoveWidget still calls into them.
    while (!mWidgets.empty())
        mWidgets.back()->LeavePanel();
    LayoutRect::OnDestroy();
    for (const std::unique_ptr<DrawBatch>& batch : mBatches)
        batch->Dispose();
    mBatches.clear();
}

} // namespace Host
