shader "Hidden/Unlit/Transparent Colored (TextureClip)"
define CLIP_COUNT 3
define ALWAYS_MASKED
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
