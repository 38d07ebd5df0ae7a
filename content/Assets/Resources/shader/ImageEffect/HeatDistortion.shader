// Shifts the frame by drifting noise.
shader "Davado/Image/Heat Distortion"
texture _NoiseTex = gray
float _HeatTime = 0.2
float _HeatForce = 0.03
float _HeatScale = 1
float _RealTime = 0
#include "ImageEffect.glsl"

pass "Heat" {
    vertex {
        void main() { FullScreenVertex(); }
    }
    fragment {
        void main() {
            float drift = _RealTime * _HeatTime;
            vec2 uv = vUv * _HeatScale;
            vec2 push = texture(_NoiseTex, uv - vec2(0.0, drift)).rg + texture(_NoiseTex, uv + vec2(drift * 0.4, 0.3)).gr - 1.0;
            outColor = Frame(vUv + push * _HeatForce);
        }
    }
}
