/*
 * Drives a list of components: ticks, starts, resets and tears them down, the last two in sorted
 * order. The per-frame passes hold no reference to each component, so whatever leaves the list
 * must first go to `mComponentsHeld`, which keeps it alive until the pass ends.
 */
#include "core/UEComponentOperation.h"

#include "entity/UEEntityComponent.h"

namespace RUDavado {

void UEComponentOperation::Update(float deltime) {
    TickEachComponent([&](UEBaseComponent& comp) {
        if (comp.Enable())
            comp.Update(deltime);
    });
}

void UEComponentOperation::LateUpdate() {
    UEBaseComponent::LateUpdate();
    TickEachComponent([](UEBaseComponent& comp) {
        if (!comp.LifeOver() && comp.Enable())
            comp.LateUpdate();
    });
}

void UEComponentOperation::Start() {
    ForEachComponent([](const Ref<UEBaseComponent>& comp) { comp->Start(); });
}

void UEComponentOperation::SortComponents() {
    // Stable, so components that compare equal keep the order in which they were added.
    std::stable_sort(mListComponent.begin(), mListComponent.end(),
                     [](const auto& left, const auto& right) { return UEEntityComponent::Sort(left, right) < 0; });
}

void UEComponentOperation::OnDestroy() {
    SortComponents();
    ForEachComponent([](const Ref<UEBaseComponent>& comp) {
        if (const Ref<UEEntityComponent> entityComp = As<UEEntityComponent>(comp))
            UEMonoHelperUtil::AddEntityCompClass(entityComp);
        else
            comp->OnDestroy();
    });
    // Teardown may run inside a tick, so the components are handed over before the list drops its
    // references.
    for (const Ref<UEBaseComponent>& comp : mListComponent)
        mComponentsHeld.Removed(comp);
    mListComponent.Clear();
    // Last, so that `mOwner` is still set while the components are torn down.
    UEBaseComponent::OnDestroy();
}

void UEComponentOperation::OnReset() {
    SortComponents();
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
    if (!mListComponent.HasIndex(i))
        return;
    mComponentsHeld.Removed(mListComponent[i]);
    mListComponent.RemoveAt(i);
}

void UEComponentOperation::DelComponent(const Ref<UEBaseComponent>& com) {
    // A component that is not in the list does not enter the hold.
    if (mListComponent.Contains(com))
        mComponentsHeld.Removed(com);
    mListComponent.Remove(com);
}

} // namespace RUDavado
