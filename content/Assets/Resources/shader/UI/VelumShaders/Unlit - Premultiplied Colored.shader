shader "Unlit/Premultiplied Colored"
define PREMULTIPLIED
#include "WidgetState.glsl"
blend One OneMinusSrcAlpha
#include "WidgetPass.glsl"
