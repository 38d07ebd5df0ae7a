// Pass 0 blurs in one direction; pass 1 mixes the frame with the blurred one by depth.
shader "Davado/Image/Depth Of Field"
vector _offsets = 0 0 0 0
texture _BlurTex = black
texture _DepthTex = white
// The focus, from 0 at the near plane to 1 at the far one, and how fast the blur grows before and behind it.
vector _dofParam = 0 0 200 0
// Near, far, and 1 in an orthographic view.
vector _dofPlanes = 0.1 2000 0 0
#include "ImageEffect.glsl"

pass "Blur" {
    manual
    vertex {
        void main() { FullScreenVertex(); }
    }
    fragment {
        void main() { outColor = BlurAlong(_offsets.xy); }
    }
}

pass "Focus" {
    manual
    vertex {
        void main() { FullScreenVertex(); }
    }
    fragment {
        void main() {
            float near = _dofPlanes.x;
            float far = _dofPlanes.y;
            float depth = texture(_DepthTex, vUv).r;
            if (_dofPlanes.z == 0.0)
                depth = (DepthToDistance(depth, near, far) - near) / (far - near);
            float behind = depth - _dofParam.x;
            outColor = mix(Frame(vUv), texture(_BlurTex, vUv), saturate(max(-behind * _dofParam.y, behind * _dofParam.z)));
        }
    }
}
