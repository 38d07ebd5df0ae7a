// The body of the lit and the unlit surface shader.

keywords CUTOUT VERTEX_COLOR
texture _MainTex = white
color _Color = 1 1 1 1
float _Cutoff = 0.5
float _SrcBlend = 1
float _DstBlend = 0
float _DepthWrite = 1
float _Cull = 2

pass "Surface" {
    blend [_SrcBlend] [_DstBlend]
    depthWrite [_DepthWrite]
    cull [_Cull]
    common {
        #include "Fog.glsl"
        #include "Lighting.glsl"
        varying vec4 vUvs;
        varying vec4 vColor;
        varying vec4 vPositionAndFog;
        varying vec3 vNormal;
    }
    vertex {
        void main() {
            Vertex v = ReadVertex();
            gl_Position = v.clipPosition;
            vUvs = vec4(Tiled(aUv0, _MainTex_Tiling), Tiled(aUv1, uLightMapTiling));
            vColor = aColor;
            vPositionAndFog = vec4(v.worldPosition, FogDistance(v.worldPosition));
            vNormal = v.worldNormal;
        }
    }
    fragment {
        void main() {
            vec4 color = texture(_MainTex, vUvs.xy, _MainTex_Bias) * _Color;
        #ifdef VERTEX_COLOR
            color *= vColor;
        #endif
        #ifdef CUTOUT
            if (color.a < _Cutoff)
                discard;
        #endif
        #ifdef LIT
            vec3 normal = normalize(gl_FrontFacing ? vNormal : -vNormal);
            #ifdef LIGHT_MAP
            vec3 light = LightMap(vUvs.zw);
            #else
            vec3 light = SunAndAmbient(normal);
            #endif
            #if DETAIL_LEVEL >= 300
            light += PointLighting(vPositionAndFog.xyz, normal);
            #endif
            color.rgb *= light;
        #endif
            outColor = vec4(ApplyFog(color.rgb, vPositionAndFog.w), color.a);
        }
    }
}

#include "ShadowCasterPass.glsl"
