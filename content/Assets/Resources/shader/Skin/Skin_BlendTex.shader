// Coats a model with `_BlendTex`, and with a sheen looked up in `_toonramp` by the way the surface faces the camera.
shader "Davado/Model/Blend Texture"
keywords CULL_BLEND_ON
texture _MainTex = white
texture _BlendTex = gray
texture _toonramp = black
// The coat's brightness, and how much it covers once `_Process` has reached 1.
float _BlendTexValue = 2
float _BlendTexAlpha = 0.6
float _Process = 0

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
            vec3 normal = SurfaceNormal();
            vec3 sheen = texture(_toonramp, (mat3(uView) * normal).xy * 0.49 + 0.5).rgb;
            vec3 coat = texture(_BlendTex, vUvs.xy).rgb * (0.25 + sheen * 0.5) * _BlendTexValue;
            outColor = vec4(ThroughAir(mix(LitMainColor(), coat, saturate(_BlendTexAlpha) * saturate(_Process))), 1.0);
        }
    }
}

#include "ShadowCasterPass.glsl"
