// The hue is degrees and the contrast a factor; saturation, value and temperature are offsets of about -1 to 1.
shader "Davado/Image/Color Grading"
keywords INVERT_ON TEMPERATURE_ON
float _Hue = 0
float _Saturation = 0
float _Value = 0
float _Contrast = 1
float _temperature = 0
#include "ImageEffect.glsl"

pass "Grade" {
    vertex {
        void main() { FullScreenVertex(); }
    }
    fragment {
        // About the axis on which the grays lie.
        vec3 TurnHue(vec3 color, float angle) {
            const vec3 kAxis = vec3(0.57735027);
            return color * cos(angle) + cross(kAxis, color) * sin(angle) + kAxis * dot(kAxis, color) * (1.0 - cos(angle));
        }

        void main() {
            vec3 color = TurnHue(Frame(vUv).rgb, radians(_Hue));
            color = mix(vec3(Luminance(color)), color, max(1.0 + _Saturation, 0.0)) * max(1.0 + _Value, 0.0);
            color = (color - 0.5) * _Contrast + 0.5;
        #ifdef TEMPERATURE_ON
            color *= 1.0 + vec3(0.3, 0.05, -0.3) * _temperature;
        #endif
            color = saturate(color);
        #ifdef INVERT_ON
            color = 1.0 - color;
        #endif
            outColor = vec4(color, 1.0);
        }
    }
}
