/*
 * Keeps the window's size, and the game's resolution as ratios to it, so that the drawn size is
 * worked out anew at each query and follows a resize. All of it sits in one static record.
 */
#include "host/system/Screen.h"

#include "host/system/Window.h"

#include <SDL.h>

namespace Host {

namespace {

constexpr int kLargestSide = 8192;
constexpr float kUsualDpi = 96;

struct ScreenState {
    int nativeWidth = 1280;
    int nativeHeight = 720;
    double widthRatio = 1;
    double heightRatio = 1;
    float brightness = 1;
    bool neverSleep = false;
} gScreen;

int ClampSide(long pixels) {
    // The lower bound of 1 also keeps `SetResolution` from dividing by zero.
    return static_cast<int>(std::clamp<long>(pixels, 1, kLargestSide));
}

} // namespace

int Screen::Width() {
    return ClampSide(std::lround(gScreen.nativeWidth * gScreen.widthRatio));
}

int Screen::Height() {
    return ClampSide(std::lround(gScreen.nativeHeight * gScreen.heightRatio));
}

int Screen::NativeWidth() {
    return gScreen.nativeWidth;
}

int Screen::NativeHeight() {
    return gScreen.nativeHeight;
}

float Screen::Dpi() {
    float dpi = 0;
    return Window::IsVisible() && SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0 ? dpi : kUsualDpi;
}

void Screen::SetResolution(int width, int height) {
    // 640 x 360 in a window of 1280 x 720 stores 0.5 for both sides; once the window is 1000 x
    // 600, the picture is 500 x 300.
    gScreen.widthRatio = static_cast<double>(ClampSide(width)) / gScreen.nativeWidth;
    gScreen.heightRatio = static_cast<double>(ClampSide(height)) / gScreen.nativeHeight;
}

void Screen::SetNativeSize(int width, int height) {
    gScreen.nativeWidth = ClampSide(width);
    gScreen.nativeHeight = ClampSide(height);
}

bool Screen::NeverSleep() {
    return gScreen.neverSleep;
}

void Screen::NeverSleep(bool never) {
    gScreen.neverSleep = never;
    if (never)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

float Screen::Brightness() {
    return gScreen.brightness;
}

void Screen::Brightness(float brightness) {
    // A value that is not a number fails the comparison and becomes 0.
    gScreen.brightness = brightness > 0 ? std::min(brightness, 1.0f) : 0;
}

void Screen::Reset() {
    gScreen = {};
}

} // namespace Host
