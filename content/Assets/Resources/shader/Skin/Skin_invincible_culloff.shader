// The invincible look: two rims, each the narrower the higher its power.
shader "Davado/Model/Invincible"
keywords CULL_BLEND_ON
texture _MainTex = white
color _RimColor = 1 0.5 0 1
float _RimPower = 2
color _RimColor1 = 1 0.8 0.25 1
float _RimPower1 = 2.5

common {
    #include "Surface.glsl"
}

pass "Surface" {
    cull Off
    vertex {
        void main() { SurfaceVertex(); }
    }
    fragment {
        void main() {
            // Widened, so that flat faces glow too.
            float outline = mix(0.35, 1.0, Outline(SurfaceNormal()));
            vec3 glow = _RimColor.rgb * pow(outline, _RimPower) + _RimColor1.rgb * pow(outline, _RimPower1);
            outColor = vec4(ThroughAir(LitMainColor() + glow), 1.0);
        }
    }
}

#include "ShadowCasterPass.glsl"
