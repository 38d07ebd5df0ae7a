/*
 * Draws a hull as flat-shaded triangles cut from its faces, a snapshot that keeps the vertices as
 * they were when the hull moves and goes away when Clear empties the hull.
 */
#include "collision/brush/ConvexData.h"
#include "render/debug/UEDebugMeshRender.h"

namespace RUDavado {
namespace {

/// Red, lit from above and the left.
Color Shade(const Vector3& a, const Vector3& b, const Vector3& c) {
    constexpr Vector3 kTowardsLight(-1, 1, 0);
    constexpr float kAmbient = 0.2f;
    // A normal straight up gives 1 and so full red. One along +x gives -1, held at 0, which leaves
    // the ambient 0.2.
    const float lit = Math::Max(Vector3::Dot(Vector3::Cross(a - b, b - c).Normalized(), kTowardsLight), 0);
    return Color::Red() * ((1 - kAmbient) * lit + kAmbient);
}

} // namespace

void ConvexData::DebugRender(bool show) {
    ClearDebugRender();
    if (!show)
        return;
    _DebugRender = New<UEDebugMeshRender>();
    List<Vector3> vertices;
    List<int> indices;
    List<Color> colors;
    for (const Ref<CovFace>& face : mLstCovFace) {
        // A fan round corner 0: five vertices give (0,1,2), (0,2,3) and (0,3,4), and fewer than
        // three give nothing.
        for (int i = 1; i + 1 < face->GetVNum(); ++i) {
            const std::array corners{GetVertex(face->GetVID(0)), GetVertex(face->GetVID(i)),
                                     GetVertex(face->GetVID(i + 1))};
            for (const Vector3& corner : corners) {
                // Triangles share no corners, so each keeps its own shade. The count is this
                // corner's index only until the corner is added below.
                _DebugRender->SetPoint(vertices.Count(), corner);
                indices.Add(vertices.Count());
                vertices.Add(corner);
                colors.Add(Shade(corners[0], corners[1], corners[2]));
            }
        }
    }
    _DebugRender->CreateLineRender();
    _DebugRender->Create(vertices, indices, colors);
}

void ConvexData::Update() {
    if (_DebugRender)
        _DebugRender->Update();
}

void ConvexData::ClearDebugRender() {
    if (_DebugRender)
        _DebugRender->Destroy();
    _DebugRender = nullptr;
}

} // namespace RUDavado
