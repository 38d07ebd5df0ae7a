#include "core/UEComponentOperation.h"

namespace RUDavado {

void UEComponentOperation::Update(float deltime) {
    ForEachComponent([&](const Ref<UEBaseComponent>& comp) {
        if (comp->Enable())
            comp->Update(deltime);
    });
}

void UEComponentOperation::LateUpdate() {
    UEBaseComponent::LateUpdate();
    ForEachComponent([](const Ref<UEBaseComponent>& comp) {
        if (!comp->LifeOver() && comp->Enable())
            comp->LateUpdate();
    });
}

void UEComponentOperation::Start() {
    ForEachComponent([](const Ref<UEBaseComponent>& comp) { comp->Start(); });
}

void UEComponentOperation::OnDestroy() {
    // TODO(entity): stable-sort mListComponent by UEEntityComponent::Sort
    ForEachComponent([](const Ref<UEBaseComponent>& comp) {
        // TODO(entity): hand a UEEntityComponent to UEMonoHelperUtil::AddEntityCompClass instead
        comp->OnDestroy();
    });
    mListComponent.Clear();
    UEBaseComponent::OnDestroy();
}

void UEComponentOperation::OnReset() {
    // TODO(entity): stable-sort mListComponent by UEEntityComponent::Sort
    ForEachComponent([](const Ref<UEBaseComponent>& comp) { comp->OnReset(); });
}

void UEComponentOperation::AddComponent(const Ref<UEBaseComponent>& comp) {
    comp->Owner(this);
    mListComponent.Add(comp);
}

Ref<UEBaseComponent> UEComponentOperation::GetComponentByIndex(int i) const {
    return mListComponent.HasIndex(i) ? mListComponent[i] : nullptr;
}

int UEComponentOperation::GetComponentCount() const {
    return mListComponent.Count();
}

void UEComponentOperation::DelComponentByIndex(int i) {
    if (mListComponent.HasIndex(i))
        mListComponent.RemoveAt(i);
}

void UEComponentOperation::DelComponent(const Ref<UEBaseComponent>& com) {
    mListComponent.Remove(com);
}

} // namespace RUDavado
