// Fades what nears the far plane into the picture of the sky. The shader lists the keyword CULL_BLEND_ON.

uniform vec4 _cullBlendRange; // start, end, 1 / length
uniform sampler2D _skyTex;

#ifdef FRAGMENT
vec3 BlendIntoSky(vec3 color, float metresAhead) {
#ifdef CULL_BLEND_ON
    vec3 sky = texture(_skyTex, gl_FragCoord.xy * uTargetSize.xy).rgb;
    return mix(color, sky, saturate((metresAhead - _cullBlendRange.x) * _cullBlendRange.z));
#else
    return color;
#endif
}
#endif
