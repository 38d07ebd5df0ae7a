#pragma once

#include "host/object/OrderedMap.h"
#include "scene/grass/UEScnGrass.h"

namespace RUDavado {

/// Tufts of one material, merged into one mesh for as long as they bend.
struct CombineGrassHolder {
    Ref<Mesh> CombineMesh;
    Handle<SceneObject> CombineGrassObj;
    /// A copy, so that other tufts of that material stand still.
    Ref<Material> CombineMaterial;
    GrassList CombineGrassList;
    /// In game seconds.
    double StartTime = 0;
    bool IsIncrease = false;
    float CurPow = 0;

    /// Shows the merged mesh. False without a material, or when the tufts cannot be merged.
    bool Create(const Ref<Material>& material);
    void Destroy();
};

/// Bends the tufts around skill hits, and lets them rise again. The grass manager owns it. Main thread only.
class UEScnGrassCombineMan : public Object {
public:
    /// Tufts that are hidden, as those that bend already are, are left alone.
    void OnEvent(const Ref<UEScnSkillAffectedObjParam>& param, const GrassList& tufts);
    void Update();
    /// Tufts that were bending stay hidden.
    void UnLoad();

    static void SetActiveGrassList(const GrassList& tufts, bool active);
    /// In world space. Null when an entry is null.
    static Ref<Mesh> CombineGrassMesh(const GrassList& tufts);

private:
    /// Seconds of rising power.
    static constexpr float _showTime = 1.5f;
    // Power a second.
    static constexpr float _increaseSpeed = 10;
    static constexpr float _decreaseSpeed = 5;

    /// Answers whether the tufts are upright again.
    static bool Step(CombineGrassHolder& holder, float fullPower);

    OrderedMap<Ref<UEScnSkillAffectedObjParam>, List<CombineGrassHolder>> mAffectedGrassDic;
};

} // namespace RUDavado
