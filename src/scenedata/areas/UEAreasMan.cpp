#include "scenedata/areas/UEAreasMan.h"

#include "scenedata/areas/UEScnDataArea.h"

namespace RUDavado {

UEAreasMan::UEAreasMan(const OnLeaveArea& callback) : _AreaTree(New<UEAreasTree>(callback)) {}

List<Ref<UEScnDataArea>> UEAreasMan::SceneAreas() {
    List<Ref<UEScnDataArea>> areas;
    // TODO(scene): add the area records of the scene's data-set dictionary of type SDT_AREA
    return areas;
}

void UEAreasMan::ResetAreaTree() {
    const List<Ref<UEScnDataArea>> areas = SceneAreas();
    if (areas.empty())
        _AreaTree->Release();
    else
        _AreaTree->Build(areas, UEAreasTree::kMinAreasToSplit, UEAreasTree::kMinNodeSize);
}

Ref<AreaTraceInfoSet> UEAreasMan::IsPointInArea(const Vector3& pos) {
    _InfoSet->Reset();
    _AreaTree->IsPointIn(*_InfoSet, pos);
    return _InfoSet;
}

void UEAreasMan::Update() {
    // TODO(scene): call Update on the `_DebugRender` of each of the scene's areas that has one, without allocating
}

void UEAreasMan::UnLoad() {
    _AreaTree->Release();
}

} // namespace RUDavado
