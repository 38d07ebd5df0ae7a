#pragma once

#include "core/Prelude.h"

namespace RUDavado {

/// The process-wide free lists of reusable plain objects. Main thread only.
///
/// A `Get…` hands out the oldest object given back, or a new one. An `Add…` resets the object and keeps it; it ignores
/// null, and in editor mode it does nothing unless its comment says otherwise.
/// Only declare the kept classes here: half the engine includes this header.
class UEMonoHelperUtil {
public:
    /// The most objects that each of the lists of action bars, attack data and entities holds.
    static inline int MAX_ENTITY_CALSS_CACHED = 100;

    // TODO(attack): GetShakeClass, GetAttackDataClass, GetAttackCompDataClass and their Add…

    // TODO(render): GetMaterialClass, GetMaterialManClass and their Add…

    // TODO(action): GetActionBaseClass, GetActionDataClass, GetActionBarClass, GetLogicBarManClass and their Add…

    // TODO(model): GetModelDataClass, GetModelCompDataClass, GetModelImplementClass and their Add…

    // TODO(entity): GetEntityCompClass<T> (runs InitComp), GetUEEntityClass<T> (exact class; runs InitClass), their
    // Add…

    /// Forgets every cached object.
    static void Destroy();
    /// Logs the sizes of the caches.
    static void PrintCount();

private:
    /// False in editor mode, and so also while there is no engine root.
    static bool IsCaching();

    /// The usual give-back: `GiveBack(shake, &UEShakeAlgorithmNew::OnResetClass, mCachedLstShake)`.
    /// `item` is taken by value because the reset may clear the caller's reference.
    template <class T, class Reset, class Cache>
    static void GiveBack(Ref<T> item, Reset reset, Cache& cache) {
        if (!item || !IsCaching())
            return;
        std::invoke(reset, *item);
        cache.Keep(item);
    }
    /// The same for a cache by subtype; `key` answers an object's subtype.
    template <class T, class Reset, class Cache, class Key>
    static void GiveBack(Ref<T> item, Reset reset, Cache& cache, Key key) {
        if (!item || !IsCaching())
            return;
        std::invoke(reset, *item);
        cache.Keep(std::invoke(key, *item), item);
    }
};

} // namespace RUDavado
