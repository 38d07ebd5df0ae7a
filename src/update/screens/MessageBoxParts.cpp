/*
 * Shrinks the button to 96% of its size while pressed and passes a click on to `onClick`.
 */
#include "update/screens/MessageBoxParts.h"

#include "host/object/Scene.h"

namespace UE::Update {
namespace {

constexpr float kPressedScale = 0.96f;

} // namespace

void MessageBoxButton::OnPress(bool isPressed) {
    OwnTransform().LocalScale(Vector3::One() * (isPressed ? kPressedScale : 1));
}

void MessageBoxButton::OnClick() {
    onClick();
}

} // namespace UE::Update
