shader "Hidden/Unlit/Transparent Colored 1"
define CLIP_COUNT 1
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
