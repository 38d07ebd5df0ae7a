#pragma once

#include "attack/effect/EffectLease.h"
#include "entity/EntityTypes.h"
#include "host/math/Quaternion.h"
#include "model/ModelTypes.h"
#include "resource/UEResourceDef.h"

namespace Host {
class Transform;
}

namespace RUDavado {

class UEActorEntity;
class UEEntity;

enum class EFFECT_DISPLAY_LEVEL : int32_t { DISPLAY_NONE = 0, DISPLAY_LEVEL_ONE = 1, DISPLAY_LEVEL_TWO = 2 };

/// The request for one effect and, once that is spawned, its holder's way back to it. A value: whoever spawns the
/// effect keeps the copy with the handle. Main thread only.
struct UEEffectParam {
    UEEffectParam() = default;
    explicit UEEffectParam(std::string name) : Name(std::move(name)) {}

    /// The template's asset name.
    std::string Name;
    std::string BindPoint = "default";
    std::string AttachHangerName;
    /// Looks the bind point up inside the attachment on that hanger.
    bool IsInAttach = false;
    bool FollowBindPoint = true;
    bool FollowScale = true;
    /// Takes the place of the named bind point.
    Handle<Transform> BindTransform;
    EffectLV EffectLv = EffectLV::NORMAL;
    ASSET_STAY_TYPE StayType = ASSET_STAY_TYPE::USE_LIFE;
    LOAD_ASYNC AsyncType = LOAD_ASYNC::ASYNC;
    LOADPRIORITY Priority = LOADPRIORITY::NORMAL;
    EFFECT_DISPLAY_LEVEL DisplayLevel = EFFECT_DISPLAY_LEVEL::DISPLAY_LEVEL_ONE;
    /// The model part from whose mesh the effect emits, when `BindPoint` is empty.
    UEMODEL_TYPE RelativeModelType = UEMODEL_TYPE::NONE;
    std::string SubRelativeAttacher;
    bool HangInPool = false;
    bool NonReusable = false;
    // In the world, for effects that follow no bind point.
    Quaternion Rotation;
    Vector3 Position;
    // Under the bind point, for those that do.
    Quaternion LocalRotation;
    Vector3 LocalPosition;
    /// For scene effects.
    float Scale = 1;
    EFFECT_PLAY_STATE PlayState = EFFECT_PLAY_STATE::IN_USE;
    /// The owner's id, or 0.
    uint32_t EntityGUID = 0;

    void Reset();
    /// Takes everything but `FollowScale`, `AsyncType`, `EntityGUID` and the handle.
    bool CopyParam(const UEEffectParam& other);

    /// The handle: the spawned effect's id, or 0.
    uint32_t GetEffectMask() const { return mEffectUseMask; }
    /// Ties the request to the present use of the effect with that id.
    void SetEffectMask(uint32_t mask);
    bool IsEffect(int64_t id) const;
    /// Null once the effect has gone back to the pool, also when it has been handed out again since.
    Ref<UEEffect> GetEffect() const;

    /// Takes an effect from the pool without placing it or keeping its handle.
    Ref<UEEffect> LoadEffect() const;
    // These answer null or 0 when no effect was made.
    Ref<UEEffect> AddSceneEffect();
    uint32_t AddSceneEffectReturnID();
    Ref<UEEffect> AddCameraEffect(const Handle<Transform>& cameraTr);
    /// Without `needload` it is placed later, by `OnLoadGameObject`.
    uint32_t AddEntityEffect(const Ref<UEActorEntity>& entity, bool needload);

    /// Places the effect on the entity.
    void ApplyEffectInfo(const Ref<UEEntity>& entity, const Ref<UEEffect>& effect) const;
    void OnLoadGameObject(const Ref<UEEntity>& entity) const;
    void SetSpecialParticleRender() const;
    /// Only with `HangInPool`.
    void SetEffectParentToEffectPool(const Ref<UEEffect>& effect) const;
    /// Gives the effect back, and resets the request.
    void Destroy();

private:
    /// Takes an effect, keeps its handle, and gives it the play state and the owner.
    Ref<UEEffect> Spawn();
    void ApplyRotation(UEEffect& effect) const;

    uint32_t mEffectUseMask = 0;
    EffectLease mLease;
};

} // namespace RUDavado
