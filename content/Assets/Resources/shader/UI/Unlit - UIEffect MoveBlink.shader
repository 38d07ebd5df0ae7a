shader "Unlit/UIEffect MoveBlink"
define BLINK
float _Process = 0
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
