shader "Hidden/Unlit/Text (TextureClip)"
define GLYPHS
define CLIP_COUNT 3
define ALWAYS_MASKED
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
