/*
 * Gives entity components their typed link to the owning entity, the empty hooks that subclasses
 * override, and a three-way comparison by kind that yields 0 for equal kinds or foreign
 * components.
 */
#include "entity/UEEntityComponent.h"

#include "entity/UEEntity.h"

namespace RUDavado {

Ref<UEEntity> UEEntityComponent::Entity() const {
    return As<UEEntity>(Owner());
}

void UEEntityComponent::InitComp() {}

void UEEntityComponent::OnLoadGameObject() {}

void UEEntityComponent::SetGameObjectState() {}

int UEEntityComponent::Sort(const Ref<UEBaseComponent>& left, const Ref<UEBaseComponent>& right) {
    const Ref<UEEntityComponent> first = As<UEEntityComponent>(left);
    const Ref<UEEntityComponent> second = As<UEEntityComponent>(right);
    if (!first || !second || first->CompType == second->CompType)
        return 0;
    return first->CompType < second->CompType ? -1 : 1;
}

} // namespace RUDavado
