// The see-through look of one who is hidden: clear in the middle, and firmer at the outline.
shader "Davado/Model/Transparent"
queue 3000
keywords CULL_BLEND_ON
texture _MainTex = white
float _Opacity = 0.35

common {
    #include "Surface.glsl"
}

pass "Surface" {
    blend SrcAlpha OneMinusSrcAlpha
    vertex {
        void main() { SurfaceVertex(); }
    }
    fragment {
        void main() {
            float opacity = mix(_Opacity, 0.8, pow(Outline(SurfaceNormal()), 2.0));
            outColor = vec4(ThroughAir(LitMainColor()), opacity);
        }
    }
}

#include "ShadowCasterPass.glsl"
