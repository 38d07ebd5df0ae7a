// The faces of collision hulls in the debug views. They are see-through, and shaded by how steeply they face, so that
// the edges of a hull show against its faces.
shader "Davado/Terrain/Collide Mesh"
queue 3000
color _Color = 0 1 0.4 0.45

pass "Hull" {
    blend SrcAlpha OneMinusSrcAlpha
    depthWrite Off
    cull Off
    common {
        varying vec3 vNormal;
    }
    vertex {
        void main() {
            Vertex v = ReadVertex();
            gl_Position = v.clipPosition;
            vNormal = v.worldNormal;
        }
    }
    fragment {
        void main() {
            float facing = 0.55 + 0.45 * abs(normalize(vNormal).y);
            outColor = vec4(_Color.rgb * facing, _Color.a);
        }
    }
}
