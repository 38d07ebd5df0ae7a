shader "Unlit/Transparent Masked"
define MASKED
texture _Mask = white
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
