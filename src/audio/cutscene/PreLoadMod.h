#pragma once

#include "entity/UEEntityParam.h"
#include "host/math/Color.h"
#include "host/object/Behaviour.h"

namespace RUDavado {

class FashionDyeingInfo;
class UEActorEntity;

/// One actor of a cut-scene, on a child of its "PreLoad" object. It borrows the actor's entity from the pool.
/// Main thread only.
class UE_SCRIPT PreLoadMod : public Behaviour {
public:
    UE_SAVED std::string ModPath;
    /// The actor takes the looks of the host player, and with `isModOverride` also the model path.
    UE_SAVED bool isHostPlayer = false;
    UE_SAVED bool isModOverride = true;
    UE_SAVED bool isNoUsePool = false;
    UE_SAVED bool isHideInit = false;
    bool isLoaded = false;
    Delegate<void()> modelLoaded;
    UE_HIDDEN Delegate<void()> modelFailed;

    /// A colour count of 0 means no dye.
    void SetHostPlayerInfo(const std::string& hModPath, const Ref<UEActorEntity>& hAe, int bodyColorCount,
                           const Color& bcolor1, const Color& bcolor2, int headColorCount, const Color& hcolor1,
                           const Color& hColor2);
    std::string GetModPath() const;
    Ref<UEActorEntity> GetEntity() const;
    /// With `sync` the model is complete when this returns.
    void LoadModel(bool sync, bool shadow);
    void LoadModelForEditor();
    void OnModelLoaded(UEEntityMessageParam param);
    /// Puts the entity under this object, once.
    void ResetTransform();
    /// Gives the entity back.
    void DestroyModel();

protected:
    /// A model whose load cannot even start sends no message: this notices it.
    void Update() override;

private:
    void Request(bool sync, bool nonReusable);
    void DressAsHost();
    void Fail();

    Ref<UEActorEntity> entity;
    bool isSetParent = false;
    /// The failure of the current request has been reported.
    bool mFailed = false;
    bool bShadow = true;
    std::string hostModPath;
    Ref<UEActorEntity> hostAe;
    Ref<FashionDyeingInfo> hostBodyFashionDyeinginfo;
    Ref<FashionDyeingInfo> hostHeadFashionDyeinginfo;
};

} // namespace RUDavado
