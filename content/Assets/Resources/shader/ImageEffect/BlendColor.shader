// Mixes the frame with a colour, by that colour's alpha.
shader "Davado/Image/Blend Color"
color _TintColor = 0 0 0 0
#include "ImageEffect.glsl"

pass "Tint" {
    vertex {
        void main() { FullScreenVertex(); }
    }
    fragment {
        void main() { outColor = vec4(mix(Frame(vUv).rgb, _TintColor.rgb, saturate(_TintColor.a)), 1.0); }
    }
}
