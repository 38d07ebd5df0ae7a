#pragma once

#include "host/toolkit/layout/LayoutRect.h"
#include "host/toolkit/widget/CachedGeometries.h"

namespace Host {

class DrawBatch;
class Material;
class Panel;
class Shader;
class Texture;

/// What widgets must share to be drawn in one call.
struct DrawKey {
    Ref<Material> material;
    Ref<Texture> texture;
    Ref<Shader> shader;

    bool operator==(const DrawKey&) const = default;
};

/// A rectangle of whole units that the nearest panel above it draws. By itself it shows nothing, and serves as a
/// container, an anchor target or a touch area. Main thread only.
class UE_SCRIPT Widget : public LayoutRect {
public:
    static constexpr int kLargestSize = 100000;

    /// Keeps the box collider on its object as large as the widget.
    UE_SAVED bool autoResizeCollider = false;

    UE_PROPERTY int Width() const;
    UE_PROPERTY void Width(int width);
    UE_PROPERTY int Height() const;
    UE_PROPERTY void Height(int height);
    void SetDimensions(int width, int height);
    UE_PROPERTY Vector2 LocalSize() const;
    UE_PROPERTY virtual int minWidth() const { return 2; }
    UE_PROPERTY virtual int minHeight() const { return 2; }
    /// The point of the rectangle that lies at the object's position.
    UE_PROPERTY WidgetPivot Pivot() const { return mPivot; }
    UE_PROPERTY void Pivot(WidgetPivot pivot);
    /// Higher depths are drawn later, and take touches first.
    UE_PROPERTY int Depth() const { return mDepth; }
    UE_PROPERTY void Depth(int depth);
    UE_PROPERTY Rect LocalRect() const override;
    /// Moves and sizes it to a rectangle in its parent's space.
    void SetRect(float x, float y, float width, float height);
    /// Rounds its position, and takes the scale off it.
    virtual void MakePixelPerfect();
    /// Fits the box collider on its object, if any, to the widget.
    void ResizeCollider();

    UE_PROPERTY Color Tint() const { return mColor; }
    UE_PROPERTY void Tint(const Color& color);
    UE_PROPERTY float Alpha() const override { return mColor.a; }
    UE_PROPERTY void Alpha(float alpha) override;
    /// A factor on red, green and blue.
    UE_PROPERTY float Intensity() const { return mIntensity; }
    UE_PROPERTY void Intensity(float intensity);
    /// The colour it had before its colour first changed.
    Color StartingColor();

    // Each state puts a marker colour in place of the tint, and the tint comes back when the last state ends.
    virtual void SetGray(bool gray);
    virtual void SetHighlight(bool highlight);
    virtual void SetLowlight(bool lowlight);
    bool IsGray() const { return mGray; }
    bool IsHighlight() const { return mHighlight; }
    bool IsLowlight() const { return mLowlight; }

    /// The material given to it, or else its picture's own, if any.
    UE_PROPERTY Ref<Material> CurrentMaterial() const;
    UE_PROPERTY void CurrentMaterial(const Ref<Material>& material);
    /// The shader given to it, or else its material's, or else the default of its kind.
    UE_PROPERTY Ref<Shader> CurrentShader() const;
    UE_PROPERTY void CurrentShader(const Ref<Shader>& shader);
    UE_PROPERTY virtual Ref<Texture> MainTexture() const;
    /// The picture's nine-slice border in its own pixels: (left, bottom, right, top).
    UE_PROPERTY virtual Vector4 Border() const { return {}; }
    /// The part of the rectangle that is drawn into, as fractions: (left, bottom, right, top).
    UE_PROPERTY Vector4 DrawRegion() const { return mDrawRegion; }
    UE_PROPERTY void DrawRegion(const Vector4& region);
    /// Where the picture goes, in its own space: (x0, y0, x1, y1).
    UE_PROPERTY virtual Vector4 DrawingArea() const;

    /// False for a plain container.
    UE_PROPERTY bool HasPicture() const;
    /// Enabled, not transparent, and not wholly clipped away when its panel last looked.
    UE_PROPERTY bool IsVisible() const;
    UE_PROPERTY Handle<Panel> OwnPanel() const;
    /// The copy of the material that it was last drawn with, shared by all widgets of that draw call. Null until then.
    UE_PROPERTY Ref<Material> DynamicMaterial() const;
    /// Has its geometry rebuilt in the next late tick.
    virtual void MarkAsChanged();

    /// As last built.
    UE_HIDDEN const WidgetGeometry& Geometry() const { return mGeometry; }

protected:
    /// Appends its quads, in its own space.
    virtual void OnFill(WidgetGeometry& geometry) {}
    virtual void OnLocalToPanelChange() {}
    /// After a rebuild that gave vertices.
    virtual void OnChange() {}
    /// The size or the pivot changed.
    virtual void OnResized();
    /// Brings a size that depends on the content up to date; asked for by setting `mSizeStale`.
    virtual void RefreshSize() const {}
    /// The material that comes with its picture.
    virtual Ref<Material> PictureMaterial() const { return nullptr; }
    virtual const char* DefaultShaderName() const { return "Unlit/Transparent Colored"; }
    /// Whether its origin is moved onto the screen's pixel grid.
    virtual bool SnapsToPixels() const { return false; }
    virtual Color GrayMarker() const;
    virtual Color HighlightMarker() const;

    /// Whether the shaders take this vertex colour for a state.
    static bool IsShaderMarker(const Color& color);
    /// The product of the two, but for a state's marker, which must reach the shader as it is.
    static Color Modulate(const Color& color, const Color& factor);
    /// The tint without the states.
    Color PlainTint() const;
    /// The drawing area within `padding` (left, bottom, right, top) of the rectangle.
    Vector4 PaddedArea(const Vector4& padding) const;
    const Matrix4x4& LocalToPanel() const { return mLocalToPanel; }
    /// Screen pixels per unit of the panel.
    float PixelDensity() const;
    void ReapplyMaterial();

    void ApplyAnchors() override;
    void OnStart() override;
    void OnHierarchyChanged() override;
    void OnDisable() override;
    void OnDestroy() override;

    UE_SAVED Ref<Material> mMaterial;
    UE_SAVED int mWidth = 100;
    UE_SAVED int mHeight = 100;
    WidgetGeometry mGeometry;
    bool mChanged = true;
    mutable bool mSizeStale = false;

private:
    friend class DrawBatch;
    friend class Panel;

    /// What a panel must do about a widget after refreshing it.
    /// `Positions`: only where its vertices lie in the panel changed, not what they are.
    enum class Change { None, Positions, Vertices, Grouping };
    /// How its matrix into the panel changed. `Moved`: its place alone, so that `panelVerts` stay as they are.
    enum class Motion { None, Moved, Turned };

    Change Refresh(const Panel& panel, bool viewMoved);
    Motion RefreshMatrix(const Panel& panel);
    void Rebuild();
    void JoinPanel();
    void LeavePanel();
    static void HouseNewcomers();

    bool ShowsMarkerOfState(const Color& color) const;
    void EnterState(bool& flag, const Color& marker);
    void RestoreTint(const Color& plain);
    void ApplyTint(const Color& color);

    Handle<Panel> mPanel;
    DrawBatch* mBatch = nullptr;
    uint32_t mPoseVersion = 0;
    float mDrawnAlpha = 0;
    bool mMatrixStale = true;
    bool mInView = true;
    bool mDrawn = false;
    DrawKey mDrawKey;
    Matrix4x4 mLocalToPanel;
    Rect mPanelBounds;
    /// The least and greatest of `panelVerts`, for the batch's bounds.
    Vector3 mTurnedLow;
    Vector3 mTurnedHigh;

    UE_SAVED Color mColor = Color::White();
    UE_SAVED float mIntensity = 1;
    UE_SAVED WidgetPivot mPivot = WidgetPivot::Center;
    UE_SAVED int mDepth = 0;
    UE_SAVED Ref<Shader> mShader;
    Vector4 mDrawRegion{0, 0, 1, 1};

    std::optional<Color> mStartingColor;
    Color mStateBase = Color::White();
    Color mLowlightBase = Color::White();
    bool mGray = false;
    bool mHighlight = false;
    bool mLowlight = false;
};

} // namespace Host
