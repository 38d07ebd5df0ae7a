shader "Unlit/Transparent Colored"
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
