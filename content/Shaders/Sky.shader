// A panorama (longitude across, latitude up) times a gradient from the horizon to the zenith.
shader "Host/Sky"
queue 1000
texture _MainTex = white
color _HorizonColor = 1 1 1 1
color _ZenithColor = 1 1 1 1
// How far the sky gives way to the fog colour.
float _fogFactor = 0

pass {
    cull Off
    depthWrite Off
    common {
        varying vec3 vDirection;
    }
    vertex {
        void main() {
            vDirection = aPosition;
            gl_Position = ReadVertex().clipPosition;
        }
    }
    fragment {
        void main() {
            const float kPi = 3.14159265;
            vec3 direction = normalize(vDirection);
            vec2 uv = vec2(atan(direction.x, direction.z) / (2.0 * kPi), asin(direction.y) / kPi) + 0.5;
            // The top level only: the jump in longitude would otherwise show as a seam.
            vec3 color = textureLod(_MainTex, Tiled(uv, _MainTex_Tiling), 0.0).rgb;
            color *= mix(_HorizonColor.rgb, _ZenithColor.rgb, saturate(direction.y));
            outColor = vec4(mix(color, uFogColor.rgb, saturate(_fogFactor)), 1.0);
        }
    }
}
