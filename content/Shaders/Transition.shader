// For Graphics::Blit: lays the part of a picture that lies in _Area (left, bottom, right, top) over the target.
shader "Host/Transition"
queue 4000
texture _MainTex = clear
vector _Area = 0 0 1 1
float _Opacity = 1

pass {
    blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
    common {
        #include "FullScreen.glsl"
    }
    vertex {
        void main() { FullScreenVertex(); }
    }
    fragment {
        void main() {
            vec2 inside = step(_Area.xy, vUv) * step(vUv, _Area.zw);
            outColor = vec4(texture(_MainTex, vUv).rgb, _Opacity * inside.x * inside.y);
        }
    }
}
