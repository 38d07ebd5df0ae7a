/*
 * Connects the scene's area records with the tree that finds them by position. Which areas a query
 * looks at is settled when the tree is built, so ResetAreaTree must run again after the records
 * change. Update does not use the tree and walks the scene's records directly.
 */
#include "scenedata/areas/UEAreasMan.h"

#include "client/RUDavadoRoot.h"
#include "render/debug/UEDebugRender.h"
#include "scene/UEScene.h"
#include "scenedata/areas/UEScnDataArea.h"

namespace RUDavado {

UEAreasMan::UEAreasMan(const OnLeaveArea& callback) : _AreaTree(New<UEAreasTree>(callback)) {}

List<Ref<UEScnDataArea>> UEAreasMan::SceneAreas() {
    List<Ref<UEScnDataArea>> areas;
    const Ref<UEScene> scene = RUDavadoRoot::Scene();
    if (!scene)
        return areas;
    for (const auto& [id, record] : *scene->GetScnDataDict(ScnDataType::SDT_AREA)) {
        if (const Ref<UEScnDataArea> area = As<UEScnDataArea>(record))
            areas.Add(area);
    }
    return areas;
}

void UEAreasMan::ResetAreaTree() {
    const List<Ref<UEScnDataArea>> areas = SceneAreas();
    // With no scene or no areas the tree is left without a root, and queries find nothing.
    if (areas.empty())
        _AreaTree->Release();
    else
        _AreaTree->Build(areas, UEAreasTree::kMinAreasToSplit, UEAreasTree::kMinNodeSize);
}

Ref<AreaTraceInfoSet> UEAreasMan::IsPointInArea(const Vector3& pos) {
    // The tree adds to the list of sounds, so the last result must be cleared first. A caller that
    // needs a result beyond the next query has to copy it.
    _InfoSet->Reset();
    _AreaTree->IsPointIn(*_InfoSet, pos);
    return _InfoSet;
}

void UEAreasMan::Update() {
    const Ref<UEScene> scene = RUDavadoRoot::Scene();
    if (!scene)
        return;
    for (const auto& [id, record] : *scene->GetScnDataDict(ScnDataType::SDT_AREA)) {
        const Ref<UEScnDataArea> area = As<UEScnDataArea>(record);
        if (area && area->_DebugRender)
            area->_DebugRender->Update();
    }
}

void UEAreasMan::UnLoad() {
    _AreaTree->Release();
}

} // namespace RUDavado
