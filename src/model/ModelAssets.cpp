/*
 * Passes asset requests and releases from models to the resource manager. Each call asks the
 * engine root for it anew and keeps no pointer, so a call made after the root has gone gets null
 * and is answered with false, null or nothing done.
 */
#include "model/ModelAssets.h"

#include "client/RUDavadoRoot.h"
#include "entity/UEEntity.h"
#include "resource/UEResourceMan.h"

namespace RUDavado {

bool ModelAssets::Request(const std::string& path, const AssetCallback& callback, const Ref<UEEntity>& entity) {
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgrImp();
    if (!resources)
        return false;
    // The callback may run within the request, and change the caller's text.
    const std::string name = path;
    if (entity)
        return resources->GetAsset(name, callback, entity->Priority(), entity->StayType, entity->AsyncType());
    return resources->GetAsset(name, callback, LOADPRIORITY::NORMAL, ASSET_STAY_TYPE::USE_LIFE, LOAD_ASYNC::ASYNC);
}

Ref<Object> ModelAssets::LoadNow(const std::string& path, ASSET_STAY_TYPE staytype) {
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgrImp();
    return resources ? resources->GetAsset(path, staytype) : nullptr;
}

bool ModelAssets::Withdraw(const std::string& path, const AssetCallback& callback) {
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgrImp();
    // Path and callback must be the ones given to Request, since both together name the waiting
    // entry.
    return resources && resources->ReleaseAssetCallback(path, callback);
}

void ModelAssets::Release(const std::string& path) {
    if (const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgrImp(); resources && !path.empty())
        resources->ReleaseAsset(path, false);
}

} // namespace RUDavado
