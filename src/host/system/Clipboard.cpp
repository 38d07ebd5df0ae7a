/*
 * Chooses between SDL's clipboard and a private string at each call, by whether a window is
 * visible.
 */
#include "host/system/Clipboard.h"

#include "host/system/Window.h"

#include <SDL.h>

namespace Host {

namespace {
std::string gPrivateText;
}

std::string Clipboard::Text() {
    if (!Window::IsVisible())
        return gPrivateText;
    // SDL allocates the text, so it must go back through `SDL_free`.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Clipboard::Text(const std::string& text) {
    if (Window::IsVisible())
        SDL_SetClipboardText(text.c_str());
    else
        gPrivateText = text;
}

} // namespace Host
