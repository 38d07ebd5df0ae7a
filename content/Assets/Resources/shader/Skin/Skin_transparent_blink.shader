// The blinking look.
shader "Davado/Model/Blink"
queue 3000
keywords CULL_BLEND_ON
texture _MainTex = white
float _BlinkA_Alpha = 1

common {
    #include "Surface.glsl"
}

pass "Surface" {
    blend SrcAlpha OneMinusSrcAlpha
    vertex {
        void main() { SurfaceVertex(); }
    }
    fragment {
        void main() { outColor = vec4(ThroughAir(LitMainColor()), saturate(_BlinkA_Alpha)); }
    }
}

#include "ShadowCasterPass.glsl"
