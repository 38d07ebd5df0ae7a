// The shapes are white, for the templates to tint. Their places are those of Interface/Atlas/Shapes.template.

#include "Recipes.h"
#include "host/render/Picture.h"

using namespace Host;

namespace Recipes {
namespace {

/// The opacity at an offset in pixels from a shape's middle. It is clamped, so a distance gives a smooth edge.
using Shape = std::function<float(const Vector2&)>;

constexpr Color32 kClearWhite(255, 255, 255, 0);
constexpr int kCellPixels = 128;

void Draw(Picture& picture, int left, const Shape& shape) {
    const float middle = static_cast<float>(picture.height - 1) / 2;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.height; ++x) {
            const float opacity = shape({static_cast<float>(x) - middle, static_cast<float>(y) - middle});
            picture.At(left + x, y).a = static_cast<uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255);
        }
    }
}

float Disc(const Vector2& at) {
    return 61 - at.Magnitude();
}

float Ring(const Vector2& at) {
    return 2.5f - std::abs(58.5f - at.Magnitude());
}

float RoundedSquare(const Vector2& at) {
    constexpr float kStraight = 48;
    return 14 - std::hypot(std::max(std::abs(at.x) - kStraight, 0.0f), std::max(std::abs(at.y) - kStraight, 0.0f));
}

float Star(const Vector2& at) {
    return (7.6f - std::sqrt(std::abs(at.x)) - std::sqrt(std::abs(at.y))) * 6;
}

float Glow(const Vector2& at) {
    const float nearness = std::max(1 - at.Magnitude() / 62, 0.0f);
    return nearness * nearness * 1.5f;
}

void WriteShapes(const ContentFolder& output, const std::string& path, const List<Shape>& shapes) {
    Picture picture(kCellPixels * shapes.Count(), kCellPixels, kClearWhite);
    for (int index = 0; index < shapes.Count(); ++index)
        Draw(picture, index * kCellPixels, shapes[index]);
    const Bytes png = picture.EncodePng();
    output.Write(path, std::string(png.begin(), png.end()));
}

} // namespace

void MakePictures(const ContentFolder& output) {
    WriteShapes(output, "Interface/Atlas/Shapes.png", {Disc, Ring, RoundedSquare, Star});
    WriteShapes(output, "Texture/Glow.png", {Glow});
}

} // namespace Recipes
