// The aim indicators, on a flat quad of 2 by 2 metres whose v runs forward. A circle, a sector and a ring then have
// the radius that was asked for, and a rectangle reaches its length forward from the indicator's position.
shader "Davado/Effect/Aim"
queue 2950
keywords CIRCLE SECTOR SQUARE RING

// The front colour grows outwards over the back colour as `_Factor` goes from 0 to 1.
color _BackColor = 1 0.92 0.016 0.3
color _FrontColor = 1 0 0 0.5
float _Factor = 0
// A bar that runs outwards again and again: its length as a share of the way, and its runs in a second.
color _FrontBarColor = 1 0.92 0.016 0.5
float _FrontLength = 0.1
float _FrontSpeed = 1
// The outline, and a band that fades inwards from it. Widths are metres.
color _ContourColor = 1 0 0 1
float _ContourWidth = 0.03
color _ContourGraColor = 1 0 0 0.5
float _ContourGraWidth = 0.2

// The sector's whole opening, in degrees.
float _Angle = 90
// The ring's radii, where the quad's edge is 0.5.
float _RingMinWidth = 0.25
float _RingMaxWidth = 0.5
// The indicator's scale.
float _MeshXLen = 1
float _MeshZLen = 1

pass "Aim" {
    blend SrcAlpha OneMinusSrcAlpha
    depthWrite Off
    depthOffset -1 -1
    cull Off
    common {
        varying vec2 vMetres;
    }
    vertex {
        void main() {
            gl_Position = ReadVertex().clipPosition;
            vMetres = (aUv0 * 2.0 - 1.0) * vec2(_MeshXLen, _MeshZLen);
        }
    }
    fragment {
        // How many metres the point lies inside the outline, and its share of the way outwards.
        vec2 DepthAndWay() {
            float away = length(vMetres);
        #if defined(SQUARE)
            float reach = _MeshZLen * 0.5;
            return vec2(min(_MeshXLen * 0.5 - abs(vMetres.x), min(vMetres.y, reach - vMetres.y)), vMetres.y / reach);
        #elif defined(RING)
            vec2 radii = vec2(_RingMinWidth, _RingMaxWidth) * 2.0 * _MeshXLen;
            return vec2(min(away - radii.x, radii.y - away), (away - radii.x) / max(radii.y - radii.x, 1e-4));
        #else
            float depth = _MeshXLen - away;
            #ifdef SECTOR
            float turnToSide = radians(_Angle * 0.5) - abs(atan(vMetres.x, vMetres.y));
            if (_Angle < 360.0)
                depth = min(depth, away * sin(clamp(turnToSide, -1.5708, 1.5708)));
            #endif
            return vec2(depth, away / _MeshXLen);
        #endif
        }

        void main() {
            vec2 place = DepthAndWay();
            float depth = place.x;
            if (depth < 0.0)
                discard;

            vec4 color = place.y < _Factor ? _FrontColor : _BackColor;
            float behindBar = fract(uTime.x * _FrontSpeed - place.y);
            color = mix(_FrontBarColor, color, saturate(behindBar / max(_FrontLength, 1e-6)));
            color = mix(_ContourGraColor, color, saturate((depth - _ContourWidth) / max(_ContourGraWidth, 1e-6)));
            outColor = depth < _ContourWidth ? _ContourColor : color;
        }
    }
}
