// For passes drawn with Graphics::Blit: a `vertex` block needs only `void main() { FullScreenVertex(); }`.

varying vec2 vUv;

#ifdef VERTEX
void FullScreenVertex() {
    vUv = aUv0;
    gl_Position = vec4(aUv0 * 2.0 - 1.0, 0.0, 1.0);
}
#endif
