#include "core/UEMathUtil.h"

#include "host/render/Texture.h"

namespace RUDavado {
namespace {

/// Tells which pixels a hand has passed on its way round a centre, starting along -y and turning towards +x.
class Sweep {
public:
    explicit Sweep(float degrees)
        : mQuadrant(std::min(Math::ToInt(degrees) / 90, 3)),
          mLimit(std::cos(UEMathUtil::DegreeToRadian(degrees - 90.0f * static_cast<float>(mQuadrant)))) {}

    bool HasPassed(const Vector2& offset) const {
        constexpr Vector2 quadrantStarts[] = {Vector2::Down(), Vector2::Right(), Vector2::Up(), Vector2::Left()};
        const int quadrant = QuadrantOf(offset);
        if (quadrant != mQuadrant)
            return quadrant < mQuadrant;
        // Rounded only once, so that all pixels on one ray from the centre fall on the same side.
        const double length = std::hypot(double{offset.x}, double{offset.y});
        const double cosine = length > 0 ? Vector2::Dot(offset, quadrantStarts[quadrant]) / length : 0;
        return static_cast<float>(cosine) > mLimit;
    }

private:
    static int QuadrantOf(const Vector2& offset) {
        if (offset.x >= 0)
            return offset.y < 0 ? 0 : 1;
        return offset.y < 0 ? 3 : 2;
    }

    int mQuadrant;
    /// The cosine of the hand's angle inside its quadrant.
    float mLimit;
};

} // namespace

void UEMathUtil::CalMaskTex(const Ref<Texture>& tex, const Color& colMask, const Color& colNoMask, float angle) {
    // Kept between calls, since a cool-down mask is redrawn in every frame.
    static List<Color> maskPixels(MASK_PIXEL_ARR_LEN_DEFAULT);

    const int width = tex->Width();
    const int height = tex->Height();
    ClampFloor(angle, 0);
    ClampRoof(angle, 360);
    const bool whole = FloatEqual(angle, 360);
    maskPixels.assign(static_cast<size_t>(width) * height, whole ? colMask : colNoMask);
    if (!whole && !FloatEqual(angle, 0)) {
        const Sweep sweep(angle);
        for (int y = 0; y < height; ++y) {
            const int mirroredRow = height - 1 - y;
            for (int x = 0; x < width; ++x) {
                if (sweep.HasPassed({static_cast<float>(x - width / 2), static_cast<float>(y - height / 2)}))
                    maskPixels[mirroredRow * width + x] = colMask;
            }
        }
    }
    tex->SetPixels(maskPixels);
}

} // namespace RUDavado
