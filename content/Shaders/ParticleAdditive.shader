shader "Host/Particle Additive"
blend SrcAlpha One Zero One
define ADDITIVE
#include "HostParticle.glsl"
