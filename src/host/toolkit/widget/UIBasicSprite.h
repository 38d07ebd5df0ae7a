#pragma once

#include "host/toolkit/widget/Widget.h"

namespace Host {

/// The base of every image widget: turns a picture's outer and inner UV rectangles into quads, and carries the
/// moving-light effect. Main thread only; fills share scratch space and are not re-entrant.
class UE_SCRIPT UIBasicSprite : public Widget {
public:
    enum class Type {
        Simple,
        Sliced,
        Tiled,
        Filled,
        Advanced,
        Rect,
        MirroredSimple,
        MirroredSliced,
        MirroredCrossSimple,
        MirroredCrossSliced
    };
    enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    enum class Flip { Nothing, Horizontally, Vertically, Both };
    enum class AdvancedType { Invisible, Sliced, Tiled };
    enum class EffectType { None, LightMove, LightMoveZwrite };

    UE_HIDDEN static constexpr const char* MOVELIGHT_TEXTURES_PATH =
        "Assets&Resources&Interface&Dependency&Textures&movelight.tga";

    /// How the centre and the edges of a nine-slice are drawn. Only `Advanced` looks at the edges.
    UE_SAVED AdvancedType centerType = AdvancedType::Sliced;
    UE_SAVED AdvancedType leftType = AdvancedType::Sliced;
    UE_SAVED AdvancedType rightType = AdvancedType::Sliced;
    UE_SAVED AdvancedType bottomType = AdvancedType::Sliced;
    UE_SAVED AdvancedType topType = AdvancedType::Sliced;

    UE_PROPERTY Type type() const { return mType; }
    UE_PROPERTY void type(Type value);
    UE_PROPERTY Flip flip() const { return mFlip; }
    UE_PROPERTY void flip(Flip value);
    UE_PROPERTY FillDirection fillDirection() const { return mFillDirection; }
    UE_PROPERTY void fillDirection(FillDirection value);
    UE_PROPERTY bool invert() const { return mInvert; }
    UE_PROPERTY void invert(bool value);
    UE_PROPERTY float fillAmount() const { return mFillAmount; }
    UE_PROPERTY void fillAmount(float value);

    /// The edges of the part that a `Rect` sprite shows, as fractions of the whole.
    UE_PROPERTY float fillAmountXMin() const { return mFillAmountXMin; }
    UE_PROPERTY void fillAmountXMin(float value);
    UE_PROPERTY float fillAmountXMax() const { return mFillAmountXMax; }
    UE_PROPERTY void fillAmountXMax(float value);
    UE_PROPERTY float fillAmountYMin() const { return mFillAmountYMin; }
    UE_PROPERTY void fillAmountYMin(float value);
    UE_PROPERTY float fillAmountYMax() const { return mFillAmountYMax; }
    UE_PROPERTY void fillAmountYMax(float value);

    UE_PROPERTY EffectType effectType() const { return mEffectType; }
    UE_PROPERTY void effectType(EffectType value);
    UE_PROPERTY const std::string& moveLightTexPath() const { return mMoveLightTexPath; }
    UE_PROPERTY void moveLightTexPath(const std::string& value);
    UE_PROPERTY float lightProcess() const { return mLightProcess; }
    UE_PROPERTY void lightProcess(float value);
    UE_PROPERTY float lightRotate() const { return mLightRotate; }
    UE_PROPERTY void lightRotate(float value);
    UE_PROPERTY float lightWidth() const { return mLightWidth; }
    UE_PROPERTY void lightWidth(float value);
    UE_PROPERTY float lightIntensity() const { return mLightIntensity; }
    UE_PROPERTY void lightIntensity(float value);
    UE_PROPERTY Color lightColor() const { return mLightColor; }
    UE_PROPERTY void lightColor(const Color& value);
    UE_PROPERTY bool lightUse01Alpha() const { return mLightUse01Alpha; }
    UE_PROPERTY void lightUse01Alpha(bool value);

    UE_PROPERTY bool hasBorder() const;
    /// Whether the shader expects colours that are already multiplied by their alpha.
    UE_PROPERTY virtual bool premultipliedAlpha() const;
    /// How many units one pixel of the picture covers.
    UE_PROPERTY virtual float pixelSize() const { return 1; }
    UE_PROPERTY int minWidth() const override;
    UE_PROPERTY int minHeight() const override;
    /// (u0, v0, u1, v1) after the flip.
    UE_PROPERTY Vector4 drawingUVs() const;
    /// The vertex colour before gradients.
    UE_PROPERTY Color drawingColor() const;
    UE_PROPERTY int curWidth() const;
    UE_PROPERTY int curHeight() const;

    /// Sizes a sprite that shows its whole picture once to that picture.
    void MakePixelPerfect() override;

    /// Puts the texture at `texPath`, or none, on the material as its light.
    static void SetMoveLightTex(const Ref<Material>& mat, const std::string& texPath);

protected:
    using Quad = std::array<Vector2, 4>;

    /// The size of the picture in its own pixels; zero without one.
    virtual Vector2 PictureSize() const { return {}; }

    /// `outer` is the picture's whole rectangle and `inner` the one inside its borders.
    void Fill(List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols, const Rect& outer, const Rect& inner);
    /// Fills from a rectangle and a border that are given in the pixels of `texture`.
    void FillFromPixels(WidgetGeometry& geometry, const Texture& texture, const Rect& pixels);
    static void Fill(List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols, float v0x, float v1x, float v0y,
                     float v1y, float u0x, float u1x, float u0y, float u1y, const Color& col);
    void AddVertexColours(List<Color>& cols, const Color& color, int x, int y, bool isReverse) const;
    void AddVertexColoursHalf(List<Color>& cols, const Color& color, int x, int y, bool isTopHalf,
                              bool isReverse) const;

    void OnStart() override;
    void OnUpdate() override;
    void OnLocalToPanelChange() override;
    void OnChange() override;
    void OnCloned(const Component& original) override;

    UE_SAVED bool mApplyGradient = false;
    UE_SAVED bool mGradientHorizontal = false;
    /// The mirrored-cross kinds repeat the gradient in each quarter instead of spreading it over the whole.
    UE_SAVED bool mIsSigleGradient = false;
    UE_SAVED Color mGradientTop = Color::White();
    UE_SAVED Color mGradientBottom = Color(0.7f, 0.7f, 0.7f);

private:
    /// The four cuts of a nine-slice along one axis.
    struct Cuts {
        std::array<float, 4> position;
        std::array<float, 4> uv;
    };
    /// Which share of the gradient a quad takes.
    enum class Shade { Whole, WholeReversed, TopHalf, BottomHalf, BottomHalfReversed };

    void SimpleFill(List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols);
    void SlicedFill(List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols);
    void TiledFill(List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols);
    void FilledFill(List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols) const;
    void AdvancedFill(List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols);
    void RectFill(List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols) const;
    void MirroredSimpleFill(List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols) const;
    void MirroredSlicedFill(List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols) const;
    void MirroredCrossSimpleFill(List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols) const;
    void MirroredCrossSlicedFill(List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols) const;

    static bool RadialCut(Quad& xy, Quad& uv, float fill, bool invert, int corner);
    static void RadialCut(Quad& xy, float cos, float sin, bool invert, int corner);

    Cuts Columns(float from, float to, bool mirrored) const;
    Cuts Rows(float from, float to, bool mirrored) const;
    void AddNineSlice(List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols, const Cuts& columns,
                      const Cuts& rows, Shade shade) const;
    void AddQuadColours(List<Color>& cols, const Color& color, int column, int row, Shade shade) const;
    Vector2 TileSize(const Texture& texture) const;
    void MakeRoom(int vertexCount);
    bool FlipsHorizontally() const { return mFlip == Flip::Horizontally || mFlip == Flip::Both; }
    bool FlipsVertically() const { return mFlip == Flip::Vertically || mFlip == Flip::Both; }
    int SlicedMinimum(float borders, int baseMinimum) const;
    void SetFraction(float& field, float value);

    void EffectTypeValidate();
    void MoveLightTexValidate();
    void MoveLightValidate();
    /// The material while a light effect is chosen, else none.
    Ref<Material> LightMaterial() const;
    template <class T>
    void SetLightField(T& field, const T& value);

    static inline Quad mTempPos;
    static inline Quad mTempUVs;

    UE_SAVED Type mType = Type::Simple;
    UE_SAVED FillDirection mFillDirection = FillDirection::Radial360;
    UE_SAVED float mFillAmount = 1;
    UE_SAVED bool mInvert = false;
    UE_SAVED Flip mFlip = Flip::Nothing;
    UE_SAVED float mFillAmountXMin = 0;
    UE_SAVED float mFillAmountXMax = 1;
    UE_SAVED float mFillAmountYMin = 0;
    UE_SAVED float mFillAmountYMax = 1;
    Rect mInnerUV;
    Rect mOuterUV;

    UE_SAVED std::string mMoveLightTexPath = MOVELIGHT_TEXTURES_PATH;
    UE_SAVED EffectType mEffectType = EffectType::None;
    UE_SAVED float mLightProcess = 0;
    UE_SAVED float mLightRotate = 0.3f;
    UE_SAVED float mLightWidth = 0.5f;
    UE_SAVED Color mLightColor = Color::White();
    UE_SAVED float mLightIntensity = 1;
    UE_SAVED bool mLightUse01Alpha = false;
    bool mMoveLightDirty = false;
    bool mEffectTypeDirty = false;
    bool mMadeLightMaterial = false;
};

} // namespace Host
