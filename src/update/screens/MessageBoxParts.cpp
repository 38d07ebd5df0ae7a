#include "update/screens/MessageBoxParts.h"

#include "host/object/Scene.h"
#include "host/toolkit/widget/AtlasSprite.h"

namespace UE::Update {
namespace {

constexpr float kPressedScale = 0.96f;
constexpr float kSecondsPerFrame = 0.4f;

} // namespace

void MessageBoxButton::OnPress(bool isPressed) {
    OwnTransform().LocalScale(Vector3::One() * (isPressed ? kPressedScale : 1));
}

void MessageBoxButton::OnClick() {
    onClick();
}

void MessageBoxFace::Play(const List<std::string>& frames) {
    const Handle<AtlasSprite> sprite = GetComponent<AtlasSprite>();
    if (sprite->SpriteName() == frames[0])
        return;
    sprite->SpriteName(frames[0]);
    mFrames = frames;
    mSeconds = 0;
}

void MessageBoxFace::Update() {
    if (mFrames.empty())
        return;
    mSeconds += Time::UnscaledDelta();
    GetComponent<AtlasSprite>()->SpriteName(mFrames[static_cast<int>(mSeconds / kSecondsPerFrame) % mFrames.Count()]);
}

} // namespace UE::Update
