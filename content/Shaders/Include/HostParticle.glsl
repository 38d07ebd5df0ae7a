// The body of the particle shaders, which lines and trails use too: texture times vertex colour times tint.

queue 3000
keywords CLIP_AREA
texture _MainTex = white
color _Color = 1 1 1 1
// With CLIP_AREA only this part of the world is drawn: least x, least y, greatest x, greatest y.
vector _ClipArea = 0 0 0 0

pass "Particle" {
    cull Off
    depthWrite Off
    common {
        #include "Fog.glsl"
        varying vec2 vUv;
        varying vec4 vColor;
        varying vec3 vPlaceAndFog;
    }
    vertex {
        void main() {
            Vertex v = ReadVertex();
            gl_Position = v.clipPosition;
            vUv = Tiled(aUv0, _MainTex_Tiling);
            vColor = aColor * _Color;
            vPlaceAndFog = vec3(v.worldPosition.xy, FogDistance(v.worldPosition));
        }
    }
    fragment {
        void main() {
            vec4 color = texture(_MainTex, vUv) * vColor;
        #ifdef CLIP_AREA
            vec2 inside = step(_ClipArea.xy, vPlaceAndFog.xy) * step(vPlaceAndFog.xy, _ClipArea.zw);
            color.a *= inside.x * inside.y;
        #endif
        #ifdef ADDITIVE
            outColor = vec4(color.rgb * (1.0 - FogAmount(vPlaceAndFog.z)), color.a);
        #else
            outColor = vec4(ApplyFog(color.rgb, vPlaceAndFog.z), color.a);
        #endif
        }
    }
}
