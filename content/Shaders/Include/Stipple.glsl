#ifdef FRAGMENT
// Leaves out a share of the pixels, which lets an opaque surface fade.
void Stipple(float opacity) {
    if (opacity <= fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))))
        discard;
}
#endif
