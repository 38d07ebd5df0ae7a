// As `_TimeFactor` goes from 0 to 1, the frozen frame rushes away into black, and the live one comes out of it.
shader "Davado/Image/Time Walk"
texture _FreezeTex = black
float _TimeFactor = 0
#include "ImageEffect.glsl"

pass "Walk" {
    vertex {
        void main() { FullScreenVertex(); }
    }
    fragment {
        void main() {
            float time = saturate(_TimeFactor);
            float depth = 1.0 - abs(time * 2.0 - 1.0);
            vec2 reach = (0.5 - vUv) * depth * 0.5;
            vec3 color = time < 0.5 ? Smear(_FreezeTex, vUv, reach).rgb : Smear(_MainTex, vUv, reach).rgb;
            outColor = vec4(color * (1.0 - depth * depth * depth), 1.0);
        }
    }
}
