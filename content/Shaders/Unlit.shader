shader "Host/Unlit"
#include "HostSurface.glsl"
