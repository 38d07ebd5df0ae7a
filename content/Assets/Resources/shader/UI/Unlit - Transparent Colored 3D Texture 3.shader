shader "Hidden/Unlit/Transparent Colored 3D Texture 3"
define SCENE_PICTURE
define CLIP_COUNT 3
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
