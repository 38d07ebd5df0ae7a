// For a surface with a UEReflectionObj. `_Color` is the water's own, and its alpha how much of the bed it hides.
shader "Davado/Water"
queue 2900
keywords CULL_BLEND_ON
texture _MainTex = white
texture _ReflectionTex = clear
color _Color = 0.1 0.3 0.4 0.8
// How much it mirrors when seen from straight above; at a slant it mirrors more.
float _Reflectivity = 0.5
// The ripples: how far they shift the mirror picture, their number in a metre, and their speed.
vector _Ripples = 0.006 0.5 1.5 0

common {
    #include "Surface.glsl"
}

pass "Surface" {
    blend SrcAlpha OneMinusSrcAlpha
    depthWrite Off
    vertex {
        void main() { SurfaceVertex(); }
    }
    fragment {
        void main() {
            vec2 phase = vWorldPosition.xz * _Ripples.y * 6.2831853;
            float time = uTime.x * _Ripples.z;
            vec2 ripple = sin(phase.yx + time + sin(phase * 0.7 - time * 0.6));
            vec3 mirrored = texture(_ReflectionTex, gl_FragCoord.xy * uTargetSize.xy + ripple * _Ripples.x).rgb;

            vec4 water = MainColor() * _Color;
            float share = mix(_Reflectivity, 1.0, pow(Outline(SurfaceNormal()), 5.0));
            outColor = vec4(ThroughAir(mix(water.rgb, mirrored, share)), mix(water.a, 1.0, share));
        }
    }
}
