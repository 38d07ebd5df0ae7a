shader "Hidden/Unlit/Premultiplied Colored (TextureClip)"
define PREMULTIPLIED
define CLIP_COUNT 3
define ALWAYS_MASKED
#include "WidgetState.glsl"
blend One OneMinusSrcAlpha
#include "WidgetPass.glsl"
