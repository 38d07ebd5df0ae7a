shader "Unlit/Text Dynamic (Top)"
define GLYPHS
#include "WidgetState.glsl"
depthTest Always
#include "WidgetPass.glsl"
