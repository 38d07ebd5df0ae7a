shader "Hidden/Unlit/Premultiplied Colored 3"
define PREMULTIPLIED
define CLIP_COUNT 3
#include "WidgetState.glsl"
blend One OneMinusSrcAlpha
#include "WidgetPass.glsl"
