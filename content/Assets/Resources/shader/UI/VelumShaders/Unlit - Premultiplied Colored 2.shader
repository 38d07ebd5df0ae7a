shader "Hidden/Unlit/Premultiplied Colored 2"
define PREMULTIPLIED
define CLIP_COUNT 2
#include "WidgetState.glsl"
blend One OneMinusSrcAlpha
#include "WidgetPass.glsl"
