/*
 * Exposes an atlas sprite's name, atlas and gradient, and passes sizing and animation on to
 * UEUITools. Each call looks the sprite up and tests it; when it is missing, writes do nothing and
 * reads give an empty value or white. GetUISprite hands out the handle itself for code that needs
 * the component.
 */
#include "ui/control/widget/UEDlgSprite.h"

#include "host/toolkit/widget/AtlasSprite.h"
#include "ui/dialog/UEUITools.h"

namespace UEDialog {

Handle<AtlasSprite> UEDlgSprite::mSprite() const {
    return Wrapped<AtlasSprite>();
}

// An empty optional means there is no sprite, which is different from a sprite whose name is an
// empty string.
std::optional<std::string> UEDlgSprite::spriteName() const {
    const Handle<AtlasSprite> sprite = mSprite();
    return sprite ? std::optional(sprite->SpriteName()) : std::nullopt;
}

// No value is turned into an empty string before it reaches the sprite.
void UEDlgSprite::spriteName(const std::optional<std::string>& value) {
    if (const Handle<AtlasSprite> sprite = mSprite())
        sprite->SpriteName(value.value_or(""));
}

Handle<Atlas> UEDlgSprite::atlas() const {
    const Handle<AtlasSprite> sprite = mSprite();
    return sprite ? sprite->CurrentAtlas() : nullptr;
}

void UEDlgSprite::atlas(const Handle<Atlas>& value) {
    if (const Handle<AtlasSprite> sprite = mSprite())
        sprite->CurrentAtlas(value);
}

Color UEDlgSprite::gradientTop() const {
    const Handle<AtlasSprite> sprite = mSprite();
    return sprite ? sprite->GradientTop() : Color::White();
}

void UEDlgSprite::gradientTop(const Color& value) {
    if (const Handle<AtlasSprite> sprite = mSprite())
        sprite->GradientTop(value);
}

Color UEDlgSprite::gradientBottom() const {
    const Handle<AtlasSprite> sprite = mSprite();
    return sprite ? sprite->GradientBottom() : Color::White();
}

void UEDlgSprite::gradientBottom(const Color& value) {
    if (const Handle<AtlasSprite> sprite = mSprite())
        sprite->GradientBottom(value);
}

void UEDlgSprite::Snap(bool keepScale) {
    if (const Handle<AtlasSprite> sprite = mSprite())
        UEUITools::SnapSprite(sprite, keepScale);
}

void UEDlgSprite::MakeDynamic(float animDeltaTime) {
    if (const Handle<AtlasSprite> sprite = mSprite())
        UEUITools::MakeDynamicSprite(sprite, animDeltaTime);
}

// The log does not stop the call, and the handle is returned either way. Code that has to have the
// component, such as UEDlgNameSpLabel::RemoveSp, passes false to stay quiet.
Handle<AtlasSprite> UEDlgSprite::GetUISprite(bool showErrorLog) const {
    if (showErrorLog)
        UELogMan::LogError(
            "GetUISprite Error ! Do not use GetUISprite method directly, use encapsulated method instead.");
    return mSprite();
}

} // namespace UEDialog
