shader "Hidden/Unlit/Transparent Colored 3D Texture 2"
define SCENE_PICTURE
define CLIP_COUNT 2
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
