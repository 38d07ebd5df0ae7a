// For a quad in a darkening effect: lays `_TintColor` over the whole view, but for `_Process` metres around the object.
shader "Davado/Effect/Screen Dark"
queue 2990
color _TintColor = 0 0 0 0.7
float _Process = 1

pass "Dark" {
    blend SrcAlpha OneMinusSrcAlpha
    depthTest Off
    depthWrite Off
    cull Off
    common {
        varying vec2 vMetresAway;
    }
    vertex {
        void main() {
            gl_Position = vec4(aUv0 * 2.0 - 1.0, 0.0, 1.0);
            vec4 center = WorldToClip(uModel[3].xyz);
            vMetresAway = (gl_Position.xy * center.w - center.xy) / vec2(uProjection[0].x, uProjection[1].y);
        }
    }
    fragment {
        void main() {
            float radius = max(_Process, 1e-4);
            outColor = vec4(_TintColor.rgb, _TintColor.a * smoothstep(radius * 0.7, radius, length(vMetresAway)));
        }
    }
}
