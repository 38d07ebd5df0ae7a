// The vertex stage and the light that characters, scenery and the material effects share. A `vertex` block needs
// only `void main() { SurfaceVertex(); }`. The shader declares `_MainTex`.

#include "Fog.glsl"
#include "Lighting.glsl"
#include "SkyBlend.glsl"

varying vec4 vUvs; // of the main texture, and of the light map
varying vec3 vWorldPosition;
varying vec3 vNormal;
varying vec4 vTangent;
varying float vAhead;

// The scene's light for characters. Until a scene has set it, the level's own lights count.
uniform vec4 _sunDir;
uniform vec4 _DiffuseColor;
uniform vec4 _DiffuseBackColor;
uniform float _DiffuseFactor;

#ifdef VERTEX
void SurfaceVertex() {
    Vertex v = ReadVertex();
    gl_Position = v.clipPosition;
    vUvs = vec4(Tiled(aUv0, _MainTex_Tiling), Tiled(aUv1, uLightMapTiling));
    vWorldPosition = v.worldPosition;
    vNormal = v.worldNormal;
    vTangent = dot(aTangent.xyz, aTangent.xyz) > 0.0 ? v.worldTangent : vec4(0.0);
    vAhead = FogDistance(v.worldPosition);
}
#else
vec4 MainColor() {
    return texture(_MainTex, vUvs.xy, _MainTex_Bias);
}

vec3 SurfaceNormal() {
    return normalize(gl_FrontFacing ? vNormal : -vNormal);
}

// `texel` is from a tangent-space normal map. Without tangents it changes nothing.
vec3 BumpedNormal(vec3 texel) {
    vec3 normal = SurfaceNormal();
    vec3 bump = texel * 2.0 - 1.0;
    return normalize(vTangent.xyz * bump.x + cross(normal, vTangent.xyz) * vTangent.w * bump.y + normal * max(bump.z, 0.01));
}

// 0 where the surface faces the camera, 1 at its outline.
float Outline(vec3 normal) {
    return 1.0 - saturate(abs(dot(normal, ToCamera(vWorldPosition))));
}

bool HasSceneLight() {
    return _DiffuseFactor > 0.0 && dot(_sunDir.xyz, _sunDir.xyz) > 0.0;
}

vec3 ToSun() {
    return HasSceneLight() ? -normalize(_sunDir.xyz) : uToLight.xyz;
}

// `sunlit` is 0 in shadow.
vec3 CharacterLight(vec3 normal, float sunlit) {
    float facing = saturate(dot(normal, ToSun())) * sunlit;
    vec3 light = HasSceneLight() ? mix(_DiffuseBackColor.rgb, _DiffuseColor.rgb, facing) * _DiffuseFactor
                                 : uAmbientLight.rgb + uLightColor.rgb * facing;
#if DETAIL_LEVEL >= 300
    light += PointLighting(vWorldPosition, normal);
#endif
    return light;
}

vec3 LitMainColor() {
    return MainColor().rgb * CharacterLight(SurfaceNormal(), 1.0);
}

// The last step: fog, and the sky.
vec3 ThroughAir(vec3 color) {
    return BlendIntoSky(ApplyFog(color, vAhead), vAhead);
}
#endif
