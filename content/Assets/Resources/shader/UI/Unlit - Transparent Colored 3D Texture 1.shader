shader "Hidden/Unlit/Transparent Colored 3D Texture 1"
define SCENE_PICTURE
define CLIP_COUNT 1
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
