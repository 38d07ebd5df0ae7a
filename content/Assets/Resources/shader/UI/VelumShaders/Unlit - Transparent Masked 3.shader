shader "Hidden/Unlit/Transparent Masked 3"
define MASKED
texture _Mask = white
define CLIP_COUNT 3
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
