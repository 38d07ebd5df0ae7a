shader "Hidden/Unlit/Premultiplied Colored 1"
define PREMULTIPLIED
define CLIP_COUNT 1
#include "WidgetState.glsl"
blend One OneMinusSrcAlpha
#include "WidgetPass.glsl"
