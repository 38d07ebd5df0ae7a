#pragma once

#include "scenedata/areas/UEAreasTree.h"

namespace RUDavado {

/// Answers which shadow, water and sound areas of the current data set hold a position. The scene owns it.
/// Main thread only.
class UEAreasMan : public Object {
public:
    explicit UEAreasMan(const OnLeaveArea& callback);

    /// Rebuilds the tree from the scene's areas.
    void ResetAreaTree();
    /// Always the same set, filled anew.
    Ref<AreaTraceInfoSet> IsPointInArea(const Vector3& pos);
    /// Refreshes the debug outlines.
    void Update();
    void UnLoad();

private:
    /// Those of the current data set, in the order of the file.
    static List<Ref<UEScnDataArea>> SceneAreas();

    Ref<UEAreasTree> _AreaTree;
    Ref<AreaTraceInfoSet> _InfoSet = New<AreaTraceInfoSet>();
};

} // namespace RUDavado
