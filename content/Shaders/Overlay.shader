// For Graphics::Blit: lays a tinted texture, or a plain colour, over the target.
shader "Host/Overlay"
queue 4000
texture _MainTex = white
color _Color = 1 1 1 1

pass {
    blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
    common {
        #include "FullScreen.glsl"
    }
    vertex {
        void main() { FullScreenVertex(); }
    }
    fragment {
        void main() { outColor = texture(_MainTex, Tiled(vUv, _MainTex_Tiling)) * _Color; }
    }
}
