shader "Unlit/UIEffect MoveConvexFlash"
define FLASH
float _Process = 0
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
