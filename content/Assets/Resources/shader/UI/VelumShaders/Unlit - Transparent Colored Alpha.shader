shader "Unlit/Transparent Colored Alpha"
define SEPARATE_ALPHA
texture _AlphaTex = white
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
