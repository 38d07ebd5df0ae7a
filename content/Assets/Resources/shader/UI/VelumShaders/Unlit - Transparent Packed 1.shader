shader "Hidden/Unlit/Transparent Packed 1"
define PACKED
define CLIP_COUNT 1
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
