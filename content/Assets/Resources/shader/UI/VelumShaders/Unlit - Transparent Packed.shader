shader "Unlit/Transparent Packed"
define PACKED
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
