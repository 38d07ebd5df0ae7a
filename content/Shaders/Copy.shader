// What Graphics::Blit draws with when it is given no material.
shader "Host/Copy"
texture _MainTex = clear

pass {
    common {
        #include "FullScreen.glsl"
    }
    vertex {
        void main() { FullScreenVertex(); }
    }
    fragment {
        void main() { outColor = texture(_MainTex, vUv); }
    }
}
