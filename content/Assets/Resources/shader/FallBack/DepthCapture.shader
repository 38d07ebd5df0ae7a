// Writes depth alone, for the self shadow.
shader "Davado/Shadow/Depth Capture"

pass "Depth" {
    cull Off
    colorMask Off
    vertex {
        void main() { gl_Position = ReadVertex().clipPosition; }
    }
    fragment {
        void main() { outColor = vec4(0.0); }
    }
}
