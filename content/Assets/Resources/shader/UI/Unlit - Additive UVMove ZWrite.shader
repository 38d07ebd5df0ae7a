shader "Unlit/Additive UVMove ZWrite"
#include "WidgetLight.glsl"
#include "WidgetState.glsl"
define WRITES_DEPTH
depthWrite On
#include "WidgetPass.glsl"
