/*
 * Keeps one SDL window with its OpenGL ES 3 context and an offscreen framebuffer that stands for
 * the screen. `Open` creates the names, `Framebuffer` gives them storage when the size of `Screen`
 * differs from the last one, and `Present` scales the result into the window. All of it shares
 * `gWindow`, and bindings changed on the way are put back by guards.
 */
#include "host/system/Window.h"

#include "host/object/FrameLoop.h"
#include "host/system/OverlayPass.h"
#include "host/system/Screen.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <stb_image_write.h>

namespace Host {

namespace {

constexpr int kBytesPerPixel = 4;

// A non-null `window` is what counts as open. The size is that of the last allocation; it starts
// at 0 by 0, so the first call of `Framebuffer` allocates.
struct WindowState {
    SDL_Window* window = nullptr;
    bool headless = false;
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
} gWindow;

/// Puts one binding back when the scope ends.
class BindingGuard {
public:
    using Bind = void (*)(GLenum, GLuint);

    BindingGuard(Bind bind, GLenum target, GLenum query, GLuint name) : mBind(bind), mTarget(target) {
        // The old name must be read before the new one is bound, or the destructor would restore
        // the wrong one.
        glGetIntegerv(query, &mPrevious);
        bind(target, name);
    }
    // A copy would restore the binding twice. The functions below can still return a guard by
    // value, since it is built in place.
    BindingGuard(const BindingGuard&) = delete;
    ~BindingGuard() { mBind(mTarget, mPrevious); }

private:
    Bind mBind;
    GLenum mTarget;
    GLint mPrevious = 0;
};

BindingGuard BindForReading(GLuint framebuffer) {
    return {glBindFramebuffer, GL_READ_FRAMEBUFFER, GL_READ_FRAMEBUFFER_BINDING, framebuffer};
}

BindingGuard BindForDrawing(GLuint framebuffer) {
    return {glBindFramebuffer, GL_DRAW_FRAMEBUFFER, GL_DRAW_FRAMEBUFFER_BINDING, framebuffer};
}

// Gives the existing names new storage, so the old picture is lost when the size changes.
void AllocateScreen() {
    gWindow.width = Screen::Width();
    gWindow.height = Screen::Height();
    // Widening before multiplying keeps the product out of `int`; 800 by 600 takes 1,920,000
    // bytes.
    const Bytes black(static_cast<size_t>(gWindow.width) * gWindow.height * kBytesPerPixel);

    const BindingGuard texture(glBindTexture, GL_TEXTURE_2D, GL_TEXTURE_BINDING_2D, gWindow.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, gWindow.width, gWindow.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, black.data());
    // The default filter expects mipmaps. With level 0 alone the texture would be incomplete and
    // could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    const BindingGuard depth(glBindRenderbuffer, GL_RENDERBUFFER, GL_RENDERBUFFER_BINDING, gWindow.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, gWindow.width, gWindow.height);

    const BindingGuard framebuffer = BindForDrawing(gWindow.framebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gWindow.color, 0);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, gWindow.depth);
}

// SDL keeps just its latest error, so call this right after the call that failed.
[[noreturn]] void ThrowOpenError(const char* what) {
    throw Error(fmt::format("Cannot {}: {}", what, SDL_GetError()));
}

void StartVideo(bool headless) {
    // The override priority wins over a driver named in the environment. Like the other hints, it
    // must be set before the video system starts.
    if (headless)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Otherwise SDL would turn an interrupt signal into a quit event instead of letting it end the
    // process.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Fingers are handled as touches, so mouse events made from them would report each one twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The OpenGL ES functions are linked directly, so the context must come from EGL.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        ThrowOpenError("reach the display");
    // SDL may fall back to the offscreen driver by itself, and a visible window would then draw
    // where nobody sees it.
    if (!headless && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen")
        throw Error("There is no display; run with --headless to draw without one");
}

const FrameHook kPresent(FramePhase::Present, &Window::Present, 100);

} // namespace

void Window::Open(const WindowOptions& options) {
    if (IsOpen())
        return;
    StartVideo(options.headless);

    // SDL reads these attributes when it creates the window and the context, so they come first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // Depth is needed in the offscreen framebuffer alone; the window just receives the finished
    // picture.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Screen::NativeWidth(),
                         Screen::NativeHeight(), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!window)
        ThrowOpenError("open a window");
    if (!SDL_GL_CreateContext(window))
        ThrowOpenError("make an OpenGL ES 3 context");

    // Recorded only now, so a failure above leaves `IsOpen` false. The calls below need the
    // context, which SDL made current when it created it.
    gWindow.window = window;
    gWindow.headless = options.headless;
    glGenFramebuffers(1, &gWindow.framebuffer);
    glGenTextures(1, &gWindow.color);
    glGenRenderbuffers(1, &gWindow.depth);
    SDL_GL_SetSwapInterval(1);
    SDL_StopTextInput();
    // Passes the setting through its own setter again, now that the window exists.
    Screen::NeverSleep(Screen::NeverSleep());
}

// Once this has opened a headless window, a later `Open` returns at once, so a visible window has
// to be opened first.
void Window::EnsureOpen() {
    if (!IsOpen())
        Open({.headless = true});
}

bool Window::IsOpen() {
    return gWindow.window != nullptr;
}

bool Window::IsVisible() {
    return IsOpen() && !gWindow.headless;
}

uint32_t Window::Framebuffer() {
    EnsureOpen();
    if (gWindow.width != Screen::Width() || gWindow.height != Screen::Height())
        AllocateScreen();
    return gWindow.framebuffer;
}

uint32_t Window::ColorTexture() {
    Framebuffer();
    return gWindow.color;
}

Bytes Window::ReadPixels() {
    // `Framebuffer` runs before the buffer is sized, because it may change the width and height
    // used below.
    const BindingGuard binding = BindForReading(Framebuffer());
    Bytes pixels(static_cast<size_t>(gWindow.width) * gWindow.height * kBytesPerPixel);
    glReadPixels(0, 0, gWindow.width, gWindow.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

Bytes Window::CapturePng() {
    Bytes pixels = ReadPixels();
    // Alpha is the last byte of each pixel: 3, 7, 11 and so on.
    for (int alpha = kBytesPerPixel - 1; alpha < pixels.Count(); alpha += kBytesPerPixel)
        pixels[alpha] = 255;

    Bytes png;
    // The writer may deliver the file in several pieces, so each is added at the end.
    const auto append = [](void* target, void* data, int size) {
        auto& bytes = *static_cast<Bytes*>(target);
        bytes.insert(bytes.end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    const int stride = gWindow.width * kBytesPerPixel;
    // OpenGL puts the bottom row first and PNG the top row, so writing starts at the last row and
    // steps back. At 800 by 600 the stride is 3200 and the first row written starts at byte
    // 1,916,800.
    const uint8_t* topRow = &pixels[pixels.Count() - stride];
    stbi_write_png_to_func(append, &png, gWindow.width, gWindow.height, kBytesPerPixel, topRow, -stride);
    return png;
}

void Window::Present() {
    if (!IsOpen())
        return;
    if (gWindow.headless) {
        glFlush();
        return;
    }

    int width = 0;
    int height = 0;
    // On dense displays the drawable can have more pixels than the window has units.
    SDL_GL_GetDrawableSize(gWindow.window, &width, &height);
    {
        const BindingGuard source = BindForReading(Framebuffer());
        OverlayPass pass(0, width, height);
        // The scissor box also cuts blits, so it has to cover the whole window.
        glScissor(0, 0, width, height);
        glBlitFramebuffer(0, 0, gWindow.width, gWindow.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        // Drawn over the blitted picture: a brightness of 0.75 adds black with an alpha of 0.25.
        if (const float dimming = 1 - Screen::Brightness(); dimming > 0)
            pass.Fill(Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), Color(0, 0, 0, dimming));
    }
    SDL_GL_SwapWindow(gWindow.window);
}

} // namespace Host
