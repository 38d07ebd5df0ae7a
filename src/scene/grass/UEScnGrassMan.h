#pragma once

#include "scene/grass/UEScnGrassCombineMan.h"

namespace RUDavado {

/// Hands skill hits to the map's tufts and small props. The scene owns it. Loading a map registers none: a game that
/// wants them adds `UEScnGrass` objects to the scene and calls `Load`. Main thread only.
class UEScnGrassMan : public Object {
public:
    /// Takes the scene's dictionary of grass, which may be null, in addition to what it has.
    void Load(const OrderedMap<uint32_t, Ref<UEScnObject>>* grass);
    void Update();
    void OnEvent(const Ref<UEScnSkillAffectedObjParam>& param);
    void Unload();

private:
    void AniObjOnEvent(const Ref<UEScnSkillAffectedObjParam>& param);

    GrassList _LstScnAnimGrass;
    GrassList _LstScnCombineGrass;
    Ref<UEScnGrassCombineMan> _GrassCombineMan = New<UEScnGrassCombineMan>();
};

} // namespace RUDavado
