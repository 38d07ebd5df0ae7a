// The environment's fog. Pass `FogDistance` from the vertex to the fragment stage.

float FogDistance(vec3 worldPosition) {
    return -(uView * vec4(worldPosition, 1.0)).z;
}

// 0 in clear air, 1 where only fog is seen.
float FogAmount(float metres) {
    if (uFog.w < 1.5)
        return saturate((metres - uFog.x) * uFog.y) * uFog.w;
    float thickness = max(metres * uFog.z, 0.0);
    return 1.0 - exp(uFog.w < 2.5 ? -thickness : -thickness * thickness);
}

vec3 ApplyFog(vec3 color, float metres) {
    return mix(color, uFogColor.rgb, FogAmount(metres));
}
