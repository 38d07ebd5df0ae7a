shader "Hidden/Unlit/Transparent Colored (Top) 2"
define CLIP_COUNT 2
#include "WidgetState.glsl"
depthTest Always
#include "WidgetPass.glsl"
