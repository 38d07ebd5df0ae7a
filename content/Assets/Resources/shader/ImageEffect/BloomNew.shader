// The steps of bloom. Passes 2 to 5 blur one level each.
shader "Davado/Image/Bloom"
keywords FOR_UI
// Intensity and threshold.
vector _bloomParam = 0.5 0.5 0 0
vector _scaler = 0 0 0 0
vector _coeff = 0.35 0.35 0 0
texture _MainTex0 = black
texture _MainTex1 = black
#include "ImageEffect.glsl"

pass "Resample" {
    manual
    vertex {
        void main() { FullScreenVertex(); }
    }
    fragment {
        void main() {
            vec2 texel = _MainTex_Texel.xy;
            vec2 other = vec2(texel.x, -texel.y);
            outColor = (Frame(vUv + texel) + Frame(vUv - texel) + Frame(vUv + other) + Frame(vUv - other)) * 0.25;
        }
    }
}

pass "Extract" {
    manual
    vertex {
        void main() { FullScreenVertex(); }
    }
    fragment {
        void main() {
            const float kGain = 4.0;
            vec3 color = Frame(vUv).rgb;
            float brightest = max(max(color.r, color.g), max(color.b, 1e-4));
            outColor = vec4(color / brightest * max(brightest - _bloomParam.y, 0.0) * _bloomParam.x * kGain, 1.0);
        }
    }
}

pass "Blur0" {
    manual
    vertex {
        void main() { FullScreenVertex(); }
    }
    fragment {
        void main() { outColor = BlurAlong(_scaler.xy * 1.0); }
    }
}

pass "Blur1" {
    manual
    vertex {
        void main() { FullScreenVertex(); }
    }
    fragment {
        void main() { outColor = BlurAlong(_scaler.xy * 1.5); }
    }
}

pass "Blur2" {
    manual
    vertex {
        void main() { FullScreenVertex(); }
    }
    fragment {
        void main() { outColor = BlurAlong(_scaler.xy * 1.5); }
    }
}

pass "Blur3" {
    manual
    vertex {
        void main() { FullScreenVertex(); }
    }
    fragment {
        void main() { outColor = BlurAlong(_scaler.xy * 1.5); }
    }
}

pass "Combine" {
    manual
    vertex {
        void main() { FullScreenVertex(); }
    }
    fragment {
        void main() { outColor = texture(_MainTex0, vUv) * _coeff.x + texture(_MainTex1, vUv) * _coeff.y; }
    }
}

pass "Compose" {
    manual
    vertex {
        void main() { FullScreenVertex(); }
    }
    fragment {
        void main() {
            vec3 glow = texture(_MainTex1, vUv).rgb;
            outColor = Frame(vUv) + vec4(glow, 0.0);
        #ifdef FOR_UI
            // The picture is laid over a dialog by its alpha, so the glow must cover too.
            outColor.a = max(outColor.a, max(glow.r, max(glow.g, glow.b)));
        #endif
        }
    }
}
