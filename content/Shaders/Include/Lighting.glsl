// Matte lighting. Normals are of unit length and in world space.

vec3 PointLighting(vec3 worldPosition, vec3 normal) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < int(uToLight.w); ++i) {
        vec3 toLight = uPointLights[i].xyz - worldPosition;
        float squared = max(dot(toLight, toLight), 1e-6);
        float fade = saturate(1.0 - squared * uPointLights[i].w);
        sum += uPointLightColors[i].rgb * (fade * fade * saturate(dot(normal, toLight) * inversesqrt(squared)));
    }
    return sum;
}

vec3 SunAndAmbient(vec3 normal) {
    return uAmbientLight.rgb + uLightColor.rgb * saturate(dot(normal, uToLight.xyz));
}

#ifdef FRAGMENT
// `uv` is Tiled(aUv1, uLightMapTiling). A mid-gray texel leaves the surface's colour as it is.
vec3 LightMap(vec2 uv) {
    return texture(uLightMap, uv).rgb * 2.0;
}
#endif
