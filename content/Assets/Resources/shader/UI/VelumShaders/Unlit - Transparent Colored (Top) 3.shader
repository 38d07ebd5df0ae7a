shader "Hidden/Unlit/Transparent Colored (Top) 3"
define CLIP_COUNT 3
#include "WidgetState.glsl"
depthTest Always
#include "WidgetPass.glsl"
