shader "Hidden/Unlit/Transparent Colored 2"
define CLIP_COUNT 2
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
