// Darkens the surfaces on which the casters' silhouettes in `_ShadowTex` fall.
shader "Davado/Shadow/Receiver"
texture _ShadowTex = white
float _Strength = 0.5

pass "Shadow" {
    blend DstColor Zero Zero One
    depthWrite Off
    depthOffset -1 -1
    common {
        #include "Fog.glsl"
        uniform mat4 _ProjectorMatrix;
        varying vec3 vInMap;
        varying vec2 vFacingAndFog;
    }
    vertex {
        void main() {
            Vertex v = ReadVertex();
            gl_Position = v.clipPosition;
            vInMap = (_ProjectorMatrix * vec4(v.worldPosition, 1.0)).xyz;
            vec3 alongLight = normalize(vec3(_ProjectorMatrix[0].z, _ProjectorMatrix[1].z, _ProjectorMatrix[2].z));
            vFacingAndFog = vec2(dot(v.worldNormal, -alongLight), FogDistance(v.worldPosition));
        }
    }
    fragment {
        void main() {
            vec2 texel = _ShadowTex_Texel.xy;
            float lit = texture(_ShadowTex, vInMap.xy + texel).r + texture(_ShadowTex, vInMap.xy - texel).r +
                        texture(_ShadowTex, vInMap.xy + vec2(texel.x, -texel.y)).r +
                        texture(_ShadowTex, vInMap.xy + vec2(-texel.x, texel.y)).r;
            float shadow = 1.0 - lit * 0.25;

            // None beside the map, on the sun's side of it or on faces turned away, and less and less far behind it.
            if (vInMap.xy != saturate(vInMap.xy) || vInMap.z < 0.0)
                shadow = 0.0;
            shadow *= smoothstep(0.0, 0.1, vFacingAndFog.x) * (1.0 - smoothstep(1.0, 1.5, vInMap.z));
            shadow *= 1.0 - FogAmount(vFacingAndFog.y);
            outColor = vec4(vec3(1.0 - shadow * _Strength), 1.0);
        }
    }
}
