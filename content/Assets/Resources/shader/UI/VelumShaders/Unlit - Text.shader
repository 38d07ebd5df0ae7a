shader "Unlit/Text"
define GLYPHS
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
