// Lays a throbbing picture over the frame.
shader "Davado/Image/Bad Hurt"
texture _BloodTex = clear
#include "ImageEffect.glsl"

pass "Blood" {
    vertex {
        void main() { FullScreenVertex(); }
    }
    fragment {
        void main() {
            vec4 blood = texture(_BloodTex, vUv);
            outColor = vec4(mix(Frame(vUv).rgb, blood.rgb, blood.a * (0.85 + 0.15 * sin(uTime.z * 5.0))), 1.0);
        }
    }
}
