#pragma once

#include "core/UEBaseComponent.h"
#include "entity/EntityTypes.h"
#include "host/object/LargePages.h"

namespace RUDavado {

class UEEntity;

/// Base of what extends an entity: its model, animator, effects and shake. An entity owns at most one of each kind,
/// and gives them back to `UEMonoHelperUtil` when it is destroyed. Main thread only.
class UEEntityComponent : public UEBaseComponent {
public:
    // What a frame's walks read for every character lies on a few pages: see LargePages.
    static void* operator new(size_t bytes) { return LargePages::Take(bytes); }
    static void operator delete(void* memory, size_t bytes) { LargePages::Give(memory, bytes); }
    explicit UEEntityComponent(ENTITY_COMP_TYPE comptype) : CompType(comptype) {}

    ENTITY_COMP_TYPE CompType;

    /// The owner, when that is an entity.
    Ref<UEEntity> Entity() const;

    /// Each time the cache hands the component out, before it has an owner.
    virtual void InitComp();
    /// The entity's scene object has arrived.
    virtual void OnLoadGameObject();
    /// The entity's scene object has changed. Only the effect component is told.
    virtual void SetGameObjectState();

    /// Compares by kind; 0 unless both are entity components.
    static int Sort(const Ref<UEBaseComponent>& left, const Ref<UEBaseComponent>& right);
};

} // namespace RUDavado
