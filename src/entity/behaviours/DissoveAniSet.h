#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

namespace Host {
class Material;
} // namespace Host

namespace RUDavado {

/// Runs "_dissoveFactor" of its renderer's own material from 0 to 1 and, if wanted, back after a hold. It does so once,
/// and then disables itself. Times are seconds.
class DissoveAniSet : public Behaviour {
public:
    /// From 1 to 0 instead.
    UE_SAVED bool isReverse = false;
    UE_SAVED bool isPlayBack = false;
    UE_SAVED float aniTime = 1;
    UE_SAVED float delayTime = 1;
    UE_SAVED float playBackTime = 1;

protected:
    void Start() override;
    void Update() override;

private:
    Ref<Material> material;
    double startTime = 0;
};

} // namespace RUDavado
