shader "Host/Diffuse"
keywords LIGHT_MAP
define LIT
#include "HostSurface.glsl"
