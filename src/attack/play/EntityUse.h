#pragma once

#include "entity/UEEntity.h"

namespace RUDavado {

/// Names an entity for as long as its present use lasts, and not when its pool has handed it out again.
class EntityUse {
public:
    EntityUse() = default;
    EntityUse(const Ref<UEEntity>& entity) : mEntity(entity), mUse(entity ? entity->UseNumber() : 0) {}

    /// An entity was given, whether or not its use is over.
    bool IsSet() const { return mEntity.Identity() != nullptr; }
    Ref<UEEntity> Get() const {
        return mEntity && mEntity->InUse && mEntity->UseNumber() == mUse ? mEntity.Lock() : nullptr;
    }

private:
    Weak<UEEntity> mEntity;
    uint32_t mUse = 0;
};

} // namespace RUDavado
