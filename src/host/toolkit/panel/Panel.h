#pragma once

#include "host/toolkit/layout/LayoutRect.h"

#include <memory>

namespace Host {

class DrawBatch;
class Texture;
class Widget;
struct ClipState;

/// Draws the widgets below it, down to the next panel, in as few calls as their depths allow, and may clip them.
/// Panels are drawn in the order of their own depths. Main thread only.
class UE_SCRIPT Panel : public LayoutRect {
public:
    enum class ClipMode {
        None,
        /// To the alpha of `ClipTexture`, stretched over the clip region.
        TextureMask,
        SoftClip,
        /// The region only bounds scrolling and anchors.
        ConstrainOnly
    };
    enum class QueueMode {
        /// Its draw calls follow those of the panel before it.
        Automatic,
        /// They count up from `startingRenderQueue`.
        StartAt,
        /// They all have `startingRenderQueue`.
        Explicit
    };

    UE_SAVED QueueMode queueMode = QueueMode::Automatic;
    /// In the automatic mode each late tick writes it.
    UE_SAVED int startingRenderQueue = 3000;
    /// Whether scrolling keeps the content out of the soft edge.
    UE_SAVED bool softBorderPadding = true;
    /// For a panel that stands in the scene: it is not fitted to the screen's pixel grid.
    UE_SAVED bool renderedByMainCamera = false;
    /// While off, it keeps showing what it last built.
    bool updates = true;
    /// Runs when the clip offset has changed.
    Delegate<void()> onClipMoved;
    /// Swallows the next `onClipMoved`, and is then cleared.
    bool skipNextClipMoved = false;

    Panel();
    ~Panel() override;

    UE_PROPERTY int Depth() const { return mDepth; }
    UE_PROPERTY void Depth(int depth);
    UE_PROPERTY float Alpha() const override { return mAlpha; }
    UE_PROPERTY void Alpha(float alpha) override;

    UE_PROPERTY ClipMode Clipping() const { return mClipping; }
    UE_PROPERTY void Clipping(ClipMode mode) { mClipping = mode; }
    UE_PROPERTY bool Clips() const { return mClipping == ClipMode::SoftClip || mClipping == ClipMode::TextureMask; }
    /// (centre x, centre y, width, height) before scrolling.
    UE_PROPERTY Vector4 BaseClipRegion() const { return mClipRegion; }
    UE_PROPERTY void BaseClipRegion(const Vector4& region);
    /// Scrolling moves the object one way and this the other, so that the region stands still.
    UE_PROPERTY Vector2 ClipOffset() const { return mClipOffset; }
    UE_PROPERTY void ClipOffset(const Vector2& offset);
    /// Gives its object this local position, and shifts the clip offset so that the region stands still.
    void ScrollTo(const Vector3& localPosition);
    /// The base region moved by the offset.
    UE_PROPERTY Vector4 FinalClipRegion() const;
    /// The width of the edge over which the content fades out.
    UE_PROPERTY Vector2 ClipSoftness() const { return mClipSoftness; }
    UE_PROPERTY void ClipSoftness(const Vector2& softness) { mClipSoftness = softness; }
    UE_PROPERTY const Ref<Texture>& ClipTexture() const { return mClipTexture; }
    UE_PROPERTY void ClipTexture(const Ref<Texture>& texture) { mClipTexture = texture; }

    /// The final clip region, or the screen when there is no clipping.
    UE_PROPERTY Rect LocalRect() const override;
    /// Where scrolled content belongs: the same, less the soft edge if that pads it.
    UE_PROPERTY Rect ContentRect() const;
    /// Whether the point lies inside the clip regions of this panel and of all above it.
    bool ShowsPoint(const Vector3& worldPoint) const;
    /// Moves `target` so that the widgets below it cover `ContentRect`, at once or by a spring.
    /// Answers whether it had to.
    bool ConstrainTargetToBounds(const Handle<Transform>& target, bool immediate);

    UE_PROPERTY int DrawCallCount() const { return mBatchCount; }
    /// Screen pixels per unit, as of the last late tick.
    UE_HIDDEN float PixelDensity() const { return mPixelDensity; }
    /// Grows whenever a widget joins or leaves it.
    UE_HIDDEN uint32_t WidgetSetVersion() const { return mWidgetSetVersion; }

    /// Rebuilds what has changed in every panel, and deals out the render queues.
    static void LateUpdateAll();

protected:
    void ApplyAnchors() override;
    void OnHierarchyChanged() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Widget;

    void AddWidget(Widget& widget);
    void RemoveWidget(Widget& widget);
    void MarkOrderChanged() { mSortNeeded = mRegroupNeeded = true; }
    bool MayShow(const Rect& bounds) const { return !Clips() || bounds.Overlaps(mCullingRect); }
    bool IsOnPixelGrid() const { return mRoot && !renderedByMainCamera; }
    const Panel* ParentPanel() const;

    void RefreshWidgets();
    void Regroup();
    void UpdateBatches(int& nextQueue);
    ClipState CurrentClipState() const;
    Vector3 SnappedPosition() const;
    void ReleaseBatches();

    UE_SAVED int mDepth = 0;
    UE_SAVED float mAlpha = 1;
    UE_SAVED ClipMode mClipping = ClipMode::None;
    UE_SAVED Vector4 mClipRegion{0, 0, 300, 200};
    UE_SAVED Vector2 mClipOffset;
    UE_SAVED Vector2 mClipSoftness{4, 4};
    UE_SAVED Ref<Texture> mClipTexture;

    /// In drawing order, once sorted.
    List<Widget*> mWidgets;
    /// Those from `mBatchCount` on are spare.
    List<std::unique_ptr<DrawBatch>> mBatches;
    int mBatchCount = 0;
    Handle<RootScaler> mRoot;
    Rect mCullingRect;
    float mPixelDensity = 1;
    uint32_t mWidgetSetVersion = 0;
    bool mSortNeeded = false;
    bool mRegroupNeeded = false;
};

} // namespace Host
