#pragma once

#include "host/math/Color.h"
#include "host/math/Rect.h"
#include "host/math/Vector2.h"
#include "host/object/Basics.h"

namespace Host {

struct UE_SCRIPT GuiStyle {
    Color textColor = Color(1, 1, 1, 1);
    /// Behind a window, a scroll view or a label. Clear by default.
    Color background = Color(0, 0, 0, 0);
    /// In pixels; 0 is the default size.
    int fontSize = 0;
    bool bold = false;
};

/// A label or button as it was drawn.
struct GuiItem {
    std::string text;
    Rect rect;
    Color color;
};

/// The immediate-mode GUI for debug displays, drawn over everything else. Call it during the GUI pass of each frame.
/// Positions are screen pixels from the top left. Texts are UTF-8, Chinese included. Main thread.
class UE_SCRIPT Gui {
public:
    using Content = Delegate<void()>;

    static void Label(const Rect& rect, const std::string& text);
    static void Label(const Rect& rect, const std::string& text, const GuiStyle& style);
    /// True in the frame in which it is released.
    static bool Button(const Rect& rect, const std::string& caption);

    /// A titled window whose `content` places the items below, top to bottom. Answers where the window is.
    static Rect Window(int id, const Rect& rect, const std::string& title, const GuiStyle& style,
                       const Content& content);
    /// Puts the buttons of `content` side by side, sharing the width equally.
    static void Row(const Content& content);
    /// Fills the rest of its window. Answers the scroll position after limits and the user's scrolling.
    static Vector2 ScrollView(const Vector2& position, const GuiStyle& style, const Content& content);
    /// Wraps at the window's edge.
    static void LayoutLabel(const std::string& text, const GuiStyle& style);
    /// A `height` of 0 fits the caption.
    static bool LayoutButton(const std::string& caption, float height = 0);

    /// Multiplies the text colour of what follows. White at the start of each frame.
    UE_PROPERTY static Color Tint();
    UE_PROPERTY static void Tint(const Color& tint);

    /// What the last finished frame showed, for automated checks.
    UE_HIDDEN static const List<GuiItem>& Items();
    /// Draws what was placed since the last call. The frame loop calls it after the GUI pass.
    UE_HIDDEN static void Finish();
};

} // namespace Host
