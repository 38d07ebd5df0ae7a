shader "Unlit/Text ZWrite"
define GLYPHS
#include "WidgetState.glsl"
define WRITES_DEPTH
depthWrite On
#include "WidgetPass.glsl"
