shader "Unlit/Additive UVMove 2"
define CLIP_COUNT 2
#include "WidgetLight.glsl"
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
