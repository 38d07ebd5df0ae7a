// For characters, monsters and weapons. It answers to the material effects, dyes, element looks and both shadows.
shader "Davado/Character"
keywords CUTOUT FLASH _ALPHABLEND SHADOW_ON CULL_BLEND_ON
texture _MainTex = white
color _Color = 1 1 1 1
texture _Normal = normal
float _Cutoff = 0.5
float _Cull = 2

// Dyes: the mask's red takes the first colour, its green the second; its blue says where the surface gleams.
texture _ChannelTex = white
color _tintColor1 = 1 1 1 1
color _tintColor2 = 1 1 1 1

// Element looks. The rim's width is 0 to 1; type 0 adds its colour, any other paints over.
float _WRimWidth = 0
float _WExcessiveType = 0
color _WRimColor = 0 0 0 1
// How much the surface glows by itself.
float _WIlluminate = 0
// The gleam's strength, and its tightness.
float _Specularlluminate = 0
float _SpecularlluminateFactor = 16

// How much of the sun the self shadow takes.
float _shadowFactor = 0.7

// Written by the material effects.
float _GlobalDark = 1
texture _FlashMap = black
float _flash = 0
float _BlendFactor = 1
float _alpha = 1
float _UESrcBlend = 1
float _UEDstBlend = 0

common {
    #include "Surface.glsl"
    #include "Stipple.glsl"
}

pass "Surface" {
    blend [_UESrcBlend] [_UEDstBlend]
    cull [_Cull]
    vertex {
        void main() { SurfaceVertex(); }
    }
    fragment {
        uniform mat4 _ViewProjectionMat;
        uniform sampler2D _DepthMap;

        float Sunlit() {
        #ifdef SHADOW_ON
            const float kNormalOffset = 0.01;
            const float kDepthBias = 0.004;
            vec3 place = (_ViewProjectionMat * vec4(vWorldPosition + SurfaceNormal() * kNormalOffset, 1.0)).xyz;
            bool inMap = place == saturate(place);
            if (inMap && texture(_DepthMap, place.xy).r < place.z - kDepthBias)
                return 1.0 - saturate(_shadowFactor);
        #endif
            return 1.0;
        }

        vec3 WithRim(vec3 color, float outline) {
            float rim = _WRimWidth > 0.0 ? smoothstep(1.0 - _WRimWidth, 1.0, outline) * _WRimColor.a : 0.0;
            return _WExcessiveType < 0.5 ? color + _WRimColor.rgb * rim : mix(color, _WRimColor.rgb, rim);
        }

        void main() {
            vec4 albedo = MainColor() * _Color;
            vec3 mask = texture(_ChannelTex, vUvs.xy).rgb;
            vec3 normal = BumpedNormal(texture(_Normal, vUvs.xy).rgb);
            float sunlit = Sunlit();
        #ifdef CUTOUT
            if (albedo.a < _Cutoff)
                discard;
        #endif
            albedo.rgb *= mix(vec3(1.0), _tintColor1.rgb, mask.r) * mix(vec3(1.0), _tintColor2.rgb, mask.g);

            vec3 halfway = normalize(ToSun() + ToCamera(vWorldPosition));
            float gleam = pow(saturate(dot(normal, halfway)), max(_SpecularlluminateFactor, 1.0));
            vec3 color = albedo.rgb * (CharacterLight(normal, sunlit) + _WIlluminate);
            color += gleam * _Specularlluminate * mask.b * sunlit;
            color = WithRim(color, Outline(normal)) * _GlobalDark;
        #ifdef FLASH
            color += texture(_FlashMap, (mat3(uView) * normal).xy * 0.49 + 0.5).rgb * _flash;
        #endif

        #ifdef _ALPHABLEND
            // An opaque material's alpha may mean anything, so the fade alone counts.
            float opacity = saturate(_BlendFactor);
        #else
            float opacity = albedo.a * saturate(_alpha);
            if (_UEDstBlend == 0.0)
                Stipple(_alpha);
        #endif
            outColor = vec4(ThroughAir(color), opacity);
        }
    }
}

#include "ShadowCasterPass.glsl"
