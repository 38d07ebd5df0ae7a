// For terrain, buildings and props. It takes light maps, the scene's colour and rain, fades into the sky, and answers
// to the fades of dynamic buildings.
shader "Davado/Scene"
keywords CUTOUT SEE_THROUGH LIGHT_MAP _ALPHABLEND CULL_BLEND_ON SCENE_COLOR_ON RAIN_ON
texture _MainTex = white
color _Color = 1 1 1 1
texture _Normal = normal
color _Emission = 0 0 0 0
float _Cutoff = 0.5
float _Cull = 2

// Written by the material effects.
float _GlobalDark = 1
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
        uniform vec4 _SceneColor;
        uniform float _XPSceneColor;
        uniform vec4 _CenterPos; // the player in the viewport and its distance; w is 0 while there is none

        // Thins out what stands between the camera and the player.
        float OpacityNearPlayer() {
            const float kRadius = 0.25;
            vec2 away = (gl_FragCoord.xy * uTargetSize.xy - _CenterPos.xy) * vec2(uTargetSize.z * uTargetSize.y, 1.0);
            bool hides = _CenterPos.w > 0.0 && vAhead < _CenterPos.z;
            return hides ? mix(0.3, 1.0, smoothstep(kRadius * 0.6, kRadius, length(away))) : 1.0;
        }

        // Wet ground is darker, and mirrors the air at a slant.
        vec3 Wet(vec3 color, vec3 normal) {
            float exposed = saturate(normal.y);
            return mix(color * (1.0 - 0.3 * exposed), uFogColor.rgb, 0.5 * exposed * pow(Outline(normal), 4.0));
        }

        void main() {
            vec4 albedo = MainColor() * _Color;
            vec3 normal = BumpedNormal(texture(_Normal, vUvs.xy).rgb);
        #ifdef LIGHT_MAP
            vec3 light = LightMap(vUvs.zw);
        #else
            vec3 light = SunAndAmbient(normal);
        #endif
        #if DETAIL_LEVEL >= 300
            light += PointLighting(vWorldPosition, normal);
        #endif
        #ifdef CUTOUT
            if (albedo.a < _Cutoff)
                discard;
        #endif
        #ifdef SEE_THROUGH
            Stipple(OpacityNearPlayer());
        #endif

            vec3 color = (albedo.rgb * light + _Emission.rgb) * _GlobalDark;
        #ifdef RAIN_ON
            color = Wet(color, normal);
        #endif
        #ifdef SCENE_COLOR_ON
            color *= _SceneColor.rgb * _XPSceneColor;
        #endif
        #ifdef _ALPHABLEND
            float opacity = saturate(_BlendFactor);
        #else
            float opacity = albedo.a * saturate(_alpha);
        #endif
            outColor = vec4(ThroughAir(color), opacity);
        }
    }
}

#include "ShadowCasterPass.glsl"
