// A soft round shadow on a quad.
shader "Davado/Shadow/Blob"
queue 2600
color _Color = 0 0 0 0.5

pass "Blob" {
    blend SrcAlpha OneMinusSrcAlpha
    depthWrite Off
    common {
        varying vec2 vFromCenter;
    }
    vertex {
        void main() {
            gl_Position = ReadVertex().clipPosition;
            vFromCenter = aUv0 * 2.0 - 1.0;
        }
    }
    fragment {
        void main() { outColor = vec4(_Color.rgb, _Color.a * (1.0 - smoothstep(0.4, 1.0, length(vFromCenter)))); }
    }
}
