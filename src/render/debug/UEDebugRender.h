#pragma once

#include "collision/terrain/UETerrainDebugParam.h"

namespace Host {
class LineRenderer;
} // namespace Host

namespace RUDavado {

struct AABB;

/// The bits of the scene's debug word.
enum class DEBUG_FLAG : int32_t { HEIGHT_MAP = 1, CONVEX_DATA = 2, AREA_DATA = 4 };

/// A line through points in the world, for debug views. Its holder gives it the points, calls `Update` every tick and
/// `Destroy` at the end; a script may make one and hand it to the scene, which ticks it. It draws nothing until
/// `CreateLineRender`. Main thread only.
class UE_SCRIPT UEDebugRender : public Object {
public:
    List<Vector3> PosList;
    Handle<LineRenderer> LineRender;
    // For the holder; drawing reads `Param` instead.
    List<int> IndexList;
    Host::Color Color = Host::Color::Green();
    float Width = UETerrainDebugParam::kDefaultWidth;
    /// Without it the line is thin and green.
    Ref<UETerrainDebugParam> Param;

    static bool IsDebug(int flags, DEBUG_FLAG flag);

    /// Makes the line the first time.
    Handle<LineRenderer> CreateLineRender();
    std::string GetShaderName() const;
    /// Any index beyond the points appends one. A negative index does nothing.
    void SetPoint(int index, const Vector3& pos);
    void ChangeColor(const Host::Color& color);

    virtual void Destroy();
    /// Hands the points to the line.
    virtual void Update();

protected:
    /// One stroke over all twelve edges of a box, by its centre form. It crosses three faces on its way.
    static List<Vector3> OutlineOf(const AABB& box);
};

} // namespace RUDavado
