/*
 * Holds the settings of material effects on a model or the scene, with resets that put chosen
 * fields back to their starting values. Dissolve colours come from a table keyed by element. The
 * main parameter block refers to an entity, its object or both, and uses them to hide the target
 * when the fade settings ask for it.
 */
#include "render/material/MaterialParam.h"

#include "entity/UEEntity.h"
#include "host/object/SceneObject.h"

namespace RUDavado {
namespace {

constexpr Color FromBytes(float red, float green, float blue) {
    // Byte values become fractions of one: 255 gives 1 and 51 gives 0.2.
    return {red / 255, green / 255, blue / 255};
}

struct ElementColors {
    MODEL_ELEMENT_TYPE element;
    Color tint;
    Color dissolve;
};

constexpr ElementColors kElementColors[] = {
    {MODEL_ELEMENT_TYPE::ELEMENT_NONE, FromBytes(255, 164, 0), FromBytes(255, 233, 143)},
    {MODEL_ELEMENT_TYPE::ELEMENT_ICE, FromBytes(70, 116, 143), FromBytes(51, 116, 129)},
    {MODEL_ELEMENT_TYPE::ELEMENT_FIRE, FromBytes(60, 20, 20), FromBytes(255, 70, 0)},
    {MODEL_ELEMENT_TYPE::ELEMENT_NATURE, FromBytes(136, 255, 0), FromBytes(60, 255, 0)},
    {MODEL_ELEMENT_TYPE::ELEMENT_THUNDER, FromBytes(159, 113, 255), FromBytes(136, 68, 255)},
};

} // namespace

void HighLightParam::Reset() {
    highLightType = HIT_ELEMENT_TYPE::NONE;
    intensity = 1;
}

ModelDissolveParam::ModelDissolveParam(MODEL_ELEMENT_TYPE type)
    : TintColor(Color::Red()), DissolveColor(Color::Red()), BeginRange(0.06f), BlackSize(1.35f), Illuminate(20) {
    // Red stays in place for a type that the table does not hold.
    SetInfoByType(type);
}

void ModelDissolveParam::SetInfoByType(MODEL_ELEMENT_TYPE type) {
    for (const ElementColors& colors : kElementColors) {
        if (colors.element == type) {
            TintColor = colors.tint;
            DissolveColor = colors.dissolve;
        }
    }
}

void ModelDissolveParam::Reset() {
    // The colour goes back to red whatever the element was, until SetInfoByType is called again.
    DissolveColor = Color::Red();
    Hide = true;
}

void SceneDissolveParam::Reset() {
    DissolveMaterialPath.clear();
    DissolveEndTexturePath.clear();
}

void ScreenDarkParam::Reset() {
    IsUseEffect = false;
    EffectType = 0;
}

MaterialParam::MaterialParam(const Ref<UEEntity>& entity) : Entity(entity) {
    // A null entity is allowed and leaves the object unset, for the caller to fill in.
    if (entity)
        MatObj = entity->GameObject();
}

void MaterialParam::Reset() {
    MatType = UEMaterialType::None;
    ReStart = false;
    Continued = false;
    TotalTime = 0;
    // Once both references are dropped, HideEntity has no target and does nothing.
    MatObj.Reset();
    Entity.Reset();
    CanPlay = true;
    ContainsAttach = true;
    IsSilver = false;
}

void MaterialParam::HideEntity() const {
    if (!FadeParam.Hide)
        return;
    // The entity takes precedence, and the bare object is switched off just when there is no
    // entity.
    if (Entity)
        Entity->Visible(false);
    else if (MatObj)
        MatObj->SetActive(false);
}

} // namespace RUDavado
