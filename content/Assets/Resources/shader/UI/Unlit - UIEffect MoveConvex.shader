shader "Unlit/UIEffect MoveConvex"
define BULGE
float _Process = 0
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
