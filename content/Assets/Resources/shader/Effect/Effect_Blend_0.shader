// One flat, blended colour, for after-images. An alpha above 1 counts as 1.
shader "Davado/Effect/Blend"
queue 3000
color _tintColor = 1 1 1 1

pass "Blend" {
    blend SrcAlpha OneMinusSrcAlpha
    depthWrite Off
    vertex {
        void main() { gl_Position = ReadVertex().clipPosition; }
    }
    fragment {
        void main() { outColor = saturate(_tintColor); }
    }
}
