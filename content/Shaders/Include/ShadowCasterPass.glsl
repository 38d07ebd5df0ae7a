// A whole pass that draws the silhouette in black. Included after a shader's first pass, it is pass 1, with which
// shadows are drawn.

pass "ShadowCaster" {
    manual
    blend One Zero
    cull Off
    depthWrite On
    vertex {
        void main() { gl_Position = ReadVertex().clipPosition; }
    }
    fragment {
        void main() { outColor = vec4(0.0, 0.0, 0.0, 1.0); }
    }
}
