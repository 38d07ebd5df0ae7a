#pragma once

#include "host/object/Markers.h"

namespace Host {

/// The picture that the game draws, in pixels with the origin at the bottom left. It is stretched over the window, so
/// it may be smaller than the window. It has a size (1280 x 720 at first) also while no window is open. Main thread.
class UE_SCRIPT Screen {
public:
    UE_PROPERTY static int Width();
    UE_PROPERTY static int Height();
    /// The size of the window, whatever the resolution.
    UE_PROPERTY static int NativeWidth();
    UE_PROPERTY static int NativeHeight();
    UE_PROPERTY static float Dpi();

    /// Takes effect at once. When the window is resized later, the resolution keeps its ratio to it.
    static void SetResolution(int width, int height);
    /// For the window, and for tests that need another screen.
    UE_HIDDEN static void SetNativeSize(int width, int height);

    /// Keeps the display from going dark while the player does nothing.
    UE_PROPERTY static bool NeverSleep();
    UE_PROPERTY static void NeverSleep(bool never);
    /// 0 to 1. Dims what the window shows, not what is read back from the screen.
    UE_PROPERTY static float Brightness();
    UE_PROPERTY static void Brightness(float brightness);

    /// Back to 1280 x 720 at full resolution and brightness.
    UE_HIDDEN static void Reset();
};

} // namespace Host
