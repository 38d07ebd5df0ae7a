shader "Hidden/Unlit/Transparent Masked 2"
define MASKED
texture _Mask = white
define CLIP_COUNT 2
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
