/*
 * Borrows an actor's entity from the pool, prepares it when its model arrives and gives it back.
 * `Request` clears the flags and starts the load; success comes back through `OnModelLoaded`,
 * failure through `Fail`, which `Update` also reaches by polling. Host player data must be set
 * before the load, because the request reads the path and `OnModelLoaded` the looks.
 * `DestroyModel` drops the callbacks and the host's entity and dyes, so a later load needs them
 * set again.
 */
#include "audio/cutscene/PreLoadMod.h"

#include "client/RUDavadoRoot.h"
#include "core/UEEntityPool.h"
#include "core/UELogMan.h"
#include "entity/UEActorEntity.h"
#include "host/object/Scene.h"
#include "model/skin/FashionDyeingInfo.h"

namespace RUDavado {
namespace {

Ref<FashionDyeingInfo> MakeDye(SkinModelType skin, int count, const Color& first, const Color& second) {
    if (count == 0)
        return nullptr;
    const auto dye = New<FashionDyeingInfo>();
    dye->SkinType = skin;
    dye->Count = count;
    dye->Color1 = first;
    dye->Color2 = second;
    return dye;
}

} // namespace

void PreLoadMod::SetHostPlayerInfo(const std::string& hModPath, const Ref<UEActorEntity>& hAe, int bodyColorCount,
                                   const Color& bcolor1, const Color& bcolor2, int headColorCount, const Color& hcolor1,
                                   const Color& hColor2) {
    hostModPath = hModPath;
    hostAe = hAe;
    // A count of 0 gives null, which also removes a dye left by an earlier call.
    hostBodyFashionDyeinginfo = MakeDye(SkinModelType::Body, bodyColorCount, bcolor1, bcolor2);
    hostHeadFashionDyeinginfo = MakeDye(SkinModelType::Head, headColorCount, hcolor1, hColor2);
}

std::string PreLoadMod::GetModPath() const {
    // Without a host entity the actor keeps its own path, even when `hostModPath` is set.
    return isHostPlayer && isModOverride && hostAe ? hostModPath : ModPath;
}

Ref<UEActorEntity> PreLoadMod::GetEntity() const {
    return entity;
}

void PreLoadMod::LoadModel(bool sync, bool shadow) {
    bShadow = shadow;
    Request(sync, isNoUsePool);
}

void PreLoadMod::LoadModelForEditor() {
    Request(false, true);
}

void PreLoadMod::OnModelLoaded(UEEntityMessageParam param) {
    // `entity` is assigned only when `LoadActorEntity` returns, so a message sent during a first
    // load is dropped here; a sync request calls `BoardCastAction` after the assignment. Messages
    // that arrive after `DestroyModel` end here too.
    if (!entity || param.LoadType != UEMODEL_TYPE::ENTITY || !param.IsAllLoaded)
        return;
    if (!param.LoadSuccess) {
        Fail();
        return;
    }
    if (isHostPlayer)
        DressAsHost();
    for (const Handle<Transform>& placeholder : OwnTransform().Children()) {
        if (placeholder && placeholder != entity->Transform())
            Objects::DestroyNow(placeholder->GetSceneObject());
    }
    if (isHideInit) {
        entity->Visible(false);
        entity->ResetRenderVisible();
    }
    entity->HasShadow(bShadow);
    isSetParent = false;
    // Must precede the callback: the manager's `StartWhenReady` reads this flag, and the last
    // actor would otherwise never count as ready.
    isLoaded = true;
    modelLoaded();
}

void PreLoadMod::ResetTransform() {
    // The entity is tested first, so a call made too early leaves the flag clear and a later one
    // can still set the parent.
    if (entity && !std::exchange(isSetParent, true))
        entity->Parent(GetTransform());
}

void PreLoadMod::DestroyModel() {
    // Emptying the field first turns a repeated call into a no-op.
    const Ref<UEActorEntity> borrowed = std::exchange(entity, {});
    if (!borrowed)
        return;
    if (const Ref<UEEntityPool> pool = RUDavadoRoot::IsRunning() ? RUDavadoRoot::EntityPool() : nullptr)
        pool->CacheEntity(borrowed);
    isLoaded = isSetParent = false;
    modelLoaded = modelFailed = nullptr;
    hostBodyFashionDyeinginfo = hostHeadFashionDyeinginfo = nullptr;
    hostAe = nullptr;
}

void PreLoadMod::Update() {
    // `mFailed` keeps a failure from being reported again each frame.
    if (entity && !isLoaded && !mFailed && entity->LoadingFailed())
        Fail();
}

void PreLoadMod::Request(bool sync, bool nonReusable) {
    UEEntityParam request(GetModPath());
    request.Priority = LOADPRIORITY::HIGH;
    request.StayType = ASSET_STAY_TYPE::SCENE_LIEF;
    request.NonReusable = nonReusable;
    request.OnLoadResource.Set({this, &PreLoadMod::OnModelLoaded});
    if (sync) {
        request.LoadType = UEENTITY_LOAD_TYPE::NO_WAITING;
        request.AsyncType = LOAD_ASYNC::SYNC;
    }
    isLoaded = mFailed = false;
    entity = RUDavadoRoot::EntityPool()->LoadActorEntity(request);
    if (!entity)
        Fail();
    else if (sync)
        entity->BoardCastAction();
}

void PreLoadMod::DressAsHost() {
    // The dyes do not depend on `hostAe`: without it they go onto the actor's own model.
    if (hostAe)
        entity->CopyEntityModelAndEffect(hostAe);
    for (const Ref<FashionDyeingInfo>& dye : {hostBodyFashionDyeinginfo, hostHeadFashionDyeinginfo}) {
        if (dye)
            entity->FashionDyeing(dye);
    }
}

void PreLoadMod::Fail() {
    mFailed = true;
    UELogMan::LogError("The cut-scene's model could not be loaded: " + GetModPath());
    // Comes last, since the manager binds this to `StopCurSequencer`, which can lead back into
    // `DestroyModel`.
    modelFailed();
}

} // namespace RUDavado
