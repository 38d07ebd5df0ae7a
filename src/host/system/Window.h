#pragma once

#include "host/object/Basics.h"

namespace Host {

struct WindowOptions {
    std::string title = "Davado";
    /// Draws through the same OpenGL path, but needs no display.
    bool headless = false;
};

/// The one window with its OpenGL ES 3 context, which stays current on the main thread until the process ends.
/// Nothing draws into the window itself: the screen is a framebuffer of `Screen`'s size, which `Present` shows.
class Window {
public:
    /// Opens it at the screen's native size. Throws when there is no display or no OpenGL ES 3.
    static void Open(const WindowOptions& options);
    /// Opens a headless window unless one is open. Call it before the first use of OpenGL.
    static void EnsureOpen();
    static bool IsOpen();
    /// Open and not headless.
    static bool IsVisible();

    /// The screen's framebuffer: 8-bit RGBA with depth and stencil. Its name never changes; its storage follows the
    /// screen's size. Opens the window when needed, and leaves every binding as it was.
    static uint32_t Framebuffer();
    /// The screen's colour texture, for passes that read what is drawn so far.
    static uint32_t ColorTexture();
    /// The screen as RGBA, bottom row first.
    static Bytes ReadPixels();
    /// The screen as an opaque PNG file.
    static Bytes CapturePng();

    /// Hands what the user did to `Input`, and resizing, pausing, focus and closing to whom they concern.
    static void PumpEvents();
    static void Present();
};

} // namespace Host
