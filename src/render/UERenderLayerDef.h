#pragma once

#include "core/Prelude.h"

namespace RUDavado {

/// What the layers of scene objects are used for. Layers 1 to 6 and 23 are free.
class UE_SCRIPT UERenderLayerDef {
public:
    static constexpr int DEFAULT = 0;
    static constexpr int RL_OUTLINE = 7;
    static constexpr int RL_SCN_EFFECT = 8;
    static constexpr int RL_EFFECT = 9;
    static constexpr int RL_RTSHADOW = 10;
    static constexpr int RL_3DTEXT = 11;
    static constexpr int RL_RIDE_PLAYER = 12;
    static constexpr int RL_PLAYER = 13;
    static constexpr int RL_NPC = 14;
    static constexpr int RL_WATERMARK_FLEX = 15;
    static constexpr int RL_UI = 16;
    static constexpr int RL_UI_3D = 17;
    static constexpr int RL_UI_3D_VIEWPORT = 18;
    static constexpr int RL_UI_2D_TOP = 19;
    static constexpr int RL_UI_3D_TOP = 20;
    static constexpr int RL_UI_FREE = 21;
    static constexpr int RL_WATERMARK_FIXED = 22;
    static constexpr int RL_MODEL_TERRAIN = 24;
    static constexpr int RL_ORNAMENT = 25;
    static constexpr int RL_BUILDINGS = 26;
    static constexpr int RL_GRASS = 27;
    static constexpr int RL_COLLIDER = 28;
    static constexpr int RL_TERRAIN = 29;
    static constexpr int RL_SECOND_ORNAMENT = 30;
    static constexpr int RL_NORENDER = 31;
};

/// The mask with the bits of these layers, each taken modulo 32.
template <class... Layers>
constexpr int LayerMaskOf(Layers... layers) {
    return static_cast<int>(((1u << (layers & 31)) | ...));
}

} // namespace RUDavado
