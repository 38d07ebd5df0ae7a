#pragma once

#include <cstdint>

// The enumerations that the whole interface shares. Scripts and templates use their numbers.

namespace UEDialog {

enum class UIShowState : int32_t {
    None = 0,
    /// The opening tween is playing.
    PlayOpen = 1,
    Show = 2,
    /// The hiding tween is playing.
    PlayHide = 3,
    Hide = 4,
    Close = 5,
};

/// The UI cameras, in drawing order. 0 stands for none yet.
enum class DlgCamLayer : int32_t { UI_3D = 1, UI_2D = 2, UI_3D_Top = 3, UI_2D_Top = 4 };

/// A band of panel depths, by the depth at which it starts.
enum class UIDepthType : int32_t {
    BottomLast = -1000,
    Bottom3 = -800,
    Bottom2 = -600,
    Bottom1 = -400,
    Bottom = -200,
    Default = 0,
    Top = 1000,
    Top1 = 1100,
    Top2 = 1200,
    Top3 = 1300,
    Top4 = 1400,
    Top5 = 1500,
    Top6 = 1600,
    Top7 = 1700,
    Top8 = 1800,
    Top9 = 1900,
    Toppest = 2000,
};

/// When setting a sprite's name also resizes it.
enum class SpriteSetType : int32_t { None = 0, Always = 1, ResizeIfAtlasChanged = 2 };

} // namespace UEDialog
