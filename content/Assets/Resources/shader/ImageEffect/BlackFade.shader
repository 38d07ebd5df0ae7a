// Darkens the frame by either factor.
shader "Davado/Image/Black Fade"
float _GrayFactor = 0
float _blackFactor = 0
#include "ImageEffect.glsl"

pass "Fade" {
    vertex {
        void main() { FullScreenVertex(); }
    }
    fragment {
        void main() { outColor = vec4(Frame(vUv).rgb * (1.0 - saturate(max(_GrayFactor, _blackFactor))), 1.0); }
    }
}
