shader "Unlit/Transparent Colored (Packed) (TextureClip)"
define PACKED
define CLIP_COUNT 3
define ALWAYS_MASKED
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
