#pragma once

#include "attack/effect/UEEffect.h"
#include "core/UEPool.h"
#include "resource/UECachedItemMan.h"

namespace RUDavado {

/// Hands effects out and takes them back, and holds the effect and sound level of each kind of entity. The engine root
/// owns it. Main thread only.
class UE_SCRIPT UEEffectPool : public UEPool {
public:
    UEEffectPool();

    /// While set, no effect is handed out.
    bool DebugNoEffect = false;

    // The engine root's pool and the object under which it parks effects; null without one.
    UE_HIDDEN static Ref<UEEffectPool> Current();
    UE_HIDDEN static Handle<Transform> CurrentHolder();
    /// `CacheEffect` on the current pool. False for null.
    UE_HIDDEN static bool GiveBack(const Ref<UEEffect>& effect);

    /// An idle effect of the template, or a new one. Null for an unknown template, when 20 of it are in use, and when
    /// the idle one is of another class.
    template <class T>
    Ref<T> LoadEffect(UEEntityParam param) {
        const Ref<UECachedItemMan> items = Prepare(param);
        if (!items)
            return nullptr;
        const Ref<UEEffect> effect = Settle(*items, items->TouchItemData<UEEffect, T>(param), param);
        const Ref<T> wanted = As<T>(effect);
        if (!wanted)
            GiveBack(effect);
        return wanted;
    }
    Ref<UEEffect> LoadEffect(const UEEntityParam& param);
    /// False when no effect of that template with that id is in use.
    bool CacheEffect(const std::string& pathname, int64_t usemask);
    /// Makes sure that the pool keeps an effect of the template.
    void PreCacheEffect(const std::string& pathname, LOADPRIORITY priority, ASSET_STAY_TYPE staytype);
    bool IsEffectCached(const std::string& pathname) const;
    /// Lets the effect with that handle play on where it is, under the pool's object.
    void SetEffectParentToEffectPool(uint32_t usemask);

    /// `type` is an entity type from 0 to 6. Any other is ignored, and reads as `NORMAL`.
    void SetEffectAndSoundLv(int type, EffectLV level);
    EffectLV GetEffectAndSoundLv(int type) const;

    /// Also sets effects aside that have long been idle.
    void LateUpdate() override;
    bool IsCachedItemFull() override;
    std::string GetDebugInfo() override;
    /// Lists every item in "effect.txt".
    void SavePool() override;

private:
    static constexpr int kEntityTypes = static_cast<int>(ENTITY_TYPE::MAX);

    /// Fills in what the pool decides, and answers the template's list. Null refuses the request.
    Ref<UECachedItemMan> Prepare(UEEntityParam& param);
    /// Null for an effect whose load could not start.
    Ref<UEEffect> Settle(const UECachedItemMan& items, const Ref<UEEffect>& effect, const UEEntityParam& param);
    Handle<Transform> Holder() const;

    std::array<EffectLV, kEntityTypes> mEffectLvArray;
};

} // namespace RUDavado
