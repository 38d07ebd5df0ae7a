shader "Unlit/Transparent Colored(Top)"
#include "WidgetState.glsl"
depthTest Always
#include "WidgetPass.glsl"
