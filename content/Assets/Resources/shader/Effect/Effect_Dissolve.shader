// For DissoveAniSet: an unlit surface that is whole at factor 0 and gone at 1, darkest dissolve texel first. The dissolve
// texture has a tiling of its own, which a flipbook may step.
shader "Davado/Effect/Dissolve"
queue 3000
texture _MainTex = white
color _Color = 1 1 1 1
texture _dissoveTex = gray
float _Softness = 0.1
float _dissoveFactor = 0

common {
    #include "Surface.glsl"
}

pass "Surface" {
    blend SrcAlpha OneMinusSrcAlpha
    depthWrite Off
    cull Off
    common {
        varying vec2 vDissolveUv;
    }
    vertex {
        void main() {
            SurfaceVertex();
            vDissolveUv = Tiled(aUv0, _dissoveTex_Tiling);
        }
    }
    fragment {
        void main() {
            float softness = max(_Softness, 1e-4);
            float left = saturate((texture(_dissoveTex, vDissolveUv).r - mix(-softness, 1.0, _dissoveFactor)) / softness);
            vec4 color = MainColor() * _Color;
            outColor = vec4(ThroughAir(color.rgb), color.a * left);
        }
    }
}
