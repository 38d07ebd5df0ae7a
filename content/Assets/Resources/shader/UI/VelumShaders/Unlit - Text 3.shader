shader "Hidden/Unlit/Text 3"
define GLYPHS
define CLIP_COUNT 3
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
