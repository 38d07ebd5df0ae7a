shader "Mobile/Particles/Additive(Top)"
#include "WidgetState.glsl"
blend SrcAlpha One Zero One
depthTest Always
#include "WidgetPass.glsl"
