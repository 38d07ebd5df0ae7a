/*
 * Loads an item's effect asset ahead of time, decides whether and at what level the effect may
 * show, and prepares the request with which a derived item starts it.
 */
#include "action/items/EffectItem.h"

#include "action/UELogicActionBar.h"
#include "client/RUDavadoRoot.h"
#include "entity/UEEntity.h"
#include "resource/UEResourceMan.h"

namespace RUDavado {

bool EffectItemData::PreLoadData(LOAD_ASYNC loadType) {
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr();
    return !EffectName.empty() && resources &&
           resources->GetAsset(EffectName, {}, LOADPRIORITY::NORMAL, ASSET_STAY_TYPE::USE_LIFE, loadType);
}

bool EffectItemAction::HasMissing() {
    const auto item = GetData<EffectItemData>();
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr();
    return !item || item->EffectName.empty() || !resources || !resources->GetObjectInResources(item->EffectName);
}

// The null tests must come first, since `EffectLevel` reads both pointers unchecked.
bool EffectItemAction::IsEffectWanted() const {
    return ActionData && ActionBar && ActionBar->Param().showeffect && EffectLevel() != EffectLV::NO_PLAY;
}

// With `CanPlayIgnoreAll`, a request at `NO_PLAY` still yields `NORMAL`, though `showeffect` can
// hide the effect even then.
EffectLV EffectItemAction::EffectLevel() const {
    return ActionData->CanPlayIgnoreAll ? EffectLV::NORMAL : ActionBar->Param().effectlv;
}

void EffectItemAction::BeginRequest(const EffectItemData& item) {
    mEffectParam = UEEffectParam(item.EffectName);
    mEffectParam.EffectLv = EffectLevel();
    mEffectParam.StayType = Entity()->StayType;
}

} // namespace RUDavado
