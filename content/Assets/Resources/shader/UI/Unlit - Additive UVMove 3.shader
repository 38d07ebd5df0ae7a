shader "Unlit/Additive UVMove 3"
define CLIP_COUNT 3
#include "WidgetLight.glsl"
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
