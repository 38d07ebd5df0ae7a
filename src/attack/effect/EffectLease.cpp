/*
 * Pairs a weak reference with the use number the effect had when the lease was taken, so that a
 * later use no longer matches.
 */
#include "attack/effect/EffectLease.h"

#include "attack/effect/UEEffectPool.h"

namespace RUDavado {

EffectLease::EffectLease(const Ref<UEEffect>& effect) : mEffect(effect), mUse(effect ? effect->UseNumber() : 0) {}

Ref<UEEffect> EffectLease::Get() const {
    const Ref<UEEffect> effect = mEffect;
    return effect && effect->UseNumber() == mUse ? effect : nullptr;
}

bool EffectLease::Release() {
    const Ref<UEEffect> effect = Get();
    mEffect.Reset();
    return UEEffectPool::GiveBack(effect);
}

} // namespace RUDavado
