shader "Unlit/Transparent Colored ZWrite"
#include "WidgetState.glsl"
define WRITES_DEPTH
depthWrite On
#include "WidgetPass.glsl"
