shader "Host/Particle Blended"
blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
#include "HostParticle.glsl"
