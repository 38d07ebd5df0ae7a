#pragma once

#include "host/object/Basics.h"

#include <set>

struct ImFont;

namespace Host {

/// What `Gui` stands on: the GUI library's frame, its input, its glyphs and its drawing. Private to this folder.
/// Nothing is set up, and no frame costs anything, until something is placed.
class GuiCanvas {
public:
    static GuiCanvas& Get();

    void BeginFrame();
    /// Draws onto the screen when a window is open.
    void EndFrame();

    /// The font that scales best to `size` pixels.
    ImFont* FontFor(float size) const;
    /// Characters that the atlas lacks show from the next frame on.
    void NeedGlyphs(const std::string& text);

private:
    GuiCanvas();
    void BuildAtlas();
    void FeedInput();
    void Draw();

    Bytes mFontFile;
    std::set<uint16_t> mGlyphs;
    /// Pairs of first and last character, ended by 0. The atlas points into it.
    List<uint16_t> mRanges;
    bool mAtlasStale = true;
    bool mTextureStale = true;
    uint32_t mTexture = 0;
};

} // namespace Host
