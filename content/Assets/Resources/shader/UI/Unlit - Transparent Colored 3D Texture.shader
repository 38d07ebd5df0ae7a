shader "Unlit/Transparent Colored 3D Texture"
define SCENE_PICTURE
#include "WidgetState.glsl"
#include "WidgetPass.glsl"
