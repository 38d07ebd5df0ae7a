// Drains the frame's colours.
shader "Davado/Image/Dead Gray"
float _GrayFactor = 0
#include "ImageEffect.glsl"

pass "Gray" {
    vertex {
        void main() { FullScreenVertex(); }
    }
    fragment {
        void main() {
            vec3 color = Frame(vUv).rgb;
            outColor = vec4(mix(color, vec3(Luminance(color)), saturate(_GrayFactor)), 1.0);
        }
    }
}
