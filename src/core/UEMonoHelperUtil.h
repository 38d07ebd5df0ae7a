#pragma once

#include "core/Prelude.h"

namespace RUDavado {

class UEActionBase;
class UEActionData;
class UEAttackActionComponentData;
class UEAttackActionData;
class UEEntity;
class UEEntityComponent;
class UELogicActionBar;
class UELogicActionBarMan;
class UEMaterial;
class UEMaterialMan;
class UEModelCompData;
class UEModelData;
class UEModelImplement;
class UEShakeAlgorithmNew;
enum class UEAttackActionType : int32_t;
enum class ENTITY_COMP_TYPE : int32_t;
enum class UEActionDataType : int32_t;
enum class UEMODEL_TYPE : int32_t;
enum class UEMaterialType;

/// The process-wide free lists of reusable plain objects. Main thread only.
///
/// A `Get…` hands out the oldest object given back, or a new one. An `Add…` resets the object and keeps it; it ignores
/// null, and in editor mode it does nothing unless its comment says otherwise.
/// Only declare the kept classes here: half the engine includes this header.
class UEMonoHelperUtil {
public:
    /// The most objects that each of the lists of action bars, attack data and entities holds.
    static inline int MAX_ENTITY_CALSS_CACHED = 100;

    static Ref<UEShakeAlgorithmNew> GetShakeClass();
    static void AddShakeClass(const Ref<UEShakeAlgorithmNew>& shake);
    static Ref<UEAttackActionData> GetAttackDataClass();
    /// Keeps it in editor mode too.
    static void AddAttackDataClass(const Ref<UEAttackActionData>& data);
    /// Null for a type that is no kind of component.
    static Ref<UEAttackActionComponentData> GetAttackCompDataClass(UEAttackActionType type);
    static void AddAttackCompDataClass(const Ref<UEAttackActionComponentData>& data);

    /// Null for a type without an effect class.
    static Ref<UEMaterial> GetMaterialClass(UEMaterialType type);
    static Ref<UEMaterialMan> GetMaterialManClass();
    // These restore the renderers in editor mode too.
    static void AddMaterialClass(const Ref<UEMaterial>& mat);
    static void AddMaterialManClass(const Ref<UEMaterialMan>& matman);

    /// These two answer null for a type that is no kind of item.
    static Ref<UEActionBase> GetActionBaseClass(UEActionDataType type);
    static Ref<UEActionData> GetActionDataClass(UEActionDataType type);
    static Ref<UELogicActionBar> GetActionBarClass();
    static Ref<UELogicActionBarMan> GetLogicBarManClass();
    static void AddActionBaseClass(const Ref<UEActionBase>& action);
    static void AddActionDataClass(const Ref<UEActionData>& actiondata);
    static void AddActionBarClass(const Ref<UELogicActionBar>& logicbar);
    static void AddLogicBarManClass(const Ref<UELogicActionBarMan>& logicbarman);

    static Ref<UEModelData> GetModelDataClass();
    static void AddModelDataClass(const Ref<UEModelData>& modeldata);
    /// These two answer null for a type that is no kind of model part.
    static Ref<UEModelCompData> GetModelCompDataClass(UEMODEL_TYPE type);
    static Ref<UEModelImplement> GetModelImplementClass(UEMODEL_TYPE type);
    static void AddModelCompDataClass(const Ref<UEModelCompData>& compdata);
    static void AddModelImplementClass(const Ref<UEModelImplement>& compdata);

    /// `T` is the class of that kind. Runs its `InitComp`.
    template <class T>
    static Ref<T> GetEntityCompClass(ENTITY_COMP_TYPE type) {
        const Ref<T> cached = As<T>(TakeEntityComp(type));
        const Ref<T> comp = cached ? cached : New<T>();
        comp->InitComp();
        return comp;
    }
    static void AddEntityCompClass(const Ref<UEEntityComponent>& entitymodel);
    /// An entity of exactly that class, with a fresh id.
    template <class T>
    static Ref<T> GetUEEntityClass() {
        const Ref<T> cached = As<T>(TakeEntity(typeid(T)));
        const Ref<T> entity = cached ? cached : New<T>();
        entity->InitClass();
        return entity;
    }
    /// Destroys the entity in editor mode too.
    static void AddUEEntityClass(const Ref<UEEntity>& entity);

    /// Forgets every cached object.
    static void Destroy();
    /// Logs the sizes of the caches.
    static void PrintCount();

private:
    /// False in editor mode, and so also while there is no engine root.
    static bool IsCaching();
    static Ref<UEEntityComponent> TakeEntityComp(ENTITY_COMP_TYPE type);
    static Ref<UEEntity> TakeEntity(const std::type_info& exactClass);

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
