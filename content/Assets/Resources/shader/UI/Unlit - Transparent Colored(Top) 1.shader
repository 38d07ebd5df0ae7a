shader "Hidden/Unlit/Transparent Colored(Top) 1"
define CLIP_COUNT 1
#include "WidgetState.glsl"
depthTest Always
#include "WidgetPass.glsl"
