/*
 * Draws a list of points as one connected line on an object of its own. Colour, width and shader
 * are read from the parameters once, when the line is made. Later changes to the points stay in
 * the list until Update copies them over.
 */
#include "render/debug/UEDebugRender.h"

#include "collision/geometry/AABB.h"
#include "core/UEGameObjectUtil.h"
#include "host/object/Scene.h"
#include "host/render/LineRenderer.h"
#include "host/render/Material.h"
#include "host/render/Shader.h"

namespace RUDavado {

bool UEDebugRender::IsDebug(int flags, DEBUG_FLAG flag) {
    // A debug word of 5 has bits 1 and 4 set, so HEIGHT_MAP and AREA_DATA pass and CONVEX_DATA
    // does not.
    return (flags & static_cast<int>(flag)) > 0;
}

Handle<LineRenderer> UEDebugRender::CreateLineRender() {
    if (LineRender)
        return LineRender;
    LineRender = UEGameObjectUtil::NewGameObject("tlinerender")->GetOrAddComponent<LineRenderer>();
    LineRender->SharedMaterial(New<Material>(Shader::Find(GetShaderName())));
    // The line must already be stored, because ChangeColor does nothing without one.
    ChangeColor(Param ? Param->Color : Host::Color::Green());
    LineRender->startWidth = LineRender->endWidth = Param ? Param->Width : UETerrainDebugParam::kDefaultWidth;
    return LineRender;
}

std::string UEDebugRender::GetShaderName() const {
    return Param && !Param->ShaderName.empty() ? Param->ShaderName : "Host/Particle Blended";
}

void UEDebugRender::SetPoint(int index, const Vector3& pos) {
    // An index past the end leaves no gap: with 3 points, index 7 adds the new one at index 3.
    if (index >= PosList.Count())
        PosList.Add(pos);
    else if (index >= 0)
        PosList[index] = pos;
}

void UEDebugRender::ChangeColor(const Host::Color& color) {
    if (LineRender)
        LineRender->startColor = LineRender->endColor = color;
}

void UEDebugRender::Destroy() {
    if (LineRender)
        UEGameObjectUtil::Destroy(LineRender->GetSceneObject());
    LineRender = nullptr;
}

void UEDebugRender::Update() {
    if (LineRender)
        LineRender->positions = PosList;
}

List<Vector3> UEDebugRender::OutlineOf(const AABB& box) {
    // The bits say on which axes a corner lies at the maximum.
    constexpr int X = 1, Y = 2, Z = 4;
    // The 18 corners make 17 steps: twelve edges, three face diagonals (Y to X, X | Y to X | Z, X
    // | Y | Z to Z), one step of no length and one edge walked twice. The order matters, since
    // neighbours in this list are joined.
    constexpr std::array kCorners{0,     X,         X | Z, Z,     0,         0,     Y, X,     X | Y,
                                  X | Z, X | Y | Z, Z,     Y | Z, X | Y | Z, Y | Z, Y, X | Y, X | Y | Z};
    // Extents are half sizes: centre 5 and extent 2 span 3 to 7. Corner X | Z then takes the high
    // x, low y and high z.
    const Vector3 low = box.Center() - box.Extents();
    const Vector3 high = box.Center() + box.Extents();
    List<Vector3> outline;
    for (const int corner : kCorners)
        outline.Add({corner & X ? high.x : low.x, corner & Y ? high.y : low.y, corner & Z ? high.z : low.z});
    return outline;
}

} // namespace RUDavado
