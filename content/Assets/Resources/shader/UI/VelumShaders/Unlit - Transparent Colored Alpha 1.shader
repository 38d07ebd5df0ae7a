shader "Hidden/Unlit/Transparent Colored Alpha 1"
define SEPARATE_ALPHA
texture _AlphaTex = white
define CLIP_COUNT 1
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
