shader "Hidden/Unlit/Text 1"
define GLYPHS
define CLIP_COUNT 1
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
