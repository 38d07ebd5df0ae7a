/*
 * Works out how many units high the screen is and scales the root's object to 2 over that height,
 * so that the height spans two units of its parent's space. `HeightFor` holds the one rule, from
 * which the active size and the units per pixel also follow. Enabled roots sit in a shared live
 * list, through which `UpdateAll` rescales them.
 */
#include "host/toolkit/layout/RootScaler.h"

#include "host/object/Transform.h"
#include "host/system/Screen.h"
#include "host/toolkit/LiveList.h"

namespace Host {
namespace {

float ScreenAspect() {
    return static_cast<float>(Math::Max(Screen::Width(), 1)) / static_cast<float>(Math::Max(Screen::Height(), 1));
}

} // namespace

int RootScaler::HeightFor(int screenHeight) const {
    if (scaling == Scaling::PixelPerfect)
        return Math::Max(Math::Clamp(screenHeight, minimumHeight, maximumHeight), 1);
    // At 1024 by 768 a manual width of 1280 gives 960 here. With a manual height of 720, fitting
    // both takes 960 and fitting neither 720.
    const int byWidth = Math::RoundToInt(static_cast<float>(manualWidth) / ScreenAspect());
    if (fitWidth != fitHeight)
        return Math::Max(fitWidth ? byWidth : manualHeight, 1);
    return Math::Max(fitWidth ? Math::Max(byWidth, manualHeight) : Math::Min(byWidth, manualHeight), 1);
}

int RootScaler::ActiveHeight() const {
    return HeightFor(Screen::Height());
}

Vector2 RootScaler::ActiveSize() const {
    return Vector2(ScreenAspect(), 1) * static_cast<float>(ActiveHeight());
}

float RootScaler::PixelSizeAdjustment() const {
    return GetPixelSizeAdjustment(Screen::Height());
}

float RootScaler::GetPixelSizeAdjustment(int screenHeight) const {
    return static_cast<float>(HeightFor(screenHeight)) / static_cast<float>(Math::Max(screenHeight, 1));
}

void RootScaler::UpdateScale() {
    OwnTransform().LocalScale(Vector3::One() * (2.0f / static_cast<float>(ActiveHeight())));
}

Handle<RootScaler> RootScaler::First() {
    return LiveList<RootScaler>::Instance().First();
}

void RootScaler::UpdateAll() {
    LiveList<RootScaler>::Instance().Step("RootScaler", [](RootScaler& root) { root.UpdateScale(); });
}

void RootScaler::OnEnable() {
    LiveList<RootScaler>::Instance().Add(this);
    // Scaled at once, without waiting for the next `UpdateAll`.
    UpdateScale();
}

void RootScaler::OnDisable() {
    LiveList<RootScaler>::Instance().Remove(this);
}

} // namespace Host
