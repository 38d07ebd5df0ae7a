/*
 * Turns each placing call into Dear ImGui calls and records every label and button with its text,
 * place and colour. The first item of a frame starts the library's frame through Start, and
 * LayoutScope gives items outside a window an invisible one that covers the screen. State that
 * lasts for one frame sits in gFrame. Finish, hooked to the EndGui phase, draws the frame,
 * publishes its items and resets that state.
 */
#include "host/system/Gui.h"

#include "host/object/FrameLoop.h"
#include "host/object/Log.h"
#include "host/system/GuiCanvas.h"

#include <imgui.h>
#include <imgui_internal.h>

namespace Host {

namespace {

constexpr float kDefaultFontSize = 16;
constexpr float kLargestFontSize = 256;
/// A lower window has room only for its content.
constexpr float kLeastHeightForTitle = 60;
constexpr ImGuiWindowFlags kFixedWindow = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                          ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoScrollbar |
                                          ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoSavedSettings;

// The width is fixed before the row's content runs; the count grows with each button placed and
// serves the next frame.
struct RowLayout {
    float buttonWidth = 0;
    int buttons = 0;
};

/// What lasts from the first placed item to `Finish`.
struct FrameState {
    Color tint = Color::White();
    List<GuiItem> items;
    int windowDepth = 0;
    /// Numbers the items in the order placed, which is what identifies them from frame to frame.
    int nextId = 0;
    // Present only while the content of a Row runs, which is how LayoutButton knows that it is in
    // one.
    std::optional<RowLayout> row;
};

// Whether the library's frame is open. Start sets it and Finish clears it, so a frame without
// items never touches the canvas.
bool gStarted = false;
FrameState gFrame;
List<GuiItem> gShownItems;

ImVec2 Convert(const Vector2& v) {
    return {v.x, v.y};
}

ImVec4 Convert(const Color& color) {
    return {color.r, color.g, color.b, color.a};
}

ImU32 Pack(const Color& color) {
    return ImGui::ColorConvertFloat4ToU32(Convert(color));
}

// A size of 0 or less gives 16, and 400 gives 256.
float FontSize(const GuiStyle& style) {
    return style.fontSize > 0 ? std::min(static_cast<float>(style.fontSize), kLargestFontSize) : kDefaultFontSize;
}

// The glyphs are asked for before the frame begins, because BeginFrame is where a stale atlas is
// rebuilt. The first text of a frame thus shows at once, while new characters in later texts wait
// for the next frame.
void Start(const std::string& text = {}) {
    GuiCanvas& canvas = GuiCanvas::Get();
    canvas.NeedGlyphs(text);
    if (!std::exchange(gStarted, true))
        canvas.BeginFrame();
}

/// The library's windows must be closed whatever the content does.
void RunContent(const Gui::Content& content) {
    ++gFrame.windowDepth;
    Log::Guard("GUI", content);
    --gFrame.windowDepth;
}

/// Gives items that are laid out outside every window a place at the screen's top left.
class LayoutScope {
public:
    // The window depth decides who opens the window: inside a Window, or inside the content of an
    // outer Row or ScrollView, the depth is above 0 and the current window is used. Start must
    // come first, since the library accepts windows only within a frame and the display size is
    // set there.
    explicit LayoutScope(const std::string& text = {}) : mOwnsWindow(gFrame.windowDepth == 0) {
        Start(text);
        if (mOwnsWindow) {
            ImGui::SetNextWindowPos({0, 0});
            ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
            ImGui::Begin("##screen", nullptr,
                         kFixedWindow | ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoBackground |
                             ImGuiWindowFlags_NoBringToFrontOnFocus);
        }
        // The number keeps two buttons with the same caption apart.
        ImGui::PushID(gFrame.nextId++);
    }
    LayoutScope(const LayoutScope&) = delete;
    ~LayoutScope() {
        ImGui::PopID();
        if (mOwnsWindow)
            ImGui::End();
    }

private:
    bool mOwnsWindow;
};

// The tint affects the text alone, not the background. The recorded colour is the tinted one.
void PaintText(const Rect& rect, const std::string& text, const GuiStyle& style) {
    const float size = FontSize(style);
    const Color color = style.textColor * gFrame.tint;
    ImDrawList& list = *ImGui::GetWindowDrawList();
    list.AddRectFilled(Convert(rect.Min()), Convert(rect.Max()), Pack(style.background));
    // Bold text is struck twice, a pixel apart.
    for (int strike = 0; strike <= static_cast<int>(style.bold); ++strike) {
        list.AddText(GuiCanvas::Get().FontFor(size), size, {rect.x + static_cast<float>(strike), rect.y}, Pack(color),
                     text.data(), text.data() + text.size(), rect.width);
    }
    gFrame.items.Add({text, rect, color});
}

bool PlaceButton(const std::string& caption, const Vector2& size) {
    ImGui::PushStyleColor(ImGuiCol_Text, Convert(gFrame.tint));
    const bool pressed = ImGui::Button(caption.c_str(), Convert(size));
    ImGui::PopStyleColor();
    // These describe the item placed last, so they must be read right after the button.
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    gFrame.items.Add({caption, Rect::FromMinMax(min.x, min.y, max.x, max.y), gFrame.tint});
    return pressed;
}

/// Inside a window, rectangles count from the window's corner.
Rect ToScreen(const Rect& rect) {
    // The invisible screen window has its corner at 0, 0, so rectangles outside a Window stay as
    // they are.
    const ImVec2 corner = ImGui::GetWindowPos();
    return {rect.x + corner.x, rect.y + corner.y, rect.width, rect.height};
}

const FrameHook kFinish(FramePhase::EndGui, &Gui::Finish);

} // namespace

void Gui::Label(const Rect& rect, const std::string& text) {
    Label(rect, text, GuiStyle());
}

void Gui::Label(const Rect& rect, const std::string& text, const GuiStyle& style) {
    const LayoutScope scope(text);
    PaintText(ToScreen(rect), text, style);
}

bool Gui::Button(const Rect& rect, const std::string& caption) {
    const LayoutScope scope(caption);
    // The cursor is put back afterwards, so that a button at a fixed place does not shift the
    // items laid out after it.
    const ImVec2 cursor = ImGui::GetCursorScreenPos();
    ImGui::SetCursorScreenPos(Convert(ToScreen(rect).Min()));
    const bool pressed = PlaceButton(caption, rect.Size());
    ImGui::SetCursorScreenPos(cursor);
    return pressed;
}

Rect Gui::Window(int id, const Rect& rect, const std::string& title, const GuiStyle& style, const Content& content) {
    Start(title);
    const bool titled = rect.height >= kLeastHeightForTitle;
    ImGui::SetNextWindowPos(Convert(rect.Position()));
    // The library takes a size of 0 as a request to fit the content, so each side is at least 1.
    ImGui::SetNextWindowSize(Convert(Vector2::Max(rect.Size(), Vector2::One())));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, Convert(style.background));
    // The library identifies the window by the part from "###" on, so the title may change from
    // frame to frame while the window keeps its state. A height of 59 gets no title bar, 60 does.
    ImGui::Begin(fmt::format("{}###window {}", title, id).c_str(), nullptr,
                 kFixedWindow | (titled ? 0 : ImGuiWindowFlags_NoTitleBar));
    ImGui::PopStyleColor();

    // Items that come and go in one window must not renumber those of another.
    const int outerId = std::exchange(gFrame.nextId, 0);
    RunContent(content);
    gFrame.nextId = outerId;
    ImGui::End();
    return rect;
}

// In a width of 300 with a spacing of 4, three buttons get (300 - 8) / 3, about 97.3 each. In its
// first frame a row has no count yet, so each button gets the full width; a changed count takes
// effect one frame later.
void Gui::Row(const Content& content) {
    const LayoutScope scope;
    // The buttons are not known until they are placed, so the last frame's count divides the width.
    const ImGuiID countKey = ImGui::GetID("buttons");
    const auto count = static_cast<float>(std::max(ImGui::GetStateStorage()->GetInt(countKey), 1));
    const float gaps = ImGui::GetStyle().ItemSpacing.x * (count - 1);
    const float width = std::max((ImGui::GetContentRegionAvail().x - gaps) / count, 1.0f);

    // The outer layout is kept and put back, so a row within a row does not disturb the count of
    // the one around it.
    const std::optional<RowLayout> outer = std::exchange(gFrame.row, RowLayout{width});
    RunContent(content);
    ImGui::GetStateStorage()->SetInt(countKey, gFrame.row->buttons);
    gFrame.row = outer;
}

// The position shown last is stored in the surrounding window. A caller that passes the returned
// position back leaves the user free to scroll; any other value is taken as a wish to move there.
// If 120 was returned, 120 changes nothing and 500 scrolls to 500 or to the limit.
Vector2 Gui::ScrollView(const Vector2& position, const GuiStyle& style, const Content& content) {
    const LayoutScope scope;
    ImGuiStorage& storage = *ImGui::GetStateStorage();
    const ImGuiID keyX = ImGui::GetID("x");
    const ImGuiID keyY = ImGui::GetID("y");
    const bool movedByCaller = position != Vector2(storage.GetFloat(keyX), storage.GetFloat(keyY));

    ImGui::PushStyleColor(ImGuiCol_ChildBg, Convert(style.background));
    // The library ignores a negative scroll value, so it is raised to 0. The request must precede
    // BeginChild, which applies it.
    if (movedByCaller)
        ImGui::SetNextWindowScroll(Convert(Vector2::Max(position, Vector2::Zero())));
    ImGui::BeginChild("view");
    ImGui::PopStyleColor();
    // Asked for once more, for the next frame: the limit of this one does not yet count the newest content.
    if (movedByCaller)
        ImGui::SetScrollY(position.y);
    const Vector2 shown(ImGui::GetScrollX(), ImGui::GetScrollY());
    RunContent(content);
    ImGui::EndChild();

    storage.SetFloat(keyX, shown.x);
    storage.SetFloat(keyY, shown.y);
    return shown;
}

void Gui::LayoutLabel(const std::string& text, const GuiStyle& style) {
    const LayoutScope scope(text);
    // Font, size and wrap width must match those PaintText uses, or the reserved height would not
    // fit the drawn text.
    const float size = FontSize(style);
    const float width = std::max(ImGui::GetContentRegionAvail().x, size);
    const ImFont& font = *GuiCanvas::Get().FontFor(size);
    const float height = font.CalcTextSizeA(size, FLT_MAX, width, text.data(), text.data() + text.size()).y;
    const ImVec2 corner = ImGui::GetCursorScreenPos();
    // Painting does not move the layout cursor, so the space is reserved here. The corner is read
    // before that, because Dummy moves the cursor on.
    ImGui::Dummy({width, height});
    PaintText({corner.x, corner.y, width, height}, text, style);
}

bool Gui::LayoutButton(const std::string& caption, float height) {
    const LayoutScope scope(caption);
    if (!gFrame.row)
        return PlaceButton(caption, {0, height});
    // The first button starts the line; only those after it join the one before.
    if (gFrame.row->buttons++ > 0)
        ImGui::SameLine();
    return PlaceButton(caption, {gFrame.row->buttonWidth, height});
}

Color Gui::Tint() {
    return gFrame.tint;
}

void Gui::Tint(const Color& tint) {
    gFrame.tint = tint;
}

const List<GuiItem>& Gui::Items() {
    return gShownItems;
}

void Gui::Finish() {
    if (std::exchange(gStarted, false))
        GuiCanvas::Get().EndFrame();
    // Replacing the whole state also sets the tint back to white and the numbering to 0. After a
    // frame without items the published list is empty.
    gShownItems = std::exchange(gFrame, {}).items;
}

} // namespace Host
