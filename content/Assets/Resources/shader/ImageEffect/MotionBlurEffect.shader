// Smears the frame away from `_Center`, over the share `_Offset` of the way.
shader "Davado/Image/Motion Blur"
vector _Center = 0.5 0.5 0 0
vector _Offset = 0 0 0 0
#include "ImageEffect.glsl"

pass "Smear" {
    vertex {
        void main() { FullScreenVertex(); }
    }
    fragment {
        void main() { outColor = Smear(_MainTex, vUv, (_Center.xy - vUv) * _Offset.xy); }
    }
}
