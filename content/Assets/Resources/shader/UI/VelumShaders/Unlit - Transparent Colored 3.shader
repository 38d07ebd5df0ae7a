shader "Hidden/Unlit/Transparent Colored 3"
define CLIP_COUNT 3
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
