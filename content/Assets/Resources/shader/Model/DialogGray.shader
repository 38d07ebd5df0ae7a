// The gray look.
shader "Davado/Model/Gray"
keywords CULL_BLEND_ON
texture _MainTex = white

common {
    #include "Surface.glsl"
}

pass "Surface" {
    cull Off
    vertex {
        void main() { SurfaceVertex(); }
    }
    fragment {
        void main() { outColor = vec4(ThroughAir(vec3(Luminance(LitMainColor()))), 1.0); }
    }
}

#include "ShadowCasterPass.glsl"
