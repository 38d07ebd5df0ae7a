/*
 * Sorts the grass of a map by the exact class of its behaviour, then passes each hit to the
 * combine manager with the whole list of bending tufts, and to the animated props one by one.
 */
#include "scene/grass/UEScnGrassMan.h"

namespace RUDavado {

void UEScnGrassMan::Load(const OrderedMap<uint32_t, Ref<UEScnObject>>* grass) {
    if (!grass)
        return;
    for (const auto& [id, object] : *grass) {
        const Ref<UEScnGrass> tuft = As<UEScnGrass>(object);
        if (!tuft)
            continue;
        // The behaviour is found by `UEScnGrass::Load`, so grass that has not been loaded by now
        // matches neither class and is left out.
        if (tuft->IsGrassType<UEScnSkillAffectedGrass>())
            _LstScnCombineGrass.Add(tuft);
        else if (tuft->IsGrassType<UEScnSkillAffectedPlayAniObj>())
            _LstScnAnimGrass.Add(tuft);
    }
}

void UEScnGrassMan::Update() {
    _GrassCombineMan->Update();
}

void UEScnGrassMan::OnEvent(const Ref<UEScnSkillAffectedObjParam>& param) {
    _GrassCombineMan->OnEvent(param, _LstScnCombineGrass);
    AniObjOnEvent(param);
}

void UEScnGrassMan::AniObjOnEvent(const Ref<UEScnSkillAffectedObjParam>& param) {
    for (int i = 0; i < _LstScnAnimGrass.Count(); ++i)
        _LstScnAnimGrass[i]->OnEvent(param);
}

void UEScnGrassMan::Unload() {
    _GrassCombineMan->UnLoad();
    _LstScnAnimGrass.Clear();
    _LstScnCombineGrass.Clear();
}

} // namespace RUDavado
