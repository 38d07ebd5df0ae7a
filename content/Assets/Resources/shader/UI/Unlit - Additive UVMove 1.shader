shader "Unlit/Additive UVMove 1"
define CLIP_COUNT 1
#include "WidgetLight.glsl"
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
