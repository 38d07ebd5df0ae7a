#pragma once

#include "attack/effect/UEEffectParam.h"
#include "entity/UEEntity.h"
#include "render/material/MaterialParam.h"

namespace Host {
class LineRenderer;
class TrailRenderer;
} // namespace Host

namespace RUDavado {

class UEEffectSetting;

/// One visual effect: a pooled copy of an effect template. The effect pool owns it, and hands it out again under the
/// same id, so a holder keeps an `EffectLease`. Main thread only.
class UEEffect : public UEEntity {
public:
    UE_SCRIPT UEEffect();

    // Where it hangs. Empty for scene and camera effects.
    UE_SCRIPT Weak<UEActorEntity> RelativeEntity;
    UE_SCRIPT UEMODEL_TYPE RelativeModelType = UEMODEL_TYPE::NONE;
    UE_SCRIPT std::string SubRelativeAttacher;
    UE_SCRIPT std::string RelativeBindPoint;

    UE_SCRIPT EFFECT_DISPLAY_LEVEL DisplayLevel = EFFECT_DISPLAY_LEVEL::DISPLAY_NONE;
    UE_SCRIPT EffectLV EffectLv = EffectLV::NORMAL;
    /// A new parent gives it the stored local pose; otherwise it keeps the stored world pose.
    UE_SCRIPT bool FollowBindPoint = false;
    UE_SCRIPT bool FollowScale = false;
    UE_SCRIPT UE_READ_ONLY bool AutoDestroy = false;
    UE_SCRIPT ScreenDarkParam DarkParam;
    UE_SCRIPT UE_READ_ONLY EFFECT_PLAY_STATE PlayState = EFFECT_PLAY_STATE::IN_USE;
    /// The entity from which it takes itself when it ends, or 0.
    UE_SCRIPT uint32_t EntityGUID = 0;

    UE_SCRIPT UE_PROPERTY Handle<UEEffectSetting> EffectSetting() const { return mSetting; }

    UE_SCRIPT void InitClass() override;
    bool Begin(const UEEntityParam& param) override;
    bool OnLoadRes(const std::string& name) override;
    /// A template that ends by itself does so whatever is asked. One that does not refuses `TO_BE_SET_AUTODESTROY`.
    bool SetPlayState(EFFECT_PLAY_STATE state) override;
    void Reset(const Handle<Host::Transform>& parent) override;
    void OnDestroy() override;
    void SetParent(const Handle<Host::Transform>& parent) override;
    // Effects have no boxes.
    void UpdateDebugAABB() override {}
    void UpdateModelAABB() override {}

    /// Acts at once.
    UE_SCRIPT void SetEffectVisible(bool visible);
    /// Keeps the world pose.
    UE_SCRIPT void SetEffectParentToEffectPool(const Handle<Host::Transform>& parent);
    /// Restarts the lifetime, at the present effect level.
    UE_SCRIPT void InitSetting();
    bool IsEffectSettingUnEnable() const;
    /// The template's lifetime has run out.
    void OnDestroyEffect();
    void SetReleaseState(bool release);
    /// Only `GAME_LIFE` counts.
    void SetStayType(ASSET_STAY_TYPE staytype);

    UE_SCRIPT void SetScreenDarkParam(const ScreenDarkParam& param);
    UE_SCRIPT void ScreenDarkening(bool enable);

    // Emission from the mesh of the model part that it hangs on.
    bool IsSpecialParticle() const;
    bool CanSetSpecialRender() const;
    void SetSpecialParticleRender();

private:
    bool EndsByItself() const;
    /// Takes it off its owner or, failing that, gives it back to the pool.
    void Detach();
    void RefuseToEndByItself();
    void ClearTrails();
    void ForgetPlacement();

    Handle<UEEffectSetting> mSetting;
    Vector3 mOriScale = Vector3::One();
    List<Handle<LineRenderer>> mCachedLR;
    List<Handle<TrailRenderer>> mCachedTR;
};

} // namespace RUDavado
