/*
 * Looks up one record of an atlas by name and turns it into what the base sprite needs to draw: a
 * border, a drawing area, a picture size and a pixel rectangle. The record is looked up afresh
 * each time and not stored, so replaced atlas records cannot leave a stale pointer here. Without
 * an atlas or a record the getters answer empty values, and `OnFill` adds no quads.
 */
#include "host/toolkit/widget/AtlasSprite.h"

#include "host/render/Material.h"
#include "host/render/Texture.h"

namespace Host {
namespace {

Vector4 Edges(int left, int bottom, int right, int top) {
    return {static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(right), static_cast<float>(top)};
}

Vector4 PaddingOf(const SpriteRecord& record) {
    return Edges(record.paddingLeft, record.paddingBottom, record.paddingRight, record.paddingTop);
}

} // namespace

void AtlasSprite::CurrentAtlas(const Handle<Atlas>& atlas) {
    // `std::exchange` stores the new value and answers the old one, so setting the same atlas
    // again causes no redraw.
    if (std::exchange(mAtlas, atlas) != atlas)
        MarkAsChanged();
}

void AtlasSprite::SpriteName(const std::string& name) {
    if (mSpriteName == name)
        return;
    mSpriteName = name;
    MarkAsChanged();
}

const SpriteRecord* AtlasSprite::Record() const {
    return mAtlas ? mAtlas->FindSprite(mSpriteName) : nullptr;
}

void AtlasSprite::ApplyGradient(bool apply) {
    if (std::exchange(mApplyGradient, apply) != apply)
        MarkAsChanged();
}

void AtlasSprite::GradientHorizontal(bool horizontal) {
    if (std::exchange(mGradientHorizontal, horizontal) != horizontal)
        MarkAsChanged();
}

void AtlasSprite::GradientTop(const Color& color) {
    // The colour is stored either way, but it shows only while the gradient is applied, and
    // switching that on marks the sprite itself.
    if (std::exchange(mGradientTop, color) != color && mApplyGradient)
        MarkAsChanged();
}

void AtlasSprite::GradientBottom(const Color& color) {
    if (std::exchange(mGradientBottom, color) != color && mApplyGradient)
        MarkAsChanged();
}

Ref<Texture> AtlasSprite::MainTexture() const {
    return mAtlas ? mAtlas->MainTexture() : nullptr;
}

Ref<Material> AtlasSprite::PictureMaterial() const {
    return mAtlas && !usedForHeadDialog ? mAtlas->SpriteMaterial() : nullptr;
}

Vector4 AtlasSprite::Border() const {
    const SpriteRecord* record = Record();
    return record ? Edges(record->borderLeft, record->borderBottom, record->borderRight, record->borderTop) : Vector4();
}

Vector4 AtlasSprite::DrawingArea() const {
    const SpriteRecord* record = Record();
    if (!record || type() == Type::Tiled || PaddingOf(*record).Equals({}))
        return PaddedArea({});
    Vector4 padding = PaddingOf(*record);
    // A flipped picture has its trimmed margins on the opposite side.
    if (flip() == Flip::Horizontally || flip() == Flip::Both)
        std::swap(padding.x, padding.z);
    if (flip() == Flip::Vertically || flip() == Flip::Both)
        std::swap(padding.y, padding.w);
    if (type() != Type::Simple && type() != Type::Filled && type() != Type::Rect)
        return PaddedArea(padding * pixelSize());
    // The margins stretch with a picture that is stretched as a whole.
    const Vector2 picture = Vector2::Max(PictureSize(), Vector2::One());
    // A record 80 wide with margins of 10 on both sides makes a picture 100 wide. A widget 200
    // wide stretches it by 2, so each margin takes 20 units.
    const Vector2 stretch(LocalSize().x / picture.x, LocalSize().y / picture.y);
    return PaddedArea(Vector4::Scale(padding, {stretch.x, stretch.y, stretch.x, stretch.y}));
}

float AtlasSprite::pixelSize() const {
    return mAtlas ? mAtlas->PixelSize() : 1;
}

Vector2 AtlasSprite::PictureSize() const {
    const SpriteRecord* record = Record();
    if (!record)
        return {};
    const Vector4 padding = PaddingOf(*record);
    return {static_cast<float>(record->width) + padding.x + padding.z,
            static_cast<float>(record->height) + padding.y + padding.w};
}

const char* AtlasSprite::DefaultShaderName() const {
    return usedForHeadDialog ? "Unlit/Transparent Colored ZWrite" : UIBasicSprite::DefaultShaderName();
}

void AtlasSprite::OnFill(WidgetGeometry& geometry) {
    const SpriteRecord* record = Record();
    const Ref<Texture> texture = MainTexture();
    if (!record || !texture)
        return;
    // `Edges` only converts to floats here: z and w hold the width and height, not edges.
    const Vector4 pixels = Edges(record->x, record->y, record->width, record->height);
    // Records count y from the top, but the fill counts from the bottom. In a texture 256 high, a
    // record at y 10 with height 50 starts at 256 - 10 - 50 = 196.
    const float bottom = static_cast<float>(texture->Height()) - pixels.y - pixels.w;
    FillFromPixels(geometry, *texture, {pixels.x, bottom, pixels.z, pixels.w});
}

} // namespace Host
