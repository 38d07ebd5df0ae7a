/*
 * Loads entities through the entity pool, returns them to it, and gives access to dyeing, skin
 * materials and aims. Both loaders pack their arguments with EntityRequest and differ only in the
 * pool method they call, and so in the type they return. The caller's callback travels inside the
 * request.
 */
#include "client/RUDavadoRoot.h"
#include "client/RUDavadoUtil.h"
#include "client/script/LuaBindUtil.h"
#include "core/UEEntityPool.h"
#include "entity/UEActorEntity.h"
#include "entity/aim/UEAimMan.h"
#include "host/render/Material.h"
#include "model/skin/FashionDyeingInfo.h"

namespace RUDavado {
namespace {

// Arguments are matched by position, and visible and nonreusable are neighbours of the same type:
// swapping them in a call compiles and silently changes the request. A new field must be set here
// to reach both loaders.
UEEntityParam EntityRequest(const std::string& pathname, LOADPRIORITY priority, ASSET_STAY_TYPE staytype,
                            UEENTITY_LOAD_TYPE loadtype, const EntityLoadListener& callback, bool visible,
                            bool nonreusable, int layer, bool hanginpool) {
    UEEntityParam request(pathname);
    request.Priority = priority;
    request.StayType = staytype;
    request.LoadType = loadtype;
    request.OnLoadResource = callback;
    request.Visible = visible;
    request.NonReusable = nonreusable;
    request.Layer = layer;
    request.HangInPool = hanginpool;
    return request;
}

} // namespace

Ref<UEActorEntity> RUDavadoUtil::LoadActorEntity(const std::string& pathname, LOADPRIORITY priority,
                                                 ASSET_STAY_TYPE staytype, UEENTITY_LOAD_TYPE loadtype,
                                                 const Delegate<void(UEEntityMessageParam)>& actioncallback,
                                                 bool visible, bool nonreusable, int layer, bool hanginpool) {
    return RUDavadoRoot::EntityPool()->LoadActorEntity(
        EntityRequest(pathname, priority, staytype, loadtype, actioncallback, visible, nonreusable, layer, hanginpool));
}

Ref<UEEntity> RUDavadoUtil::LoadEntity(const std::string& pathname, LOADPRIORITY priority, ASSET_STAY_TYPE staytype,
                                       UEENTITY_LOAD_TYPE loadtype,
                                       const Delegate<void(UEEntityMessageParam)>& actioncallback, bool visible,
                                       bool nonreusable, int layer, bool hanginpool) {
    return RUDavadoRoot::EntityPool()->LoadEntity(
        EntityRequest(pathname, priority, staytype, loadtype, actioncallback, visible, nonreusable, layer, hanginpool));
}

void RUDavadoUtil::CacheEntity(const Ref<UEEntity>& entity) {
    // Null is accepted and ignored, so a caller can return an entity without checking it first.
    if (entity)
        RUDavadoRoot::EntityPool()->CacheEntity(entity);
}

void RUDavadoUtil::SaveEntity() {
    RUDavadoRoot::EntityPool()->SavePool();
}

void RUDavadoUtil::FashionDyeing(const Ref<UEActorEntity>& entity, int count, const Color& color1, const Color& color2,
                                 int type) {
    // Dyeing is dropped, not postponed, for an entity that is still loading; the caller has to
    // repeat it after the load.
    if (!entity || !entity->IsLoaded())
        return;
    const auto dye = New<FashionDyeingInfo>();
    dye->Count = count;
    dye->Color1 = color1;
    dye->Color2 = color2;
    dye->SkinType = static_cast<SkinModelType>(type);
    entity->FashionDyeing(dye);
}

// A missing entity gives a default-constructed LuaTable rather than an error.
LuaTable RUDavadoUtil::GetSkinInstanceMaterials(const Ref<UEActorEntity>& entity, int type) {
    return entity ? LuaBindUtil::ConvertListToLuaTable(entity->GetSkinInstanceMaterials(type)) : LuaTable();
}

Ref<UEAim> RUDavadoUtil::GetAim(const UEAimParam& param) {
    return RUDavadoRoot::UEAimMan()->GetAim(param);
}

} // namespace RUDavado
