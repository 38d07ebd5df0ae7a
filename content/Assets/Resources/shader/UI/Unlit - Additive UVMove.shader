shader "Unlit/Additive UVMove"
#include "WidgetLight.glsl"
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
