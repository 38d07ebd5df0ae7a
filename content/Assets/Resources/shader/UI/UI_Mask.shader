shader "UE/UI/UI_mask"
define MASKED
texture _Mask = white
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
