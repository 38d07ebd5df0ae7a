// The start of an image effect: its input, and what every pass needs. A pass adds
// `vertex { void main() { FullScreenVertex(); } }` and its fragment stage.

texture _MainTex = white

common {
    #include "FullScreen.glsl"

    #ifdef FRAGMENT
    vec4 Frame(vec2 uv) {
        return texture(_MainTex, uv);
    }

    // A bell of nine taps, read as five. `stride` is in texels.
    vec4 BlurAlong(vec2 stride) {
        vec2 texel = stride * _MainTex_Texel.xy;
        return Frame(vUv) * 0.2270270 + (Frame(vUv + texel * 1.3846154) + Frame(vUv - texel * 1.3846154)) * 0.3162162 +
               (Frame(vUv + texel * 3.2307692) + Frame(vUv - texel * 3.2307692)) * 0.0702703;
    }

    // The mean of the picture on the way from `uv` to `uv + reach`.
    vec4 Smear(sampler2D picture, vec2 uv, vec2 reach) {
        const int kTaps = 10;
        vec4 sum = vec4(0.0);
        for (int i = 0; i < kTaps; ++i)
            sum += texture(picture, uv + reach * (float(i) / float(kTaps - 1)));
        return sum / float(kTaps);
    }
    #endif
}
