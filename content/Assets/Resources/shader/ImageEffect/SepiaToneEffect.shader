// Turns the frame brown, like an old photograph.
shader "Davado/Image/Sepia Tone"
float _Gloss = 1
#include "ImageEffect.glsl"

pass "Sepia" {
    vertex {
        void main() { FullScreenVertex(); }
    }
    fragment {
        void main() {
            vec3 color = Frame(vUv).rgb;
            outColor = vec4(mix(color, Luminance(color) * vec3(1.15, 0.95, 0.7) + vec3(0.08, 0.03, 0.0), saturate(_Gloss)), 1.0);
        }
    }
}
