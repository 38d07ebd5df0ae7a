#pragma once

#include "entity/EntityTypes.h"
#include "entity/UEEntityMessageParam.h"

namespace RUDavado {

/// One request for an entity, by asset path.
struct UE_SCRIPT UEEntityParam {
    /// Empty gives no entity.
    std::string PathName;
    LOADPRIORITY Priority = LOADPRIORITY::NORMAL;
    ASSET_STAY_TYPE StayType = ASSET_STAY_TYPE::USE_LIFE;
    /// Anything but `WAITING` starts the load at once.
    UEENTITY_LOAD_TYPE LoadType = UEENTITY_LOAD_TYPE::WAITING;
    LOAD_ASYNC AsyncType = LOAD_ASYNC::ASYNC;
    EntityLoadEvent OnLoadResource;
    /// With 0 a new entity keeps its asset's layer, while a reused one moves to layer 0.
    int Layer = 0;
    /// Only a reused entity takes it: a new one starts visible.
    bool Visible = true;
    /// For the effect pool.
    bool HangInPool = false;
    bool NonReusable = false;
    int ModelSkipFlag = 0;
    /// Written by the pool: it holds as many entities as it may keep.
    bool IsMaxCount = false;
    EffectLV Lv = EffectLV::NORMAL;
    EFFECT_PLAY_STATE PlayState = EFFECT_PLAY_STATE::IN_USE;

    UEEntityParam() = default;
    explicit UEEntityParam(std::string pathname) : PathName(std::move(pathname)) {}
};

} // namespace RUDavado
