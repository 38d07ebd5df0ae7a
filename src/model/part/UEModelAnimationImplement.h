#pragma once

#include "model/part/UEModelImplement.h"

namespace Host {
class Animator;
} // namespace Host

namespace RUDavado {

class UEAnimationStateData;
class UEModelSkeleImplement;

/// Carries a model's animation record. It loads nothing: each clip is loaded when it is played.
class UEModelAnimationImplement : public UEModelImplement {
public:
    UEModelAnimationImplement() : UEModelImplement(UEMODEL_TYPE::ANIMATION) {}

    Ref<UEAnimationStateData> GetAnimDataByClipName(const std::string& clipname) const;
    Ref<UEAnimationStateData> GetAnimDataByClipNameHash(uint32_t hash) const;
    UEAnimatorLayer GetAnimLayerByName(const std::string& name) const;

    /// That of the model's entity.
    Handle<Animator> GetParasitiferAnimator() const;
    Ref<UEModelSkeleImplement> GetSkeleton() const;
    std::string GetModelPath() const;

    bool LoadModelPart(const EntityLoadListener& listener) override;
    /// Reports at once whether there is a record.
    bool Load() override;
};

} // namespace RUDavado
