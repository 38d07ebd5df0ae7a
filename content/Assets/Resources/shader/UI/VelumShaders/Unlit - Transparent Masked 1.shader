shader "Hidden/Unlit/Transparent Masked 1"
define MASKED
texture _Mask = white
define CLIP_COUNT 1
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
