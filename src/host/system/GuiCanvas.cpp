/*
 * Owns the Dear ImGui context and carries each frame from input to screen. BeginFrame rebuilds the
 * glyph atlas if it is stale, passes on the input and opens the frame; EndFrame closes it and,
 * with a window open, draws the result through OverlayPass. NeedGlyphs merely marks the atlas
 * stale, so fonts never change in the middle of a frame.
 */
#include "host/system/GuiCanvas.h"

#include "host/input/Input.h"
#include "host/system/FileIo.h"
#include "host/system/OverlayPass.h"
#include "host/system/Screen.h"
#include "host/system/Window.h"

#include <imgui.h>
#include <imgui_internal.h>

namespace Host {

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// Must ascend, because FontFor takes the first that is large enough.
constexpr std::array<float, 3> kBakedSizes = {16, 22, 40};

// Draw reinterprets the library's vertices as overlay vertices and passes its indices on as 16-bit
// ones.
static_assert(sizeof(ImDrawVert) == sizeof(OverlayVertex) && sizeof(ImDrawIdx) == sizeof(uint16_t));

} // namespace

GuiCanvas& GuiCanvas::Get() {
    static GuiCanvas canvas;
    return canvas;
}

// If the font file cannot be read, the bytes stay empty and BuildAtlas falls back to the library's
// built-in font.
GuiCanvas::GuiCanvas() : mFontFile(ReadWholeFile(kFontPath).value_or(Bytes())) {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Keeps the library from reading or writing a settings file.
    io.IniFilename = nullptr;
    // Promises that Draw honours each command's vertex offset, which lets a list hold more
    // vertices than 16-bit indices can reach.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;

    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowMinSize = {1, 1};
    style.WindowPadding = {4, 4};
    style.ItemSpacing = {4, 3};
    style.FramePadding = {4, 2};
    style.WindowBorderSize = 0;
    style.FrameRounding = 3;
    style.Colors[ImGuiCol_Button] = {0.22f, 0.24f, 0.28f, 0.9f};

    // Printable ASCII is in the set from the start, so NeedGlyphs need only look at characters
    // past '~'.
    for (uint16_t character = ' '; character <= '~'; ++character)
        mGlyphs.insert(character);
}

void GuiCanvas::BeginFrame() {
    if (mAtlasStale)
        BuildAtlas();
    FeedInput();
    ImGui::NewFrame();
}

void GuiCanvas::EndFrame() {
    ImGui::Render();
    if (Window::IsOpen())
        Draw();
}

// A size of 20 gets the 22 pixel font, scaled down; 100 gets the largest, scaled up. The atlas
// must have been built, or the list would be empty.
ImFont* GuiCanvas::FontFor(float size) const {
    const ImVector<ImFont*>& fonts = ImGui::GetIO().Fonts->Fonts;
    for (ImFont* font : fonts) {
        if (font->FontSize >= size)
            return font;
    }
    return fonts.back();
}

void GuiCanvas::NeedGlyphs(const std::string& text) {
    const char* end = text.data() + text.size();
    for (const char* next = text.data(); next < end;) {
        unsigned character = 0;
        // Advancing by at least one byte keeps the loop from standing still on malformed text.
        next += std::max(ImTextCharFromUtf8(&character, next, end), 1);
        if (character > '~' && mGlyphs.insert(static_cast<uint16_t>(character)).second)
            mAtlasStale = true;
    }
}

void GuiCanvas::BuildAtlas() {
    mRanges.Clear();
    // Each character is a range of its own: 'A' becomes 65, 65.
    for (const uint16_t character : mGlyphs)
        mRanges.AddRange({character, character});
    mRanges.Add(0);

    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    // This destroys the fonts, so pointers from FontFor do not outlast a rebuild.
    atlas.Clear();
    for (const float size : kBakedSizes) {
        ImFontConfig config;
        // All sizes share the bytes of mFontFile, which the atlas would otherwise free.
        config.FontDataOwnedByAtlas = false;
        config.OversampleH = 2;
        config.SizePixels = size;
        if (mFontFile.empty())
            atlas.AddFontDefault(&config);
        else
            atlas.AddFontFromMemoryTTF(mFontFile.data(), mFontFile.Count(), size, &config, mRanges.data());
    }
    atlas.Build();
    mAtlasStale = false;
    mTextureStale = true;
}

void GuiCanvas::FeedInput() {
    const Vector2 pointer = Input::Pointers().empty() ? Input::MousePosition() : Input::Pointers()[0].position;
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    // The pointer's height counts from the bottom, the library's from the top: 1000 on a screen
    // 1080 high becomes 80.
    io.MousePos = {pointer.x, io.DisplaySize.y - pointer.y};
    io.MouseDown[0] = !Input::Pointers().empty() && !Input::Pointers()[0].IsLifted();
    io.MouseWheel = Input::WheelDelta();
}

void GuiCanvas::Draw() {
    OverlayPass pass;
    // The pixels are uploaded only after a rebuild.
    if (std::exchange(mTextureStale, false)) {
        uint8_t* pixels = nullptr;
        int width = 0;
        int height = 0;
        ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        mTexture = pass.Upload(mTexture, width, height, pixels);
    }

    const ImDrawData& data = *ImGui::GetDrawData();
    for (const ImDrawList* list : std::span(data.CmdLists, data.CmdListsCount)) {
        const std::span vertices(reinterpret_cast<const OverlayVertex*>(list->VtxBuffer.Data), list->VtxBuffer.Size);
        for (const ImDrawCmd& command : list->CmdBuffer) {
            const ImVec4& clip = command.ClipRect;
            // The indices of a command count from its own first vertex, not from the start of the
            // list.
            pass.SetVertices(vertices.subspan(command.VtxOffset));
            pass.DrawTriangles({list->IdxBuffer.Data + command.IdxOffset, command.ElemCount}, mTexture,
                               Rect::FromMinMax(clip.x, clip.y, clip.z, clip.w));
        }
    }
}

} // namespace Host
