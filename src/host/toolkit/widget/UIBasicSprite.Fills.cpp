/*
 * Builds the quads of a sprite for each of its drawing types. `FillFromPixels` turns a pixel
 * rectangle and its border into outer and inner UVs, and `Fill` stores these in members before it
 * picks the fill for the type, because the helpers for cuts and tiles read them from there. The
 * fills describe each axis as spans that pair positions with UVs, so cutting, tiling or mirroring
 * a span keeps the picture in step with its place. Each quad adds four entries to the vertex, UV
 * and colour lists, which must stay equally long.
 */
#include "host/toolkit/widget/UIBasicSprite.h"

#include "host/render/Texture.h"

namespace Host {
namespace {

// A radial wipe below the lower limit draws nothing, and one above the upper limit may leave its
// quad uncut.
constexpr float kLeastFill = 0.001f;
constexpr float kFullFill = 0.999f;
constexpr float kQuarterTurn = 1.5707964f;
/// A cell that would need more tiles along one axis gets larger tiles instead.
constexpr float kMostTilesAcross = 512;

/// A stretch of one axis with the UVs at its two ends.
struct Span {
    float from;
    float to;
    float uvFrom;
    float uvTo;

    // Cuts positions and UVs by the same fractions, so the picture is cropped and not squeezed.
    // Part(0.5, 1) of 0 to 100 with UVs 0.2 to 0.6 is 50 to 100 with UVs 0.4 to 0.6.
    Span Part(float begin, float end) const {
        return {Math::Lerp(from, to, begin), Math::Lerp(from, to, end), Math::Lerp(uvFrom, uvTo, begin),
                Math::Lerp(uvFrom, uvTo, end)};
    }
};

/// Cuts a span into tiles that each show all its UVs, apart from the last, which is cut short.
class Tiling {
public:
    /// A tile size of 0 leaves the span whole.
    Tiling(const Span& span, float tile)
        : mSpan(span), mTile(tile > 0 ? Math::Max(tile, (span.to - span.from) / kMostTilesAcross) : 0) {}

    // A span of 250 with tiles of 100 counts 3. An empty or reversed span counts 0, so borders
    // that overlap leave no tiles between them.
    int Count() const { return mTile > 0 ? Math::Max(Math::CeilToInt((mSpan.to - mSpan.from) / mTile), 0) : 1; }

    Span Tile(int index) const {
        if (mTile == 0)
            return mSpan;
        const float from = mSpan.from + mTile * static_cast<float>(index);
        if (from + mTile <= mSpan.to)
            return {from, from + mTile, mSpan.uvFrom, mSpan.uvTo};
        // The last tile of that span runs from 200 to 250 and gets only the first half of the UVs,
        // so its picture keeps its scale.
        return {from, mSpan.to, mSpan.uvFrom, Math::Lerp(mSpan.uvFrom, mSpan.uvTo, (mSpan.to - from) / mTile)};
    }

private:
    Span mSpan;
    // Either 0, for a span left whole, or at least a 512th of the span: a tile of 2 on a span of
    // 2048 grows to 4.
    float mTile;
};

void AddQuad(List<Vector3>& verts, List<Vector2>& uvs, const Span& x, const Span& y) {
    // The corners go bottom left, top left, top right, bottom right. `AddQuadColours` and the
    // radial wipe use the same order; a change in one place alone would put colours or cuts on the
    // wrong corners.
    verts.insert(verts.end(), {{x.from, y.from}, {x.from, y.to}, {x.to, y.to}, {x.to, y.from}});
    uvs.insert(uvs.end(), {{x.uvFrom, y.uvFrom}, {x.uvFrom, y.uvTo}, {x.uvTo, y.uvTo}, {x.uvTo, y.uvFrom}});
}

/// Calls `add` for each tile, row by row from the bottom.
template <class Add>
void ForEachTile(const Tiling& columns, const Tiling& rows, Add&& add) {
    for (int row = 0; row < rows.Count(); ++row) {
        for (int column = 0; column < columns.Count(); ++column)
            add(columns.Tile(column), rows.Tile(row));
    }
}

// Areas and UVs are both packed as (left, bottom, right, top), so x and z belong to this axis, y
// and w to the other.
Span Across(const Vector4& area, const Vector4& uv) {
    return {area.x, area.z, uv.x, uv.z};
}

Span Upward(const Vector4& area, const Vector4& uv) {
    return {area.y, area.w, uv.y, uv.w};
}

template <class Cuts>
Span Cell(const Cuts& cuts, int index) {
    // Four cut lines bound three cells, so the index runs from 0 to 2.
    return {cuts.position[index], cuts.position[index + 1], cuts.uv[index], cuts.uv[index + 1]};
}

} // namespace

void UIBasicSprite::Fill(List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols, const Rect& outer,
                         const Rect& inner) {
    // Must come before the switch: `Columns`, `Rows` and `TileSize` read these members.
    mOuterUV = outer;
    mInnerUV = inner;
    switch (mType) {
    case Type::Simple: return SimpleFill(verts, uvs, cols);
    case Type::Sliced: return SlicedFill(verts, uvs, cols);
    case Type::Tiled: return TiledFill(verts, uvs, cols);
    case Type::Filled: return FilledFill(verts, uvs, cols);
    case Type::Advanced: return AdvancedFill(verts, uvs, cols);
    case Type::Rect: return RectFill(verts, uvs, cols);
    case Type::MirroredSimple: return MirroredSimpleFill(verts, uvs, cols);
    case Type::MirroredSliced: return MirroredSlicedFill(verts, uvs, cols);
    case Type::MirroredCrossSimple: return MirroredCrossSimpleFill(verts, uvs, cols);
    case Type::MirroredCrossSliced: return MirroredCrossSlicedFill(verts, uvs, cols);
    }
}

void UIBasicSprite::FillFromPixels(WidgetGeometry& geometry, const Texture& texture, const Rect& pixels) {
    const Vector4 border = Border();
    const Vector2 texel(1.0f / static_cast<float>(texture.Width()), 1.0f / static_cast<float>(texture.Height()));
    const auto toUV = [&](const Rect& rect) {
        return Rect(Vector2::Scale(rect.Position(), texel), Vector2::Scale(rect.Size(), texel));
    };
    // The border comes off in texture pixels, before any scaling. A 100 by 100 picture at the
    // origin with a border of 10 has its inner part at (10, 10) with size 80 by 80; on a texture
    // 200 wide, the inner UVs run from 0.05 to 0.45.
    const Rect inner =
        Rect::FromMinMax(pixels.x + border.x, pixels.y + border.y, pixels.XMax() - border.z, pixels.YMax() - border.w);
    Fill(geometry.verts, geometry.uvs, geometry.cols, toUV(pixels), toUV(inner));
}

void UIBasicSprite::Fill(List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols, float v0x, float v1x, float v0y,
                         float v1y, float u0x, float u1x, float u0y, float u1y, const Color& col) {
    AddQuad(verts, uvs, {v0x, v1x, u0x, u1x}, {v0y, v1y, u0y, u1y});
    cols.insert(cols.end(), 4, col);
}

void UIBasicSprite::AddVertexColours(List<Color>& cols, const Color& color, int x, int y, bool isReverse) const {
    // The index is one of the four cut lines, 0 to 3. Outside that range no colour is added, which
    // would leave the colour list shorter than the vertices.
    const int index = mGradientHorizontal ? x : y;
    if (index < 0 || index > 3)
        return;
    const bool isTop = mGradientHorizontal ? index < 2 : index >= 2;
    cols.Add(Modulate(color, isTop != isReverse ? mGradientTop : mGradientBottom));
}

void UIBasicSprite::AddVertexColoursHalf(List<Color>& cols, const Color& color, int, int y, bool isTopHalf,
                                         bool isReverse) const {
    if (y < 0 || y > 3)
        return;
    // Each half runs between this average and its own end colour, so the two halves meet in one
    // colour at the middle of the sprite.
    const Color middle = (mGradientTop + mGradientBottom) * 0.5f;
    const bool atOuterEdge = (y >= 2) == (isTopHalf || isReverse);
    const Color& outer = isTopHalf ? mGradientTop : mGradientBottom;
    cols.Add(Modulate(color, atOuterEdge ? outer : middle));
}

void UIBasicSprite::AddQuadColours(List<Color>& cols, const Color& color, int column, int row, Shade shade) const {
    if (!mApplyGradient) {
        cols.insert(cols.end(), 4, color);
        return;
    }
    const std::pair<int, int> corners[] = {{column, row}, {column, row + 1}, {column + 1, row + 1}, {column + 1, row}};
    for (const auto& [x, y] : corners) {
        if (shade == Shade::Whole || shade == Shade::WholeReversed)
            AddVertexColours(cols, color, x, y, shade == Shade::WholeReversed);
        else
            AddVertexColoursHalf(cols, color, x, y, shade == Shade::TopHalf, shade == Shade::BottomHalfReversed);
    }
}

// Finds the four cut lines across, with borders scaled from pixels to units. From 0 to 100 with
// borders of 10 left and 20 right, at pixel size 1, the cuts are 0, 10, 80 and 100. Mirrored they
// are 0, 20, 90 and 100, as the borders change sides and the UVs run backward while positions
// still ascend.
UIBasicSprite::Cuts UIBasicSprite::Columns(float from, float to, bool mirrored) const {
    const Vector4 border = Border() * pixelSize();
    if (mirrored)
        return {{from, from + border.z, to - border.x, to}, {mOuterUV.XMax(), mInnerUV.XMax(), mInnerUV.x, mOuterUV.x}};
    return {{from, from + border.x, to - border.z, to}, {mOuterUV.x, mInnerUV.x, mInnerUV.XMax(), mOuterUV.XMax()}};
}

UIBasicSprite::Cuts UIBasicSprite::Rows(float from, float to, bool mirrored) const {
    const Vector4 border = Border() * pixelSize();
    if (mirrored)
        return {{from, from + border.w, to - border.y, to}, {mOuterUV.YMax(), mInnerUV.YMax(), mInnerUV.y, mOuterUV.y}};
    return {{from, from + border.y, to - border.w, to}, {mOuterUV.y, mInnerUV.y, mInnerUV.YMax(), mOuterUV.YMax()}};
}

void UIBasicSprite::AddNineSlice(List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols, const Cuts& columns,
                                 const Cuts& rows, Shade shade) const {
    const Color color = drawingColor();
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            // Leaves out the centre, so the slice has 8 quads instead of 9; `SlicedFill` counts
            // its 32 or 36 vertices by the same rule.
            if (column == 1 && row == 1 && centerType == AdvancedType::Invisible)
                continue;
            AddQuad(verts, uvs, Cell(columns, column), Cell(rows, row));
            AddQuadColours(cols, color, column, row, shade);
        }
    }
}

Vector2 UIBasicSprite::TileSize(const Texture& texture) const {
    const Vector2 pixels(static_cast<float>(texture.Width()), static_cast<float>(texture.Height()));
    // The inner part in texture pixels, scaled to units: a quarter of a texture 256 wide is 64
    // pixels, or 128 units at a pixel size of 2.
    return Vector2::Scale(mInnerUV.Size(), pixels) * pixelSize();
}

// Call it before the first quad is added, since lists swapped for pooled ones come back empty.
void UIBasicSprite::MakeRoom(int vertexCount) {
    // The pull moves storage into the same list objects, so the references that the fills hold stay good.
    if (mGeometry.verts.capacity() < static_cast<size_t>(vertexCount))
        CachedGeometries::PullFromCachedGeometries(vertexCount, mGeometry);
}

void UIBasicSprite::SimpleFill(List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols) {
    MakeRoom(4);
    const Vector4 area = DrawingArea();
    const Vector4 uv = drawingUVs();
    AddQuad(verts, uvs, Across(area, uv), Upward(area, uv));
    AddQuadColours(cols, drawingColor(), 1, 1, Shade::Whole);
}

void UIBasicSprite::SlicedFill(List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols) {
    if (!hasBorder())
        return SimpleFill(verts, uvs, cols);
    MakeRoom(centerType == AdvancedType::Invisible ? 32 : 36);
    const Vector4 area = DrawingArea();
    AddNineSlice(verts, uvs, cols, Columns(area.x, area.z, FlipsHorizontally()),
                 Rows(area.y, area.w, FlipsVertically()), Shade::Whole);
}

void UIBasicSprite::TiledFill(List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols) {
    const Ref<Texture> texture = MainTexture();
    const Vector2 tile = texture ? TileSize(*texture) : Vector2();
    // Tiles under 2 units on either axis draw nothing, and neither does a missing texture, whose
    // tile size is zero. Written as a negation, the test turns away a NaN as well.
    if (!(tile.x >= 2 && tile.y >= 2))
        return;
    // Only the part inside the border repeats. Swapping its ends flips each tile by itself.
    Vector4 uv(mInnerUV.x, mInnerUV.y, mInnerUV.XMax(), mInnerUV.YMax());
    if (FlipsHorizontally())
        std::swap(uv.x, uv.z);
    if (FlipsVertically())
        std::swap(uv.y, uv.w);

    const Vector4 area = DrawingArea();
    const Tiling columns(Across(area, uv), tile.x);
    const Tiling rows(Upward(area, uv), tile.y);
    MakeRoom(4 * columns.Count() * rows.Count());
    const Color color = drawingColor();
    ForEachTile(columns, rows, [&](const Span& x, const Span& y) {
        AddQuad(verts, uvs, x, y);
        cols.insert(cols.end(), 4, color);
    });
}

void UIBasicSprite::RectFill(List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols) const {
    const Vector4 area = DrawingArea();
    const Vector4 uv = drawingUVs();
    // Crops both axes at once: amounts of 0.25 and 0.75 on a width of 200 show 50 to 150, with the
    // UVs cut to match.
    AddQuad(verts, uvs, Across(area, uv).Part(mFillAmountXMin, mFillAmountXMax),
            Upward(area, uv).Part(mFillAmountYMin, mFillAmountYMax));
    cols.insert(cols.end(), 4, drawingColor());
}

void UIBasicSprite::FilledFill(List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols) const {
    if (!(mFillAmount >= kLeastFill))
        return;
    const Span x = Across(DrawingArea(), drawingUVs());
    const Span y = Upward(DrawingArea(), drawingUVs());
    const Color color = drawingColor();

    const auto addWhole = [&](const Span& across, const Span& upward) {
        AddQuad(verts, uvs, across, upward);
        cols.insert(cols.end(), 4, color);
    };
    // Wipes one quad around a corner. The scratch quads are refilled on each call because
    // `RadialCut` changes them in place, positions and UVs alike. An amount outside 0 to 1 is
    // clamped, so callers may pass what is left over from other parts.
    const auto addWiped = [&](const Span& a, const Span& u, float amount, bool inverted, int corner) {
        mTempPos = {{{a.from, u.from}, {a.from, u.to}, {a.to, u.to}, {a.to, u.from}}};
        mTempUVs = {{{a.uvFrom, u.uvFrom}, {a.uvFrom, u.uvTo}, {a.uvTo, u.uvTo}, {a.uvTo, u.uvFrom}}};
        if (!RadialCut(mTempPos, mTempUVs, Math::Clamp01(amount), inverted, corner))
            return;
        for (int i = 0; i < 4; ++i) {
            verts.Add(Vector3(mTempPos[i]));
            uvs.Add(mTempUVs[i]);
            cols.Add(color);
        }
    };
    const auto shown = [&](const Span& span) {
        // Inverted, the fill grows from the far end: 0.3 shows the stretch from 0.7 to 1.
        return mInvert ? span.Part(1 - mFillAmount, 1) : span.Part(0, mFillAmount);
    };
    const auto half = [](const Span& span, bool second) { return second ? span.Part(0.5f, 1) : span.Part(0, 0.5f); };

    if (mFillAmount >= 1)
        return addWhole(x, y);
    switch (mFillDirection) {
    case FillDirection::Horizontal: return addWhole(shown(x), y);
    case FillDirection::Vertical: return addWhole(x, shown(y));
    case FillDirection::Radial90: return addWiped(x, y, mFillAmount, mInvert, 0);
    case FillDirection::Radial180:
        for (int side = 0; side < 2; ++side) {
            // Each half takes its share in turn: at 0.75 the left gets 1.5, clamped to 1, and the
            // right 0.5. Inverted, the right half goes first. Corner 3 of the left half and corner
            // 0 of the right are the same point, the middle of the bottom edge.
            const float amount = mFillAmount * 2 - static_cast<float>(mInvert ? 1 - side : side);
            addWiped(half(x, side == 1), y, amount, !mInvert, (side + 3) % 4);
        }
        return;
    case FillDirection::Radial360:
        for (int quarter = 0; quarter < 4; ++quarter) {
            // The quarters go bottom left, top left, top right, bottom right, and this picks the
            // corner of each that lies at the sprite's centre.
            const int pivot = (quarter + 2) % 4;
            // At 0.5, not inverted, the amounts are 1, 2, -1 and 0, so the two left quarters are
            // full and the right ones are empty. The wipe starts in the top left quarter, or in
            // the top right one when inverted.
            const float amount = mFillAmount * 4 - static_cast<float>(mInvert ? pivot : 3 - pivot);
            addWiped(half(x, quarter >= 2), half(y, quarter == 1 || quarter == 2), amount, mInvert, pivot);
        }
        return;
    }
    addWhole(x, y);
}

bool UIBasicSprite::RadialCut(Quad& xy, Quad& uv, float fill, bool invert, int corner) {
    if (fill < kLeastFill)
        return false;
    // At odd corners the pivot's neighbours come in the opposite order, so the sense of the wipe
    // is turned to match.
    invert = invert != (corner % 2 == 1);
    if (fill > kFullFill && !invert)
        return true;
    // Half a fill gives 45 degrees. An inverted wipe measures the part that is hidden, so when
    // full its angle is 0 and the quad stays whole.
    const float angle = (invert ? 1 - Math::Clamp01(fill) : Math::Clamp01(fill)) * kQuarterTurn;
    RadialCut(xy, std::cos(angle), std::sin(angle), invert, corner);
    RadialCut(uv, std::cos(angle), std::sin(angle), invert, corner);
    return true;
}

void UIBasicSprite::RadialCut(Quad& xy, float cos, float sin, bool invert, int corner) {
    const Vector2 pivot = xy[corner];
    Vector2& opposite = xy[(corner + 2) % 4];
    // The pivot's neighbours: one lies above or below it, the other beside it.
    const bool odd = corner % 2 == 1;
    Vector2& vertical = xy[(corner + (odd ? 3 : 1)) % 4];
    Vector2& horizontal = xy[(corner + (odd ? 1 : 3)) % 4];

    // Where the wipe's edge leaves the quad.
    const float longer = Math::Max(cos, sin);
    // Dividing by the longer side stretches the ray until it meets an edge. On a 100 by 100 quad
    // with the pivot at the origin, 30 degrees leaves at about (100, 58) and 60 degrees at about
    // (58, 100).
    const Vector2 exit(Math::Lerp(pivot.x, opposite.x, cos / longer), Math::Lerp(pivot.y, opposite.y, sin / longer));
    // Inverted, the part between the ray and the vertical edge is kept, otherwise the part between
    // the ray and the horizontal edge. When the ray misses the edge it would have to cut, two
    // corners fall together at the exit and the quad becomes a triangle.
    if (invert) {
        if (sin > cos)
            horizontal.x = opposite.x = exit.x;
        horizontal.y = exit.y;
    } else {
        if (cos > sin)
            vertical.y = opposite.y = exit.y;
        vertical.x = exit.x;
    }
}

void UIBasicSprite::AdvancedFill(List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols) {
    const Ref<Texture> texture = MainTexture();
    if (!texture)
        return;
    if (!hasBorder())
        return SimpleFill(verts, uvs, cols);

    // At least one unit, because a size of 0 would tell `Tiling` to leave a tiled cell whole.
    const Vector2 tile = Vector2::Max(TileSize(*texture), Vector2::One());
    const Vector4 area = DrawingArea();
    const Cuts columns = Columns(area.x, area.z, FlipsHorizontally());
    const Cuts rows = Rows(area.y, area.w, FlipsVertically());
    const Color color = drawingColor();
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            const AdvancedType side = column == 0 ? leftType : rightType;
            const AdvancedType end = row == 0 ? bottomType : topType;
            AdvancedType kind = column == 1 ? (row == 1 ? centerType : end) : side;
            // Corners follow the left or right type, but an invisible top or bottom hides its
            // corners too.
            if (column != 1 && row != 1 && end == AdvancedType::Invisible)
                kind = end;
            if (kind == AdvancedType::Invisible)
                continue;
            const bool tiled = kind == AdvancedType::Tiled;
            // A cell is tiled only along the middle column or row: the top edge repeats across,
            // the left edge upward, the centre both ways, and corners stay whole.
            ForEachTile(Tiling(Cell(columns, column), tiled && column == 1 ? tile.x : 0),
                        Tiling(Cell(rows, row), tiled && row == 1 ? tile.y : 0), [&](const Span& x, const Span& y) {
                            Fill(verts, uvs, cols, x.from, x.to, y.from, y.to, x.uvFrom, x.uvTo, y.uvFrom, y.uvTo,
                                 color);
                        });
        }
    }
}

void UIBasicSprite::MirroredSimpleFill(List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols) const {
    const Vector4 area = DrawingArea();
    const Vector4 uv = drawingUVs();
    const float middle = (area.x + area.z) * 0.5f;
    // The second half runs its UVs backward, so both halves show the picture's right edge where
    // they meet.
    for (const Span& half : {Span{area.x, middle, uv.x, uv.z}, Span{middle, area.z, uv.z, uv.x}}) {
        AddQuad(verts, uvs, half, Upward(area, uv));
        AddQuadColours(cols, drawingColor(), 1, 1, Shade::Whole);
    }
}

void UIBasicSprite::MirroredSlicedFill(List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols) const {
    if (!hasBorder())
        return MirroredSimpleFill(verts, uvs, cols);
    const Vector4 area = DrawingArea();
    const float middle = (area.x + area.z) * 0.5f;
    const Cuts rows = Rows(area.y, area.w, false);
    AddNineSlice(verts, uvs, cols, Columns(area.x, middle, false), rows, Shade::Whole);
    AddNineSlice(verts, uvs, cols, Columns(middle, area.z, true), rows, Shade::Whole);
}

void UIBasicSprite::MirroredCrossSimpleFill(List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols) const {
    const Vector4 area = DrawingArea();
    const Vector4 uv = drawingUVs();
    const Vector2 middle((area.x + area.z) * 0.5f, (area.y + area.w) * 0.5f);
    for (const float outerX : {area.x, area.z}) {
        for (const bool top : {true, false}) {
            // Each quarter keeps its UVs and reverses its positions where needed: spans run from
            // the outer side to the middle, and from the middle up or down. The picture's right
            // and bottom edges therefore meet at the centre lines.
            AddQuad(verts, uvs, {outerX, middle.x, uv.x, uv.z}, {middle.y, top ? area.w : area.y, uv.y, uv.w});
            // The bottom quads start at the middle, so their upper cut lines lie at the sprite's
            // bottom edge and need the reversed shade.
            const Shade spread = top ? Shade::TopHalf : Shade::BottomHalfReversed;
            AddQuadColours(cols, drawingColor(), 1, 1, mIsSigleGradient ? Shade::Whole : spread);
        }
    }
}

void UIBasicSprite::MirroredCrossSlicedFill(List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols) const {
    if (!hasBorder())
        return MirroredCrossSimpleFill(verts, uvs, cols);
    const Vector4 area = DrawingArea();
    const Vector2 middle((area.x + area.z) * 0.5f, (area.y + area.w) * 0.5f);
    const Cuts left = Columns(area.x, middle.x, false);
    const Cuts right = Columns(middle.x, area.z, true);
    const Cuts top = Rows(middle.y, area.w, false);
    // Unlike the simple cross fill, this keeps positions ascending and turns the UVs around, so
    // the bottom half takes the unreversed shade.
    const Cuts bottom = Rows(area.y, middle.y, true);
    const Shade topShade = mIsSigleGradient ? Shade::Whole : Shade::TopHalf;
    // With a vertical gradient in each half, reversing this one puts the top colour at the outer
    // edge, as in the upper half.
    const Shade bottomShade = mIsSigleGradient ? Shade::WholeReversed : Shade::BottomHalf;
    AddNineSlice(verts, uvs, cols, left, top, topShade);
    AddNineSlice(verts, uvs, cols, right, top, topShade);
    AddNineSlice(verts, uvs, cols, left, bottom, bottomShade);
    AddNineSlice(verts, uvs, cols, right, bottom, bottomShade);
}

} // namespace Host
