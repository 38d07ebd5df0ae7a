// Winds the frame into its middle and darkens it, as `_TimeX` goes from 0 to 1.
shader "Davado/Image/Loading Dungeon"
float _TimeX = 0
#include "ImageEffect.glsl"

pass "Swirl" {
    vertex {
        void main() { FullScreenVertex(); }
    }
    fragment {
        void main() {
            float time = saturate(_TimeX);
            vec2 aspect = vec2(_MainTex_Texel.z * _MainTex_Texel.y, 1.0);
            vec2 away = (vUv - 0.5) * aspect;
            float turn = time * time * 12.0 * saturate(1.0 - length(away));
            vec2 uv = mat2(cos(turn), sin(turn), -sin(turn), cos(turn)) * away / aspect + 0.5;
            vec3 color = Smear(_MainTex, uv, (0.5 - uv) * time * 0.25).rgb;
            outColor = vec4(color * (1.0 - smoothstep(0.6, 1.0, time)), 1.0);
        }
    }
}
