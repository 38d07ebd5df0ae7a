// Burns a surface away, darkest pattern first: whole at factor 0, gone at 1. It follows `_DissolveRandFactor`, or with
// one of the two keywords a front that `_DissolveUpDownFactor` moves through `_DissolveSpan`.
shader "Davado/Model/Dissolve"
keywords TOP_2_BOTTOM BOTTOM_2_TOP CULL_BLEND_ON
texture _MainTex = white
texture _ChannelTex = gray
float _DissolveRandFactor = 0
float _DissolveUpDownFactor = 0
// The lowest and the highest point in the world.
vector _DissolveSpan = 0 2 0 0

// The glowing edge: its width in the pattern's values, its colours at the hole and away from it, and its brightness.
float _StartFactor = 0.06
color _DissolveColor = 1 0.9 0.55 1
color _DissolveBackColor = 1 0.65 0 1
float _Illuminate = 20
// The width of the charred band behind the edge, in edge widths.
float _ParamFactor = 1.35
// Laid over the whole surface by its alpha.
color _BlendColor = 0 0 0 0

common {
    #include "Surface.glsl"
}

pass "Surface" {
    cull Off
    vertex {
        void main() { SurfaceVertex(); }
    }
    fragment {
        // When this point goes, from 0 to 1, and how far the dissolve has come.
        vec2 TurnAndProgress() {
            float pattern = texture(_ChannelTex, vUvs.xy).r;
        #if defined(TOP_2_BOTTOM) || defined(BOTTOM_2_TOP)
            const float kRaggedness = 0.2;
            float height = saturate((vWorldPosition.y - _DissolveSpan.x) / max(_DissolveSpan.y - _DissolveSpan.x, 1e-4));
            #ifdef TOP_2_BOTTOM
            height = 1.0 - height;
            #endif
            return vec2(mix(height, pattern, kRaggedness), _DissolveUpDownFactor);
        #else
            return vec2(pattern, _DissolveRandFactor);
        #endif
        }

        void main() {
            vec3 color = mix(LitMainColor(), _BlendColor.rgb, _BlendColor.a);
            float edge = max(_StartFactor, 1e-4);
            float charred = max(edge * _ParamFactor, 1e-4);
            // The front starts short of 0 by both bands, so that factor 0 shows neither.
            vec2 state = TurnAndProgress();
            float ahead = state.x - mix(-edge - charred, 1.0, state.y);
            if (ahead <= 0.0)
                discard;

            vec3 glow = mix(_DissolveColor.rgb, _DissolveBackColor.rgb, saturate(ahead / edge)) * (1.0 + _Illuminate * 0.05);
            color = ahead < edge ? glow : color * saturate((ahead - edge) / charred);
            outColor = vec4(ThroughAir(color), 1.0);
        }
    }
}
