shader "Hidden/Unlit/Text 2"
define GLYPHS
define CLIP_COUNT 2
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
