shader "Hidden/Unlit/Transparent Packed 3"
define PACKED
define CLIP_COUNT 3
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
