// Put in front of every stage of every shader.

precision highp float;
precision highp int;
precision highp sampler2D;

// Laid out as the struct ViewUniforms.
layout(std140) uniform View {
    mat4 uView;
    mat4 uProjection;
    mat4 uViewProjection;
    vec4 uCameraPosition;      // w: 1 in an orthographic view
    vec4 uClipPlanes;          // near, far
    vec4 uTargetSize;          // 1 / width, 1 / height, width, height
    vec4 uTime;                // game seconds, frame seconds, unscaled seconds
    vec4 uFogColor;
    vec4 uFog;                 // start, 1 / (end - start), density, mode (0 is off)
    vec4 uAmbientLight;
    vec4 uToLight;             // towards the directional light; w: the number of point lights
    vec4 uLightColor;
    vec4 uPointLights[8];      // position; w: 1 / range squared
    vec4 uPointLightColors[8];
};

uniform mat4 uModel;
uniform mat4 uInverseModel;
uniform mat4 uProjector;       // from the world to -1..1 in the box of the projector that draws
uniform sampler2D uLightMap;
uniform vec4 uLightMapTiling;

#define saturate(x) clamp(x, 0.0, 1.0)

vec2 Tiled(vec2 uv, vec4 tiling) {
    return uv * tiling.xy + tiling.zw;
}

float Luminance(vec3 color) {
    return dot(color, vec3(0.299, 0.587, 0.114));
}

// The unit direction from a world position to the camera.
vec3 ToCamera(vec3 worldPosition) {
    vec3 backwards = vec3(uView[0].z, uView[1].z, uView[2].z);
    return normalize(mix(uCameraPosition.xyz - worldPosition, backwards, uCameraPosition.w));
}

// Metres ahead of the camera, for a value read from its depth texture.
float DepthToDistance(float depth, float near, float far) {
    return near * far / (far - depth * (far - near));
}

#ifdef VERTEX

#define varying out

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aTangent;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aUv0;
layout(location = 5) in vec2 aUv1;
layout(location = 6) in vec2 aUv2;
layout(location = 7) in vec2 aUv3;

// Lets later passes over a surface meet its depth exactly.
invariant gl_Position;

#ifdef SKINNED
layout(location = 8) in ivec4 aBoneIndices;
layout(location = 9) in vec4 aBoneWeights;
uniform sampler2D uBones;

mat4 BoneMatrix(int bone) {
    int row = clamp(bone, 0, textureSize(uBones, 0).y - 1);
    return mat4(texelFetch(uBones, ivec2(0, row), 0), texelFetch(uBones, ivec2(1, row), 0),
                texelFetch(uBones, ivec2(2, row), 0), texelFetch(uBones, ivec2(3, row), 0));
}

mat4 SkinMatrix() {
    if (dot(aBoneWeights, vec4(1.0)) <= 0.0)
        return mat4(1.0);
    return BoneMatrix(aBoneIndices.x) * aBoneWeights.x + BoneMatrix(aBoneIndices.y) * aBoneWeights.y +
           BoneMatrix(aBoneIndices.z) * aBoneWeights.z + BoneMatrix(aBoneIndices.w) * aBoneWeights.w;
}
#else
mat4 SkinMatrix() {
    return mat4(1.0);
}
#endif

// The vertex after skinning. What a shader does not use costs nothing.
struct Vertex {
    vec3 objectPosition;
    vec3 objectNormal;
    vec3 worldPosition;
    vec3 worldNormal;
    vec4 worldTangent;
    vec4 clipPosition;
};

vec4 WorldToClip(vec3 worldPosition) {
    return uViewProjection * vec4(worldPosition, 1.0);
}

// The cofactors keep a normal at right angles to its surface under uneven scale.
vec3 TransformNormal(mat3 m, vec3 normal) {
    mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    return normalize(cofactors * normal) * (dot(m[0], cofactors[0]) < 0.0 ? -1.0 : 1.0);
}

Vertex ReadVertex() {
    mat4 skin = SkinMatrix();
    Vertex v;
    v.objectPosition = (skin * vec4(aPosition, 1.0)).xyz;
    v.objectNormal = normalize(mat3(skin) * aNormal);
    v.worldPosition = (uModel * vec4(v.objectPosition, 1.0)).xyz;
    v.worldNormal = TransformNormal(mat3(uModel), v.objectNormal);
    v.worldTangent = vec4(normalize(mat3(uModel) * (mat3(skin) * aTangent.xyz)), aTangent.w);
    v.clipPosition = WorldToClip(v.worldPosition);
    return v;
}

#else

#define varying in

layout(location = 0) out vec4 outColor;

#endif
