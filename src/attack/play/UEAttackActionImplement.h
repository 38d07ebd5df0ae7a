#pragma once

#include "attack/play/EntityUse.h"
#include "attack/play/UEAttackActionCompImplement.h"

namespace RUDavado {

class UEAttackActionData;

enum class ATTACK_ACTION_PLAY_STATE : int32_t {
    INIT_ACTION = 0,
    PRECACHE_DATA = 1,
    LOADING_DATA = 2,
    PLAYING = 3,
    FINISHED = 4,
};

/// One attack presentation: it loads its asset, and plays one component for each record. Projectiles go first, and
/// each arrival begins the hits and fly-backs. The attack manager owns it, and reuses it for the same asset.
/// Main thread only.
class UEAttackActionImplement : public Object {
public:
    explicit UEAttackActionImplement(const UEAttackActionParam& param) : mParam(param) {}

    Ref<UEAttackActionData> ActionData;
    ATTACK_ACTION_PLAY_STATE PlayState = ATTACK_ACTION_PLAY_STATE::INIT_ACTION;

    const UEAttackActionParam& Param() const { return mParam; }
    void Param(const UEAttackActionParam& param) { mParam = param; }
    const std::string& GetAttackActionName() const { return mParam.AttName; }
    /// Raises the level, and never lowers it.
    void SetEffectLv(EffectLV lv);
    /// Seconds since the last reset.
    float LocalTime() const { return mLocalTime; }
    // Null once the entity's use is over.
    Ref<UEEntity> GetTargetEntity();
    Ref<UEEntity> GetEmitterEntity();

    /// Loads the asset, and then its sounds and effects.
    void PreLoadData();
    /// Begins as soon as the asset is there.
    void Play();
    /// `deltime` is in seconds.
    void Update(float deltime);
    /// Ends what it shows, and keeps the asset and the components.
    void OnReset();
    /// Also drops those.
    void Release();

    bool IsStop() const { return PlayState == ATTACK_ACTION_PLAY_STATE::FINISHED; }
    bool CanPlayCachedAction() const { return PlayState == ATTACK_ACTION_PLAY_STATE::PRECACHE_DATA; }
    bool IsAllAttackActionFinished() const;
    bool HasMissing() const;

    void LoadAttackActionData();
    /// The resource manager's answer: the parsed asset, or its bytes.
    void OnLoadData(const std::string& name, const Ref<Object>& obj);
    /// A failure releases the presentation.
    bool LoadDataFromBytes(const std::string& name, const Ref<Object>& obj);
    bool LoadData(const Bytes& bytes);
    /// Builds the components anew.
    bool SetData(const Ref<UEAttackActionData>& data);

    void BeginAction();
    /// Begins the components of one class, and answers whether any began.
    template <class T>
    bool BeginAction() {
        bool began = false;
        ForEachComponent(
            [&](UEAttackActionCompImplement& comp) { began |= dynamic_cast<T*>(&comp) && comp.BeginAction(); });
        return began;
    }
    /// The first component of that class, or null.
    template <class T>
    Ref<T> GetAction() const {
        for (const Ref<UEAttackActionCompImplement>& comp : mLstImplement) {
            if (const Ref<T> match = As<T>(comp))
                return match;
        }
        return nullptr;
    }
    void PreCacheAction();
    void OnFlyFinished(const Ref<UEAttackActionCompImplement>& comp);
    void OnPartFlyFinished(const Ref<UEAttackActionCompImplement>& comp);

    // For editing tools.

    /// Does nothing outside editor mode.
    void Replay();
    bool SaveData(const std::string& name) const;
    bool AddAttackActionComponent(UEAttackActionType type);
    bool RemoveAttackActionComponent(int index);

private:
    /// A component may run a script that releases the presentation.
    template <class Visit>
    void ForEachComponent(Visit visit) {
        for (int i = 0; i < mLstImplement.Count(); ++i)
            visit(*Ref(mLstImplement[i]));
    }

    void RequestAsset();
    /// Makes the components idle, and begins or prepares them.
    void UseComponents();
    void Connect(UEAttackActionCompImplement& comp);
    void ReleaseComponents();
    /// Only a playing component begins another, so without one nothing more can happen.
    void FinishWhenIdle();

    UEAttackActionParam mParam;
    List<Ref<UEAttackActionCompImplement>> mLstImplement;
    float mLocalTime = 0;
    EntityUse mCastEntity;
    EntityUse mTargetEntity;
    bool mAwaitsAsset = false;
    /// It has a reference to give back to the resource manager.
    bool mHoldsAsset = false;
    /// That of `ActionData` when the components were built.
    uint32_t mDataGeneration = 0;
};

} // namespace RUDavado
