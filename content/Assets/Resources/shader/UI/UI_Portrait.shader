shader "UE/UI/UI_Portrait"
define MASKED
texture _Mask = white
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
