shader "Hidden/Unlit/Transparent Packed 2"
define PACKED
define CLIP_COUNT 2
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
